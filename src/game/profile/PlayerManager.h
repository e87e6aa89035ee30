#pragma once
/// The keeper of the player's own state (wallet, wands, difficulty, play and login counters,
/// drawn gifts) and the one place that knows which content a player gets: which picture
/// column of a role, which resource group carries it, which gifts are offered. A lazy
/// singleton; its record is read once at first use and written whole after each change.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/QXInstance.h"
#include "game/profile/PlayerData.h"
#include "services/localization/Language.h"

namespace sol {
enum class CallBackStatus;
}

namespace sol::game {

enum class SystemLanguagePic { Asia = 0, EuropeAmerica = 1 };

/// The four picture columns of a role (A, B for A players in Asia and elsewhere, C, D for
/// B players) and its B content kind: 1 picture, 2 video, 3 staged picture.
// clang-tidy 14 takes the loop index of the implicit copy of the array members for a name
// of ours.
struct RoleContent {  // NOLINT(bugprone-reserved-identifier)
    int Id = 0;
    int ChapterId = 0;
    int BLevelType = 0;
    int NeedStar = 0;  // stars that complete the role
    std::string PhotoPic[4];
    std::string BgPic[4];
    std::string ResGroupName[4];
};

/// A gift row: 1 picture, 2 animation, 3 video; audience 1 A players, 2 B players.
struct GiftContent {
    int Id = 0;
    int GiftType = 0;
    int ABType = 0;
    int SellLevel = 0;
    int Theme = 0;
    std::string PhotoPath;
    std::string BgPath;
    std::string ResGroup;
};

/// The remote gift settings that bound the offer: the highest offered sell level and the
/// comma-separated role ids whose fourth entry opens every picture to A players.
struct GiftOfferSettings {
    int Sell_Level = 0;
    std::string Lock_Level;
};

/// Where the profile finds what it does not own. The game's entry fills these from the role
/// and gift tables, the remote configuration and the resource manager; tests fill them by hand.
struct PlayerContentSource {
    std::function<const RoleContent*(int roleId)> FindRole;
    std::function<const GiftContent*(int giftId)> FindGift;
    /// Every gift row, in table order.
    std::function<std::vector<const GiftContent*>()> AllGifts;
    /// Nothing until the remote record has arrived; nothing is offered then but sell level 0.
    std::function<std::optional<GiftOfferSettings>()> GiftSettings;
    /// Whether the asset is held locally and ready.
    std::function<bool(const std::string& path)> HasLocalAsset;
};

class PlayerManager : public QXInstance<PlayerManager> {
public:
    static constexpr int kMaxDifficult = 50;
    static constexpr int kFirstGiftId = 600000;
    static constexpr int kLastGiftId = 899999;
    static constexpr int kStateDone = 3;

    /// Replaces the lookups; may be set before or after first use.
    static void SetContentSource(PlayerContentSource source);
    /// Loads the gallery saver's rewarded-save history, which the profile's start brings in
    /// with the rest of the player's records. Set by the game's entry before first use.
    static void SetWatchHistoryLoader(std::function<void()> loader);
    /// The role row of an id, or nothing.
    static const RoleContent* FindRole(int roleId);
    /// The gift row of an id, or nothing.
    static const GiftContent* FindGift(int giftId);

    void InitData() override;
    /// The picture region of a device language.
    static SystemLanguagePic RegionOf(Language language);

    // Wallet, wands and counters.
    int Gold() const { return playerInfo.Gold; }
    /// Saturates: never below 0 and never past the largest int.
    void AddGold(int num);
    int MagicWandCount() const { return playerInfo.MagicWandCount; }
    int RefreshWandCount() const { return playerInfo.RefreshWandCount; }
    void AddMagicWandCount(int count);
    void AddRefreshWandCount(int count);
    bool MinusMagicWandCount(int count);
    bool MinusRefreshWandCount(int count);
    /// Entries "type:count": 1 gold, 2 magic wands, 3 refresh wands; others are ignored.
    void AddAward(const std::vector<std::string>& awards);
    int TotalGamePlay() const { return playerInfo.TotalGamePlay; }
    void AddGamePlayNum();
    void ClearGamePlayNum();
    void MarkDeal();
    bool HasDealToday() const;
    bool DayFirstWin() const { return mDayFirstWin; }
    int Difficult() const { return playerInfo.Difficult; }
    void AddDifficult();
    void TryToMinusDifficult(float seconds, int moves);
    int BoxStar() const { return playerInfo.BoxStar; }
    void AddBoxStar(int num);
    int CurrentExp() const { return playerInfo.Exp; }
    void AddExp(int exp);
    int CurrentLevel() const { return currentLevel; }
    int GetLevel(int exp) const;
    int RouletteNum() const { return playerInfo.RouletteUseNum + playerInfo.TimeRouletteUseNum; }
    int TimeRouletteUseNum() const { return playerInfo.TimeRouletteUseNum; }
    const std::string& LastTimeRoulette() const { return playerInfo.LastTimeRoulette; }
    void SetRouletteLastTime(std::string_view text);
    void AddRouletteNum(int numtype, int num);
    void ReduceRouletteNum(int num);
    int LoginTimes() const { return playerInfo.LoginTimes; }
    bool HasLoginToday() const;
    int GetLoginDateDiff() const;
    void ResetLoginTimes() { playerInfo.LoginTimes = 0; }
    const PlayerData& Info() const { return playerInfo; }

