#pragma once
/// An on/off switch, alone or in a group where at most one is on. OnValueChanged runs only on
/// a real change: setting the state it already has says nothing.
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/MethodCall.h"
#include "engine/ui/Selectable.h"

namespace sol {

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
public:
    bool IsOn() const { return mIsOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void SetGroup(ToggleGroup* group);
    ToggleGroup* Group() const { return mGroup.Get(); }
    Event<bool>& OnValueChanged() { return mOnValueChanged; }
    void OnPointerClick(PointerEvent& event) override;

    static constexpr auto Fields() {
        return std::tuple_cat(
            Selectable::Fields(),
            std::tuple{Field{"IsOn", &Toggle::mIsOn}, Field{"Group", &Toggle::mGroup},
                       Field{"Graphic", &Toggle::mCheckmark}, Field{"OnValueChanged", &Toggle::mBindings}});
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowMark();
    bool mIsOn = false;
    Handle<ToggleGroup> mGroup;
    Handle<Graphic> mCheckmark;
    std::vector<MethodCall> mBindings;  // called with the new state
    Event<bool> mOnValueChanged;
};

class ToggleGroup : public Component {
public:
    bool AllowSwitchOff() const { return mAllowSwitchOff; }
    void SetAllowSwitchOff(bool on) { mAllowSwitchOff = on; }
    /// The toggles of the group that are on.
    std::vector<Toggle*> ActiveToggles() const;

    static constexpr auto Fields() { return std::tuple{Field{"AllowSwitchOff", &ToggleGroup::mAllowSwitchOff}}; }

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void TurnedOn(Toggle& toggle);
    std::vector<Handle<Toggle>> mToggles;
    bool mAllowSwitchOff = false;
};

}  // namespace sol
