#pragma once
/// Small pieces for screens and widgets: a component that hands its object's pointer events
/// to actions set from code, a list of components picked in the layout and read back by
/// index and type, a component lookup at a child path, and colour markup for rich text.
#include <functional>
#include <string>
#include <vector>

#include "base/Error.h"
#include "base/Log.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "framework/core/QXDebug.h"

namespace sol {

/// Hands each pointer event of its object to the action set for it; an action left empty lets
/// its event pass with nothing done.
class CustomEventHandler : public Component,
                           public PointerClickHandler,
                           public PointerEnterHandler,
                           public PointerExitHandler,
                           public PointerDownHandler,
                           public DragHandler,
                           public PointerUpHandler,
                           public EndDragHandler {
public:
    using Action = std::function<void(PointerEvent&)>;
    Action ActionDrag, ActionEndDrag, ActionPointerClick, ActionPointerDown, ActionPointerUp, ActionPointerEnter,
        ActionPointerExit;

    void OnPointerClick(PointerEvent& e) override { Run(ActionPointerClick, e); }
    void OnPointerEnter(PointerEvent& e) override { Run(ActionPointerEnter, e); }
    void OnPointerExit(PointerEvent& e) override { Run(ActionPointerExit, e); }
    void OnPointerDown(PointerEvent& e) override { Run(ActionPointerDown, e); }
    void OnDrag(PointerEvent& e) override { Run(ActionDrag, e); }
    void OnPointerUp(PointerEvent& e) override { Run(ActionPointerUp, e); }
    void OnEndDrag(PointerEvent& e) override { Run(ActionEndDrag, e); }

private:
    // The action runs from a copy: one that sets its own field (a one-shot handler clearing or
    // replacing itself) would otherwise destroy itself while it runs.
    static void Run(const Action& action, PointerEvent& e) {
        if (!action) return;
        Action running = action;
        running(e);
    }
};

/// A component picked in a layout as "Path/To/Object:Type" (its component of that layout type),
/// or as a bare path (the object's first component).
struct BoundComponent : Handle<Component> {
    using Handle<Component>::Handle;
};
void ParseField(std::string_view text, BoundComponent& out, FieldContext& context);
inline void RemapField(BoundComponent& bound, const RemapTable& table) {
    RemapField(static_cast<Handle<Component>&>(bound), table);
}

class ComponentAutoBindTool : public Component {
public:
    std::vector<BoundComponent> m_BindComs;
    static constexpr auto Fields() { return std::tuple{Field{"BindComs", &ComponentAutoBindTool::m_BindComs}}; }

    /// The component at index as a T; a bad index or type is an error line and nothing.
    template <class T>
    T* GetBindComponent(int index) const {
        if (index < 0 || index >= static_cast<int>(m_BindComs.size())) {
            Log::Error("索引无效");
            return nullptr;
        }
        auto* found = dynamic_cast<T*>(m_BindComs[static_cast<std::size_t>(index)].Get());
        if (!found) Log::Error("类型无效");
        return found;
    }
};

struct QXUIComponent {
    /// The T of the child at a '/'-separated path, or nothing; a missing child is a gated line.
    template <class T>
    static T* FindComponent(const Object& transform, const std::string& path) {
        Object* child = transform.Find(path);
        if (!child) {
            QXDebug::LogDR(path);
            return nullptr;
        }
        return child->Get<T>();
    }
};

struct WrapColorUtility {
    /// The text in colour markup; color is hexadecimal digits without "#".
    static std::string WrapColor(const std::string& str, const std::string& color);
};

}  // namespace sol
