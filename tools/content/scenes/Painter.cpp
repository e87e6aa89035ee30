/*
 * Builds one SVG text per moment by handing each layer to the paint function registered for its
 * kind. The layers run in file order on one shared canvas, which gathers definitions and body
 * separately and keeps the ground lines that later layers look up. The small formatters fix how
 * colours, lengths and opacities are written. The search for moving layers relies on that text: it
 * paints the scene at several phases and compares the strings.
 */
#include "Painter.h"

#include <algorithm>
#include <cstdio>

#include "Canvas.h"

namespace content::scenes {

namespace {

using LayerPainter = void (*)(const Layer&, Canvas&);

// The one list of layer kinds, used both to check a name and to paint. It is built on first use,
// and C++ makes that safe across threads.
const std::map<std::string, LayerPainter>& Painters() {
    static const std::map<std::string, LayerPainter> painters{
        {"sky", PaintSky},
        {"stars", PaintStars},
        {"sun", PaintSun},
        {"clouds", PaintClouds},
        {"aurora", PaintAurora},
        {"rays", PaintRays},
        {"glow", PaintGlow},
        {"haze", PaintHaze},
        {"mist", PaintMist},
        {"vignette", PaintVignette},
        {"ridge", PaintRidge},
        {"ground", PaintGround},
        {"mound", PaintMound},
        {"rocks", PaintRocks},
        {"water", PaintWater},
        {"surf", PaintSurf},
        {"floes", PaintFloes},
        {"waterfall", PaintWaterfall},
        {"trees", PaintTrees},
        {"grass", PaintGrass},
        {"flowers", PaintFlowers},
        {"animal", PaintAnimal},
        {"particles", PaintParticles},
        {"birds", PaintBirds},
        {"butterflies", PaintButterflies},
    };
    return painters;
}

}  // namespace

std::string Hex(unsigned colour) {
    // Exactly room for the hash, six digits and the closing zero; the mask keeps a value with
    // higher bits from needing more.
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", colour & 0xffffffu);
    return text;
}

// Blends each channel by itself, with t from 0 to 1; outside that range a channel could spill into
// its neighbour. Mixing 0xffb43a with black at 0.2 gives 0xcc902e.
unsigned Mix(unsigned a, unsigned b, double t) {
    unsigned out = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        double ca = (a >> shift) & 0xff, cb = (b >> shift) & 0xff;
        out |= static_cast<unsigned>(std::lround(ca + (cb - ca) * t)) << shift;
    }
    return out;
}

std::string Num(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

std::string Op(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", std::clamp(value, 0.0, 1.0));
    return text;
}

// Interpolates between stored heights, with x held to the ends of the line. At 3.5 steps the
// result is the mean of samples 3 and 4. At the last sample low and high are equal, so nothing is
// read past the end. The line needs at least one sample.
double Canvas::GroundAt(const std::string& id, double x, int line) const {
    auto it = grounds.find(id);
    if (it == grounds.end()) throw SceneError(line, "no ground line with id " + id + " before this layer");
    const auto& heights = it->second;
    double at = std::clamp(x / kGroundStep, 0.0, static_cast<double>(heights.size() - 1));
    auto low = static_cast<std::size_t>(at);
    std::size_t high = std::min(low + 1, heights.size() - 1);
    return heights[low] + (heights[high] - heights[low]) * (at - low);
}

bool IsKnownLayer(const std::string& kind) { return Painters().count(kind) > 0; }

// Costs up to four paintings of the whole scene for each layer, since a still layer must pass all
// the comparisons.
std::vector<bool> MovingLayers(const SceneFile& scene, const AnimalLibrary& animals) {
    std::vector<bool> moving(scene.layers.size(), false);
    for (std::size_t i = 0; i < scene.layers.size(); ++i) {
        std::vector<bool> one(scene.layers.size(), false);
        one[i] = true;
        // Every motion turns whole times per loop; three moments that are no simple fraction
        // of each other catch any of them.
        std::string first = PaintScene(scene, animals, {0.0, 0}, {}, &one);
        for (double phase : {0.137, 0.419, 0.773}) {
            if (PaintScene(scene, animals, {phase, 0}, {}, &one) != first) {
                moving[i] = true;
                break;
            }
        }
    }
    return moving;
}

std::string PaintScene(const SceneFile& scene, const AnimalLibrary& animals, Moment moment, Crop crop,
                       const std::vector<bool>* only) {
    Canvas canvas{animals, moment, {}, {}, 0, {}};
    for (std::size_t i = 0; i < scene.layers.size(); ++i) {
        const auto& layer = scene.layers[i];
        auto painter = Painters().find(layer.kind);
        if (painter == Painters().end()) throw SceneError(layer.line, "unknown layer kind " + layer.kind);
        // A skipped layer's painter doesn't run, so it leaves no ground line for later layers. Its
        // kind has been checked by then, whatever the stage.
        if (!layer.InStage(moment.stage)) continue;
        std::size_t before = canvas.body.size();
        painter->second(layer, canvas);
        // Drops the body text this layer added but keeps its definitions and ground lines. A layer
        // beyond the end of the mask counts as unmarked.
        if (only && !(i < only->size() && (*only)[i])) canvas.body.resize(before);
    }
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" + Num(crop.x) + " " + Num(crop.y) + " " +
                      Num(crop.width) + " " + Num(crop.height) + "\" preserveAspectRatio=\"xMidYMid slice\">";
    svg += "<defs>" + canvas.defs + "</defs>";
    svg += canvas.body;
    svg += "</svg>";
    return svg;
}

}  // namespace content::scenes
