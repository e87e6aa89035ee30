/*
 * Turns raw presses, moves and wheel steps into handler calls on scene objects. A position goes
 * through Raycast to a graphic, its owner becomes the target, and FindHandler climbs from there to
 * the object that Send then calls. One shared mEvent carries the state of a gesture from Press
 * through Move to Release, so the press position, pressed object and dragged object chosen at the
 * press hold for the later steps. Keys and text bypass hit testing and go to the focused
 * component.
 */
#include "engine/input/PointerInput.h"

#include <optional>

#include "engine/scene/CallOut.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"

namespace sol {
namespace {

// The winner so far in a Search; sortOrder has meaning once graphic is set.
struct Best {
    Graphic* graphic = nullptr;
    int sortOrder = 0;
};

// Walks the tree depth first, parent before children, passing the sorting order and canvas state
// down by value so that siblings don't affect each other. The whole tree is visited, since a later
// graphic may still win.
void Search(Object& object, Vec2 point, int sortOrder, bool inCanvas, Best& best) {
    if (!object.ActiveInHierarchy() || object.IsDestroying()) return;
    bool inside = true;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        if (!component.IsActiveAndEnabled()) continue;
        if (auto* canvas = dynamic_cast<Canvas*>(&component)) {
            // The outermost canvas sets the order; a nested one inherits it unless it overrides.
            // With an outer order of 0 and a nested override of 5, a later sibling at 0 can't beat
            // the nested graphic, as 0 >= 5 fails.
            if (!inCanvas || canvas->OverrideSorting()) sortOrder = canvas->SortingOrder();
            inCanvas = true;
        } else if (auto* group = dynamic_cast<CanvasGroup*>(&component)) {
            if (!group->BlocksRaycasts()) return;  // nothing below takes the pointer
        }
    }
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* graphic = dynamic_cast<Graphic*>(&object.ComponentAt(i));
        if (!graphic || !graphic->IsActiveAndEnabled() || !graphic->RaycastTarget()) continue;
        // Later in tree order is drawn over earlier, so with an equal sorting order it wins.
        if (graphic->HitTest(point) && (!best.graphic || sortOrder >= best.sortOrder)) {
            best.graphic = graphic;
            best.sortOrder = sortOrder;
        }
    }
    // Masks are checked after this object's own graphics, so they cut off its children but not
    // itself. Several masks on one object must all contain the point.
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        if (!component.IsActiveAndEnabled()) continue;
        if (auto* clip = dynamic_cast<RectMask*>(&component)) inside = inside && clip->ClipRect().Contains(point);
        if (dynamic_cast<Mask*>(&component)) inside = inside && object.GetOrAdd<LayoutRect>().ContainsWorld(point);
    }
    if (!inside) return;
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        Search(object.Child(i), point, sortOrder, inCanvas, best);
}

// Returns the object rather than the component, because Send then reaches each matching component
// on it. Disabled handlers are passed over and the climb goes on; a null start gives null.
template <class H>
Object* FindHandler(Object* from) {
    for (Object* at = from; at; at = at->Parent()) {
        for (std::size_t i = 0; i < at->ComponentCount(); ++i) {
            Component& component = at->ComponentAt(i);
            if (dynamic_cast<H*>(&component) && component.IsActiveAndEnabled()) return at;
        }
    }
    return nullptr;
}

template <class H, class F>
void Send(Object* target, const char* step, F&& call) {
    if (!target) return;
    // The count is read afresh on each pass, as a handler may add or remove components while it
    // runs.
    for (std::size_t i = 0; i < target->ComponentCount(); ++i) {
        Component& component = target->ComponentAt(i);
        auto* handler = dynamic_cast<H*>(&component);
        if (!handler || !component.IsActiveAndEnabled()) continue;
        detail::CallOut(step, *target, [&] { call(*handler); });
    }
}

}  // namespace

