/*
 * Runs the two wands, from the button press to the recorded move. A press checks that the wand has
 * something to do, takes one from the host's count and plays a command list; the picked and
 * finished steps then close the action by recording the skill use. mUsingSkill is raised while a
 * wand is at work, and mTableGeneration lets delayed callbacks notice that the table has changed.
 */
#include "base/Log.h"
#include "game/board/GameSolitaireForm.h"
#include "game/cards/GameSolitaireHelper.h"
#include "game/match/ContinueManager.h"
#include "game/match/GameDataManager.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/MatchServices.h"
#include "rules/commands/CommandsManager.h"
#include "rules/commands/GamePoolManager.h"

namespace sol::game {

// Besides answering, a failed search lowers mUsingSkill, so asking is not free of side effects.
bool GameSolitaireService::HasMagicCard() {
    if (solitaire->GetMagicCard()) return true;
    mUsingSkill = false;
    // Having no target is an answer here, not a fault: the no-moves check asks it of every
    // dead position. Only a target that vanished after the check is an error (DoPressMagicWand).
    Log::Debug("找不到可用的卡牌");
    return false;
}

// Cards must still be face down, and the deck or the waste must list more than one entry; a single
// entry does not count as something to shuffle.
bool GameSolitaireService::HasCanFresh() const {
    if (solitaire->IsAllCardOpened()) return false;
    const auto& table = View().Table();
    return table.List(rules::DECK_PIVOT).size() > 1 || table.List(rules::WASTE_HOLDER).size() > 1;
}

bool GameSolitaireService::IsAllCardOpened() const { return solitaire->IsAllCardOpened(); }

// The target is looked for before the count is reduced, so a wand without a target costs nothing.
// If the count cannot be reduced, a form for this skill opens instead.
void GameSolitaireService::OnMagicWandPressed(bool fly, Vec3 posi) {
    if (!HasMagicCard()) {
        Log::Debug(">>> 没有可用的魔法牌");
        Host().OpenUIForm(ids::MsgDialog, Value(Host().GetString("Item.Disabled")));
        return;
    }
    if (Host().MinusMagicWandCount(1)) {
        GameDataManager::Instance().IsUseMagicWand = true;
        Form().UpdateSkillNum(false);
        DoPressMagicWand(fly, posi);
        Host().PlaySound(ids::MaigicCards);
    } else {
        Host().OpenUIForm(ids::GameCanNotPlayedForm, Value(static_cast<int>(SkillType::MagicWand)));
    }
}

void GameSolitaireService::DoPressMagicWand(bool fly, Vec3 posi) {
    View().QuickFinishHint();
    mUsingSkill = true;
    rules::CommandsManager::Instance().Reset();
    std::vector<rules::ICommand*> list;
    // Searched again, because this method does not rely on its caller having checked; here a
    // missing target is logged as an error.
    const auto target = solitaire->GetMagicCard();
    if (!target) {
        mUsingSkill = false;
        Log::Error("找不到可用的卡牌");
        return;
    }
    View().QuickFinishMove();
    const int from = target->IdFrom(), to = target->IdTo();
    if (!fly) {
        CallMagicWand(std::move(list), *target, from, to);
        return;
    }
    const int generation = mTableGeneration;
    // The callback runs after this method has returned, so it holds its own copies of the command
    // and ids, not references to locals.
    Form().FlyMagic(posi, from, [this, generation, list, target = *target, from, to]() mutable {
        if (generation != mTableGeneration) return;  // the table was left meanwhile
        CallMagicWand(std::move(list), target, from, to);
    });
}

// Starts the wand's command, then counts and saves the move. AddMoves comes before SaveTimeAndMove
// so that the saved count includes this move.
void GameSolitaireService::CallMagicWand(std::vector<rules::ICommand*> list, rules::ContractCommand target, int fromId,
                                         int toId) {
    list.push_back(rules::GamePoolManager::Instance().GetFlyMagicWandCommand(this, target.IdFrom(), target.IdTo()));
    rules::CommandsManager::Instance().ExecuteList(list, nullptr,
                                                   [] { Log::Debug(">>> DoPressMagicWand listToExecute "); });
    auto& board = GameDataManager::Instance();
    board.AddMoves();
    auto& record = ContinueManager::Instance();
    record.InsertDataCardInMatch(fromId, toId);
    record.SaveTimeAndMove(board.Moves, board.Timer, board.Score);
}

void GameSolitaireService::OnMagicWandPicked(int cardFromId, int cardToId) {
    if (!mUsingSkill) return;  // a pick left over from a wand that was cut short
    auto& player = rules::CommandsManager::Instance();
    player.Reset();
    SetMovingSpeed(Speed::Hint);
    const auto from = View().Table().Find(cardFromId);
    if (!from) return;
    // Taken before any command moves the card, while it still tells which card lies underneath.
    const int below = from->PreId;
    auto& pool = rules::GamePoolManager::Instance();
    std::vector<rules::ICommand*> list;
    mMagicMove = {cardFromId, cardToId};
    list.push_back(pool.GetMoveCardSolitCommand(this, cardFromId, cardToId, below));
    // The model turns what the view shows turned, so that both keep the same faces.
    if (!solitaire->IsCardOpen(cardFromId)) list.push_back(pool.GetTurnCardSolitCommand(this, cardFromId));
    list.push_back(pool.GetFlyAndTurnCardCommand(this, cardFromId, cardToId));
    // When the picked card was already face up, the card it leaves behind is turned too. PreId may
    // name something other than a card, which IsCardId filters out; the model is turned only if it
    // still has that card closed.
    if (from->isOppened && rules::IsCardId(below)) {
        if (!solitaire->IsCardOpen(below)) list.push_back(pool.GetTurnCardSolitCommand(this, below));
        list.push_back(pool.GetTurnCardCommand(this, below, true));
    }
    const int generation = mTableGeneration;
    // The skill ends only when the whole list has played. If the table changed meanwhile, nothing
    // is recorded, since the card ids belong to the earlier deal.
    player.ExecuteList(list, nullptr, [this, generation, cardFromId] {
        if (generation != mTableGeneration) return;
        Log::Debug(">>> OnMagicWandPicked listToExecute ");
        View().ShowSalute(cardFromId);
        mUsingSkill = false;
        ContinueManager::Instance().AddDataStep(-1, -1, -1, false, ContinueType::UseSkill);
        CreateCommand(0, 0, 0, 5, false);
        View().updateDeckOffsets(true);
    });
}

// Follows the same order as the magic wand: check for a use first, then take one from the count,
// so a useless press costs nothing.
void GameSolitaireService::OnRefreshWandPressed() {
    if (!HasCanFresh()) {
        Log::Debug(">>> 没有可用的洗牌");
        Host().OpenUIForm(ids::MsgDialog, Value(Host().GetString("Item.Disabled")));
        return;
    }
    if (Host().MinusRefreshWandCount(1)) {
        Form().UpdateSkillNum(false);
        DoRefreshWandPressed();
    } else {
        Host().OpenUIForm(ids::GameCanNotPlayedForm, Value(static_cast<int>(SkillType::RefreshWand)));
    }
}

void GameSolitaireService::DoRefreshWandPressed() {
    View().QuickFinishHint();
    mUsingSkill = true;
    auto& player = rules::CommandsManager::Instance();
    player.Reset();
    View().QuickFinishMove();
    // Raised before the list starts, because OnRefreshWandFinished reads it to decide whether a
    // move is still owed.
    mRefreshMovePending = true;
    player.ExecuteList({rules::GamePoolManager::Instance().GetFlyFreshWandCommand(this)}, nullptr,
                       [] { Log::Debug(">>> OnRefreshWandPressed listToExecute "); });
}

void GameSolitaireService::OnRefreshWandFinished() {
    Form().ShowAutoMask(false);
    mUsingSkill = false;
    auto& record = ContinueManager::Instance();
    record.AddDataStep(-1, -1, -1, false, ContinueType::UseSkill);
    CreateCommand(0, 0, 0, 5, false);
    // The wand's move counts once the cards have settled: a wand taken from a dialog starts
    // while the dialog still holds the game paused, and a paused game counts no move.
    if (!mRefreshMovePending) return;
    // Lowered before counting, so one press adds one move even if the finish is reported again.
    mRefreshMovePending = false;
    auto& board = GameDataManager::Instance();
    board.AddMoves();
    record.SaveTimeAndMove(board.Moves, board.Timer, board.Score);
}

}  // namespace sol::game
