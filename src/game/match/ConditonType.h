#pragma once
/// The condition ids of a deal's task list. Condition n owns entry n - 1 of the met flags.
namespace sol::game {

class ConditonType {
public:
    static constexpr int LimitStep = 1;
    static constexpr int LimitSecond = 2;
    static constexpr int OpenCard = 3;
    static constexpr int CollectCard = 4;
    static constexpr int CollectCardNum = 5;
    static constexpr int RemoveColumn = 6;
    static constexpr int CompleteGame = 7;
    static constexpr int Count = 7;
};

}  // namespace sol::game
