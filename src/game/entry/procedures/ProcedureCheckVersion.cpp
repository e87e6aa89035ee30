/*
 * Settles which resource version the start works with, gets a matching version list and hands over
 * to the next procedure. Two web requests follow each other: the version file yields the check
 * address, and the check's answer yields the update prefix. Both return through the same two event
 * handlers, which tell them apart by mRequestVInfo. If the network or the version file fails, the
 * local record stands in for the answer, and both roads meet in VersionListStep. Package mode
 * skips all of this. The retries share one counter, and mActive keeps late callbacks from acting
 * once the procedure is left.
 */
#include "game/entry/procedures/ProcedureCheckVersion.h"

#include <filesystem>

#include "base/Error.h"
#include "base/File.h"
#include "base/Format.h"
#include "base/Log.h"
#include "base/Record.h"
#include "base/Text.h"
#include "base/Value.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXConfigComponent.h"
#include "framework/core/QXDebug.h"
#include "game/entry/BuiltinDataComponent.h"
#include "game/entry/ConfirmForm.h"
#include "game/entry/GameEntry.h"
#include "game/entry/procedures/ProcedureMain.h"
#include "game/entry/procedures/ProcedurePreload.h"
#include "game/entry/procedures/ProcedureUpdateResource.h"
#include "game/platform/PlatformComponent.h"
#include "game/shell/OpenAddress.h"
#include "services/event/EventComponent.h"
#include "services/localization/LocalizationComponent.h"
#include "services/resource/ResourceComponent.h"
#include "services/resource/VersionList.h"
#include "services/webrequest/WebRequestComponent.h"

