#pragma once
/// A scene with one scaled canvas and the pointer, for tests that tap widgets: boxes are
/// sized rectangles under the canvas, and a tap presses and releases at a canvas point.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/anim/Register.h"
#include "engine/input/PointerInput.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Register.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Register.h"
#include "framework/widgets/Register.h"

namespace sol::test {

class WidgetStage : public ::testing::Test {
protected:
    WidgetStage() : input(PointerInput::Of(scene)) {
        RegisterSceneComponents();
        RegisterUiComponents();
        RegisterAnimComponents();
        RegisterFrameworkWidgetComponents();
        canvas.Add<Canvas>();
        canvas.Add<CanvasScaler>();
    }
    Object& Box(Object& parent, std::string name, Vec2 size, Vec2 at = {}) {
        Object& o = parent.CreateChild(std::move(name));
        auto& rect = o.Add<LayoutRect>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(at);
        return o;
    }
    Object& Box(std::string name, Vec2 size) { return Box(canvas, std::move(name), size); }
    /// The clicks that one tap at this canvas point counted.
    int Taps(Vec2 at) {
        const int before = clicks;
        input.Press(scene, at);
        input.Release(scene, at);
        return clicks - before;
    }

    Scene scene;
    PointerInput& input;
    Object& canvas = scene.Create("Canvas");
    /// Counted by the buttons a test wires to it.
    int clicks = 0;
};

}  // namespace sol::test
