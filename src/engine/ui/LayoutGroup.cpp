#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Object.h"
#include "engine/ui/Graphic.h"

namespace sol {

Vec2 PreferredSizeOf(const Object& object) {
    Vec2 size = object.Rect() ? object.Rect()->Size() : Vec2{};
    bool found = false;
    if (auto* group = object.Get<LayoutGroup>(); group && group->Enabled()) {
        size = group->Preferred();
        found = true;
    }
    if (!found) {
        if (auto* graphic = object.Get<Graphic>(); graphic && graphic->Enabled()) {
            Vec2 wanted = graphic->PreferredSize();
            if (wanted.x > 0 || wanted.y > 0) size = wanted;
        }
    }
    if (auto* element = object.Get<LayoutElement>(); element && element->Enabled()) {
        if (element->mPreferredSize.x >= 0) size.x = element->mPreferredSize.x;
        if (element->mPreferredSize.y >= 0) size.y = element->mPreferredSize.y;
        if (element->mMinSize.x >= 0) size.x = std::max(size.x, element->mMinSize.x);
        if (element->mMinSize.y >= 0) size.y = std::max(size.y, element->mMinSize.y);
    }
    return size;
}

std::vector<Object*> LayoutGroup::LaidOutChildren() const {
    std::vector<Object*> out;
    for (std::size_t i = 0; i < Owner().ChildCount(); ++i) {
        Object& child = Owner().Child(i);
        if (!child.ActiveSelf()) continue;
        if (auto* element = child.Get<LayoutElement>(); element && element->Enabled() && element->mIgnoreLayout)
            continue;
        out.push_back(&child);
    }
    if (mReverse) std::reverse(out.begin(), out.end());
    return out;
}

Vec2 LayoutGroup::AlignmentFactor() const {
    const int index = static_cast<int>(mChildAlignment);
    // x: left, centre, right; y measured from the top: upper, middle, lower.
    const int column = index % 3;
    const int row = index / 3;
    return {static_cast<float>(column) / 2, static_cast<float>(row) / 2};
}

namespace {
/// Puts a child's box with its top-left corner at (left, top) below the parent's top-left.
void Place(Object& child, float left, float top, Vec2 size) {
    auto& rect = child.GetOrAdd<LayoutRect>();
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetSizeDelta(size);
    Vec2 pivot = rect.Pivot();
    rect.SetAnchoredPosition({left + pivot.x * size.x, -(top + (1 - pivot.y) * size.y)});
}
}  // namespace

void LinearLayoutGroup::Measure() {
    auto children = LaidOutChildren();
    float main = 0, cross = 0;
    for (Object* child : children) {
        Vec2 size = PreferredSizeOf(*child);
        main += mHorizontal ? size.x : size.y;
        cross = std::max(cross, mHorizontal ? size.y : size.x);
    }
    if (children.size() > 1) main += mSpacing * static_cast<float>(children.size() - 1);
    float padMain = mHorizontal ? mPadding.x + mPadding.z : mPadding.y + mPadding.w;
    float padCross = mHorizontal ? mPadding.y + mPadding.w : mPadding.x + mPadding.z;
    mPreferred = mHorizontal ? Vec2{main + padMain, cross + padCross} : Vec2{cross + padCross, main + padMain};
}

void LinearLayoutGroup::Arrange() {
    auto children = LaidOutChildren();
    if (children.empty()) return;
    Vec2 box = Owner().GetOrAdd<LayoutRect>().Size();
    Vec2 align = AlignmentFactor();
    const bool controlMain = mHorizontal ? mControlWidth : mControlHeight;
    const bool controlCross = mHorizontal ? mControlHeight : mControlWidth;
    const bool expandMain = mHorizontal ? mExpandWidth : mExpandHeight;
    const bool expandCross = mHorizontal ? mExpandHeight : mExpandWidth;
    const float availableMain = (mHorizontal ? box.x - mPadding.x - mPadding.z : box.y - mPadding.y - mPadding.w);
    const float availableCross = (mHorizontal ? box.y - mPadding.y - mPadding.w : box.x - mPadding.x - mPadding.z);

    std::vector<Vec2> sizes;
    float total = mSpacing * static_cast<float>(children.size() - 1);
    for (Object* child : children) {
        Vec2 current = child->GetOrAdd<LayoutRect>().Size();
        Vec2 wanted = PreferredSizeOf(*child);
        float main = controlMain ? (mHorizontal ? wanted.x : wanted.y) : (mHorizontal ? current.x : current.y);
        float cross = controlCross ? (expandCross ? availableCross : (mHorizontal ? wanted.y : wanted.x))
                                   : (mHorizontal ? current.y : current.x);
        sizes.push_back({main, cross});
        total += main;
    }
    float spare = std::max(availableMain - total, 0.0f);
    float share = expandMain ? spare / static_cast<float>(children.size()) : 0;
    float alignMain = mHorizontal ? align.x : align.y;
    float alignCross = mHorizontal ? align.y : align.x;
    float at = expandMain ? 0 : spare * alignMain;
    for (std::size_t i = 0; i < children.size(); ++i) {
        float main = sizes[i].x;
        float allotted = main + share;
        if (controlMain) main = allotted;
        float offset = (allotted - main) * alignMain;
        float crossOffset = (availableCross - sizes[i].y) * alignCross;
        Vec2 size = mHorizontal ? Vec2{main, sizes[i].y} : Vec2{sizes[i].y, main};
        if (mHorizontal) {
            Place(*children[i], mPadding.x + at + offset, mPadding.w + crossOffset, size);
        } else {
            Place(*children[i], mPadding.x + crossOffset, mPadding.w + at + offset, size);
        }
        at += allotted + mSpacing;
    }
}

int GridLayoutGroup::Columns(float width, std::size_t count) const {
    if (mColumns > 0) return mColumns;
    float inner = width - mPadding.x - mPadding.z;
    int fit = static_cast<int>(std::floor((inner + mCellSpacing.x) / (mCellSize.x + mCellSpacing.x)));
    return std::max(1, std::min(fit, static_cast<int>(std::max<std::size_t>(count, 1))));
}

void GridLayoutGroup::Measure() {
    auto count = LaidOutChildren().size();
    int columns = Columns(Owner().GetOrAdd<LayoutRect>().Size().x, count);
    int rows = count == 0 ? 0 : static_cast<int>((count + columns - 1) / columns);
    int shownColumns = std::min<int>(columns, static_cast<int>(count));
    mPreferred = {mPadding.x + mPadding.z + static_cast<float>(shownColumns) * mCellSize.x +
                      static_cast<float>(std::max(shownColumns - 1, 0)) * mCellSpacing.x,
                  mPadding.y + mPadding.w + static_cast<float>(rows) * mCellSize.y +
                      static_cast<float>(std::max(rows - 1, 0)) * mCellSpacing.y};
}

void GridLayoutGroup::Arrange() {
    auto children = LaidOutChildren();
    if (children.empty()) return;
    Vec2 box = Owner().GetOrAdd<LayoutRect>().Size();
    int columns = Columns(box.x, children.size());
    int rows = static_cast<int>((children.size() + columns - 1) / columns);
    int shownColumns = std::min<int>(columns, static_cast<int>(children.size()));
    float blockWidth =
        static_cast<float>(shownColumns) * mCellSize.x + static_cast<float>(shownColumns - 1) * mCellSpacing.x;
    float blockHeight = static_cast<float>(rows) * mCellSize.y + static_cast<float>(rows - 1) * mCellSpacing.y;
    Vec2 align = AlignmentFactor();
    float left = mPadding.x + std::max(box.x - mPadding.x - mPadding.z - blockWidth, 0.0f) * align.x;
    float top = mPadding.w + std::max(box.y - mPadding.y - mPadding.w - blockHeight, 0.0f) * align.y;
    for (std::size_t i = 0; i < children.size(); ++i) {
        int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        Place(*children[i], left + static_cast<float>(column) * (mCellSize.x + mCellSpacing.x),
              top + static_cast<float>(row) * (mCellSize.y + mCellSpacing.y), mCellSize);
    }
}

void ContentSizeFitter::Measure() {
    auto& rect = Owner().GetOrAdd<LayoutRect>();
    Vec2 wanted = PreferredSizeOf(Owner());
    mPreferred = wanted;
    if (mHorizontal == FitMode::PreferredSize) rect.SetSize(0, wanted.x);
    if (mVertical == FitMode::PreferredSize) rect.SetSize(1, wanted.y);
}

}  // namespace sol
