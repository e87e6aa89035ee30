/*
 * Brings up one run of the framework and takes it down again. The constructor claims the data
 * folder, loads both stores, wires the components to each other and publishes them on
 * GameEntryBase. Update then drives them in a fixed order each frame, and the destructor stops the
 * procedures, saves and withdraws the published pointers.
 */
#include "framework/core/ApplicationFramework.h"

#include "framework/core/GameEntryBase.h"
#include "framework/data/DataTableExtension.h"
#include "services/core/AppPaths.h"
#include "services/setting/SettingsFile.h"
#include "services/sound/EngineSoundPlayer.h"

namespace sol {

// Members are built in the order the header declares them, not the order of this list. The lock
// comes first, so a folder in use throws before the stores are touched, and it is released last.
ApplicationFramework::ApplicationFramework(const std::string& dataFolder, const std::string& contentFolder)
    : mLock(DataFolderLock::Acquire(dataFolder)),
      mPrefs(dataFolder + "/" + kPreferencesFile),
      mSetting(std::make_unique<DefaultSettingHelper>(dataFolder + "/" + kSettingsFile)),
      mResource(mEvent),
      mLocalization(mEvent, mResource),
      mDataTable(mEvent, mResource),
      mDownload(mEvent),
      mWebClient({dataFolder, contentFolder}),
      mWebRequest(mEvent, mWebClient) {
    AppPaths::SetDataFolder(dataFolder);
    AppPaths::SetContentFolder(contentFolder);
    // The folder is ours now: copies half-written by a run that was killed while saving go.
    SettingsFile::RemoveLeftovers(dataFolder + "/" + kSettingsFile);
    SettingsFile::RemoveLeftovers(dataFolder + "/" + kPreferencesFile);
    mPrefs.Load();
    mSetting.Load();
    // Installed only after Load, so code that goes through the installed preferences finds the
    // stored values.
    PlayerPrefs::Install(&mPrefs);
    mResource.SetReadOnlyPath(contentFolder);
    mResource.SetReadWritePath(dataFolder + "/Resources");
    mLocalization.SetParser(std::make_unique<LocalizationJsonHelper>());
    // Sounds are read where the resource manager finds them: an updated copy, else the package's.
    mSound.SetPlayer(std::make_unique<EngineSoundPlayer>(
        [this](const std::string& assetName) { return mResource.ResolvePath(assetName); }));
    mAutoSave.Track(mSetting.Helper());
    mAutoSave.Track(mPrefs);
    // Entity, Scene, UI and Platform are not set here; their owners register them.
    GameEntryBase::Base = &mBase;
    GameEntryBase::DataNode = &mDataNode;
    GameEntryBase::DataTable = &mDataTable;
    GameEntryBase::Debugger = &mDebugger;
    GameEntryBase::Download = &mDownload;
    GameEntryBase::Event = &mEvent;
    GameEntryBase::Fsm = &mFsm;
    GameEntryBase::Localization = &mLocalization;
    GameEntryBase::Network = &mNetwork;
    GameEntryBase::ObjectPool = &mObjectPool;
    GameEntryBase::Procedure = &mProcedure;
    GameEntryBase::Resource = &mResource;
    GameEntryBase::Setting = &mSetting;
    GameEntryBase::Sound = &mSound;
    GameEntryBase::Config = &mConfig;
    GameEntryBase::WebRequest = &mWebRequest;
}

ApplicationFramework::~ApplicationFramework() {
    // Procedures stop while the registry still points at live components, and before the save, so
    // that settings they change on leaving are written too.
    mProcedure.Shutdown();
    mAutoSave.SaveAll();
    // The components die with the framework, so the registry must not keep pointing at them.
    GameEntryBase::Init();
    PlayerPrefs::Install(nullptr);
}

void ApplicationFramework::Update(float elapseSeconds, float realElapseSeconds, bool frameAtRest) {
    mRealTime += realElapseSeconds;
    mResource.Update();
    mDownload.Update();
    mWebClient.Poll();
    mEvent.Update();
    // Only the first time is scaled: at game speed 2, a frame of 0.016 s gives the procedures
    // 0.032 and 0.016.
    mProcedure.Update(elapseSeconds * mBase.GameSpeed(), realElapseSeconds);
    // Runs last, to see what this frame changed, and on real time, so game speed does not affect
    // it.
    mAutoSave.Update(mRealTime, frameAtRest);
}

void ApplicationFramework::OnPause(bool paused) {
    if (paused) mAutoSave.SaveAll();
}

void ApplicationFramework::OnQuit() { mAutoSave.SaveAll(); }

}  // namespace sol
