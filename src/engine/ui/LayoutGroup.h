#pragma once
/// Automatic layout: groups that place their active children in a row or a column,
/// and a fitter that sizes its object to what it holds. The layout pass asks every controller
/// for sizes from the leaves up, then lets each place from the root down.
#include <array>

#include "base/Vec.h"
#include "engine/scene/Component.h"
#include "engine/ui/GlyphSource.h"

namespace sol {

class LayoutController : public Component {
public:
    /// Leaves first: work out the preferred size.
    virtual void Measure() {}
    /// Root first: set sizes and positions.
    virtual void Arrange() {}
    /// The preferred size that Measure found.
    Vec2 Preferred() const { return mPreferred; }

protected:
    Vec2 mPreferred;
};

/// The preferred size of an object as layouts see it: a group's, a graphic's, or else its
/// rectangle's.
Vec2 PreferredSizeOf(const Object& object);

class LayoutGroup : public LayoutController {
public:
    Vec4 mPadding;  // left, bottom, right, top
    float mSpacing = 0;
    TextAlign mChildAlignment = TextAlign::UpperLeft;
    bool mControlWidth = false;   // set the children's width
    bool mControlHeight = false;  // set the children's height
    bool mExpandWidth = false;    // share spare width among the children
    bool mExpandHeight = false;
    bool mReverse = false;

    static constexpr auto Fields() {
        return std::tuple{Field{"Padding", &LayoutGroup::mPadding},
                          Field{"Spacing", &LayoutGroup::mSpacing},
                          Field{"ChildAlignment", &LayoutGroup::mChildAlignment},
                          Field{"ControlWidth", &LayoutGroup::mControlWidth},
                          Field{"ControlHeight", &LayoutGroup::mControlHeight},
                          Field{"ExpandWidth", &LayoutGroup::mExpandWidth},
                          Field{"ExpandHeight", &LayoutGroup::mExpandHeight},
                          Field{"Reverse", &LayoutGroup::mReverse}};
    }

protected:
    std::vector<Object*> LaidOutChildren() const;
    /// Where in the free space the children go: 0, 0.5 or 1 along each axis.
    Vec2 AlignmentFactor() const;
};

/// One row (horizontal) or one column (vertical), in child order (top to bottom for a column).
class LinearLayoutGroup : public LayoutGroup {
public:
    explicit LinearLayoutGroup(bool horizontal) : mHorizontal(horizontal) {}
    void Measure() override;
    void Arrange() override;

private:
    bool mHorizontal;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(true) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(false) {}
};

enum class FitMode { Unconstrained, PreferredSize };
constexpr auto EnumNames(FitMode) {
    return std::array{std::pair{"Unconstrained", FitMode::Unconstrained},
                      std::pair{"PreferredSize", FitMode::PreferredSize}};
}

/// Sizes its own object to its preferred size along the axes asked for.
class ContentSizeFitter : public LayoutController {
public:
    FitMode mHorizontal = FitMode::Unconstrained;
    FitMode mVertical = FitMode::Unconstrained;
    void Measure() override;
    static constexpr auto Fields() {
        return std::tuple{Field{"Horizontal", &ContentSizeFitter::mHorizontal},
                          Field{"Vertical", &ContentSizeFitter::mVertical}};
    }
};

}  // namespace sol
