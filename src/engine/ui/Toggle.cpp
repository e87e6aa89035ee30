/*
 * Switches a toggle through Set, which may refuse to turn off the last one on in its group, and
 * otherwise stores the state, tells the group of a switch on, shows the mark and runs the
 * listeners. The group keeps handles to its toggles and switches the others off when one comes on.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace sol {

// The state can be loaded through Fields without passing Set, so the mark is matched to it here.
void Toggle::Awake() {
    if (ToggleGroup* group = mGroup.Get()) group->Register(*this);
    ShowMark();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = mGroup.Get()) group->Unregister(*this);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = mGroup.Get()) old->Unregister(*this);
    mGroup = Handle<ToggleGroup>(group);
    if (group) {
        group->Register(*this);
        if (mIsOn) group->TurnedOn(*this);
    }
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    if (mIsOn == on) return;
    ToggleGroup* group = mGroup.Get();
    // The last toggle on in a group that does not allow all off stays on.
    if (!on && group && !group->AllowSwitchOff() && group->ActiveToggles().size() == 1) return;
    mIsOn = on;
    // The others go off, and their listeners run, before this toggle's own listeners hear of the
    // change.
    if (on && group) group->TurnedOn(*this);
    ShowMark();
    if (notify) {
        InvokeAll(mBindings, Value(on));
        mOnValueChanged.Invoke(on);
    }
}

void Toggle::ShowMark() {
    if (Graphic* mark = mCheckmark.Get()) mark->SetTint(Color{1, 1, 1, mIsOn ? 1.0f : 0.0f});
}

void Toggle::OnPointerClick(PointerEvent&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!mIsOn);
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& handle : mToggles) {
        if (Toggle* toggle = handle.Get(); toggle && toggle->IsOn()) out.push_back(toggle);
    }
    return out;
}

// SetGroup and Awake may both register the same toggle; a second entry would make ActiveToggles
// count it twice and defeat the last-one-on test in Set.
void ToggleGroup::Register(Toggle& toggle) {
    Handle<Toggle> handle(toggle);
    if (std::find(mToggles.begin(), mToggles.end(), handle) == mToggles.end()) mToggles.push_back(handle);
}

void ToggleGroup::Unregister(Toggle& toggle) { std::erase(mToggles, Handle<Toggle>(toggle)); }

void ToggleGroup::TurnedOn(Toggle& toggle) {
    // Copied: a listener may add or remove toggles.
    auto toggles = mToggles;
    bool allow = mAllowSwitchOff;
    // While this is true, Set refuses none of the switches off below.
    mAllowSwitchOff = true;
    for (auto& handle : toggles) {
        Toggle* other = handle.Get();
        if (other && other != &toggle) other->SetIsOn(false);
    }
    mAllowSwitchOff = allow;
}

}  // namespace sol
