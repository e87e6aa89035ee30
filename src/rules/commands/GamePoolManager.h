#pragma once
/// The pools of what a deal uses in large numbers, so that play does not allocate: command
/// objects of every class, the 52 card views of the table, and card models.
///
/// Commands are never returned one by one: each class has a reuse index, and all of them
/// become reusable together (ReleaseAllUsed) when a deal is over: replayed, won, left or
/// replaced by another. After that none of the old deal's commands may be run again.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Card.h"
#include "rules/commands/ICommand.h"
#include "rules/commands/IManagerBaseCommands.h"
#include "rules/commands/IViewBaseCommands.h"
#include "rules/commands/SolitCommands.h"
#include "rules/commands/ViewCommands.h"

namespace sol::rules {

/// What the pool needs of a card view: its card id, and being parked out of sight.
class IPooledCardItem {
public:
    virtual ~IPooledCardItem() = default;
    virtual int Id() const = 0;
    /// Puts the view under the pool's hidden parent where it stands, at scale 1, inactive.
    virtual void Park() = 0;
};

class GamePoolManager {
public:
    /// Made on first use and kept for the run; a plain static, since the rules stand below the
    /// framework and its singleton base.
    static GamePoolManager& Instance();

    CommandsPair* GetCommandsPair(ICommand* command1, ICommand* command2);
    MoveCardSolitCommand* GetMoveCardSolitCommand(IManagerBaseCommands* manager, int id, int destination_id,
                                                  int parent_id);
    MagicCardSolitCommand* GetMagicCardSolitCommand(IManagerBaseCommands* manager, int id, int destination_id,
                                                    int parent_id);
    TurnCardSolitCommand* GetTurnCardSolitCommand(IManagerBaseCommands* manager, int id);
    ShiftDeckSolitCommand* GetShiftDeckSolitCommand(IManagerBaseCommands* manager);
    TurnDeckSolitCommand* GetTurnDeckSolitCommand(IManagerBaseCommands* manager);
    SetThronCradCommand* GetSetThronCradCommand(IManagerBaseCommands* manager, int id);
    SetCommunityCardCommand* GetSetCommunityCardCommand(IManagerBaseCommands* manager, int id);
    FoundtionMoveSolitCommand* GetFoundtionMoveSolitCommand(IManagerBaseCommands* manager, int id, int destId);
    SkillCommand* GetSkillCommand(IManagerBaseCommands* manager);
    ScoringCommand* GetScoringCommand(IManagerBaseCommands* manager, int score);
    MoveCardCommand* GetMoveCardCommand(IViewBaseCommands* viewer, int id, int destination_id, int parent_id,
                                        bool animation);
    FoundtionMoveCommand* GetFoundtionMoveCommand(IViewBaseCommands* viewer, int id, int dest);
    TurnCardCommand* GetTurnCardCommand(IViewBaseCommands* viewer, int id, bool open);
    ShiftDeckCommand* GetShiftDeckCommand(IViewBaseCommands* viewer, bool forward);
    TurnDeckCommand* GetTurnDeckCommand(IViewBaseCommands* viewer, bool forward);
    FlyAndTurnCardCommand* GetFlyAndTurnCardCommand(IViewBaseCommands* viewer, int id, int destinationId);
    FlyMagicWandCommand* GetFlyMagicWandCommand(IViewBaseCommands* viewer, int id, int destinationId);
    FlyFreshWandCommand* GetFlyFreshWandCommand(IViewBaseCommands* viewer);
    Change2CardsCommand* GetChange2CardsCommand(IViewBaseCommands* viewer, int id_who, int id_where);
    MoveHintCommand* GetMoveHintCommand(IViewBaseCommands* viewer, int id, int destination_id);
    ShakeCardCommand* GetShakeCardCommand(IViewBaseCommands* viewer, int id);

    /// Accept a command and keep nothing: commands go back all at once.
    void ReleaseCommand(ICommand*) {}
    void ReleaseCommands(const std::vector<ICommand*>&) {}
    void ReleaseCommandsPair(ICommand*) {}
    /// Makes every pooled command reusable (each keeps its state until handed out again).
    void ReleaseAllUsed();

    /// A card model carrying exactly these values (isMtc scored for the tableau, isMtt for a
    /// foundation). Card models are plain values, so there is nothing to return later.
    Card GetCard(int id, const std::string& solverId, int rank, int suit, bool isOpened, bool isMtc, bool isMtt);

    /// Fills the view pool once: makeView(id) makes the view of that card from the template,
    /// out of sight. An id already stored is replaced.
    void InitCardItems(const std::function<std::shared_ptr<IPooledCardItem>(int id)>& makeView);
    /// Takes the view out of the pool, or nothing when the pool does not hold that id.
    std::shared_ptr<IPooledCardItem> GetCardItem(int id);
    /// Parks a view; nothing happens when the pool already holds its id.
    void RelaseCardItem(const std::shared_ptr<IPooledCardItem>& origin);

    /// How many objects of a command class were ever made, and how many are in use.
    std::size_t MadeCount(const std::string& key) const;
    int InUseCount(const std::string& key) const;

private:
    GamePoolManager() = default;
    template <class T, class... Args>
    T* Get(std::string_view key, bool logNew, Args... args);

    // Looked up by the class name as it stands, so that handing out a command makes no text.
    std::map<std::string, std::vector<std::unique_ptr<ICommand>>, std::less<>> mCommondDic;
    std::map<std::string, int, std::less<>> mCommondIndexDic;
    std::map<int, std::shared_ptr<IPooledCardItem>> mCardItemPool;
};

}  // namespace sol::rules
