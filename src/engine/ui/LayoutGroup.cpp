#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/ui/Graphic.h"

namespace sol {

Vec2 PreferredSizeOf(const Object& object) {
    if (auto* group = object.Get<LayoutGroup>(); group && group->Enabled()) return group->Preferred();
    if (auto* graphic = object.Get<Graphic>(); graphic && graphic->Enabled()) {
        Vec2 wanted = graphic->PreferredSize();
        if (wanted.x > 0 || wanted.y > 0) return wanted;
    }
    return object.Rect() ? object.Rect()->Size() : Vec2{};
}

std::vector<Object*> LayoutGroup::LaidOutChildren() const {
    std::vector<Object*> out;
    for (std::size_t i = 0; i < Owner().ChildCount(); ++i) {
        Object& child = Owner().Child(i);
        if (child.ActiveSelf()) out.push_back(&child);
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

void ContentSizeFitter::Measure() {
    auto& rect = Owner().GetOrAdd<LayoutRect>();
    Vec2 wanted = PreferredSizeOf(Owner());
    mPreferred = wanted;
    if (mHorizontal == FitMode::PreferredSize) rect.SetSize(0, wanted.x);
    if (mVertical == FitMode::PreferredSize) rect.SetSize(1, wanted.y);
}

}  // namespace sol
