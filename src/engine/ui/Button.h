#pragma once
/// A button: a click while interactable calls the methods bound in the layout (OnClick="...")
/// and then the listeners added in code.
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/MethodCall.h"
#include "engine/ui/Selectable.h"

namespace sol {

class Button : public Selectable, public PointerClickHandler {
public:
    Event<>& OnClick() { return mOnClick; }
    /// Clicks as the pointer would (tests, keyboard shortcuts).
    void Press();
    void OnPointerClick(PointerEvent& event) override;

    static constexpr auto Fields() {
        return std::tuple_cat(Selectable::Fields(), std::tuple{Field{"OnClick", &Button::mBindings}});
    }

private:
    std::vector<MethodCall> mBindings;
    Event<> mOnClick;
};

}  // namespace sol
