#pragma once
// The engine test scene's content: the committed layouts, atlas description and skeleton,
// with the atlas page and the video made at test time (our own shapes and colours).
#include <filesystem>

#include "engine/scene/Component.h"

namespace sol::test {

/// A fresh folder holding the test content; made once per test process.
std::filesystem::path TestContent();

/// Sits on the test scene's root: counts button presses, starts the tween.
class SceneProbe : public Component {
public:
    int goes = 0;
    void OnGo() { ++goes; }
    static constexpr auto Fields() { return std::tuple{}; }
    static constexpr auto Methods() { return std::tuple{Method{"OnGo", &SceneProbe::OnGo}}; }

protected:
    void Start() override;
};

/// Registers the probe; call before opening the scene.
void RegisterTestSceneComponents();

}  // namespace sol::test
