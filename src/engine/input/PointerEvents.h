#pragma once
/// What a component hears of the one pointer. A component takes part by also deriving from
/// the handler interfaces it wants:
///
///     class CardTouch : public Component, public PointerDownHandler, public DragHandler { ... };
///
/// An event goes to the nearest object, from the one hit upwards, that has a component with
/// that interface, and reaches every such component on that object.
#include <string_view>

#include "base/Vec.h"
#include "engine/scene/Handle.h"

namespace sol {

class Object;

struct PointerEvent {
    Vec2 position;           // canvas (world) units
    Vec2 pressPosition;      // where the press began
    Vec2 delta;              // movement since the last event
    Vec2 scrollDelta;        // wheel: +y scrolls the content up
    Handle<Object> hit;      // the object under the pointer, when any
    Handle<Object> pressed;  // the object that took the press
    Handle<Object> dragged;  // the object that takes the drag
    bool dragging = false;
    float pressTime = 0;  // unscaled seconds when the press began
    int clickCount = 0;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEvent& event) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEvent& event) = 0;
};
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEvent& event) = 0;
};
class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEvent& event) = 0;
};
class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEvent& event) = 0;
};
/// Anything that wants drags has this one; the others are optional.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEvent& event) = 0;
};
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEvent& event) = 0;
};
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEvent& event) = 0;
};
class InitializeDragHandler {
public:
    virtual ~InitializeDragHandler() = default;
    /// At the press, before any drag: a scroll view stops its inertia here.
    virtual void OnInitializeDrag(PointerEvent& event) = 0;
};
class DropHandler {
public:
    virtual ~DropHandler() = default;
    virtual void OnDrop(PointerEvent& event) = 0;
};
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(PointerEvent& event) = 0;
};

enum class InputKey { Other, Backspace, Delete, Return, Left, Right, Home, End, Escape };

/// The focused text field hears typed text and editing keys.
class TextInputHandler {
public:
    virtual ~TextInputHandler() = default;
    virtual void OnTextInput(std::string_view utf8) = 0;
    virtual void OnKey(InputKey key) = 0;
    virtual void OnFocusLost() {}
};

}  // namespace sol
