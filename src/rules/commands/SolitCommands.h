#pragma once
/// The model commands: each changes the card model through IManagerBaseCommands and knows
/// how to take its change back. None checks its arguments.
#include "rules/commands/ICommand.h"
#include "rules/commands/IManagerBaseCommands.h"

namespace sol::rules {

/// Moves a card (with the cards on it); taking it back moves it onto what it lay on before.
class MoveCardSolitCommand : public CommandBase {
public:
    MoveCardSolitCommand(IManagerBaseCommands* manager, int id, int destination_id, int parent_id) {
        ReSet(manager, id, destination_id, parent_id);
    }
    void ReSet(IManagerBaseCommands* context, int card, int destination_id, int parent) {
        manager = context;
        id = card;
        dest_id = destination_id;
        parent_id = parent;
        executed = false;
    }
    void execute() override {
        manager->Move(id, dest_id);
        executed = true;
    }
    void unexecute() override {
        manager->Move(id, parent_id);
        executed = false;
    }
    std::string toNameString() const override { return "MoveCardSolitCommand"; }

protected:
    IManagerBaseCommands* manager = nullptr;
    int id = 0;
    int dest_id = 0;
    int parent_id = 0;
};

/// Behaves exactly like MoveCardSolitCommand under its own pool key.
class MagicCardSolitCommand : public MoveCardSolitCommand {
public:
    using MoveCardSolitCommand::MoveCardSolitCommand;
    std::string toNameString() const override { return "MagicCardSolitCommand"; }
};

/// Toggles a card's face; the same toggle takes it back.
class TurnCardSolitCommand : public CommandBase {
public:
    TurnCardSolitCommand(IManagerBaseCommands* manager, int id) { ReSet(manager, id); }
    void ReSet(IManagerBaseCommands* context, int card) {
        manager = context;
        id = card;
        executed = false;
    }
    void execute() override {
        manager->TurnCard(id);
        executed = true;
    }
    void unexecute() override {
        manager->TurnCard(id);
        executed = false;
    }
    std::string toNameString() const override { return "TurnCardSolitCommand"; }

private:
    IManagerBaseCommands* manager = nullptr;
    int id = 0;
};

class ShiftDeckSolitCommand : public CommandBase {
public:
    explicit ShiftDeckSolitCommand(IManagerBaseCommands* manager) { ReSet(manager); }
    void ReSet(IManagerBaseCommands* context) {
        manager = context;
        executed = false;
    }
    void execute() override {
        manager->ShiftDeck();
        executed = true;
    }
    void unexecute() override {
        manager->UndoShiftDeck();
        executed = false;
    }
    std::string toNameString() const override { return "ShiftDeckSolitCommand"; }

private:
    IManagerBaseCommands* manager = nullptr;
};

/// The stock recycle: every stock card face down; taking it back opens them all again.
class TurnDeckSolitCommand : public CommandBase {
public:
    explicit TurnDeckSolitCommand(IManagerBaseCommands* manager) { ReSet(manager); }
    void ReSet(IManagerBaseCommands* context) {
        manager = context;
        executed = false;
    }
    void execute() override {
        manager->ReverseDeck(false);
        executed = true;
    }
    void unexecute() override {
        manager->ReverseDeck(true);
        executed = false;
    }
    std::string toNameString() const override { return "TurnDeckSolitCommand"; }

private:
    IManagerBaseCommands* manager = nullptr;
};

/// Marks that the card has scored for reaching a foundation.
class SetThronCradCommand : public CommandBase {
public:
    SetThronCradCommand(IManagerBaseCommands* manager, int id) { ReSet(manager, id); }
    void ReSet(IManagerBaseCommands* context, int card) {
        manager = context;
        id = card;
        executed = false;
    }
    void execute() override {
        manager->SetThronCardMove(id, true);
        executed = true;
    }
    void unexecute() override {
        manager->SetThronCardMove(id, false);
        executed = false;
    }
    std::string toNameString() const override { return "SetThronCradCommand"; }

private:
    IManagerBaseCommands* manager = nullptr;
    int id = 0;
};

/// Marks that the card has scored for reaching the tableau.
class SetCommunityCardCommand : public CommandBase {
public:
    SetCommunityCardCommand(IManagerBaseCommands* manager, int id) { ReSet(manager, id); }
    void ReSet(IManagerBaseCommands* context, int card) {
        manager = context;
        id = card;
        executed = false;
    }
    void execute() override {
        manager->SetCommunityCardMove(id, true);
        executed = true;
    }
    void unexecute() override {
        manager->SetCommunityCardMove(id, false);
        executed = false;
    }
    std::string toNameString() const override { return "SetCommunityCardCommand"; }

private:
    IManagerBaseCommands* manager = nullptr;
    int id = 0;
};

/// Moves a whole foundation onto an empty one, and back.
class FoundtionMoveSolitCommand : public CommandBase {
public:
    FoundtionMoveSolitCommand(IManagerBaseCommands* manager, int id, int destId) { ReSet(manager, id, destId); }
    void ReSet(IManagerBaseCommands* context, int id, int destId) {
        mId = id;
        mDestId = destId;
        manager = context;
        executed = false;
    }
    void execute() override {
        manager->FoundationMove(mId, mDestId);
        executed = true;
    }
    void unexecute() override {
        manager->FoundationMove(mDestId, mId);
        executed = false;
    }
    std::string toNameString() const override { return "FoundtionMoveSolitCommand"; }

private:
    int mId = 0;
    int mDestId = 0;
    IManagerBaseCommands* manager = nullptr;
};

/// Run once a wand has been used: the undo history before it is dropped. Taking it back
/// changes nothing but its flag.
class SkillCommand : public CommandBase {
public:
    explicit SkillCommand(IManagerBaseCommands* manager) { ReSet(manager); }
    void ReSet(IManagerBaseCommands* context) {
        manager = context;
        executed = false;
    }
    void execute() override;
    void unexecute() override { executed = false; }
    std::string toNameString() const override { return "SkillCommand"; }

private:
    IManagerBaseCommands* manager = nullptr;
};

}  // namespace sol::rules
