/*
 * Fills the children of a chip template from one TaskChip. Init switches the card, count and
 * column parts on or off, writes their texts, settles the width and puts it on the root's rect,
 * then sets the masks from the chip's met flag. ShowMask and HideMask can flip the masks later
 * without another Init.
 */
#include "game/board/TaskNode.h"

#include <algorithm>

#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace sol::game {

namespace {
constexpr Color kRed = {238 / 255.0f, 16 / 255.0f, 6 / 255.0f, 1};
constexpr Color kBlack = {0, 0, 0, 1};
constexpr const char* kMasks[] = {"Mask", "MaskCheck"};
}  // namespace

void TaskNode::Init(const TaskChip& chip, const std::string& columnText) {
    Object& root = Owner();
    mRealNum = chip.key;
    Object& card = root.At("realCard");
    Object& count = root.At("numCard");
    Object& column = root.At("TextColumn");
    card.SetActive(chip.showCard);
    count.SetActive(chip.showCount);
    column.SetActive(chip.showColumn);
    column.Need<Text>().SetValue({});
    mWidth = chip.width > 0 ? chip.width : kMinWidth;
    if (chip.showCard) {
        card.At("img_color").Need<Image>().SetSpriteName("Common_Menu/" + chip.colorSprite);
        auto& rank = card.At("Image/TextNum").Need<Text>();
        rank.SetValue(chip.rankText);
        rank.SetColor(chip.red ? kRed : kBlack);
    }
    if (chip.showCount) {
        count.At("Image/TextNum").Need<Text>().SetValue(chip.rankText);
        count.At("Image/TextTimesNum").Need<Text>().SetValue(chip.countText);
    }
    if (chip.showColumn) {
        auto& text = column.Need<Text>();
        text.SetValue(columnText);
        // A column chip is as wide as its label.
        const float wanted = text.PreferredSize().x + kColumnMargin;
        // A label 150 wide gives 174; one of 60 is held at 110 and one of 300 at 260.
        mWidth = std::clamp(wanted, kMinWidth, kMaxColumnWidth);
    }
    // Only the width changes here; the height is written back as it was.
    if (auto* rect = root.Rect()) rect->SetSizeDelta({mWidth, rect->SizeDelta().y});
    chip.met ? ShowMask() : HideMask();
}

void TaskNode::ShowMask() {
    for (const char* name : kMasks)
        if (Object* mask = Owner().Find(name)) mask->SetActive(true);
}

void TaskNode::HideMask() {
    for (const char* name : kMasks)
        if (Object* mask = Owner().Find(name)) mask->SetActive(false);
}

// Only the first mask is asked, by its own flag, so a hidden parent does not change the answer.
bool TaskNode::IsMasked() const {
    const Object* mask = Owner().Find(kMasks[0]);
    return mask && mask->ActiveSelf();
}

}  // namespace sol::game
