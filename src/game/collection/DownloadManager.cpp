/*
 * Leads a save from the request to the gallery: find the asset path, pass the permission check,
 * then open the screenshot form for a picture or load and write the bytes for a video. A rewarded
 * save puts the advertisement in front and records the role in the watch list, which is kept as
 * JSON in the match settings. The callbacks may capture this because the sole instance is static.
 */
#include "game/collection/DownloadManager.h"

#include <algorithm>

#include "base/DateTime.h"
#include "base/Error.h"
#include "base/Log.h"
#include "engine/render/Pixels.h"
#include "engine/scene/Timers.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXNotification.h"
#include "framework/platform/PlatformComponentBase.h"
#include "game/analytics/AnalysisEventManager.h"
#include "game/collection/FormRoute.h"
#include "game/match/SettingsStore.h"
#include "game/profile/PlayerManager.h"
#include "game/remote/RemoteManager.h"
#include "game/shell/Constant.h"
#include "services/localization/LocalizationComponent.h"
#include "services/resource/ResourceComponent.h"

namespace sol::game {
namespace {

constexpr std::string_view kHistoryKey = Constant::Setting::PhotoWatchAdHistory;
constexpr int kBVideo = 2, kBStaged = 3;
constexpr int kFirstRole = 1;

std::string Localized(const std::string& key) {
    return GameEntryBase::Localization ? GameEntryBase::Localization->GetString(key) : key;
}

void Message(const std::string& key) { FormRoute::Open(UIFormId::MsgDialog, Value(Localized(key))); }

void OpenScreenshot(const std::string& path, const std::string& name, bool save) {
    Value data = Value::MakeMap();
    data["ShootPath"] = Value(path);
    data["ShootName"] = Value(name);
    data["SaveImage"] = Value(save);
    FormRoute::Open(UIFormId::ScreenshotForm, data);
}

}  // namespace

DownloadManager& DownloadManager::Instance() {
    static DownloadManager manager;
    if (!manager.mLoaded) manager.InitWatchAdData();
    return manager;
}

// Serves both as the entry in the watch list and as the start of a saved picture's name: id 3
// gives "Vestan_3_", and the time stamp follows the last underscore. Changing the format would
// leave stored unlocks unmatched.
std::string DownloadManager::GetWatchAdListCellName(int id) { return "Vestan_" + std::to_string(id) + "_"; }

// A readable history is taken as it is. With none stored, or one that cannot be parsed, the list
// starts with the first role alone, and SetHaveWatchAd saves it at once over the old text.
void DownloadManager::InitWatchAdData() {
    mLoaded = true;
    const std::string saved = MatchSettings().GetString(kHistoryKey, "");
    mWathcAdHistoryData = {};
    if (!saved.empty()) {
        try {
            mWathcAdHistoryData = FromJson<WatchAdData>(saved);
            return;
        } catch (const Error& e) {
            Log::Warning(std::string("The saving unlocks cannot be read and start anew: ") + e.what());
        }
    }
    SetHaveWatchAd(kFirstRole);
}

bool DownloadManager::HaveWatchAd(int roleId) const {
    const auto& list = mWathcAdHistoryData.WatchList;
    return std::find(list.begin(), list.end(), GetWatchAdListCellName(roleId)) != list.end();
}

// A role already listed is not added twice, though the list is saved either way.
void DownloadManager::SetHaveWatchAd(int roleId) {
    if (!HaveWatchAd(roleId)) mWathcAdHistoryData.WatchList.push_back(GetWatchAdListCellName(roleId));
    SaveWatchAdData();
}

void DownloadManager::SaveWatchAdData() const { MatchSettings().SetString(kHistoryKey, ToJson(mWathcAdHistoryData)); }

std::string DownloadManager::TimeStamp() { return DateTime::Now().Format("yyyyMMddHHmmss"); }

void DownloadManager::WatchAdSavePhoto(int roleId, Timers& timers, std::function<void()> done) {
    auto* platform = dynamic_cast<PlatformComponentBase*>(GameEntryBase::Platform);
    // Without an advertisement the player gets a message and done is never called.
    if (!platform || !platform->CheckConfigAd(AdsType::AT_RewardVideo, kRewardPlacement)) {
        Message("Ad.NoAds");
        return;
    }
    FormRoute::Open(UIFormId::AdLoadingForm);
    // The role id and done are captured by value, since this call has returned long before the
    // timer fires and the advertisement reports back.
    auto show = [roleId, done = std::move(done)] {
        RemoteManager::Instance().ShowReward(kRewardPlacement, [roleId, done](const QXAdData& result) {
            if (result.mStatus == CallBackStatus::CALL_SUCCESS) {
                Instance().SaveToPhoto(roleId);
                Instance().SetHaveWatchAd(roleId);
                if (done) done();
            }
            // Sent for every status, not just success, so listeners also hear of an advertisement
            // that failed or was broken off.
            QXNotification::Push(nullptr, Constant::Notification::EID_GAME_UI, Constant::Notification::AdCloseForm);
        });
    };
    timers.Once(kAdDelay, std::move(show));
}

// Picks what to save from the role's level type, which counts only while IsB() holds: type 2 saves
// a video, type 3 the picture with the "_c" suffix, and anything else the plain picture. An
// unknown role does nothing.
void DownloadManager::SaveToPhoto(int roleId) {
    auto& player = PlayerManager::Instance();
    const RoleContent* role = PlayerManager::FindRole(roleId);
    if (!role) return;
    std::string path = player.GetPicBg(roleId, "");
    const std::string prefix = GetWatchAdListCellName(roleId);
    // Reported before the permission check, so the event counts attempts to save and not files
    // written.
    AnalysisEventManager::Instance().GameSavePhoto(roleId, player.GetSmallPhotoName(roleId));
    if (player.IsB() && role->BLevelType == kBVideo) {
        const std::string photo = player.GetSmallPhotoBg(roleId);
        const std::string name = player.GetSmallPhotoName(roleId);
        RequestPermissionToSavePhoto(GalleryMedia::Video, [this, photo, path, name] {
            // Shows the small photo with saving off, as the file to be written is the video loaded
            // next.
            OpenScreenshot(photo, "", false);
            LoadAssetBytesToSaveVideo(path, name);
        });
        return;
    }
    if (player.IsB() && role->BLevelType == kBStaged) path = player.GetPicBg(roleId, "_c");
    RequestPermissionToSavePhoto(GalleryMedia::Image,
                                 [this, path, prefix] { LoadAssetAndSavePhoto(path, prefix, true); });
}

// Runs the action within this call when the permission is granted. Denied shows a message and does
// not ask again; under Ask, the action runs only if the request is granted.
void DownloadManager::RequestPermissionToSavePhoto(GalleryMedia media, std::function<void()> action) {
    // "Saved" is told by the write itself, once the file is there.
    switch (DeviceGallery::PermissionState(media)) {
        case GalleryPermission::Granted: action(); return;
        case GalleryPermission::Denied: Message("Game.SavePhotoPermision"); return;
        case GalleryPermission::Ask:
            DeviceGallery::RequestPermission(media, [action](GalleryPermission answer) {
                if (answer == GalleryPermission::Granted) action();
            });
            return;
    }
}

// Writes nothing itself: the form receives the path, the file name and the save flag. With save
// off the name is empty. An asset that is not there ends the call without opening the form.
void DownloadManager::LoadAssetAndSavePhoto(const std::string& path, const std::string& prefix, bool save) {
    if (!GameEntryBase::Resource || !GameEntryBase::Resource->HasAsset(path)) return;
    OpenScreenshot(path, save ? prefix + TimeStamp() : std::string(), save);
}

void DownloadManager::LoadAssetBytesToSaveVideo(const std::string& path, const std::string& videoName) {
    if (!GameEntryBase::Resource) return;
    // The name is fixed before loading starts, so the stamp tells when the save was requested. It
    // carries ".mp4" because SaveVideo adds no extension, and videoName must hold no slash or
    // SaveVideo refuses it.
    const std::string name = "CorvaneVideo_" + videoName + "_" + TimeStamp() + ".mp4";
    GameEntryBase::Resource->LoadAsset<TextAsset>(
        path,
        [name](std::shared_ptr<TextAsset> asset) {
            if (!asset) return;
            // The video arrives as a text asset whose string holds the raw bytes. The span only
            // points into it, which works because the asset outlives the write made in this
            // callback.
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(asset->text.data());
            if (DeviceGallery::SaveVideo({bytes, asset->text.size()}, kVideoAlbum, name)) Message("Game.PhotoSaved");
        },
        [](const std::string&) {});
}

// Gift pictures take the same name prefix as roles, but no unlock is looked up or recorded for
// them.
void DownloadManager::GiftSaveToPhoto(int giftId) {
    const std::string path = PlayerManager::Instance().GetGiftBgResPath(giftId);
    const std::string prefix = GetWatchAdListCellName(giftId);
    RequestPermissionToSavePhoto(GalleryMedia::Image,
                                 [this, path, prefix] { LoadAssetAndSavePhoto(path, prefix, true); });
}

// The strings are copied before the permission request so that the action depends on neither the
// gift record nor this call's locals.
void DownloadManager::GiftSaveToVideo(int giftId) {
    auto& player = PlayerManager::Instance();
    const GiftContent* gift = PlayerManager::FindGift(giftId);
    if (!gift) return;
    const std::string path = player.GetGiftBgResPath(giftId);
    const std::string photo = player.GetGiftSmallPhotoResPath(giftId);
    const std::string name = gift->BgPath;
    RequestPermissionToSavePhoto(GalleryMedia::Video, [this, path, photo, name] {
        OpenScreenshot(photo, "", false);
        LoadAssetBytesToSaveVideo(path, name);
    });
}

bool DownloadManager::WritePicture(const Pixels& pixels, const std::string& name) {
    // On failure the player sees no message; the gallery has already logged the reason.
    if (!DeviceGallery::SavePicture(pixels, kPictureAlbum, name)) return false;
    Message("Game.PhotoSaved");
    return true;
}

}  // namespace sol::game
