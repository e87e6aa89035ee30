#pragma once
/// Turns a scene description into an SVG picture of the 1080 x 1920 portrait frame, at one
/// moment of its loop and in one of its stages. Every moving thing moves a whole number of
/// cycles per loop, so the last frame leads back into the first.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "SceneFile.h"

namespace content::scenes {

/// The animals a scene can place, by name: the inside of each animal's SVG document, drawn
/// around its feet at (0, 0).
using AnimalLibrary = std::map<std::string, std::string>;

struct Moment {
    double phase = 0.0;  ///< 0 <= phase < 1 through the loop; 0 for still pictures
    char stage = 0;      ///< 'a', 'b', 'c', or 0 for a scene without stages
};

/// A part of the frame to show: x, y, width, height in canvas units.
struct Crop {
    double x = 0, y = 0, width = 1080, height = 1920;
};

constexpr double kCanvasWidth = 1080;
constexpr double kCanvasHeight = 1920;

/// The SVG text of the scene at `moment`. Throws SceneError naming the line of a bad layer.
/// With `only`, just the layers whose index it marks are drawn (all are still worked out, since
/// plants stand on the ground lines of layers before them).
std::string PaintScene(const SceneFile& scene, const AnimalLibrary& animals, Moment moment, Crop crop = {},
                       const std::vector<bool>* only = nullptr);

/// For each layer of a moving scene, whether it changes through the loop. Runs of layers that
/// do not can be drawn once for all the frames of a loop.
std::vector<bool> MovingLayers(const SceneFile& scene, const AnimalLibrary& animals);

/// The layer kinds the painter knows; a description that uses another one is an error.
bool IsKnownLayer(const std::string& kind);

}  // namespace content::scenes
