/*
 * Checks solutions of a deal and turns them into text and back. Replay plays the records one by
 * one in a rules::Solitaire game and returns at the first step it refuses, naming that step
 * counted from 1. SolutionText and ParseSolution are the two directions of the text form. The text
 * drops how many cards a draw dealt, so a draw read back for draw three claims three cards, and
 * Replay has to accept that when fewer are left.
 */
#include "DealCheck.h"

#include <sstream>

#include "base/Error.h"

#include "rules/Data.h"
#include "rules/Solitaire.h"

namespace deals {

using sol::rules::ContractCommand;
using State = ContractCommand::State;
namespace rules = sol::rules;

std::string Replay(const std::vector<int>& deal, const std::vector<ContractCommand>& steps, Mode mode) {
    rules::Solitaire game(rules::ParseDeal(rules::DealText(deal)), {});
    game.SetIsOneCardSet(mode.drawOne);
    const rules::TableReader& table = game.GetLogic().Table();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const ContractCommand& step = steps[i];
        const std::string at = "step " + std::to_string(i + 1) + ": ";
        switch (step.action) {
            case State::Move: {
                const auto from = table.Find(step.idFrom);
                const auto to = table.Find(step.idTo);
                if (!from || !to) return at + "a card or pile that is not on the table";
                // A root is the pile itself: it may be the target of a drop but never the thing
                // moved.
                if (!from->isOppened || from->isRoot) return at + "moves a closed card";
                if (from->RootId == rules::DECK_PIVOT) return at + "moves a card of the stock";
                // A column card may carry the run lying on it, but the waste and the foundations
                // give up only their top card.
                if ((from->RootId == rules::WASTE_HOLDER || rules::IsFoundationId(from->RootId)) &&
                    from->hasChildCard()) {
                    return at + "moves a covered card of the waste or a foundation";
                }
                if (to->hasChildCard()) return at + "drops on a covered card";
                if (!game.CanAttach(step.idFrom, step.idTo)) return at + "the rules refuse the drop";
                if (rules::IsFoundationId(to->RootId) && from->hasChildCard()) {
                    return at + "drops more than one card on a foundation";
                }
                // The parent must be read before the move, because afterwards the card hangs under
                // its new place.
                const int below = game.GetParentID(step.idFrom);
                game.Move(step.idFrom, step.idTo);
                // The game turns the closed card a move uncovers.
                const rules::IdResult under = game.GetData().IdAnalizator(below);
                if (under.isCard && under.isInCommunity && under.isLast && !under.card.isOpened) game.TurnCard(below);
                break;
            }
            case State::ShiftDeckOnece:
            case State::ShiftDeckTwice:
            case State::ShiftDeckThird: {
                // This needs the three shift states to be consecutive enumerators: ShiftDeckTwice
                // gives 1 + 1 = 2 cards.
                const int count = static_cast<int>(step.action) - static_cast<int>(State::ShiftDeckOnece) + 1;
                const int rest = game.DeckRestCardsCount();
                if (rest == 0) return at + "deals from an empty stock";
                const int tap = mode.drawOne ? 1 : std::min(3, rest);
                // A tap read back from a printed solution is a tap of three, which deals what
                // is left of three; a count of one or two must be what the tap deals.
                const bool tapOfThree = !mode.drawOne && step.action == State::ShiftDeckThird;
                // In draw three with 2 cards left, tap is 2: ShiftDeckTwice passes, ShiftDeckThird
                // passes as a tap of three, and ShiftDeckOnece is refused. In draw one only
                // ShiftDeckOnece passes.
                if (count != tap && !tapOfThree) return at + "deals the wrong number of cards";
                for (int c = 0; c < tap; ++c)
                    game.ShiftDeck();
                break;
            }
            case State::ReverseDeck:
                if (mode.singlePass) return at + "turns the stock over, which Vegas scoring does not allow";
                if (!game.IsDeckEmpty() || game.DeckTotalCardsCount() == 0)
                    return at + "turns over a stock that is not empty";
                game.ReverseDeck(false);
                break;
            default: return at + "an action a player cannot make";
        }
    }
    // The win is judged only here, so a legal but unfinished list of steps still fails.
    return game.IsComplete() ? "" : "the play ends with the deal not won";
}

std::string SolutionText(const std::vector<ContractCommand>& steps) {
    std::string text;
    for (const ContractCommand& step : steps) {
        switch (step.action) {
            case State::Move:
                text += "move " + std::to_string(step.idFrom) + " " + std::to_string(step.idTo) + "\n";
                break;
            // A player taps once however many cards come, so all three states become the same
            // word.
            case State::ShiftDeckOnece:
            case State::ShiftDeckTwice:
            case State::ShiftDeckThird: text += "draw\n"; break;
            case State::ReverseDeck: text += "recycle\n"; break;
            // ParseSolution throws on this word, so a record with no text form is not lost
            // silently on the way back.
            default: text += "unknown\n"; break;
        }
    }
    return text;
}

std::vector<ContractCommand> ParseSolution(const std::string& text, bool drawOne) {
    std::vector<ContractCommand> steps;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string word;
        // Blank lines are skipped and are not errors.
        if (!(words >> word)) continue;
        if (word == "move") {
            int from = 0, to = 0;
            if (!(words >> from >> to)) throw sol::ParseError("a move without two ids: " + line);
            steps.emplace_back(State::Move, from, to);
        } else if (word == "draw") {
            // A tap deals what is left of three; the replay checks the count against the stock.
            steps.emplace_back(drawOne ? State::ShiftDeckOnece : State::ShiftDeckThird);
        } else if (word == "recycle") {
            steps.emplace_back(State::ReverseDeck);
        } else {
            throw sol::ParseError("not a step: " + line);
        }
    }
    return steps;
}

}  // namespace deals