    // Play state and variant.
    int GamePlayType() const { return mPlayGameType; }
    void GamePlayType(int type) { mPlayGameType = type; }
    int CurPassGameId() const { return mGurPassGameId; }
    void CurPassGameId(int id) { mGurPassGameId = id; }
    bool IsB() const { return mIsDeepLink || IsAttributionB(); }
    bool IsAttributionB() const { return !mAttribution.empty() && mAttribution != "Organic"; }
    void AppFromDeepLink(std::string_view text);
    void SingularAttributionConfig(std::string_view text) { mAttribution = std::string(text); }
    SystemLanguagePic LanguagePic() const { return mLanguagePicEnmu; }
    std::string GetSmallPhotoBg(int roleId) const;
    std::string GetPicBg(int roleId, std::string_view stage) const;
    std::string GetDownLoadResourceGroup(int roleId) const;
    std::string GetSmallPhotoName(int roleId) const;

    // Gifts.
    std::vector<const GiftContent*> GetDrawGiftCfDataList(int giftType) const;
    bool isInDrawGiftCfList(int giftType, int id) const;
    std::vector<GiftDrawData> GetDrawGiftCacheDataList(int giftType) const;
    std::vector<GiftDrawData> GetDrawGiftCacheDataListByTypeAndThemeId(int giftType, int themeId) const;
    std::optional<GiftDrawData> GetDrawGiftCacheDataById(int id) const;
    int GetDrawGiftCacheDataCount() const { return static_cast<int>(mDrawGiftData.GiftList.size()); }
    void AddDrawGiftCacheData(int id);
    void SaveDrawCacheData();
    void SetGiftPlayedById(int id);
    /// Draws num gifts of the type without replacement among the downloaded, undrawn ones.
    bool GetRandomDarwLotteryNotGet(int giftType, int num);
    const std::vector<int>& GetShowDarwLotteryIds() const { return mRandGetList; }
    void ClearShowDarwLotteryIdList() { mRandGetList.clear(); }
    static bool IsGiftLevel(int id) { return id >= kFirstGiftId && id <= kLastGiftId; }
    bool IsResExist(const std::string& path) const;
    std::string GetGiftSmallPhotoResPath(int id) const;
    std::string GetGiftBgResPath(int id) const;
    std::string GetGiftDownLoadResourceGroup(int id) const;

    // The pack download cache.
    const std::vector<DownLoadCacheData>& DownLoadCacheList() const { return mDownCacheList.DownDataList; }
    std::optional<DownLoadCacheData> GetDownLoadCacheData(std::string_view group) const;
    /// Replaces the group's record, moves it to the end and saves.
    void AddDownLoadCacheData(const DownLoadCacheData& record);
    void SaveDownLoadCacheResData();

    // Pack downloads. The update service reports a file's progress with its file name and a
    // group's end with the group's name.
    using PackReport =
        std::function<void(CallBackStatus status, std::int64_t current, std::int64_t total, const std::string& name)>;
    /// Queues a group at a priority, or raises the priority of a queued one.
    using PackUpdater = std::function<void(const std::string& group, PackReport report, int priority)>;
    /// The game's entry connects the update service; without one nothing is fetched.
    static void SetPackUpdater(PackUpdater updater);
    /// Hands a group to the updater; an empty group name asks for nothing.
    static void TryUpdateResources(const std::string& group, PackReport report, int priority);
    /// No update server: the update prefix is the read-only folder itself.
    static bool IsNotSetUpdateUrl();
    /// The framework reads assets straight from the sources: nothing is fetched.
    static bool IsEditorResourceMode();
    /// A player's request: records the group as asked for (state 1) unless it has any record.
    void HandDownLoadRolePack(int id, const std::string& group);
    void addHandDownloadResGroup(const std::string& group);
    /// Background fetches at the lowest priority, in the map's order.
    void SilentDownLoad(const std::map<int, std::string>& idToGroup);
    void OnFinishDownload(CallBackStatus status, std::int64_t current, std::int64_t total, const std::string& name);
    const std::vector<std::string>& CurDownLoadList() const { return mCurDownLoadList; }
    const std::vector<int>& DownloadedRoleList() const { return mDownCacheRoles; }
    int GetLastDownloadCacheListRoleId();
    /// Up to num offered, undownloaded gifts of a type, at random; stored as the pick for one
    /// or ten draws when isHand.
    std::vector<int> GetDownloadGiftResLists(int giftType, int num, bool isHand);
    std::vector<int> GetCurDownloadList(int giftType, int num) const;
    bool IsDownFinish(int giftType, int num) const;

private:
    friend class QXInstance<PlayerManager>;
    PlayerManager() = default;

    void Save();
    void LoadDrawGifts();
    void LoadDownLoadCache();
    void LoadDownloadedRoles();
    /// Column 0 to 3 (A to D) for this player.
    int Column() const;
    void RecordLocalGifts(int giftType);

    int mPlayGameType = 1;
    PlayerData playerInfo;
    int currentLevel = 1;
    bool mDayFirstWin = false;
    DownLoadCacheDataPic mDownCacheList;
    SystemLanguagePic mLanguagePicEnmu = SystemLanguagePic::EuropeAmerica;
    DrawGiftCacheData mDrawGiftData;
    bool mIsDeepLink = false;
    std::string mAttribution;
    int mGurPassGameId = 0;
    std::vector<int> mRandGetList;
    std::vector<int> mDownCacheRoles;  // role ids counted as downloaded, ascending
    std::vector<std::string> mCurDownLoadList;
    std::map<int, std::vector<int>> mOneDownDic, mTenDownDic;
};

}  // namespace sol::game