// Starts at order 0 outside any canvas, so a graphic with no canvas above it can still be hit.
Graphic* PointerInput::Raycast(Scene& scene, Vec2 position) const {
    Best best;
    Search(scene.Root(), position, 0, false, best);
    return best.graphic;
}

// One object at a time counts as hovered: the nearest with an enter or exit handler, whichever
// lies deeper. Moving between children of that object sends nothing.
void PointerInput::Hover(Scene& scene, Object* target) {
    (void)scene;
    Object* entered = FindHandler<PointerEnterHandler>(target);
    if (Object* exits = FindHandler<PointerExitHandler>(target); exits && (!entered || exits->IsChildOf(*entered))) {
        entered = exits;
    }
    Object* was = mHovered.Get();
    if (entered == was) return;
    if (was) Send<PointerExitHandler>(was, "pointer exit", [&](auto& h) { h.OnPointerExit(mEvent); });
    mHovered = Handle<Object>(entered);
    if (entered) Send<PointerEnterHandler>(entered, "pointer enter", [&](auto& h) { h.OnPointerEnter(mEvent); });
}

void PointerInput::Press(Scene& scene, Vec2 position) {
    // A second press without a release first ends the old one, so its up and end of drag are still
    // sent and the two counters stay paired.
    if (mPressed) Release(scene, position);
    Graphic* hit = Raycast(scene, position);
    Object* target = hit ? &hit->Owner() : nullptr;
    mEvent = PointerEvent{};
    mEvent.position = mEvent.pressPosition = position;
    mEvent.hit = Handle<Object>(target);
    mEvent.pressTime = scene.Time().unscaledTime;
    mPressed = true;
    ++mPresses;
    mEligibleForClick = true;
    Hover(scene, target);

    // A press that lands outside the focused field takes the focus away.
    if (Component* focus = mFocus.Get(); focus && (!target || !target->IsChildOf(focus->Owner()))) SetFocus(nullptr);

    // The focus was cleared before this, so a down handler may give it to a field elsewhere and
    // keep it.
    Object* pressed = FindHandler<PointerDownHandler>(target);
    if (pressed) {
        mEvent.pressed = Handle<Object>(pressed);
        Send<PointerDownHandler>(pressed, "pointer down", [&](auto& h) { h.OnPointerDown(mEvent); });
    } else {
        // Without a down handler the click handler's object holds the press, which Release needs
        // to match for a click.
        mEvent.pressed = Handle<Object>(FindHandler<PointerClickHandler>(target));
    }
    Object* dragged = FindHandler<DragHandler>(target);
    mEvent.dragged = Handle<Object>(dragged);
    if (dragged) Send<InitializeDragHandler>(dragged, "drag start", [&](auto& h) { h.OnInitializeDrag(mEvent); });
}

void PointerInput::Move(Scene& scene, Vec2 position) {
    mEvent.delta = position - mEvent.position;
    mEvent.position = position;
    Graphic* hit = Raycast(scene, position);
    Object* target = hit ? &hit->Owner() : nullptr;
    mEvent.hit = Handle<Object>(target);
    Hover(scene, target);
    if (!mPressed) return;
    Object* dragged = mEvent.dragged.Get();
    if (!dragged) return;
    // The threshold counts from the press, not the last move: with 10, a press at (100, 100) moved
    // to (106, 108) is exactly 10 away and starts the drag. The same move then also sends OnDrag.
    if (!mEvent.dragging && (position - mEvent.pressPosition).Length() >= mDragThreshold) {
        mEvent.dragging = true;
        Send<BeginDragHandler>(dragged, "begin drag", [&](auto& h) { h.OnBeginDrag(mEvent); });
        // A press taken by another object than the drag ends here, with no click.
        if (Object* pressed = mEvent.pressed.Get(); pressed && pressed != dragged) {
            Send<PointerUpHandler>(pressed, "pointer up", [&](auto& h) { h.OnPointerUp(mEvent); });
            mEligibleForClick = false;
            // Cleared so that Release doesn't send this object a second up. When one object takes
            // both press and drag, the press stays and may still end in a click.
            mEvent.pressed.Reset();
        }
    }
    if (mEvent.dragging) {
        // Fetched again through the handle, since the handlers just called may have destroyed the
        // object or changed the event.
        if (Object* still = mEvent.dragged.Get()) {
            Send<DragHandler>(still, "drag", [&](auto& h) { h.OnDrag(mEvent); });
        }
    }
}

