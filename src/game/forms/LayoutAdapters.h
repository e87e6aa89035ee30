#pragma once
/// Three small components that fit a layout to the device: the canvas's scaling, a notch
/// clearance and a background's width.
#include "engine/scene/Component.h"

namespace sol::game {

/// Chooses how the canvas scales from the screen's shape: screens narrower than 9:16 match
/// their width, so nothing is cut at the sides; the others match their height.
class AdapterUi : public Component {
public:
    /// Width over height of the reference screen, 9:16.
    static constexpr float ReferenceAspect = 0.5625f;

protected:
    void Awake() override;
};

/// Moves an element near the top edge down past the notch of a notched device, once.
class SafeIphonex : public Component {
public:
    /// Layout units an element moves down on a notched device.
    static constexpr float NotchShift = 70;
    Vec3 Position() const { return position; }

protected:
    void Awake() override;

private:
    Vec3 position;
};

/// Gives a background the width its height calls for at a fixed ratio (5:8 by default), so a
/// tall picture keeps its shape on any screen.
class BgAdapterHeightSize : public Component {
public:
    static constexpr auto Fields() {
        return std::tuple{Field{"HeightRatio", &BgAdapterHeightSize::HeightRatio},
                          Field{"WidthRatio", &BgAdapterHeightSize::WidthRatio}};
    }

protected:
    void Awake() override;

private:
    float HeightRatio = 8;
    float WidthRatio = 5;
};

}  // namespace sol::game
