#pragma once
// A game with no screen for the tests: a plain in-memory table that the view commands move
// and the rules read, and a model side over the rules facade, joined the way the game
// controller joins them.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rules/Solitaire.h"
#include "rules/TableReader.h"
#include "rules/commands/CommandBuilder.h"
#include "rules/commands/CommandExecutor.h"
#include "rules/commands/IManagerBaseCommands.h"
#include "rules/commands/IViewBaseCommands.h"

namespace sol::rules::test {

struct ViewCard {
    int id = 0;
    bool open = false;
};

/// The table: each holder's cards from bottom to top.
class MemoryTable : public TableReader, public IViewBaseCommands {
public:
    MemoryTable();
    /// Lays the deal out as the table view deals it: columns with their tops open, the stock
    /// with the next card to deal on top.
    void Deal(const std::vector<Card>& startingCards);

    std::optional<TableCard> Find(int id) const override;
    PileListing List(int pileId) const override;

    void Init(int, int, const std::array<int, 4>&, const std::array<int, 7>&, const std::vector<Card>& startingCards,
              const std::vector<std::vector<std::string>>&) override {
        Deal(startingCards);
    }
    void Restart(const std::vector<int>&, std::function<void()> callback) override {
        if (callback) callback();
    }
    void MoveCard(int id, int destination_id, bool animation, bool move_back_to_parent) override;
    void TurnCard(int id, bool isOpen) override;
    void FlyAndTurnCard(int id, int destId) override { calls.push_back("FlyAndTurnCard " + Pair(id, destId)); }
    void FlyMagicWand(int id, int destId) override { calls.push_back("FlyMagicWand " + Pair(id, destId)); }
    void FlyFreshWand() override { calls.push_back("FlyFreshWand"); }
    void ShakeCard(int id) override { calls.push_back("ShakeCard " + std::to_string(id)); }
    void BlinkCard(int id) override { calls.push_back("BlinkCard " + std::to_string(id)); }
    void UnblinkAll() override { calls.push_back("UnblinkAll"); }
    int ShiftDeck(bool forward) override;
    void TurnDeck(bool forward) override;
    void Change2Card(int id1, int id2) override;
    void GuideCard(int id) override { calls.push_back("GuideCard " + std::to_string(id)); }
    void FlySpeGold(int id) override { calls.push_back("FlySpeGold " + std::to_string(id)); }
    void MoveToNextFoundation(int id, int destId) override;

    /// The pile holding a card, or 0.
    int PileOf(int id) const;
    std::map<int, std::vector<ViewCard>> piles;
    std::vector<std::string> calls;  // what the view was asked to show
    /// Set to attach a card alone (the table view's one-shot flag of the magic move).
    bool moveAloneOnce = false;

private:
    static std::string Pair(int a, int b) { return std::to_string(a) + " " + std::to_string(b); }
};

/// The model side: forwards to the facade and keeps the score, as the controller does.
class ModelSide : public IManagerBaseCommands {
public:
    explicit ModelSide(Solitaire& solitaire) : solitaire(solitaire) {}
    void Move(int idFrom, int idTo) override { solitaire.Move(idFrom, idTo); }
    void TurnCard(int id) override { solitaire.TurnCard(id); }
    void ShiftDeck() override { solitaire.ShiftDeck(); }
    void UndoShiftDeck() override { solitaire.UndoShiftDeck(); }
    void ReverseDeck(bool isOpenCard) override { solitaire.ReverseDeck(isOpenCard); }
    /// In standard scoring the controller never lets the total fall below 0.
    void Score(int points) override { score = clampAtZero ? std::max(0, score + points) : score + points; }
    void SetThronCardMove(int id, bool isMoved) override { solitaire.SetThronCardMove(id, isMoved); }
    void SetCommunityCardMove(int id, bool isMoved) override { solitaire.SetCommunityCardMove(id, isMoved); }
    void FoundationMove(int id, int destId) override { solitaire.FoundationMove(id, destId); }

    Solitaire& solitaire;
    int score = 0;
    bool clampAtZero = false;
};

/// One deal played the way the controller plays it: taps, stock taps, recycles and undo
/// through command pairs on the undo stack.
class Game {
public:
    Game(const std::string& deal, bool drawOne);
    explicit Game(std::vector<Card> deck, bool drawOne);
    ~Game();

    /// A tap: moves the card to the rules' better place; false when it has none.
    bool Tap(int id);
    /// A drop of the card on a target, refused unless the rules accept it.
    bool Drop(int id, int target);
    /// A stock tap: deals, or recycles an empty stock.
    void StockTap();
    void Undo() { executor.Unexecute(); }

    /// "" when the model and the table agree card for card, else what differs.
    std::string Mismatch() const;
    /// Every card exactly once on the table.
    bool HoldsEveryCardOnce() const;

    std::unique_ptr<Solitaire> solitaire;
    MemoryTable table;
    std::unique_ptr<ModelSide> model;
    std::unique_ptr<CommandBuilder> builder;
    CommandExecutor executor;
    bool drawOne;
};

}  // namespace sol::rules::test
