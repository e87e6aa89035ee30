#pragma once
/// Saving role and gift pictures and videos into the device gallery, and the roles the player
/// unlocked for saving by watching a rewarded advertisement. A picture is shown (and written)
/// by the screenshot form; a video's bytes are written here. "Saved" is told only once the
/// file is really written.
#include <functional>
#include <string>
#include <vector>

#include "base/Record.h"
#include "game/collection/DeviceGallery.h"

namespace sol {
class Timers;
}

namespace sol::game {

struct WatchAdData {
    std::vector<std::string> WatchList;
    static constexpr auto Fields() { return std::tuple{Field{"WatchList", &WatchAdData::WatchList}}; }
};

class DownloadManager {
public:
    static constexpr const char* kPictureAlbum = "Vestany";
    static constexpr const char* kVideoAlbum = "CorvanVideo";
    static constexpr const char* kRewardPlacement = "sp_005";
    /// Seconds between the ad-loading dialog and the advertisement.
    static constexpr float kAdDelay = 0.8f;

    static DownloadManager& Instance();

    void InitWatchAdData();
    bool HaveWatchAd(int roleId) const;
    void SetHaveWatchAd(int roleId);
    void SaveWatchAdData() const;
    static std::string GetWatchAdListCellName(int id);
    const WatchAdData& History() const { return mWathcAdHistoryData; }

    /// A rewarded advertisement, then the save and the unlock; done runs after a rewarded save.
    /// The advertisement starts kAdDelay seconds later on those timers (the caller's scene).
    void WatchAdSavePhoto(int roleId, Timers& timers, std::function<void()> done);
    void SaveToPhoto(int roleId);
    void RequestPermissionToSavePhoto(GalleryMedia media, std::function<void()> action);
    /// Shows the picture through the screenshot form; with save it is also written under the
    /// prefix and the local time.
    void LoadAssetAndSavePhoto(const std::string& path, const std::string& prefix, bool save);
    void LoadAssetBytesToSaveVideo(const std::string& path, const std::string& videoName);
    void GiftSaveToPhoto(int giftId);
    void GiftSaveToVideo(int giftId);

    /// The local time in the file names, "yyyyMMddHHmmss".
    static std::string TimeStamp();
    /// Writes a picture into the pictures album and tells the player it was saved.
    static bool WritePicture(const struct Pixels& pixels, const std::string& name);

private:
    DownloadManager() = default;
    bool mLoaded = false;
    WatchAdData mWathcAdHistoryData;
};

}  // namespace sol::game
