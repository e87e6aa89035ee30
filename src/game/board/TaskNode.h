#pragma once
/// One chip of the status bar's task row, made from the board's chip template: a suit and a
/// rank for a card to open or collect, a rank with its count, or a column to clear. Its masks
/// cover it while the item is met.
#include <string>

#include "engine/scene/Component.h"
#include "game/board/TaskBar.h"

namespace sol::game {

class TaskNode : public Component {
public:
    /// Shows the parts the chip's item needs; columnText is the localised column label.
    void Init(const TaskChip& chip, const std::string& columnText);
    void ShowMask();
    void HideMask();
    bool IsMasked() const;
    float GetWidth() const { return mWidth; }
    int GetRealKeyId() const { return mRealNum; }

    /// The chip's own width, and the room a column label takes beside its margins.
    static constexpr float kColumnMargin = 24, kMinWidth = 110, kMaxColumnWidth = 260;

private:
    int mRealNum = 0;
    float mWidth = kMinWidth;
};

}  // namespace sol::game
