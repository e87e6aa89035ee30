/*
 * Keeps the counters that steer which deal comes next and how wins are tallied, and parses stored
 * solutions. The saved counters live in MatchSettings, whereas the runs of wins and losses are
 * plain members shared with the deal code. GetDeckRandLevel draws its position from the two base
 * counters here, one for chapter play and one for theme play.
 */
#include <charconv>

#include "base/Error.h"
#include "base/Log.h"
#include "base/Random.h"
#include "base/Text.h"
#include "game/data/CFDecksInfo.h"
#include "game/match/DeckLevelData.h"
#include "game/match/GameSettings.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/SettingsStore.h"
#include "game/shell/Constant.h"

namespace sol::game {
namespace {
constexpr std::string_view kDeckGameWinNum = Constant::Setting::DeckGameWinNum;
constexpr std::string_view kDeckGameNum = Constant::Setting::DeckGameNum;
constexpr std::string_view kDeckLevel = Constant::Setting::DeckLevel;
constexpr std::string_view kBaseDeckLevel = Constant::Setting::BaseDeckLevel;
constexpr std::string_view kBaseThemeDeckLevel = Constant::Setting::BaseThemeActivityDeckLevel;

// Returns the value after the increase, so the first call on a new store gives 1 and writes it at
// once.
int Bump(std::string_view key) {
    auto& store = MatchSettings();
    const int value = store.GetInt(key, 0) + 1;
    store.SetInt(key, value);
    return value;
}
}  // namespace

void GameSolitaireService::TabWinDeck() {
    ++mGameWinNum;
    mGameLostNum = 0;
    // Marks the deal as decided; otherwise the next deal would count this won one as lost.
    mGamingDeckId = 0;
}

void GameSolitaireService::DeckLevelWin() {
    if (GameSettings::Instance().isCalendarGame) {
        Log::Debug(">>> 每日挑战-不参与定级");
        return;
    }
    Bump(kDeckGameWinNum);
}

// A result of 0 means that no row was picked, and the run of wins is then left as it was. With
// five rows upper is 4 and the index runs from 0 to 3.
int GameSolitaireService::GetDeckIdCanNotWin(const std::vector<const CFDecksInfo*>* rows, bool random) {
    if (!rows || rows->empty() || !random) return 0;
    // The last row is never drawn, so a list of one row gives its only row.
    const int upper = static_cast<int>(rows->size()) - 1;
    const auto* row = (*rows)[upper > 0 ? Random::Shared().Range(0, upper) : 0];
    Log::Debug(">>> 获取无法赢的牌组游戏关卡-重置连续赢:" + std::to_string(row->Id()));
    mGameWinNum = 0;
    return row->Id();
}

// Reading the number uses it up: every call moves the saved position forward by one.
int GameSolitaireService::GetNewUserBaseDeckId() { return Bump(kBaseDeckLevel); }
int GameSolitaireService::GetNewUserThemeBaseDeckId() { return Bump(kBaseThemeDeckLevel); }
int GameSolitaireService::GetDeckLevel() const { return MatchSettings().GetInt(kDeckLevel, 0); }
// Progress counts from 1, not 0, so an absent key reads the same as after ResetProgress, and the
// first CountLevelProgress stores 2. Bump would start from 0.
int GameSolitaireService::GetLevelProgress() const { return MatchSettings().GetInt(kDeckGameNum, 1); }
void GameSolitaireService::CountLevelProgress() { MatchSettings().SetInt(kDeckGameNum, GetLevelProgress() + 1); }
void GameSolitaireService::ResetProgress() { MatchSettings().SetInt(kDeckGameNum, 1); }

// Read from the store on the first call and kept from then on. The reference is to the kept
// object, and nothing here writes a change back to the store.
DeckLevelData& GameSolitaireService::GetDeckLevelData() {
    if (!mDeckLevelData)
        mDeckLevelData = MatchSettings().GetObject<DeckLevelData>(Constant::Setting::DeckLevelTimes, DeckLevelData{});
    return *mDeckLevelData;
}

// Turns "0:12:5*1:8:3" into two commands, the first with state 0 and the numbers 12 and 5. Empty
// text gives an empty list, while one bad step throws and no partial list is returned.
std::vector<rules::ContractCommand> GameSolitaireService::SolutionCommandsParse(const std::string& solution) {
    std::vector<rules::ContractCommand> out;
    if (solution.empty()) return out;
    for (const auto& command : Utf8::Split(solution, '*')) {
        const auto parts = Utf8::Split(command, ':');
        if (parts.size() != 3) throw ParseError("a solution step is not action:from:to: '" + command + "'");
        int v[3];
        for (int i = 0; i < 3; ++i) {
            auto [ptr, ec] = std::from_chars(parts[i].data(), parts[i].data() + parts[i].size(), v[i]);
            // The whole part must be a number: "12a" stops before its end, and a value too large
            // for int sets ec.
            if (parts[i].empty() || ec != std::errc() || ptr != parts[i].data() + parts[i].size())
                throw ParseError("a solution step is not action:from:to: '" + command + "'");
        }
        out.emplace_back(static_cast<rules::ContractCommand::State>(v[0]), v[1], v[2]);
    }
    return out;
}

}  // namespace sol::game
