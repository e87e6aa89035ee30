#pragma once
/// The class of the next card animation; the controller keeps the seconds of each.
namespace sol::game {

enum class Speed {
    Deal = 0,
    Deck = 1,
    Move = 2,
    Undo = 3,
    Hint = 4,
    AutoComplete = 5,
    Solution1x = 6,
    Solution2x = 7,
    Solution3x = 8,
};

}  // namespace sol::game