void PointerInput::Release(Scene& scene, Vec2 position) {
    if (!mPressed) return;
    mEvent.delta = position - mEvent.position;
    mEvent.position = position;
    Graphic* hit = Raycast(scene, position);
    Object* target = hit ? &hit->Owner() : nullptr;
    mEvent.hit = Handle<Object>(target);
    mPressed = false;
    ++mReleases;

    Object* pressed = mEvent.pressed.Get();
    if (pressed) Send<PointerUpHandler>(pressed, "pointer up", [&](auto& h) { h.OnPointerUp(mEvent); });
    Object* clicked = FindHandler<PointerClickHandler>(target);
    // A click needs the release to resolve to the same object that held the press.
    if (pressed && clicked == pressed && mEligibleForClick) {
        float now = scene.Time().unscaledTime;
        mEvent.clickCount = (mLastClickTime >= 0 && now - mLastClickTime < 0.3f) ? mEvent.clickCount + 1 : 1;
        mLastClickTime = now;
        Send<PointerClickHandler>(clicked, "click", [&](auto& h) { h.OnPointerClick(mEvent); });
    }
    if (mEvent.dragging) {
        if (Object* drop = FindHandler<DropHandler>(target)) {
            Send<DropHandler>(drop, "drop", [&](auto& h) { h.OnDrop(mEvent); });
        }
        if (Object* dragged = mEvent.dragged.Get()) {
            Send<EndDragHandler>(dragged, "end drag", [&](auto& h) { h.OnEndDrag(mEvent); });
        }
    }
    // Reset last, so the up, click, drop and end-drag handlers still see the drag in progress.
    mEvent.dragging = false;
    mEvent.pressed.Reset();
    mEvent.dragged.Reset();
}

void PointerInput::Wheel(Scene& scene, Vec2 position, Vec2 delta) {
    Graphic* hit = Raycast(scene, position);
    Object* target = hit ? &hit->Owner() : nullptr;
    // Works on a copy so that the position stored for the next Move's delta is left alone.
    PointerEvent event = mEvent;
    event.position = position;
    event.scrollDelta = delta;
    event.hit = Handle<Object>(target);
    if (Object* scroll = FindHandler<ScrollHandler>(target)) {
        Send<ScrollHandler>(scroll, "scroll", [&](auto& h) { h.OnScroll(event); });
    }
}

void PointerInput::SetFocus(Component* field) {
    Component* old = mFocus.Get();
    if (old == field) return;
    // Stored before the old field is told, so its OnFocusLost already sees the new focus.
    mFocus = Handle<Component>(field);
    if (auto* handler = dynamic_cast<TextInputHandler*>(old)) {
        detail::CallOut("focus lost", old->Owner(), [&] { handler->OnFocusLost(); });
    }
}

void PointerInput::TypeText(std::string_view utf8) {
    Component* focus = mFocus.Get();
    // With no focus the cast of null gives null and the text is dropped.
    if (auto* handler = dynamic_cast<TextInputHandler*>(focus)) {
        detail::CallOut("text input", focus->Owner(), [&] { handler->OnTextInput(utf8); });
    }
}

void PointerInput::PressKey(InputKey key) {
    Component* focus = mFocus.Get();
    if (auto* handler = dynamic_cast<TextInputHandler*>(focus)) {
        detail::CallOut("key", focus->Owner(), [&] { handler->OnKey(key); });
        // A focused text field takes every key, Escape included, so the back key isn't invoked.
        return;
    }
    if (key == InputKey::Escape) mBackKey.Invoke();
}

}  // namespace sol
