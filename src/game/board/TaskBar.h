#pragma once
/// The status bar's content for the deal in play: the limit counter, the task text and one
/// chip per card, rank or column still to deal with, laid out left to right. Built from the
/// controller's tasks; the screen draws it.
#include <string>
#include <vector>

namespace sol::game {

class GameSolitaireService;

/// One chip of the bar.
struct TaskChip {
    int key = 0;  // a card id, a rank key or a 1-based column number
    bool showCard = false, showCount = false, showColumn = false;
    std::string rankText;     // "A", "2".."10", "J", "Q", "K"
    std::string colorSprite;  // the suit sprite of the atlas "Common_Menu"
    bool red = false;
    std::string countText;   // "x4" for a rank count
    std::string columnText;  // the localised column label
    float width = 0;
    float x = 0;  // local position in the chip row
    bool met = false;
};

struct TaskBarContent {
    bool showSteps = false, showTime = false;
    int counter = 0;  // the limit shown in the counter
    /// The dictionary keys that make the task text, with the limit for a limit's text.
    std::string limitKey;
    int limitValue = 0;
    std::string taskKey;  // the last task kind present wins
    std::vector<TaskChip> chips;
};

class TaskBar {
public:
    static constexpr float kChipWidth = 110;
    static constexpr float kChipGap = 5;
    static constexpr float kRowStart = 10;

    /// Reads the tasks still open from the controller.
    static TaskBarContent Build(const GameSolitaireService& c);
    /// Marks the chips of that key met or open again; answers whether the bar has a chip of
    /// that key.
    static bool Mark(TaskBarContent& bar, int key, bool met);

    static std::string RandToString(int rank);
    static std::string GetColorSpritePath(int id);
    static bool IsRed(int id);
};

}  // namespace sol::game
