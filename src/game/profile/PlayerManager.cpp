#include "game/profile/PlayerManager.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "base/DateTime.h"
#include "base/Error.h"
#include "base/Log.h"
#include "base/Random.h"
#include "base/Text.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXDebug.h"
#include "framework/core/QXNotification.h"
#include "framework/util/QXTimeUtils.h"
#include "game/match/GameSettings.h"
#include "game/match/SettingsStore.h"
#include "game/shell/Constant.h"
#include "services/localization/LocalizationComponent.h"
#include "services/resource/ResourceComponent.h"

namespace sol::game {
namespace {

constexpr std::string_view kPlayerInfoKey = Constant::Setting::PlayerInfoKey;
constexpr std::string_view kDeepLinkKey = Constant::Setting::DeepLink;
constexpr std::string_view kDrawGiftKey = Constant::Setting::DrawGiftIdList;
constexpr std::string_view kDownLoadCacheKey = Constant::Setting::DownLoadCacheDataList;
constexpr std::string_view kCurRoleKey = Constant::Setting::HomeCurRoleId;
constexpr int kGameChannel = Constant::Notification::EID_GAMING;
constexpr int kChapterGame = 1;
constexpr std::string_view kCommon = "Assets/GameMain/QXResources/Modules/Common/";
// The fourth role id of the lock list opens every picture gift to A players.
constexpr std::size_t kAllPicturesEntry = 3;
constexpr int kBPicture = 1, kBVideo = 2, kBStaged = 3;

PlayerContentSource& Source() {
    static PlayerContentSource source;
    return source;
}

int ClampToInt(std::int64_t value, std::int64_t low) {
    return static_cast<int>(std::clamp<std::int64_t>(value, low, std::numeric_limits<int>::max()));
}

std::optional<int> ParseInt(std::string_view text) {
    text = Utf8::Trim(text);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::int64_t NowMillis() { return DateTime::UtcNow().ToUnixMilliseconds(); }

/// The device's local calendar day of a Unix time stamp.
DateTime LocalDate(std::int64_t millis) {
    const DateTime utc = DateTime::FromUnixMilliseconds(millis);
    return utc.AddTicks(WallClock::Current()->LocalOffsetTicks(utc.Ticks())).Date();
}

int CurrentRole() { return MatchSettings().GetInt(kCurRoleKey, 1); }

}  // namespace

void PlayerManager::SetContentSource(PlayerContentSource source) { Source() = std::move(source); }

namespace {
std::function<void()>& WatchHistoryLoader() {
    static std::function<void()> loader;
    return loader;
}
}  // namespace

void PlayerManager::SetWatchHistoryLoader(std::function<void()> loader) { WatchHistoryLoader() = std::move(loader); }

const RoleContent* PlayerManager::FindRole(int roleId) {
    return Source().FindRole ? Source().FindRole(roleId) : nullptr;
}

const GiftContent* PlayerManager::FindGift(int giftId) {
    return Source().FindGift ? Source().FindGift(giftId) : nullptr;
}

SystemLanguagePic PlayerManager::RegionOf(Language language) {
    switch (language) {
        case Language::ChineseSimplified:
        case Language::ChineseTraditional:
        case Language::Indonesian:
        case Language::Japanese:
        case Language::Korean: return SystemLanguagePic::Asia;
        default: return SystemLanguagePic::EuropeAmerica;
    }
}

void PlayerManager::InitData() {
    mGurPassGameId = 0;
    QXDebug::Info(">>>> playermanager InitData ");
    auto& store = MatchSettings();
    const std::string saved = store.GetString(kPlayerInfoKey, "");
    mIsDeepLink = store.GetBool(kDeepLinkKey, false);
    mPlayGameType = kChapterGame;

    std::optional<PlayerData> read;
    if (!saved.empty()) {
        try {
            read = FromJson<PlayerData>(saved);
        } catch (const Error& e) {
            // A profile that cannot be read would otherwise stop every screen; start anew.
            Log::Warning(std::string("The player record cannot be read and starts anew: ") + e.what());
        }
    }
    const std::int64_t now = NowMillis();
    if (!read) {
        playerInfo = PlayerData{};
        playerInfo.LoginTime = now;
        SetRouletteLastTime(Date::Timer::Date2String(DateTime::Now()));
    } else {
        playerInfo = *read;
        playerInfo.LastLoginTime = playerInfo.LoginTime;
        playerInfo.LoginTime = now;
        if (LocalDate(playerInfo.LastLoginTime) != LocalDate(playerInfo.LoginTime)) ++playerInfo.LoginTimes;
    }
    Save();
    currentLevel = 1;

    LoadDownLoadCache();
    LoadDownloadedRoles();
    LoadDrawGifts();
    for (int giftType = 1; giftType <= 3; ++giftType) {
        mOneDownDic[giftType] = {};
        mTenDownDic[giftType] = {};
    }
    mLanguagePicEnmu =
        RegionOf(GameEntryBase::Localization ? GameEntryBase::Localization->SystemLanguage() : Language::English);
    if (WatchHistoryLoader()) WatchHistoryLoader()();
}

void PlayerManager::Save() { MatchSettings().SetString(kPlayerInfoKey, ToJson(playerInfo)); }

void PlayerManager::LoadDrawGifts() {
    mDrawGiftData = {};
    const std::string saved = MatchSettings().GetString(kDrawGiftKey, "");
    if (saved.empty()) return;
    try {
        mDrawGiftData = FromJson<DrawGiftCacheData>(saved);
    } catch (const Error& e) {
        Log::Warning(std::string("The drawn gifts cannot be read and start anew: ") + e.what());
    }
}

void PlayerManager::LoadDownLoadCache() {
    mDownCacheList = {};
    const std::string saved = MatchSettings().GetString(kDownLoadCacheKey, "");
    if (saved.empty()) return;
    try {
        mDownCacheList = FromJson<DownLoadCacheDataPic>(saved);
    } catch (const Error& e) {
        Log::Warning(std::string("The download cache cannot be read and starts anew: ") + e.what());
    }
}

// ---- Wallet, wands and counters.

void PlayerManager::AddGold(int num) {
    playerInfo.Gold = ClampToInt(std::int64_t{playerInfo.Gold} + num, 0);
    Save();
}

void PlayerManager::AddMagicWandCount(int count) {
    playerInfo.MagicWandCount = ClampToInt(std::int64_t{playerInfo.MagicWandCount} + count, 0);
    Save();
}

void PlayerManager::AddRefreshWandCount(int count) {
    playerInfo.RefreshWandCount = ClampToInt(std::int64_t{playerInfo.RefreshWandCount} + count, 0);
    Save();
}

bool PlayerManager::MinusMagicWandCount(int count) {
    if (playerInfo.MagicWandCount < count) return false;
    playerInfo.MagicWandCount -= count;
    Save();
    return true;
}

bool PlayerManager::MinusRefreshWandCount(int count) {
    if (playerInfo.RefreshWandCount < count) return false;
    playerInfo.RefreshWandCount -= count;
    Save();
    return true;
}

void PlayerManager::AddAward(const std::vector<std::string>& awards) {
    for (const auto& entry : awards) {
        const auto parts = Utf8::Split(entry, ':');
        if (parts.size() != 2) continue;
        const auto type = ParseInt(parts[0]);
        const auto count = ParseInt(parts[1]);
        if (!type || !count) continue;
        switch (*type) {
            case 1: AddGold(*count); break;
            case 2: AddMagicWandCount(*count); break;
            case 3: AddRefreshWandCount(*count); break;
            default: break;
        }
    }
}

void PlayerManager::AddGamePlayNum() {
    playerInfo.TotalGamePlay = ClampToInt(std::int64_t{playerInfo.TotalGamePlay} + 1, 0);
    Save();
}

void PlayerManager::ClearGamePlayNum() {
    playerInfo.TotalGamePlay = 0;
    Save();
}

void PlayerManager::MarkDeal() {
    mDayFirstWin = !HasDealToday();
    playerInfo.DealTime = NowMillis();
    Save();
}

bool PlayerManager::HasDealToday() const { return LocalDate(playerInfo.DealTime) == LocalDate(NowMillis()); }

void PlayerManager::AddDifficult() {
    playerInfo.Difficult = std::min(playerInfo.Difficult + 1, kMaxDifficult);
    Save();
}

void PlayerManager::TryToMinusDifficult(float seconds, int moves) {
    constexpr float kSlowSeconds = 180;
    constexpr int kLongMoves = 60;
    if (!(seconds > kSlowSeconds || moves > kLongMoves)) return;
    playerInfo.Difficult = std::max(playerInfo.Difficult - 1, 1);
    Save();
}

void PlayerManager::AddBoxStar(int num) {
    playerInfo.BoxStar = ClampToInt(std::int64_t{playerInfo.BoxStar} + num, 0);
    Save();
}

void PlayerManager::AddExp(int exp) {
    playerInfo.Exp = ClampToInt(std::int64_t{playerInfo.Exp} + exp, std::numeric_limits<int>::min());
    Save();
}

int PlayerManager::GetLevel(int) const { return 1; }

void PlayerManager::SetRouletteLastTime(std::string_view text) {
    playerInfo.LastTimeRoulette = std::string(text);
    Save();
}

void PlayerManager::AddRouletteNum(int, int num) {
    const int before = playerInfo.TimeRouletteUseNum;
    const int cap = GameSettings::Instance().MaxTimeRouletteNum;
    playerInfo.TimeRouletteUseNum = static_cast<int>(std::min<std::int64_t>(std::int64_t{before} + num, cap));
    Save();
    QXNotification::Push(this, kGameChannel, Constant::Notification::ROULETTE_NUM_CHANGE,
                         Value(playerInfo.TimeRouletteUseNum - before));
}

void PlayerManager::ReduceRouletteNum(int num) {
    if (num < playerInfo.TimeRouletteUseNum) {
        playerInfo.TimeRouletteUseNum -= num;
    } else {
        playerInfo.RouletteUseNum += playerInfo.TimeRouletteUseNum - num;
        playerInfo.TimeRouletteUseNum = 0;
    }
    Save();
}

bool PlayerManager::HasLoginToday() const {
    if (playerInfo.LastLoginTime == 0) return false;
    return LocalDate(playerInfo.LastLoginTime) == LocalDate(playerInfo.LoginTime);
}

int PlayerManager::GetLoginDateDiff() const {
    if (playerInfo.LastLoginTime == 0) return 1;
    return (LocalDate(playerInfo.LoginTime) - LocalDate(playerInfo.LastLoginTime)).Days();
}

// ---- Play state and variant.

void PlayerManager::AppFromDeepLink(std::string_view) {
    MatchSettings().SetBool(kDeepLinkKey, true);
    mIsDeepLink = true;
}

int PlayerManager::Column() const {
    const int region = mLanguagePicEnmu == SystemLanguagePic::Asia ? 0 : 1;
    return (IsB() ? 2 : 0) + region;
}

std::string PlayerManager::GetSmallPhotoBg(int roleId) const {
    const RoleContent* role = FindRole(roleId);
    if (!role) return {};
    const std::string& name = role->PhotoPic[Column()];
    const std::string folder = std::string(kCommon) + "SpritesPhoto/";
    if (!IsB()) return folder + name + ".jpg";
    switch (role->BLevelType) {
        case kBPicture:
        case kBVideo: return folder + name + ".jpg";
        // A staged role shows its last stage once it has been collected.
        case kBStaged: return folder + name + (roleId < CurrentRole() ? "_c" : "_a") + ".jpg";
        default: return {};
    }
}

std::string PlayerManager::GetPicBg(int roleId, std::string_view stage) const {
    const RoleContent* role = FindRole(roleId);
    if (!role) return {};
    const std::string& name = role->BgPic[Column()];
    const std::string folder = std::string(kCommon) + "SpritesBg/";
    if (!IsB()) return folder + name + ".jpg";
    switch (role->BLevelType) {
        case kBVideo: return folder + name + std::string(stage) + "_video.bytes";
        case kBPicture:
        case kBStaged: return folder + name + std::string(stage) + ".jpg";
        default: return {};
    }
}

std::string PlayerManager::GetDownLoadResourceGroup(int roleId) const {
    const RoleContent* role = FindRole(roleId);
    return role ? role->ResGroupName[Column()] : std::string();
}

std::string PlayerManager::GetSmallPhotoName(int roleId) const {
    const RoleContent* role = FindRole(roleId);
    return role ? role->PhotoPic[Column()] : std::string();
}

// ---- Gifts.

std::vector<const GiftContent*> PlayerManager::GetDrawGiftCfDataList(int giftType) const {
    std::vector<const GiftContent*> offered;
    if (giftType < Constant::GiftType::Pic || giftType > Constant::GiftType::Video || !Source().AllGifts)
        return offered;
    // Before the remote record arrives the offer is that of a record with every field missing.
    const GiftOfferSettings settings =
        (Source().GiftSettings ? Source().GiftSettings() : std::nullopt).value_or(GiftOfferSettings{});
    bool allPictures = false;
    if (giftType == Constant::GiftType::Pic && !IsB()) {
        // With fewer than four lock entries the wider picture pool never opens.
        const auto lock = Utf8::Split(settings.Lock_Level, ',');
        if (lock.size() > kAllPicturesEntry) {
            const auto from = ParseInt(lock[kAllPicturesEntry]);
            allPictures = from && CurrentRole() >= *from;
        }
    }
    for (const GiftContent* row : Source().AllGifts()) {
        if (!row || row->SellLevel > settings.Sell_Level || row->GiftType != giftType) continue;
        if (giftType == Constant::GiftType::Pic) {
            if (IsB() && row->ABType != 2) continue;
            if (!IsB() && !allPictures && row->ABType != 1) continue;
        }
        offered.push_back(row);
    }
    return offered;
}

bool PlayerManager::isInDrawGiftCfList(int giftType, int id) const {
    const auto offered = GetDrawGiftCfDataList(giftType);
    return std::any_of(offered.begin(), offered.end(), [id](const GiftContent* row) { return row->Id == id; });
}

std::vector<GiftDrawData> PlayerManager::GetDrawGiftCacheDataList(int giftType) const {
    std::vector<GiftDrawData> drawn;
    const auto offered = GetDrawGiftCfDataList(giftType);
    for (const auto& gift : mDrawGiftData.GiftList)
        if (std::any_of(offered.begin(), offered.end(), [&](const GiftContent* row) { return row->Id == gift.Id; }))
            drawn.push_back(gift);
    return drawn;
}

std::vector<GiftDrawData> PlayerManager::GetDrawGiftCacheDataListByTypeAndThemeId(int giftType, int themeId) const {
    std::vector<GiftDrawData> drawn;
    for (const auto& gift : mDrawGiftData.GiftList) {
        const GiftContent* row = Source().FindGift ? Source().FindGift(gift.Id) : nullptr;
        if (row && row->GiftType == giftType && row->Theme == themeId) drawn.push_back(gift);
    }
    return drawn;
}

std::optional<GiftDrawData> PlayerManager::GetDrawGiftCacheDataById(int id) const {
    for (const auto& gift : mDrawGiftData.GiftList)
        if (gift.Id == id) return gift;
    return std::nullopt;
}

void PlayerManager::AddDrawGiftCacheData(int id) {
    if (GetDrawGiftCacheDataById(id)) return;
    mDrawGiftData.GiftList.push_back({id, false});
}

void PlayerManager::SaveDrawCacheData() { MatchSettings().SetString(kDrawGiftKey, ToJson(mDrawGiftData)); }

void PlayerManager::SetGiftPlayedById(int id) {
    for (auto& gift : mDrawGiftData.GiftList) {
        if (gift.Id != id) continue;
        gift.isPlayed = true;
        SaveDrawCacheData();
        return;
    }
}

void PlayerManager::RecordLocalGifts(int giftType) {
    // Only a finished download would otherwise make a gift drawable, so a gift whose files
    // came with the device could never be drawn.
    for (const GiftContent* row : GetDrawGiftCfDataList(giftType)) {
        if (!IsResExist(GetGiftBgResPath(row->Id))) continue;
        const auto known = GetDownLoadCacheData(row->ResGroup);
        if (known && known->state == kStateDone && known->roldId == row->Id) continue;
        AddDownLoadCacheData({row->ResGroup, row->Id, kStateDone});
    }
}

bool PlayerManager::GetRandomDarwLotteryNotGet(int giftType, int num) {
    mRandGetList.clear();
    RecordLocalGifts(giftType);
    std::vector<int> candidates;
    for (const auto& record : mDownCacheList.DownDataList)
        if (IsGiftLevel(record.roldId) && record.state == kStateDone) candidates.push_back(record.roldId);
    for (auto i = candidates.size(); i-- > 0;) {
        const GiftContent* row = Source().FindGift ? Source().FindGift(candidates[i]) : nullptr;
        if (GetDrawGiftCacheDataById(candidates[i]) || !row || row->GiftType != giftType)
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
    }
    while (!candidates.empty() && static_cast<int>(mRandGetList.size()) < num) {
        const int pick = Random::Shared().Range(static_cast<int>(candidates.size()));
        mRandGetList.push_back(candidates[pick]);
        candidates.erase(candidates.begin() + pick);
    }
    return static_cast<int>(mRandGetList.size()) == num;
}

bool PlayerManager::IsResExist(const std::string& path) const {
    if (path.empty()) return false;
    if (Source().HasLocalAsset) return Source().HasLocalAsset(path);
    return GameEntryBase::Resource && GameEntryBase::Resource->HasAsset(path);
}

std::string PlayerManager::GetGiftSmallPhotoResPath(int id) const {
    const GiftContent* row = Source().FindGift ? Source().FindGift(id) : nullptr;
    if (!row) return {};
    return std::string(kCommon) + "SpritesGift/Photo/" + row->PhotoPath + ".jpg";
}

std::string PlayerManager::GetGiftBgResPath(int id) const {
    const GiftContent* row = Source().FindGift ? Source().FindGift(id) : nullptr;
    if (!row) return {};
    if (row->GiftType == Constant::GiftType::Pic)
        return std::string(kCommon) + "SpritesGift/Bg/" + row->BgPath + ".jpg";
    return std::string(kCommon) + "SpritesGift/Video/" + row->BgPath + ".bytes";
}

std::string PlayerManager::GetGiftDownLoadResourceGroup(int id) const {
    const GiftContent* row = Source().FindGift ? Source().FindGift(id) : nullptr;
    return row ? row->ResGroup : std::string();
}

// ---- The pack download cache.

std::optional<DownLoadCacheData> PlayerManager::GetDownLoadCacheData(std::string_view group) const {
    for (const auto& record : mDownCacheList.DownDataList)
        if (record.resGroup == group) return record;
    return std::nullopt;
}

void PlayerManager::AddDownLoadCacheData(const DownLoadCacheData& record) {
    auto& list = mDownCacheList.DownDataList;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const DownLoadCacheData& known) { return known.resGroup == record.resGroup; }),
               list.end());
    list.push_back(record);
    SaveDownLoadCacheResData();
}

void PlayerManager::SaveDownLoadCacheResData() { MatchSettings().SetString(kDownLoadCacheKey, ToJson(mDownCacheList)); }

}  // namespace sol::game
