#pragma once
/// The application framework of one run: it owns every framework component, registers them on
/// GameEntryBase, and is driven by the frame loop: Update each frame, OnPause when the
/// application goes to the background, OnQuit after the quit handlers have run. It keeps the
/// data folder to itself for as long as it lives, and saves the settings and the player
/// preferences at pause, at quit, and when changed ones have rested (see AutoSave).
#include <memory>
#include <string>

#include "engine/net/WebClient.h"
#include "services/core/FrameworkComponents.h"
#include "services/datatable/DataTableComponent.h"
#include "services/download/DownloadComponent.h"
#include "services/event/EventComponent.h"
#include "services/localization/LocalizationComponent.h"
#include "services/procedure/ProcedureComponent.h"
#include "services/resource/ResourceComponent.h"
#include "services/setting/AutoSave.h"
#include "services/setting/DataFolderLock.h"
#include "services/setting/PlayerPrefs.h"
#include "services/setting/SettingComponent.h"
#include "services/sound/SoundComponent.h"
#include "services/webrequest/WebRequestComponent.h"

namespace sol {

class ApplicationFramework {
public:
    static constexpr const char* kSettingsFile = "AppSettings.dat";
    static constexpr const char* kPreferencesFile = "PlayerPrefs.dat";

    /// Throws StateError, with a message for the player, when another process uses the folder.
    ApplicationFramework(const std::string& dataFolder, const std::string& contentFolder);
    ~ApplicationFramework();
    ApplicationFramework(const ApplicationFramework&) = delete;
    ApplicationFramework& operator=(const ApplicationFramework&) = delete;

    /// Once a frame: events, loads and transfers, procedures, then the auto-save.
    void Update(float elapseSeconds, float realElapseSeconds, bool frameAtRest);
    void OnPause(bool paused);
    /// After the quit handlers: both stores are written.
    void OnQuit();

    EventComponent& Event() { return mEvent; }
    SettingComponent& Setting() { return mSetting; }
    PlayerPrefs& Prefs() { return mPrefs; }
    ResourceComponent& Resource() { return mResource; }
    LocalizationComponent& Localization() { return mLocalization; }
    DataTableComponent& DataTable() { return mDataTable; }
    ProcedureComponent& Procedure() { return mProcedure; }
    DownloadComponent& Download() { return mDownload; }
    SoundComponent& Sound() { return mSound; }
    BaseComponent& Base() { return mBase; }
    WebRequestComponent& WebRequest() { return mWebRequest; }

private:
    std::unique_ptr<DataFolderLock> mLock;
    PlayerPrefs mPrefs;
    SettingComponent mSetting;
    EventComponent mEvent;
    ResourceComponent mResource;
    LocalizationComponent mLocalization;
    DataTableComponent mDataTable;
    ProcedureComponent mProcedure;
    DownloadComponent mDownload;
    SoundComponent mSound;
    BaseComponent mBase;
    DataNodeComponent mDataNode;
    DebuggerComponent mDebugger;
    FrameworkConfigComponent mConfig;
    NetworkComponent mNetwork;
    FsmComponent mFsm;
    ObjectPoolComponent mObjectPool;
    WebClient mWebClient;
    WebRequestComponent mWebRequest;
    AutoSave mAutoSave;
    double mRealTime = 0;
};

}  // namespace sol
