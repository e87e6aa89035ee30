/*
 * Keeps the login, play and win counters in step with the settings store and turns game moments
 * into analytics events. Install has to supply the facade before Init, which reports gold and then
 * loads the counters through CheckTime. The Add methods raise the loaded members and write them
 * back, so calling one before CheckTime would overwrite stored totals with counts started from
 * zero. Event methods go through TrackOne or TrackTwo to the facade and leave the counters alone.
 */
#include "game/analytics/AnalysisEventManager.h"

#include "base/Error.h"
#include "framework/platform/AnalyticsBase.h"
#include "game/analytics/DayTicks.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/SettingsStore.h"
#include "game/shell/Constant.h"

namespace sol::game {
namespace {

// Settings keys of the counters.
constexpr std::string_view kLoginNumKey = Constant::Setting::LoginNumLife;
constexpr std::string_view kLoginDayKey = Constant::Setting::LoginTimeDailyDay;
constexpr std::string_view kDayPlayedKey = Constant::Setting::IsDayPlayed;
constexpr std::string_view kPlayNumKey = Constant::Setting::LifePlayNum;
constexpr std::string_view kPlayWonKey = Constant::Setting::LifePlayComplatedNum;
constexpr std::string_view kTodayPlayKey = Constant::Setting::ToadyPlayNum;
constexpr std::string_view kTodayWonKey = Constant::Setting::TodayComplatedNum;

DateTime LocalNow(const AnalyticsServices& services) {
    // An empty std::function throws when called, hence the test before the call.
    return services.LocalNow ? services.LocalNow() : DateTime::Now();
}

}  // namespace

// Replaces the whole set at once; the facade is held as a plain pointer, so it must outlive its
// use here.
void AnalysisEventManager::Install(AnalyticsServices services) { sServices = std::move(services); }

AnalyticsBase& AnalysisEventManager::Analytics() const {
    // LoginPublic comes through here, so without a facade Init throws before CheckTime has loaded
    // any counter.
    if (!sServices.Analytics) throw StateError("no analytics facade is installed");
    return *sServices.Analytics;
}

std::string AnalysisEventManager::DeckIdText() const {
    return std::to_string(sServices.DeckId ? sServices.DeckId() : GameSolitaireService::Instance().GetDeckId());
}

void AnalysisEventManager::Init() {
    LoginPublic();
    CheckTime();
}

void AnalysisEventManager::LoginPublic() {
    int gold = sServices.PlayerGold ? sServices.PlayerGold() : 0;
    Analytics().UserSetData("gold", gold, true);
}

void AnalysisEventManager::CheckTime() {
    auto& settings = MatchSettings();
    mLoginNum = settings.GetInt(kLoginNumKey, 0);
    DateTime now = LocalNow(sServices);
    // An unreadable mark counts as none: the day bookkeeping must not stop the home screen.
    if (auto last = ReadTicksText(settings.GetString(kLoginDayKey))) {
        // A mark from 14 May read on 15 May takes the else branch: a stored login number of 6
        // becomes 7 and today's counts restart at 0. With no readable mark neither branch runs,
        // and the login number stays as stored.
        if (IsSameDayOfYear(*last, now)) {
            IsDayPlayed = settings.GetBool(kDayPlayedKey, false);
            mTodayComplatedNum = settings.GetInt(kTodayWonKey, 0);
            mToadyPlayNum = settings.GetInt(kTodayPlayKey, 0);
        } else {
            IsDayPlayed = false;
            mTodayComplatedNum = 0;
            mToadyPlayNum = 0;
            ++mLoginNum;
            // The store is cleared along with the members; otherwise a restart later the same day
            // would load yesterday's counts as today's.
            settings.SetBool(kDayPlayedKey, false);
            settings.SetInt(kTodayWonKey, 0);
            settings.SetInt(kTodayPlayKey, 0);
            settings.SetInt(kLoginNumKey, mLoginNum);
        }
    }
    // Written only after the comparison, which would otherwise always find today. This also
    // replaces a missing or unreadable mark.
    settings.SetString(kLoginDayKey, TicksText(now));
    // Lifetime totals load outside the day test because a new day does not reset them.
    mPlayNum = settings.GetInt(kPlayNumKey, 0);
    mPlayComplatedNum = settings.GetInt(kPlayWonKey, 0);
}

void AnalysisEventManager::AddLifePlayNum() {
    auto& settings = MatchSettings();
    // Pre-increment stores the new value: 41 becomes 42 in both the member and the store.
    settings.SetInt(kPlayNumKey, ++mPlayNum);
    settings.SetInt(kTodayPlayKey, ++mToadyPlayNum);
}

void AnalysisEventManager::AddLifePlayComplatedNum() {
    auto& settings = MatchSettings();
    settings.SetInt(kPlayWonKey, ++mPlayComplatedNum);
    settings.SetInt(kTodayWonKey, ++mTodayComplatedNum);
}

void AnalysisEventManager::DeckPlayComplated() {
    IsDayPlayed = true;
    MatchSettings().SetBool(kDayPlayedKey, true);
}

void AnalysisEventManager::TrackOne(std::string_view event, std::string_view key, std::string_view value) {
    auto data = AnalyticsData::Create();
    data.SetValue(key, value);
    Analytics().Track(event, std::move(data), TrackType::FB_SS_DT);
}

void AnalysisEventManager::TrackTwo(std::string_view event, std::string_view key1, std::string_view value1,
                                    std::string_view key2, std::string_view value2) {
    auto data = AnalyticsData::Create();
    data.SetValue(key1, value1);
    data.SetValue(key2, value2);
    Analytics().Track(event, std::move(data), TrackType::FB_SS_DT);
}

void AnalysisEventManager::GameStart() {
    // One local copy gives both reports the same id, even if the deck changes between them.
    std::string deck = DeckIdText();
    TrackOne(Constant::Statistics_ShuShu::Game_Start, "game_id", deck);
    Analytics().TrackLevelStart(deck);
}

void AnalysisEventManager::GameComplated(float seconds) {
    (void)seconds;
    GameSuccess();
}

void AnalysisEventManager::GameSuccess() { TrackOne("game_success", "game_id", DeckIdText()); }

void AnalysisEventManager::GameFail() { TrackOne(Constant::Statistics_ShuShu::Game_Fail, "game_id", DeckIdText()); }

void AnalysisEventManager::GameGetPhoto(int roleId, std::string_view photoName) {
    // The temporary number text lives until the full call ends, so the view into it stays valid
    // throughout TrackTwo.
    TrackTwo("Photo_get", "number", std::to_string(roleId), "ID", photoName);
}

void AnalysisEventManager::GameSavePhoto(int roleId, std::string_view photoName) {
    TrackTwo("Photo_download", "number", std::to_string(roleId), "ID", photoName);
}

void AnalysisEventManager::BuyNoAdEvent(std::string_view tag) { TrackOne("NoAD_buy", "source", tag); }

void AnalysisEventManager::PassionLotteryEvent(std::string_view cost, std::string_view awardType) {
    TrackTwo("Passion", "value", cost, "source", awardType);
}

}  // namespace sol::game