namespace sol::game {
namespace {

constexpr std::string_view kColor = QXDebug::blackTheme;
/// The cancel caption of the retry dialogs, shown as it stands.
constexpr const char* kCancelText = "Cancel";
/// Where the package's own version list lies in its read-only folder.
constexpr const char* kPackagedListName = "GameResourceVersion.json";

void Debug(const std::string& line) { QXDebug::Log(line, kColor); }

QXConfigComponent& Config() { return *GameEntryBase::QXConfig; }

// A missing key gives an empty string instead of reaching At, so the caller needs no test of its
// own.
std::string NetConfig(const char* key) {
    auto& table = Config().NetConfigs();
    return table.ContainsKey(key) ? table.At(key) : std::string();
}

// Every platform but iOS, desktops included, uses the Android folder.
std::string_view PlatformFolder() { return GameEntry::Host().Platform == HostPlatform::IOS ? "IOS" : "Android"; }

/// The address for this platform, falling back to the one for other platforms.
const std::string& ByPlatform(const std::string& android, const std::string& ios, const std::string& other) {
    // An empty platform address counts as not given: on Android with android empty, the answer is
    // other, which may itself be empty. The result refers to one of the arguments, so they must
    // outlive it.
    auto platform = GameEntry::Host().Platform;
    if (platform == HostPlatform::Android && !android.empty()) return android;
    if (platform == HostPlatform::IOS && !ios.empty()) return ios;
    return other;
}

std::string Slashes(std::string path) {
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

// Subscribing and unsubscribing both build their handler here, from the same object and method.
template <class Args>
EventHandler Handler(ProcedureCheckVersion* self, void (ProcedureCheckVersion::*method)(const void*, Args&)) {
    return EventHandler::Of(self, method);
}

}  // namespace

// "1.2.3" becomes "1_2_3"; a name without exactly three parts, such as "1.2", gives an empty
// string.
std::string ProcedureCheckVersion::MainVersionName(std::string_view versionName) {
    auto parts = Utf8::Split(versionName, '.');
    if (parts.size() != 3) return {};
    return Format("{0}_{1}_{2}", parts[0], parts[1], parts[2]);
}

// Game version "1.2.3" with internal resource version 45 gives "1_2_3_45". A game version that has
// not three parts gives an empty string, which UpdatePrefix then leaves out.
std::string ProcedureCheckVersion::ResourceVersionName(const VersionInfo& info) {
    auto parts = Utf8::Split(info.LatestGameVersion, '.');
    if (parts.size() != 3) return {};
    return Format("{0}_{1}_{2}_{3}", parts[0], parts[1], parts[2], info.InternalResourceVersion);
}

std::string ProcedureCheckVersion::UpdatePrefix(const VersionInfo& info, bool testUrl,
                                                std::string_view platformFolder) {
    std::vector<std::string> parts;
    for (const std::string& part : {testUrl ? info.GameUpdateTestUrl : info.GameUpdateUrl, ResourceVersionName(info),
                                    std::string(platformFolder)}) {
        std::string piece = Slashes(part);
        // Only trailing slashes go, and empty pieces are dropped, so the join below puts exactly
        // one slash between pieces: "base/", "1_2_3_45" and "Android" give
        // "base/1_2_3_45/Android".
        while (!piece.empty() && piece.back() == '/')
            piece.pop_back();
        if (!piece.empty()) parts.push_back(piece);
    }
    std::string prefix;
    for (auto& part : parts)
        prefix += (prefix.empty() ? "" : "/") + part;
    return prefix;
}

std::string ProcedureCheckVersion::OfflinePrefix(const std::string& readOnlyPath) {
    // The generic form writes the platform's own separators as forward slashes, as the online
    // prefix has them.
    return std::filesystem::path(readOnlyPath).generic_string();
}

void ProcedureCheckVersion::OnEnter(ProcedureComponent& owner) {
    m_procedureOwner = &owner;
    // The procedure can be entered more than once, so the record and flags of an earlier run are
    // cleared before any path can read them.
    m_VersionInfo.reset();
    mOffline = false;
    mInstalledListAsItIs = false;
    mActive = true;
    // Subscribed before the mode is looked at, so that every path out of here matches the
    // unconditional unsubscribing in OnLeave.
    auto& events = *GameEntryBase::Event;
    events.Subscribe(WebRequestSuccessEventArgs::EventId(), Handler(this, &ProcedureCheckVersion::OnWebSuccess));
    events.Subscribe(WebRequestFailureEventArgs::EventId(), Handler(this, &ProcedureCheckVersion::OnWebFailure));

    auto& resource = *GameEntryBase::Resource;
    if (resource.Mode() == ResourceMode::Package) {
        resource.InitResources([this] {
            // Initialising may finish after the procedure was left; a change of state then would
            // pull the start out of whatever runs by that time.
            if (mActive) m_procedureOwner->ChangeState<ProcedurePreload>();
        });
        return;
    }
    if (!GameEntry::InternetReachable()) {
        TakeOfflinePath();
        return;
    }
    RequestVersionFile();
}

void ProcedureCheckVersion::OnLeave(ProcedureComponent&, bool) {
    // Callbacks already handed to the resource component or a dialog cannot be taken back; this
    // flag turns them into no-ops.
    mActive = false;
    auto& events = *GameEntryBase::Event;
    events.Unsubscribe(WebRequestSuccessEventArgs::EventId(), Handler(this, &ProcedureCheckVersion::OnWebSuccess));
    events.Unsubscribe(WebRequestFailureEventArgs::EventId(), Handler(this, &ProcedureCheckVersion::OnWebFailure));
}

void ProcedureCheckVersion::RequestVersionFile() {
    FireStartUp(UpdateResourceEventType::UpdateBuildInfo);
    // Worked out once and kept for later entries.
    if (mCurMainVersion.empty()) mCurMainVersion = MainVersionName(Config().VersionName);
    std::string address = Format("{0}version_{1}/versionInfo.txt",
                                 NetConfig(Config().IsDebugTestUrl ? "CommoTestUrl" : "CommonUrl"), mCurMainVersion);
    // Set before the request goes out, because the answer handlers choose their branch by it. The
    // last argument, this, marks the request as ours.
    mRequestVInfo = kVersionFileRequest;
    Debug(address);
    // The web requests carry no priority: the check has one request out at a time.
    GameEntryBase::WebRequest->AddWebRequest(address, {}, this);
}

void ProcedureCheckVersion::OnVersionFile(const std::string& text) {
    const bool debug = Config().IsDebugTestUrl;
    const char* member = debug ? "debug" : "release";
    Value json;
    try {
        // A text that does not parse is not an end in itself: the lookup below sends everything
        // without a map under the wanted member to the offline path.
        json = Value::Parse(text);
    } catch (const ParseError&) {
    }
    const Value* record = json.Find(member);
    if (!record || !record->IsMap()) {
        // Nothing names a check address: the package's own record is all there is.
        Log::Warning("the version file does not read; starting offline");
        TakeOfflinePath();
        return;
    }
    Debug(debug ? "web Success used debug url " : "web Success used release url ");
    try {
        // The reader takes JSON text, so the chosen part is written out again and read alone.
        m_BuildInfo = BuildInfo::Read(record->Dump());
    } catch (const std::exception& e) {
        Log::Warning(std::string("the version file's build record does not read: ") + e.what());
        TakeOfflinePath();
        return;
    }
    RequestCheckAddress();
}

// Every repeat of the check starts here too, after a failed request, an unreadable answer or the
// retry dialog, and uses the build record already held. Without a record the address is empty.
void ProcedureCheckVersion::RequestCheckAddress() {
    const BuildInfo empty;
    const BuildInfo& build = m_BuildInfo ? *m_BuildInfo : empty;
    std::string address = ByPlatform(build.mCheckVersionAndroidUrl, build.mCheckVersionIosUrl, build.mCheckVersionUrl);
    Debug("BuildInfo.CheckVersionUrl:" + address);
    FireStartUp(UpdateResourceEventType::UpdateResourceFile);
    mRequestVInfo = kCheckAddressRequest;
    GameEntryBase::WebRequest->AddWebRequest(address, {}, this);
}

void ProcedureCheckVersion::OnCheckAnswer(const std::string& text) {
    // An answer that is not a JSON object reads as no record at all, like the JSON null.
    m_VersionInfo.reset();
    try {
        if (Value::Parse(text).IsMap()) m_VersionInfo = FromJson<VersionInfo>(text);
    } catch (const std::exception&) {
    }
    if (!m_VersionInfo) {
        Debug("Parse VersionInfo failure.");
        // With the counter at 0, the first three unreadable answers ask again (0, 1, 2) and the
        // fourth, at 3, brings up the dialog. The reset before the dialog gives its retry a full
        // round. Failed requests raise the same counter.
        if (mRetryTime <= 2) {
            ++mRetryTime;
            RequestCheckAddress();
            return;
        }
        mRetryTime = 0;
        ShowRetryDialog("CheckVersion.UpdatefailedKey", "CheckVersion.Tips4", [this] { RequestCheckAddress(); });
        return;
    }
    // The version list step counts with the same variable, so a good answer hands it over at zero.
    mRetryTime = 0;
    // Tested before the prefix and the list are touched: a forced update changes no state and
    // starts no resource work.
    if (m_VersionInfo->ForceGameUpdate) {
        ForceUpdate();
        return;
    }
    mCurResVersion = ResourceVersionName(*m_VersionInfo);
    std::string prefix = UpdatePrefix(*m_VersionInfo, Config().IsDebugTestUrl, PlatformFolder());
    // The prefix must be in place before the version list step, which may start an update of the
    // list.
    GameEntryBase::Resource->SetUpdatePrefixUri(prefix);
    Debug("use net success  UpdatePrefixUri " + prefix);
    VersionListStep();
}

// Reached without a network, when the version file fails to arrive or to read, and when the check
// request has used up its retries. It fills m_VersionInfo and the prefix just as a good answer
// would, so VersionListStep need not know which road was taken.
void ProcedureCheckVersion::TakeOfflinePath() {
    mOffline = true;
    const VersionInfo* local = GameEntry::BuiltinData ? GameEntry::BuiltinData->VersionInfo() : nullptr;
    if (local) {
        m_VersionInfo = *local;
    } else {
        // The package always carries one; without it, the installed list is taken as it is,
        // since there is nothing to compare it with or fetch it by.
        Log::Error("the package has no local version record");
        // An empty record only keeps m_VersionInfo filled for the next step; the flag beside it
        // stops its version number from being compared.
        m_VersionInfo = VersionInfo{};
        mInstalledListAsItIs = true;
    }
    auto& resource = *GameEntryBase::Resource;
    std::string prefix = OfflinePrefix(resource.ReadOnlyPath());
    resource.SetUpdatePrefixUri(prefix);
    Debug("UpdateLocalInfo   UpdateLocalInfo " + prefix);
    VersionListStep();
}

// Online, only the resource component's own verdict counts. A packaged list that is missing or
// does not read is no match, which leads to an update of the list rather than an error.
bool ProcedureCheckVersion::ListMatches(int version) const {
    auto& resource = *GameEntryBase::Resource;
    if (resource.CheckVersionList(version) == ResourceComponent::CheckVersionListResult::Updated) return true;
    if (!mOffline) return false;
    // Offline, the package's own list is the one that answers for the local record.
    auto text = File::TryRead(resource.ReadOnlyPath() + "/" + kPackagedListName);
    if (!text) return false;
    try {
        return FromJson<VersionList>(*text).InternalResourceVersion == version;
    } catch (const std::exception&) {
        return false;
    }
}

// Needs m_VersionInfo filled, which both callers see to beforehand. Failed updates come back in
// here from the top, so each attempt fires the event and compares the list again.
void ProcedureCheckVersion::VersionListStep() {
    // With this flag set the check goes straight back to the main procedure, and no list is
    // compared or updated.
    if (ProcedureMain::FromMainProduce) {
        m_procedureOwner->ChangeState<ProcedureMain>();
        return;
    }
    FireStartUp(UpdateResourceEventType::CheckResourceFile);
    const VersionInfo& info = *m_VersionInfo;
    if (mInstalledListAsItIs || ListMatches(info.InternalResourceVersion)) {
        m_procedureOwner->ChangeState<ProcedureUpdateResource>();
        return;
    }
    // The two answers are made afresh for each update, and act only while the check is current.
    GameEntryBase::Resource->UpdateVersionList(
        info.VersionListLength, info.VersionListHashCode, info.VersionListZipLength, info.VersionListZipHashCode,
        [this](const std::string& uri) {
            if (!mActive) return;
            Debug(Format("Update latest version list from '{0}' success.", uri));
            m_procedureOwner->ChangeState<ProcedureUpdateResource>();
        },
        [this](const std::string& uri, const std::string& error) {
            if (!mActive) return;
            Debug(Format("Update latest version list from '{0}' failure, error message '{1}'.", uri, error));
            // From a counter of 0, the first attempt is followed by MaxRetryTime silent repeats
            // before the player is asked. The counter then returns to 0, so agreeing to try again
            // buys another full round.
            if (mRetryTime < MaxRetryTime) {
                ++mRetryTime;
                VersionListStep();
                return;
            }
            mRetryTime = 0;
            ShowRetryDialog("CheckVersion.NetErrorFormKey", "CheckVersion.Tips5", [this] { VersionListStep(); });
        });
}

void ProcedureCheckVersion::ForceUpdate() {
    const BuildInfo empty;
    const BuildInfo& build = m_BuildInfo ? *m_BuildInfo : empty;
    std::string address = ByPlatform(build.mAndroidAppUrl, build.mIosAppUrl, build.mStandaloneAppUrl);
    // The package's own build record is asked only when the server's gives no address at all,
    // neither for this platform nor the general one.
    if (address.empty() && GameEntry::BuiltinData && GameEntry::BuiltinData->BuildInfo()) {
        const BuildInfo& builtin = *GameEntry::BuiltinData->BuildInfo();
        address = ByPlatform(builtin.mAndroidAppUrl, builtin.mIosAppUrl, builtin.mStandaloneAppUrl);
    }
    // The address comes from a server: it is opened as one argument with no shell, and on a
    // desktop only when it is a web address.
    if (!OpenAddress::Open(address, GameEntry::Host().Launcher))
        Log::Warning("the application address is not a web address and is not opened: " + address);
    Debug("DownloadApp:" + address);
    if (GameEntry::Platform) GameEntry::Platform->DownloadApp(address);
    // The start-up ends here: the installed application must be replaced first.
}

// Shared by the unreadable check answer and the failed list update; the caller passes in the step
// to repeat. Title, message and retry caption are looked up by key.
void ProcedureCheckVersion::ShowRetryDialog(std::string_view titleKey, std::string_view messageKey,
                                            std::function<void()> retry) {
    ConfirmForm* dialog = ConfirmForm::Make();
    if (!dialog) {
        Log::Error("no retry dialog can be shown; the start-up waits");
        return;
    }
    auto& texts = *GameEntryBase::Localization;
    dialog->SetText(texts.GetString(messageKey), texts.GetString("CheckVersion.TryagainKey"), kCancelText,
                    texts.GetString(titleKey));
    dialog->SetDelayOnClick(true, kRetryClickDelay);
    // The callback ignores the value it is given, so any answer retries as long as the check is
    // current. It owns the retry step, because it runs after this call has returned.
    dialog->InitForm(false, [this, retry = std::move(retry)](bool) {
        if (mActive) retry();
    });
}

void ProcedureCheckVersion::OnWebSuccess(const void*, WebRequestSuccessEventArgs& args) {
    // The event reaches subscribers for any web request, so those not marked with this procedure
    // are passed over.
    if (args.UserData != this) return;
    if (mRequestVInfo == kVersionFileRequest)
        OnVersionFile(args.WebResponseBytes);
    else if (mRequestVInfo == kCheckAddressRequest)
        OnCheckAnswer(args.WebResponseBytes);
}

void ProcedureCheckVersion::OnWebFailure(const void*, WebRequestFailureEventArgs& args) {
    if (args.UserData != this) return;
    Debug(Format("Check version failure, error message '{0}'.", args.ErrorMessage));
    // The two requests fail differently: a lost version file goes offline at once, while the check
    // is repeated until the counter reaches MaxRetryTime and only then gives way to the local
    // record.
    if (mRequestVInfo == kVersionFileRequest) {
        TakeOfflinePath();
    } else if (mRequestVInfo == kCheckAddressRequest) {
        if (mRetryTime < MaxRetryTime) {
            ++mRetryTime;
            RequestCheckAddress();
        } else {
            TakeOfflinePath();
        }
    }
}

}  // namespace sol::game
