#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace sol {
namespace {

float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

/// A critically damped spring towards target (the usual smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

}  // namespace

Object* ScrollView::Content() const { return mContent.Get(); }
void ScrollView::SetContent(Object* content) {
    mContent = Handle<Object>(content);
    mResting = false;
}

Object& ScrollView::View() const {
    if (Object* view = mViewport.Get()) return *view;
    return Owner();
}

Vec2 ScrollView::ContentPosition() const {
    Object* content = mContent.Get();
    return content ? content->GetOrAdd<LayoutRect>().AnchoredPosition() : Vec2{};
}

::sol::Rect ScrollView::ContentBounds() const {
    Object* content = mContent.Get();
    if (!content) return {};
    auto corners = content->GetOrAdd<LayoutRect>().WorldCorners();
    Object& view = View();
    float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
    for (const auto& corner : corners) {
        Vec3 p = view.ToLocal(corner);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Vec2 ScrollView::Offset(Vec2 delta) const {
    Vec2 offset;
    if (mMovementType == MovementType::Unrestricted || !mContent) return offset;
    ::sol::Rect content = ContentBounds();
    ::sol::Rect view = View().GetOrAdd<LayoutRect>().LocalRect();
    content.x += delta.x;
    content.y += delta.y;
    if (mHorizontal) {
        if (content.width <= view.width) {
            offset.x = view.x - content.x;  // short content rests at the left
        } else if (content.x > view.x) {
            offset.x = view.x - content.x;
        } else if (content.XMax() < view.XMax()) {
            offset.x = view.XMax() - content.XMax();
        }
    }
    if (mVertical) {
        if (content.height <= view.height) {
            offset.y = view.YMax() - content.YMax();  // short content rests at the top
        } else if (content.YMax() < view.YMax()) {
            offset.y = view.YMax() - content.YMax();
        } else if (content.y > view.y) {
            offset.y = view.y - content.y;
        }
    }
    return offset;
}

void ScrollView::SetContentPosition(Vec2 position) {
    Object* content = mContent.Get();
    if (!content) return;
    auto& rect = content->GetOrAdd<LayoutRect>();
    Vec2 now = rect.AnchoredPosition();
    if (!mHorizontal) position.x = now.x;
    if (!mVertical) position.y = now.y;
    if (position == now) return;
    rect.SetAnchoredPosition(position);
    Notify(position);
}

void ScrollView::Notify(Vec2 position) {
    mHeard = position;
    mHasHeard = true;
    mOnValueChanged.Invoke(NormalizedPosition());
}

Vec2 ScrollView::NormalizedPosition() const {
    ::sol::Rect content = ContentBounds();
    ::sol::Rect view = View().GetOrAdd<LayoutRect>().LocalRect();
    auto axis = [](float contentMin, float contentSize, float viewMin, float viewSize) {
        float range = contentSize - viewSize;
        return range <= 0 ? 0.0f : (viewMin - contentMin) / range;
    };
    return {axis(content.x, content.width, view.x, view.width), axis(content.y, content.height, view.y, view.height)};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    ::sol::Rect content = ContentBounds();
    ::sol::Rect view = View().GetOrAdd<LayoutRect>().LocalRect();
    Vec2 now = NormalizedPosition();
    Vec2 move{(now.x - position.x) * std::max(content.width - view.width, 0.0f),
              (now.y - position.y) * std::max(content.height - view.height, 0.0f)};
    SetContentPosition(ContentPosition() + move);
    mVelocity = {};
}

void ScrollView::OnInitializeDrag(PointerEvent&) { mVelocity = {}; }

void ScrollView::OnBeginDrag(PointerEvent& event) {
    if (!IsActiveAndEnabled()) return;
    mPointerStart = View().ToLocal(Vec3(event.position, 0)).XY();
    mContentStart = ContentPosition();
    mDragging = true;
}

void ScrollView::OnDrag(PointerEvent& event) {
    if (!mDragging || !IsActiveAndEnabled()) return;
    Vec2 cursor = View().ToLocal(Vec3(event.position, 0)).XY();
    Vec2 position = mContentStart + (cursor - mPointerStart);
    Vec2 offset = Offset(position - ContentPosition());
    position += offset;
    if (mMovementType == MovementType::Elastic) {
        ::sol::Rect view = View().GetOrAdd<LayoutRect>().LocalRect();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentPosition(position);
}

void ScrollView::OnEndDrag(PointerEvent&) { mDragging = false; }

void ScrollView::OnScroll(PointerEvent& event) {
    if (!IsActiveAndEnabled()) return;
    Vec2 delta = event.scrollDelta;
    // A wheel that only turns one way scrolls whichever axis the view has.
    if (mVertical && !mHorizontal && delta.y == 0) delta = {0, delta.x};
    if (mHorizontal && !mVertical && delta.x == 0) delta = {delta.y, 0};
    Vec2 position = ContentPosition() + delta * mScrollSensitivity;
    if (mMovementType == MovementType::Clamped) position += Offset(position - ContentPosition());
    SetContentPosition(position);
}

void ScrollView::LateUpdate() {
    Object* content = mContent.Get();
    if (!content) return;
    const float dt = Time().unscaledDelta;
    if (dt <= 0) return;
    const Scene& scene = Owner().GetScene();
    if (mResting && !mDragging && mVelocity == Vec2{} && !scene.MovedSince(*content, mRestingSince) &&
        !scene.MovedSince(View(), mRestingSince))
        return;
    mResting = false;
    Vec2 position = ContentPosition();
    const Vec2 from = position, speed = mVelocity;
    const bool heardAll = mHasHeard && position == mHeard;
    // Content put elsewhere by its owner, not by a drag or the wheel, is news to the
    // listeners as well: a list binds the rows that now stand in view.
    if (!mHasHeard) {
        mHeard = position;
        mHasHeard = true;
    } else if (position != mHeard) {
        Notify(position);
    }
    ++mBoundsLooks;
    Vec2 offset = Offset({});
    if (!mDragging && (offset.x != 0 || offset.y != 0 || mVelocity.x != 0 || mVelocity.y != 0)) {
        float* axes[2] = {&position.x, &position.y};
        float* speeds[2] = {&mVelocity.x, &mVelocity.y};
        const float offsets[2] = {offset.x, offset.y};
        for (int axis = 0; axis < 2; ++axis) {
            float& p = *axes[axis];
            float& v = *speeds[axis];
            if (mMovementType == MovementType::Elastic && offsets[axis] != 0) {
                p = SmoothDamp(p, p + offsets[axis], v, mElasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (mInertia) {
                v *= std::pow(mDecelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        if (mMovementType == MovementType::Clamped) {
            Vec2 more = Offset(position - ContentPosition());
            position += more;
            if (more.x != 0) mVelocity.x = 0;
            if (more.y != 0) mVelocity.y = 0;
        }
        SetContentPosition(position);
    }
    if (mDragging && mInertia) {
        Vec2 now = ContentPosition();
        Vec2 fresh = (now - mPrevious) / dt;
        float k = std::min(dt * 10, 1.0f);
        mVelocity = mVelocity + (fresh - mVelocity) * k;
    }
    mPrevious = ContentPosition();
    // A tick that changed nothing would change nothing again until the content or the view
    // moves: the content stands still, in the view or where its spring came to rest.
    if (!mDragging && heardAll && speed == Vec2{} && mVelocity == Vec2{} && ContentPosition() == from) {
        mResting = true;
        mRestingSince = scene.ChangeSerial();
    }
}

}  // namespace sol
