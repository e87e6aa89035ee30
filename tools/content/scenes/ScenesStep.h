#pragma once
/// The step that paints the world of the game: every role's picture, small photo, stages and
/// video, every gift's picture or loop, and the contact sheets of both sets.
///
/// It reads content/scenes: animals/<name>.svg, roles/<name>.scene and gifts/<name>.scene.
/// A role's "kind" is picture, stages or video; a gift's is picture, animation or video.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Painter.h"
#include "Picture.h"
#include "SceneFile.h"
#include "Step.h"

namespace content {

std::unique_ptr<Step> MakeScenesStep();

namespace scenes {

/// Where the built files of the scenes go, below the built tree's root.
inline constexpr const char* kCommonFolder = "Assets/GameMain/QXResources/Modules/Common";

/// The files one scene makes, relative to the built tree's root (pictures and photos first,
/// the moving loop, when there is one, last).
std::vector<std::filesystem::path> SceneOutputs(bool isRole, const std::string& name, const std::string& kind);

/// The frames of a moving scene, its still runs of layers drawn once for them all.
LayeredFrames LoopFrames(std::shared_ptr<const SceneFile> scene, std::shared_ptr<const AnimalLibrary> animals,
                         int width, int height);

/// Picture sizes in pixels.
inline constexpr int kPictureWidth = 720, kPictureHeight = 1280;
/// A small photo is shown at its own size grown by 1.3 on the home screen's role card, whose
/// 624 x 936 it fills exactly.
inline constexpr int kPhotoWidth = 480, kPhotoHeight = 720;
inline constexpr int kVideoWidth = 540, kVideoHeight = 960;

}  // namespace scenes
}  // namespace content
