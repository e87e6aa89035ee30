#include "tour/play/SolutionPlay.h"

#include "DealSearch.h"
#include "DealTables.h"
#include "engine/scene/Scene.h"
#include "game/cards/CardTable.h"
#include "game/match/GameSettings.h"
#include "game/match/GameSolitaireService.h"

namespace sol::play {

namespace {
// Enough for every shipped deal in every mode; a found win is a few hundred steps.
constexpr std::uint64_t kSearchNodes = 2'000'000;
constexpr float kStepSeconds = 10;
// The play runs at this many times the game's speed, so that a whole deal takes seconds of
// game time; the moves and their order are the player's.
constexpr float kTimeScale = 4;
}  // namespace

std::string PlayDealToWin(const StepUntil& until) {
    using State = rules::ContractCommand::State;
    auto& controller = game::GameSolitaireService::Instance();
    game::CardTable* table = game::CardTable::Current();
    if (!table) return "no table";
    const auto& settings = game::GameSettings::Instance();
    const deals::Mode mode{settings.isOneCardSet, !settings.isStandardSet};
    const auto found = deals::Solve(deals::DealIds(controller.GetDeckValue()), mode, kSearchNodes);
    if (!found.won) return "no win found for the deal in " + mode.Name();
    auto rest = [&] { return !table->IsBusy(); };
    Scene& scene = table->GetScene();
    const float scale = scene.TimeScale();
    scene.SetTimeScale(kTimeScale);
    struct Restore {
        Scene& scene;
        float scale;
        ~Restore() { scene.SetTimeScale(scale); }
    } restore{scene, scale};
    for (std::size_t i = 0; i < found.steps.size(); ++i) {
        if (controller.GameState != game::PlayState::Start) break;  // won, or the table sweeps up
        if (!until(rest, kStepSeconds)) return "the table did not come to rest before step " + std::to_string(i + 1);
        const auto& step = found.steps[i];
        switch (step.action) {
            case State::Move: {
                const auto card = table->Find(step.idFrom);
                if (!card || !card->PreId) return "step " + std::to_string(i + 1) + " moves a card not on the table";
                controller.OnDropCard(step.idFrom, card->PreId, {step.idTo}, nullptr);
                break;
            }
            case State::ShiftDeckOnece:
            case State::ShiftDeckTwice:
            case State::ShiftDeckThird: controller.OnClickDeck(); break;
            case State::ReverseDeck: controller.OnTurnDeck(); break;
            default: break;
        }
    }
    return "";
}

}  // namespace sol::play
