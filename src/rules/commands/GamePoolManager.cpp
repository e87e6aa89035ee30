/*
 * Hands out reusable commands through one template that keeps, per class name, a list of objects
 * and an index: those below it are in use, those from it on are free. Releasing puts the indexes
 * back to 0 and destroys nothing, so the lists only grow. The typed getters differ in class, key
 * and arguments alone. Card views are handled apart, in a map that holds a view only while it is
 * not handed out.
 */
#include "rules/commands/GamePoolManager.h"

#include "base/Log.h"

namespace sol::rules {

GamePoolManager& GamePoolManager::Instance() {
    static GamePoolManager instance;
    return instance;
}

// The key must belong to one class only, because the cast below is unchecked, and T needs a ReSet
// taking the same arguments as its constructor. With two objects made and the index at 2, the next
// call makes a third and leaves the index at 3; after a release the index is 0, and the next call
// refills the first object instead.
template <class T, class... Args>
T* GamePoolManager::Get(std::string_view key, bool logNew, Args... args) {
    auto found = mCommondDic.find(key);
    if (found == mCommondDic.end()) found = mCommondDic.try_emplace(std::string(key)).first;
    auto counted = mCommondIndexDic.find(key);
    if (counted == mCommondIndexDic.end()) counted = mCommondIndexDic.try_emplace(std::string(key), 0).first;
    auto& list = found->second;
    int& index = counted->second;
    T* command = nullptr;
    if (index < static_cast<int>(list.size())) {
        command = static_cast<T*>(list[index].get());
        command->ReSet(args...);
    } else {
        // The base log at debug level: the rules cannot reach the framework's gated facade.
        if (logNew) Log::Debug(">> GamePool new " + std::string(key));
        auto made = std::make_unique<T>(args...);
        // Taken before the move below empties made. The pointer stays good as the list grows,
        // since only the owning pointers are relocated, not the objects.
        command = made.get();
        list.push_back(std::move(made));
    }
    // Raised last: if making or resetting the object throws, the slot is not counted as used.
    ++index;
    return command;
}

// Pairs are commands themselves, which lets trees nest. A scored move that turns a card in both
// model and view takes five of them: one per side, one joining the sides, one for score and mark,
// and one around it all.
CommandsPair* GamePoolManager::GetCommandsPair(ICommand* command1, ICommand* command2) {
    return Get<CommandsPair>("CommandsPair", true, command1, command2);
}
MoveCardSolitCommand* GamePoolManager::GetMoveCardSolitCommand(IManagerBaseCommands* m, int id, int dest, int parent) {
    return Get<MoveCardSolitCommand>("MoveCardSolitCommand", true, m, id, dest, parent);
}
MagicCardSolitCommand* GamePoolManager::GetMagicCardSolitCommand(IManagerBaseCommands* m, int id, int dest,
                                                                 int parent) {
    return Get<MagicCardSolitCommand>("MagicCardSolitCommand", true, m, id, dest, parent);
}
TurnCardSolitCommand* GamePoolManager::GetTurnCardSolitCommand(IManagerBaseCommands* m, int id) {
    return Get<TurnCardSolitCommand>("TurnCardSolitCommand", true, m, id);
}
ShiftDeckSolitCommand* GamePoolManager::GetShiftDeckSolitCommand(IManagerBaseCommands* m) {
    return Get<ShiftDeckSolitCommand>("ShiftDeckSolitCommand", true, m);
}
TurnDeckSolitCommand* GamePoolManager::GetTurnDeckSolitCommand(IManagerBaseCommands* m) {
    return Get<TurnDeckSolitCommand>("TurnDeckSolitCommand", true, m);
}
SetThronCradCommand* GamePoolManager::GetSetThronCradCommand(IManagerBaseCommands* m, int id) {
    return Get<SetThronCradCommand>("SetThronCradCommand", true, m, id);
}
SetCommunityCardCommand* GamePoolManager::GetSetCommunityCardCommand(IManagerBaseCommands* m, int id) {
    return Get<SetCommunityCardCommand>("SetCommunityCardCommand", true, m, id);
}
FoundtionMoveSolitCommand* GamePoolManager::GetFoundtionMoveSolitCommand(IManagerBaseCommands* m, int id, int destId) {
    return Get<FoundtionMoveSolitCommand>("FoundtionMoveSolitCommand", true, m, id, destId);
}
SkillCommand* GamePoolManager::GetSkillCommand(IManagerBaseCommands* m) {
    return Get<SkillCommand>("SkillCommand", true, m);
}
ScoringCommand* GamePoolManager::GetScoringCommand(IManagerBaseCommands* m, int score) {
    return Get<ScoringCommand>("ScoringCommand", true, m, score);
}
MoveCardCommand* GamePoolManager::GetMoveCardCommand(IViewBaseCommands* v, int id, int dest, int parent,
                                                     bool animation) {
    return Get<MoveCardCommand>("MoveCardCommand", true, v, id, dest, parent, animation);
}
FoundtionMoveCommand* GamePoolManager::GetFoundtionMoveCommand(IViewBaseCommands* v, int id, int dest) {
    return Get<FoundtionMoveCommand>("FoundtionMoveCommand", true, v, id, dest);
}
TurnCardCommand* GamePoolManager::GetTurnCardCommand(IViewBaseCommands* v, int id, bool open) {
    return Get<TurnCardCommand>("TurnCardCommand", true, v, id, open);
}
ShiftDeckCommand* GamePoolManager::GetShiftDeckCommand(IViewBaseCommands* v, bool forward) {
    return Get<ShiftDeckCommand>("ShiftDeckCommand", true, v, forward);
}
TurnDeckCommand* GamePoolManager::GetTurnDeckCommand(IViewBaseCommands* v, bool forward) {
    return Get<TurnDeckCommand>("TurnDeckCommand", true, v, forward);
}
FlyAndTurnCardCommand* GamePoolManager::GetFlyAndTurnCardCommand(IViewBaseCommands* v, int id, int dest) {
    return Get<FlyAndTurnCardCommand>("FlyAndTurnCardCommand", true, v, id, dest);
}
FlyMagicWandCommand* GamePoolManager::GetFlyMagicWandCommand(IViewBaseCommands* v, int id, int dest) {
    return Get<FlyMagicWandCommand>("FlyMagicWandCommand", true, v, id, dest);
}
FlyFreshWandCommand* GamePoolManager::GetFlyFreshWandCommand(IViewBaseCommands* v) {
    // The refresh wand's object is made without the log line.
    return Get<FlyFreshWandCommand>("FlyFreshWandCommand", false, v);
}
Change2CardsCommand* GamePoolManager::GetChange2CardsCommand(IViewBaseCommands* v, int who, int where) {
    return Get<Change2CardsCommand>("Change2CardsCommand", true, v, who, where);
}
MoveHintCommand* GamePoolManager::GetMoveHintCommand(IViewBaseCommands* v, int id, int dest) {
    return Get<MoveHintCommand>("MoveHintCommand", true, v, id, dest);
}
ShakeCardCommand* GamePoolManager::GetShakeCardCommand(IViewBaseCommands* v, int id) {
    return Get<ShakeCardCommand>("ShakeCardCommand", true, v, id);
}

void GamePoolManager::ReleaseAllUsed() {
    // A tree still held from before would find its parts refilled with another move's values once
    // they are handed out again.
    for (auto& [key, index] : mCommondIndexDic)
        index = 0;
}

Card GamePoolManager::GetCard(int id, const std::string& solverId, int rank, int suit, bool isOpened, bool isMtc,
                              bool isMtt) {
    Card card;
    card.ReSet(id, solverId, rank, suit, isOpened, isMtc, isMtt);
    return card;
}

void GamePoolManager::InitCardItems(const std::function<std::shared_ptr<IPooledCardItem>(int id)>& makeView) {
    // Ids run from 1 to CARD_COUNT inclusive. A view that gets replaced loses the pool's share of
    // ownership and lives on only if someone else holds it.
    for (int id = 1; id <= CARD_COUNT; ++id)
        mCardItemPool[id] = makeView(id);
}

std::shared_ptr<IPooledCardItem> GamePoolManager::GetCardItem(int id) {
    auto it = mCardItemPool.find(id);
    if (it == mCardItemPool.end()) return nullptr;
    auto view = std::move(it->second);
    // The entry goes too, not just its pointer: the presence of the id is what RelaseCardItem
    // tests, and an empty entry left behind would keep the view from ever coming back.
    mCardItemPool.erase(it);
    return view;
}

void GamePoolManager::RelaseCardItem(const std::shared_ptr<IPooledCardItem>& origin) {
    // The test is by id, not by object, so a second view with the same id is neither stored nor
    // parked.
    if (!origin || mCardItemPool.count(origin->Id())) return;
    mCardItemPool[origin->Id()] = origin;
    origin->Park();
}

std::size_t GamePoolManager::MadeCount(const std::string& key) const {
    // Searched with find, so asking about a class that was never used adds no entry and gives 0.
    auto it = mCommondDic.find(key);
    return it == mCommondDic.end() ? 0 : it->second.size();
}

int GamePoolManager::InUseCount(const std::string& key) const {
    auto it = mCommondIndexDic.find(key);
    // The reuse index itself, never above MadeCount: after three requests and a release this gives
    // 0 while MadeCount still gives at least 3.
    return it == mCommondIndexDic.end() ? 0 : it->second;
}

}  // namespace sol::rules
