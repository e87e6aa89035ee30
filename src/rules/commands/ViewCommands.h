#pragma once
/// The view commands: the table half of a command pair, acting on IViewBaseCommands, and
/// the score of a move. Four of them refuse to run twice or to be taken back before they
/// have run (guarded), the shake can never be taken back, the hint flight and the shake
/// never count as executed, and two leave the table alone while a saved match is restored.
#include "rules/commands/ICommand.h"
#include "rules/commands/IManagerBaseCommands.h"
#include "rules/commands/IViewBaseCommands.h"

namespace sol::rules {

/// The checks of a guarded command; they throw StateError on misuse.
void GuardExecute(bool executed);
void GuardUnexecute(bool executed);
/// Whether the match recorder lets the table be changed.
bool ViewChangesAllowed();

/// Moves a card view; leaves the table alone while a saved match is restored.
class MoveCardCommand : public CommandBase {
public:
    MoveCardCommand(IViewBaseCommands* context, int id, int dest_id, int parent_id, bool animation) {
        ReSet(context, id, dest_id, parent_id, animation);
    }
    void ReSet(IViewBaseCommands* context, int id_, int dest_id_, int parent_id_, bool animation_) {
        viewer = context;
        id = id_;
        dest_id = dest_id_;
        parent_id = parent_id_;
        animation = animation_;
        executed = false;
    }
    void execute() override {
        GuardExecute(executed);
        if (ViewChangesAllowed()) viewer->MoveCard(id, dest_id, animation, false);
        executed = true;
    }
    void unexecute() override {
        GuardUnexecute(executed);
        viewer->MoveCard(id, parent_id, animation, false);
        executed = false;
    }
    std::string toNameString() const override { return "MoveCardCommand"; }

private:
    IViewBaseCommands* viewer = nullptr;
    int id{};
    int dest_id{};
    int parent_id{};
    bool animation{};
};

/// Moves every card view of one foundation onto another; guarded like a move.
class FoundtionMoveCommand : public CommandBase {
public:
    FoundtionMoveCommand(IViewBaseCommands* context, int id, int dest_id) { ReSet(context, id, dest_id); }
    void ReSet(IViewBaseCommands* context, int id_, int dest_id_) {
        viewer = context;
        id = id_;
        dest_id = dest_id_;
        executed = false;
    }
    void execute() override {
        GuardExecute(executed);
        if (ViewChangesAllowed()) viewer->MoveToNextFoundation(id, dest_id);
        executed = true;
    }
    void unexecute() override {
        GuardUnexecute(executed);
        viewer->MoveToNextFoundation(dest_id, id);
        executed = false;
    }
    std::string toNameString() const override { return "FoundtionMoveCommand"; }

private:
    IViewBaseCommands* viewer = nullptr;
    int id{};
    int dest_id{};
};

/// Turns a card view face up; taking it back restores the face it had before (open).
class TurnCardCommand : public CommandBase {
public:
    TurnCardCommand(IViewBaseCommands* context, int id, bool open) { ReSet(context, id, open); }
    void ReSet(IViewBaseCommands* context, int id_, bool open_) {
        viewer = context;
        id = id_;
        open = open_;
        executed = false;
    }
    void execute() override {
        viewer->TurnCard(id, true);
        executed = true;
    }
    void unexecute() override {
        viewer->TurnCard(id, open);
        executed = false;
    }
    std::string toNameString() const override { return "TurnCardCommand"; }

private:
    IViewBaseCommands* viewer = nullptr;
    int id{};
    bool open{};
};

/// One stock step of the table, forward or backward.
class ShiftDeckCommand : public CommandBase {
public:
    ShiftDeckCommand(IViewBaseCommands* context, bool forward) { ReSet(context, forward); }
    void ReSet(IViewBaseCommands* context, bool forward_) {
        viewer = context;
        forward = forward_;
        executed = false;
    }
    void execute() override {
        viewer->ShiftDeck(forward);
        executed = true;
    }
    void unexecute() override {
        viewer->ShiftDeck(!forward);
        executed = false;
    }
    std::string toNameString() const override { return "ShiftDeckCommand"; }

private:
    IViewBaseCommands* viewer = nullptr;
    bool forward{};
};

/// Moves every card between the waste and the stock of the table.
class TurnDeckCommand : public CommandBase {
public:
    TurnDeckCommand(IViewBaseCommands* context, bool forward) { ReSet(context, forward); }
    void ReSet(IViewBaseCommands* context, bool forward_) {
        viewer = context;
        forward = forward_;
        executed = false;
    }
    void execute() override {
        viewer->TurnDeck(forward);
        executed = true;
    }
    void unexecute() override {
        viewer->TurnDeck(!forward);
        executed = false;
    }
    std::string toNameString() const override { return "TurnDeckCommand"; }

private:
    IViewBaseCommands* viewer = nullptr;
    bool forward{};
};

/// Flies a card to its target while turning it face up.
class FlyAndTurnCardCommand : public CommandBase {
public:
    FlyAndTurnCardCommand(IViewBaseCommands* context, int id, int destId) { ReSet(context, id, destId); }
    void ReSet(IViewBaseCommands* context, int id_, int destId_) {
        viewer = context;
        id = id_;
        destId = destId_;
        executed = false;
    }
    void execute() override {
        viewer->FlyAndTurnCard(id, destId);
        executed = true;
    }
    void unexecute() override {
        viewer->FlyAndTurnCard(id, destId);
        executed = false;
    }
    std::string toNameString() const override { return "FlyAndTurnCardCommand"; }

private:
    IViewBaseCommands* viewer = nullptr;
    int id{};
    int destId{};
};

/// The magic-wand flight from a card to its target.
class FlyMagicWandCommand : public CommandBase {
public:
    FlyMagicWandCommand(IViewBaseCommands* context, int id, int destId) { ReSet(context, id, destId); }
    void ReSet(IViewBaseCommands* context, int id_, int destId_) {
        viewer = context;
        id = id_;
        destId = destId_;
        executed = false;
    }
    void execute() override {
        GuardExecute(executed);
        viewer->FlyMagicWand(id, destId);
        executed = true;
    }
    void unexecute() override {
        GuardUnexecute(executed);
        viewer->FlyMagicWand(id, destId);
        executed = false;
    }
    std::string toNameString() const override { return "FlyMagicWandCommand"; }

private:
    IViewBaseCommands* viewer = nullptr;
    int id{};
    int destId{};
};

/// The refresh-wand effect.
class FlyFreshWandCommand : public CommandBase {
public:
    explicit FlyFreshWandCommand(IViewBaseCommands* context) { ReSet(context); }
    void ReSet(IViewBaseCommands* context) {
        viewer = context;
        executed = false;
    }
    void execute() override {
        GuardExecute(executed);
        viewer->FlyFreshWand();
        executed = true;
    }
    void unexecute() override {
        GuardUnexecute(executed);
        viewer->FlyFreshWand();
        executed = false;
    }
    std::string toNameString() const override { return "FlyFreshWandCommand"; }

private:
    IViewBaseCommands* viewer = nullptr;
};

/// Two card views exchange their cards (and the model swaps them too); taking it back only clears the flag.
class Change2CardsCommand : public CommandBase {
public:
    Change2CardsCommand(IViewBaseCommands* context, int id_who, int id_where) { ReSet(context, id_who, id_where); }
    void ReSet(IViewBaseCommands* context, int id_who_, int id_where_) {
        viewer = context;
        id_who = id_who_;
        id_where = id_where_;
        executed = false;
    }
    void execute() override {
        viewer->Change2Card(id_who, id_where);
        executed = true;
    }
    void unexecute() override { executed = false; }
    std::string toNameString() const override { return "Change2CardsCommand"; }

private:
    IViewBaseCommands* viewer = nullptr;
    int id_who{};
    int id_where{};
};

/// The hint flight; it never counts as executed and taking it back does nothing.
class MoveHintCommand : public CommandBase {
public:
    MoveHintCommand(IViewBaseCommands* context, int id, int dest_id) { ReSet(context, id, dest_id); }
    void ReSet(IViewBaseCommands* context, int id_, int dest_id_) {
        viewer = context;
        id = id_;
        dest_id = dest_id_;
    }
    void execute() override { viewer->MoveCard(id, dest_id, true, true); }
    void unexecute() override {}  // a hint moved nothing, so there is nothing to take back
    std::string toNameString() const override { return "MoveHintCommand"; }

private:
    IViewBaseCommands* viewer = nullptr;
    int id{};
    int dest_id{};
};

/// Shakes a card that has no place; it never counts as executed and can never be taken back.
class ShakeCardCommand : public CommandBase {
public:
    ShakeCardCommand(IViewBaseCommands* context, int id) { ReSet(context, id); }
    void ReSet(IViewBaseCommands* context, int id_) {
        viewer = context;
        id = id_;
    }
    void execute() override { viewer->ShakeCard(id); }
    void unexecute() override { Unshakeable(); }
    std::string toNameString() const override { return "ShakeCardCommand"; }

private:
    [[noreturn]] static void Unshakeable();
    IViewBaseCommands* viewer = nullptr;
    int id{};
};

/// Adds the points of a move; taking it back takes them off again.
class ScoringCommand : public CommandBase {
public:
    ScoringCommand(IManagerBaseCommands* context, int score) { ReSet(context, score); }
    void ReSet(IManagerBaseCommands* context, int score_) {
        manager = context;
        score = score_;
        executed = false;
    }
    void execute() override {
        manager->Score(score);
        executed = true;
    }
    void unexecute() override {
        manager->Score(-score);
        executed = false;
    }
    std::string toNameString() const override { return "ScoringCommand"; }

private:
    IManagerBaseCommands* manager = nullptr;
    int score{};
};

}  // namespace sol::rules
