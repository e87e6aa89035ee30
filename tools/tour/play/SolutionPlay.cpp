/*
 * Turns a searched solution into calls on the running game and reports the first thing that goes
 * wrong as text, with empty text meaning no failure. The search reads the deal and its mode from
 * the game's singletons, and its steps then go one by one through a hands object, which hides how
 * a move or tap is made. Control alternates between settling and acting, because each step is
 * checked against the live table. The full run also changes the scene's speed and a player
 * setting, and puts both back when it ends.
 */
#include "tour/play/SolutionPlay.h"

#include "DealSearch.h"
#include "DealTables.h"
#include "engine/scene/Scene.h"
#include "game/cards/CardTable.h"
#include "game/match/GameSettings.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/SettingsStore.h"
#include "game/shell/Constant.h"
#include "rules/TableReader.h"

namespace sol::play {

namespace {
using State = rules::ContractCommand::State;
// Limits each single wait for rest, not the whole deal.
constexpr float kStepSeconds = 10;
// The play runs at this many times the game's speed, so that a whole deal takes seconds of
// game time; the moves and their order are the player's.
constexpr float kTimeScale = 4;
}  // namespace

std::vector<rules::ContractCommand> SolveDealInPlay(std::uint64_t searchNodes) {
    const auto& settings = game::GameSettings::Instance();
    const deals::Mode mode{settings.isOneCardSet, !settings.isStandardSet};
    auto found = deals::Solve(deals::DealIds(game::GameSolitaireService::Instance().GetDeckValue()), mode, searchNodes);
    if (!found.won) return {};
    return std::move(found.steps);
}

std::string PlaySteps(const std::vector<rules::ContractCommand>& steps, const rules::TableReader& table,
                      SolutionHands& hands, bool checkLanding) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::string name = "step " + std::to_string(i + 1);
        // Settling comes first because the checks below read the card's present place. Done is
        // asked only after it, so a deal that finishes itself during the wait ends the play early
        // as a success. A table stuck before the third step (i = 2) gives "before step 3: " and
        // the reason.
        if (const std::string why = hands.Settle(); !why.empty()) return "before " + name + ": " + why;
        if (hands.Done()) return "";
        const auto& step = steps[i];
        switch (step.Action()) {
            case State::Move: {
                const auto card = table.Find(step.IdFrom());
                if (!card || card->isRoot || !card->isOppened) return name + " moves a card that is not face up";
                hands.Move(step.IdFrom(), card->PreId, step.IdTo());
                if (!checkLanding) break;
                const auto landed = table.Find(step.IdFrom());
                const auto onto = table.Find(step.IdTo());
                // A root is its own pile, so its Id is compared; any other card is compared by
                // RootId. With root 3, a card put on the bare root or on a card lying there must
                // have RootId 3.
                if (!landed || !onto || landed->RootId != (onto->isRoot ? onto->Id : onto->RootId))
                    return name + " did not put card " + std::to_string(step.IdFrom()) + " onto " +
                           std::to_string(step.IdTo());
                break;
            }
            case State::ShiftDeckOnece:
            case State::ShiftDeckTwice:
            case State::ShiftDeckThird: hands.TapStock(false); break;
            case State::ReverseDeck: hands.TapStock(true); break;
            default: break;  // turns follow the moves by themselves
        }
    }
    // The loop settles only before a step, so the last one needs its own wait.
    if (const std::string why = hands.Settle(); !why.empty()) return "after the last step: " + why;
    return "";
}

ControllerHands::ControllerHands(std::function<std::string()> settle, std::function<bool()> done)
    : mSettle(std::move(settle)), mDone(std::move(done)) {}

void ControllerHands::Move(int card, int from, int onto) {
    auto& controller = game::GameSolitaireService::Instance();
    controller.OnClickAnywhere();
    controller.OnDropCard(card, from, {onto}, nullptr);
}

void ControllerHands::TapStock(bool turnOver) {
    auto& controller = game::GameSolitaireService::Instance();
    controller.OnClickAnywhere();
    if (turnOver)
        controller.OnTurnDeck();
    else
        controller.OnClickDeck();
}

// Without mDone, any state but Start counts as done, so PlaySteps called before the game reaches
// Start returns empty text with no step played.
bool ControllerHands::Done() {
    // Won, or the table sweeps the rest up by itself.
    return mDone ? mDone() : game::GameSolitaireService::Instance().GameState != game::PlayState::Start;
}

std::string PlayDealToWin(const StepUntil& until) {
    game::CardTable* table = game::CardTable::Current();
    if (!table) return "no table";
    // The search runs before anything is changed, so the early returns have nothing to restore.
    const auto steps = SolveDealInPlay();
    if (steps.empty()) return "no win found for the deal";
    Scene& scene = table->GetScene();
    const float scale = scene.TimeScale();
    scene.SetTimeScale(kTimeScale);
    // The plan knows nothing of the table sending cards up by itself, which would take
    // cards from under the plan's later steps, so the player's option is off while it plays.
    auto& settings = game::MatchSettings();
    const bool autoCollect = settings.GetBool(game::Constant::Setting::AutoCollect, true);
    settings.SetBool(game::Constant::Setting::AutoCollect, false);
    // The destructor restores speed and option on every way out, including an exception from a
    // step.
    struct Restore {
        Scene& scene;
        float scale;
        bool autoCollect;
        ~Restore() {
            scene.SetTimeScale(scale);
            game::MatchSettings().SetBool(game::Constant::Setting::AutoCollect, autoCollect);
        }
    } restore{scene, scale, autoCollect};
    ControllerHands hands([&]() -> std::string {
        return until([&] { return !table->IsBusy(); }, kStepSeconds) ? "" : "the table did not come to rest";
    });
    return PlaySteps(steps, *table, hands);
}

}  // namespace sol::play
