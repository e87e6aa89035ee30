// The land and the water: ridges of hills, peaks, dunes, mesas and ice, foreground ground,
// rocks, the sea with its ripples and surf, ice floes and waterfalls.
#include <algorithm>

#include "Canvas.h"

namespace content::scenes {

namespace {

// One height for each ground step plus one for the right edge: a width of 1080 gives 109. The
// loops below index height lines up to this count, so each line must have this length.
constexpr int kSamples = static_cast<int>(kCanvasWidth / kGroundStep) + 1;

// Builds a jagged skyline on its own grid of points, then reads it off at the ground samples. As
// in all of these shapes, y grows downwards, so subtracting from the base raises the land.
std::vector<double> PeakHeights(Random& random, double base, double amp, double rough) {
    // Midpoint displacement: each halving of the span adds a smaller random step.
    const int segments = 128;
    std::vector<double> points(segments + 1);
    // Both ends must be set before the loop, since each midpoint starts from the average of two
    // points already placed.
    points[0] = base - random.Range(0.2, 0.8) * amp;
    points[segments] = base - random.Range(0.2, 0.8) * amp;
    double spread = amp;
    // The segment count is a power of two, so the span halves evenly: 128 sets point 64, 64 sets
    // points 32 and 96, and span 2 sets the odd points that are left.
    for (int span = segments; span > 1; span /= 2) {
        for (int at = span / 2; at < segments; at += span) {
            points[at] = (points[at - span / 2] + points[at + span / 2]) / 2 + random.Range(-spread, spread) * 0.5;
        }
        // The factor runs from 0.35 to 0.7 as rough goes from 0 to 1. With amp 80 and rough 0.5,
        // the first step is at most 40 either way and the next at most 21.
        spread *= 0.35 + 0.35 * rough;
    }
    std::vector<double> heights(kSamples);
    for (int i = 0; i < kSamples; ++i) {
        double at = i * kGroundStep / kCanvasWidth * segments;
        // The last sample lands exactly on the last point; the cap keeps low + 1 inside the array
        // there, and the fraction becomes 1.
        int low = std::min(static_cast<int>(at), segments - 1);
        heights[i] = points[low] + (points[low + 1] - points[low]) * (at - low);
    }
    return heights;
}

// Gives one y per ground sample for the named style. The random draws come in a fixed order, so
// adding or moving one changes the look of existing scenes that use the style.
std::vector<double> Heights(const Layer& layer, Random& random, const std::string& style) {
    double base = layer.Number("base"), amp = layer.Number("amp", 80), rough = layer.Number("rough", 0.5);
    std::vector<double> heights(kSamples, base);
    if (style == "peaks") return PeakHeights(random, base, amp, rough);
    if (style == "hills") {
        double k1 = random.Range(0.003, 0.006), k2 = random.Range(0.008, 0.014), k3 = random.Range(0.02, 0.03);
        double p1 = random.Range(0, kTwoPi), p2 = random.Range(0, kTwoPi), p3 = random.Range(0, kTwoPi);
        for (int i = 0; i < kSamples; ++i) {
            double x = i * kGroundStep;
            // The weights add up to at most 1 when rough is at most 1, so the line stays between
            // base and base - amp: with base 1000 and amp 80, from 1000 up to 920.
            double w = 0.6 * std::sin(k1 * x + p1) + 0.3 * std::sin(k2 * x + p2) + 0.1 * rough * std::sin(k3 * x + p3);
            heights[i] = base - amp * (0.5 + 0.5 * w);
        }
        return heights;
    }
    if (style == "dunes") {
        // Sharp crests and soft hollows, each dune leaning with the wind.
        double width = layer.Number("width", 420), p = random.Range(0, 3.14);
        for (int i = 0; i < kSamples; ++i) {
            double x = i * kGroundStep;
            // Crests fall where the angle is a whole multiple of half a turn, so they stand one
            // width apart. The added sine is zero there, so it leaves the crests in place and only
            // pushes the hollows off centre.
            double warped = x / width * 3.14159 + p + 0.35 * std::sin(x / width * 3.14159 + p);
            // The power below 1 narrows the crest to a point and leaves the hollow round.
            double crest = 1.0 - std::pow(std::abs(std::sin(warped)), 0.8);
            heights[i] = base - amp * (0.25 + 0.75 * crest) * (0.85 + 0.15 * std::sin(x * 0.004 + p));
        }
        return heights;
    }
    if (style == "mesa") {
        auto tops = layer.Numbers("tops");  // pairs of left and right edges
        if (tops.size() % 2 != 0) layer.Fail("tops wants pairs of x");
        for (int i = 0; i < kSamples; ++i) {
            double x = i * kGroundStep;
            double h = base - amp * 0.12 * (1 + std::sin(x * 0.01 + 1.3));
            for (std::size_t t = 0; t + 1 < tops.size(); t += 2) {
                double left = tops[t], right = tops[t + 1], slope = 46;
                // This is 1 between the two edges and falls to 0 over 46 units outside them. With
                // edges at 200 and 400, x = 200 gives 1, x = 177 gives 0.5 and x = 154 gives 0.
                double rise = std::clamp(std::min(x - left, right - x) / slope + 1.0, 0.0, 1.0);
                // The smaller y is the higher land, so overlapping mesas merge into one outline
                // and do not add up.
                h = std::min(h, base - amp * rise * (0.96 + 0.04 * std::sin(x * 0.05)));
            }
            heights[i] = h;
        }
        return heights;
    }
    if (style == "ice" || style == "cliffs") {
        // Straight facets between random corners.
        double x = 0, h = base - random.Range(0.2, 0.9) * amp;
        // Corners start left of the canvas and the loop runs on past its right edge, so each
        // sample lies between two of them.
        std::vector<std::pair<double, double>> corners{{-20, h}};
        while (x < kCanvasWidth + 40) {
            x += random.Range(50, 140) * (style == "cliffs" ? 1.6 : 1.0);
            h = base - random.Range(0.05, 1.0) * amp;
            corners.emplace_back(x, h);
        }
        std::size_t c = 0;
        for (int i = 0; i < kSamples; ++i) {
            double at = i * kGroundStep;
            // Samples go from left to right, so c only moves forward. The size test keeps corner c
            // + 1 valid for the lines below.
            while (c + 2 < corners.size() && corners[c + 1].first < at)
                ++c;
            auto [x0, h0] = corners[c];
            auto [x1, h1] = corners[c + 1];
            // Neighbouring corners are at least 50 units apart, so the divisor cannot be zero.
            heights[i] = h0 + (h1 - h0) * std::clamp((at - x0) / (x1 - x0), 0.0, 1.0);
        }
        return heights;
    }
    if (style == "flat") {
        for (int i = 0; i < kSamples; ++i)
            heights[i] = base - amp * 0.5 * (1 + std::sin(i * 0.05 + random.Range(0, 0.01)));
        return heights;
    }
    // Nothing is returned after this, so the function relies on Fail not coming back.
    layer.Fail("unknown style " + style);
}

// Runs from the bottom left corner along the heights and down the right side. The closing 1080 is
// written out and has to agree with the canvas width.
std::string OutlinePath(const std::vector<double>& heights, double bottom) {
    std::string d = "M0 " + Num(bottom);
    for (int i = 0; i < kSamples; ++i)
        d += "L" + Num(i * kGroundStep) + " " + Num(heights[i]);
    d += "L1080 " + Num(bottom) + "Z";
    return d;
}

// Computes one height line and paints everything from it, back to front: the fill, then lit faces,
// snow, rim and haze if the layer names them. That order decides what covers what.
void PaintShape(const Layer& layer, Canvas& canvas, const std::string& defaultStyle) {
    // The seed falls back to the layer's line, so two layers without a seed differ, but moving
    // such a layer to another line changes its shape.
    Random random(static_cast<std::uint64_t>(layer.Number("seed", layer.line)));
    std::string style = layer.Text("style", defaultStyle);
    auto heights = Heights(layer, random, style);
    double shift = layer.Number("shift", 0);  // slides the whole line sideways
    if (shift != 0) {
        std::vector<double> moved(heights.size());
        for (int i = 0; i < kSamples; ++i) {
            // A positive shift moves the land right in whole samples: with 34, sample 10 takes the
            // height of sample 7. The clamp repeats the end height at the side that would run
            // empty.
            int from = std::clamp(i - static_cast<int>(shift / kGroundStep), 0, kSamples - 1);
            moved[i] = heights[from];
        }
        heights = moved;
    }
    // Stored after the shift, so things placed on this ground follow the line as drawn. It is
    // there only for layers painted after this one.
    if (layer.Has("id")) canvas.grounds[layer.Text("id", "")] = heights;
    std::string path = OutlinePath(heights, kCanvasHeight + 10);
    unsigned colour = layer.Colour("color");
    if (layer.Has("bottom")) {
        // A band that fades from the colour at its top to `bottom` below.
        std::string id = canvas.NewId("b");
        double top = *std::min_element(heights.begin(), heights.end());
        // This gradient uses canvas units, so the fade starts at the highest point of the land and
        // ends at bottomy, wherever the path's own box ends.
        canvas.defs += "<linearGradient id=\"" + id + "\" x2=\"0\" gradientUnits=\"userSpaceOnUse\" y1=\"" + Num(top) +
                       "\" x1=\"0\" y2=\"" + Num(layer.Number("bottomy", kCanvasHeight)) + "\"><stop stop-color=\"" +
                       Hex(colour) + "\"/><stop offset=\"1\" stop-color=\"" + Hex(layer.Colour("bottom")) +
                       "\"/></linearGradient>";
        canvas.body += "<path d=\"" + path + "\" fill=\"url(#" + id + ")\"/>";
    } else {
        canvas.body += "<path d=\"" + path + "\" fill=\"" + Hex(colour) + "\"/>";
    }
    std::string clip;
    // Writes the clip path on first use and then returns the same id, so lit faces and snow share
    // one definition and a layer with neither adds none.
    auto clipped = [&]() -> const std::string& {
        if (clip.empty()) {
            clip = canvas.NewId("k");
            canvas.defs += "<clipPath id=\"" + clip + "\"><path d=\"" + path + "\"/></clipPath>";
        }
        return clip;
    };
    if (layer.Has("light")) {
        // Lit faces: from each summit down to the next hollow on the side the light comes from.
        unsigned light = layer.Colour("light");
        bool left = layer.Text("lightside", "left") == "left";
        std::string faces;
        for (int i = 2; i + 2 < kSamples; ++i) {
            // The nearest neighbours may be level, but two samples away the land must be lower on
            // both sides. So a top two samples wide still counts, while a long flat stretch does
            // not. The loop bounds leave room for these looks.
            bool summit = heights[i] <= heights[i - 1] && heights[i] <= heights[i + 1] && heights[i] < heights[i - 2] &&
                          heights[i] < heights[i + 2];
            if (!summit) continue;
            int j = i;
            int step = left ? -1 : 1;
            // Walks downhill, or along level land, towards the light and stops at the first rise
            // or just before the edge sample.
            while (j + step > 0 && j + step < kSamples - 1 && heights[j + step] >= heights[j])
                j += step;
            // Slopes shorter than three samples, or 30 units, get no face.
            if (std::abs(j - i) < 3) continue;
            double dx = (j - i) * kGroundStep;
            faces += "M" + Num(i * kGroundStep) + " " + Num(heights[i]);
            for (int k = i; k != j; k += step)
                faces += "L" + Num(k * kGroundStep) + " " + Num(heights[k]);
            // Closes the face through a point about a third of the way to the hollow and 40 units
            // below it. Parts that leave the land are cut off by the clip path.
            faces += "L" + Num(j * kGroundStep) + " " + Num(heights[j]) + "L" + Num(i * kGroundStep + dx * 0.35) + " " +
                     Num(heights[j] + 40) + "Z";
        }
        canvas.body += "<path d=\"" + faces + "\" fill=\"" + Hex(light) + "\" opacity=\"" +
                       Op(layer.Number("lightopacity", 0.35)) + "\" clip-path=\"url(#" + clipped() + ")\"/>";
    }
    if (layer.Has("snow")) {
        double line = layer.Number("snowline");
        std::string band = "M-10 0L1090 0L1090 " + Num(line);
        // The band covers everything from the top of the canvas down to a ragged edge within 30
        // units of the snow line; the clip leaves only the land inside it. These draws come after
        // the heights, so adding snow does not alter the outline.
        for (double x = 1090; x >= -10; x -= 24)
            band += "L" + Num(x) + " " + Num(line + random.Range(-30, 30));
        band += "Z";
        canvas.body += "<path d=\"" + band + "\" fill=\"" + Hex(layer.Colour("snow")) + "\" clip-path=\"url(#" +
                       clipped() + ")\"/>";
    }
    if (layer.Has("rim")) {
        std::string rim;
        for (int i = 0; i < kSamples; ++i)
            rim += (i ? "L" : "M") + Num(i * kGroundStep) + " " + Num(heights[i] + 2);
        canvas.body += "<path d=\"" + rim + "\" fill=\"none\" stroke=\"" + Hex(layer.Colour("rim")) +
                       "\" stroke-width=\"" + Num(layer.Number("rimwidth", 5)) + "\" opacity=\"" +
                       Op(layer.Number("rimopacity", 0.5)) + "\" stroke-linejoin=\"round\"/>";
    }
    // Fades in downwards from the highest point and spans the full width without a clip, so it
    // also veils whatever was painted earlier and shows between the peaks.
    if (layer.Has("haze")) {
        double top = *std::min_element(heights.begin(), heights.end());
        double height = layer.Number("hazeheight", 300);
        std::string id = canvas.NewId("h");
        unsigned haze = layer.Colour("haze");
        // With no units given, the gradient is measured on the rectangle itself, so 0 to 1 covers
        // the haze height.
        canvas.defs += "<linearGradient id=\"" + id + "\" x2=\"0\" y2=\"1\"><stop stop-color=\"" + Hex(haze) +
                       "\" stop-opacity=\"0\"/><stop offset=\"1\" stop-color=\"" + Hex(haze) + "\" stop-opacity=\"" +
                       Op(layer.Number("hazeopacity", 0.55)) + "\"/></linearGradient>";
        canvas.body += "<rect x=\"0\" y=\"" + Num(top) + "\" width=\"1080\" height=\"" + Num(height) +
                       "\" fill=\"url(#" + id + ")\"/>";
    }
}

}  // namespace

// Ridge and ground differ only in the style used when the layer names none; both accept all
// styles.
void PaintRidge(const Layer& layer, Canvas& canvas) { PaintShape(layer, canvas, "peaks"); }
void PaintGround(const Layer& layer, Canvas& canvas) { PaintShape(layer, canvas, "hills"); }

void PaintMound(const Layer& layer, Canvas& canvas) {
    // A rounded knoll whose flanks run on down past the bottom of the frame.
    double x = layer.Number("x"), y = layer.Number("y"), w = layer.Number("w", 680), h = layer.Number("h", 120);
    double top = y - h;
    // Two mirrored curves meet at the top, where both control points lie level with it, so the
    // summit is smooth. With x 540, y 1500 and the default size, the summit is at 1380 and the
    // feet at -140 and 1220; y itself only bends the flanks.
    canvas.body += "<path d=\"M" + Num(x - w) + " " + Num(kCanvasHeight + 10) + "C" + Num(x - w * 0.7) + " " + Num(y) +
                   " " + Num(x - w * 0.45) + " " + Num(top) + " " + Num(x) + " " + Num(top) + "C" + Num(x + w * 0.45) +
                   " " + Num(top) + " " + Num(x + w * 0.7) + " " + Num(y) + " " + Num(x + w) + " " +
                   Num(kCanvasHeight + 10) + "Z\" fill=\"" + Hex(layer.Colour("color")) + "\"/>";
}

void PaintRocks(const Layer& layer, Canvas& canvas) {
    Random random(static_cast<std::uint64_t>(layer.Number("seed", layer.line)));
    auto xs = layer.Numbers("xs");
    // A list of positions decides the number of rocks, and count is then ignored.
    int count = xs.empty() ? static_cast<int>(layer.Number("count", 5)) : static_cast<int>(xs.size());
    auto range = layer.Range("x", {0, 1080});
    auto sizes = layer.Range("size", {40, 110});
    unsigned colour = layer.Colour("color"), light = layer.Colour("light", Mix(colour, 0xffffff, 0.2));
    for (int i = 0; i < count; ++i) {
        double x = xs.empty() ? random.Range(range) : xs[i];
        // On a ground line the foot is sunk 8 units, so that no gap shows where the land slopes
        // under a flat base.
        double y = layer.Has("ground") ? canvas.GroundAt(layer.Text("ground", ""), x, layer.line) + 8
                                       : layer.Number("y") + random.Range(-10, 10);
        double s = random.Range(sizes);
        double w = s * random.Range(1.2, 1.8);
        std::string d = "M" + Num(x - w / 2) + " " + Num(y);
        // Moves the highest corner sideways, from 0.3 of the width left of the centre to 0.1 right
        // of it.
        double peak = random.Range(-0.2, 0.2);
        d += "L" + Num(x - w * 0.42) + " " + Num(y - s * 0.55) + "L" + Num(x + w * (peak - 0.1)) + " " + Num(y - s) +
             "L" + Num(x + w * 0.3) + " " + Num(y - s * 0.8) + "L" + Num(x + w / 2) + " " + Num(y - s * 0.2) + "L" +
             Num(x + w / 2) + " " + Num(y) + "Z";
        canvas.body += "<path d=\"" + d + "\" fill=\"" + Hex(colour) + "\"/>";
        // The lit face repeats the left shoulder and the highest corner of the outline above, so a
        // change to those corners has to be made in both paths.
        canvas.body += "<path d=\"M" + Num(x - w * 0.42) + " " + Num(y - s * 0.55) + "L" + Num(x + w * (peak - 0.1)) +
                       " " + Num(y - s) + "L" + Num(x + w * (peak - 0.05)) + " " + Num(y - s * 0.45) + "L" +
                       Num(x - w * 0.3) + " " + Num(y - s * 0.2) + "Z\" fill=\"" + Hex(light) + "\"/>";
    }
}

void PaintWater(const Layer& layer, Canvas& canvas) {
    Random random(static_cast<std::uint64_t>(layer.Number("seed", layer.line)));
    double y = layer.Number("y");
    double bottom = layer.Number("bottom", kCanvasHeight);
    unsigned top = layer.Colour("color"), deep = layer.Colour("deep", Mix(top, 0x000000, 0.35));
    std::string id = canvas.NewId("w");
    canvas.defs += "<linearGradient id=\"" + id + "\" x2=\"0\" y2=\"1\"><stop stop-color=\"" + Hex(top) +
                   "\"/><stop offset=\"1\" stop-color=\"" + Hex(deep) + "\"/></linearGradient>";
    canvas.body += "<rect x=\"0\" y=\"" + Num(y) + "\" width=\"1080\" height=\"" + Num(bottom - y) + "\" fill=\"url(#" +
                   id + ")\"/>";
    unsigned ripple = layer.Colour("ripple", Mix(top, 0xffffff, 0.45));
    int count = static_cast<int>(layer.Number("ripples", 40));
    for (int i = 0; i < count; ++i) {
        double depth = random.Next();
        // Squaring the depth crowds the ripples towards the far edge. With y 1000 and bottom 1912,
        // a depth of 0.5 lands at 1231, a quarter of the way down.
        double ry = y + 6 + (bottom - y - 12) * depth * depth;
        double length = 30 + 160 * depth * random.Range(0.4, 1.0);
        // The drift makes one whole turn per loop, so the last frame joins the first; nearer
        // ripples move further. The turn's starting point is random, but the same in each frame,
        // as the seed is.
        double x = random.Range(-40, 1080) + 18 * (0.4 + depth) * canvas.Wave(1, random.Next());
        double opacity = random.Range(0.2, 0.5) * (0.6 + 0.4 * canvas.Wave(2, random.Next()));
        canvas.body += "<rect x=\"" + Num(x) + "\" y=\"" + Num(ry) + "\" width=\"" + Num(length) + "\" height=\"" +
                       Num(2 + 4 * depth) + "\" rx=\"" + Num(1 + 2 * depth) + "\" fill=\"" + Hex(ripple) +
                       "\" opacity=\"" + Op(opacity) + "\"/>";
    }
    if (layer.Has("glint")) {
        // The path of light under the sun or moon: bars that widen and narrow as the water moves.
        double gx = layer.Number("glint"), width = layer.Number("glintwidth", 180);
        unsigned glint = layer.Colour("glintcolor", 0xfff0c8);
        // The gap between bars starts at about 14 and grows with distance: 200 units down it is
        // 24. The number of bars does not depend on the moment, so the random draws stay in step
        // from frame to frame.
        for (double gy = y + 4; gy < bottom; gy += 14 + (gy - y) * 0.05) {
            double spread = width * (0.4 + 0.8 * (gy - y) / (bottom - y + 1));
            double w = spread * random.Range(0.3, 1.0) * (0.75 + 0.25 * canvas.Wave(1, random.Next()));
            double off = random.Range(-0.3, 0.3) * spread;
            // Bars fade from about 0.55 at the far edge to about 0.25 at the near one.
            canvas.body += "<rect x=\"" + Num(gx - w / 2 + off) + "\" y=\"" + Num(gy) + "\" width=\"" + Num(w) +
                           "\" height=\"" + Num(3 + (gy - y) * 0.012) + "\" rx=\"2\" fill=\"" + Hex(glint) +
                           "\" opacity=\"" + Op(0.55 - 0.3 * (gy - y) / (bottom - y + 1)) + "\"/>";
        }
    }
}

void PaintSurf(const Layer& layer, Canvas& canvas) {
    Random random(static_cast<std::uint64_t>(layer.Number("seed", layer.line)));
    double y = layer.Number("y"), top = layer.Number("top", y - 200), amp = layer.Number("amp", 18);
    unsigned colour = layer.Colour("color"), foam = layer.Colour("foam", 0xfffaf0);
    // The whole edge moves in and out together, once per loop.
    double wash = amp * canvas.Wave(1, 0);
    double p = random.Range(0, kTwoPi), k = random.Range(0.008, 0.013);
    std::string front, fill = "M-10 " + Num(top);
    // Goes from -10 to 1085, past both sides of the canvas, so the rounded ends of the foam line
    // stay out of view.
    for (int x = -10; x <= 1090; x += 15) {
        // The first sine is the fixed shape of the shoreline. The second travels along it by one
        // full wave per loop, which brings it back to its start.
        double fy = y + wash + 14 * std::sin(k * x + p) + 6 * std::sin(0.03 * x + kTwoPi * canvas.moment.phase);
        front += (x == -10 ? "M" : "L") + Num(x) + " " + Num(fy);
        // The water and the foam use the same points, so the foam lies exactly on the edge. The
        // water lies above that edge, up to top.
        fill += "L" + Num(x) + " " + Num(fy);
    }
    canvas.body += "<path d=\"" + fill + "L1090 " + Num(top) + "Z\" fill=\"" + Hex(colour) + "\"/>";
    canvas.body += "<path d=\"" + front + "\" fill=\"none\" stroke=\"" + Hex(foam) +
                   "\" stroke-width=\"7\" opacity=\"" + Op(0.8) +
                   "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>";
    // A second, fainter line of foam that trails behind the first.
    std::string trail;
    for (int x = -10; x <= 1090; x += 15) {
        // Runs 30 units on the water side, follows only 0.6 of the wash, and its small wave
        // travels the opposite way, so the two lines keep changing their distance.
        double fy = y - 30 + wash * 0.6 + 10 * std::sin(k * x + p + 1.7) +
                    5 * std::sin(0.025 * x - kTwoPi * canvas.moment.phase);
        trail += (x == -10 ? "M" : "L") + Num(x) + " " + Num(fy);
    }
    canvas.body += "<path d=\"" + trail + "\" fill=\"none\" stroke=\"" + Hex(foam) +
                   "\" stroke-width=\"4\" stroke-dasharray=\"60 34\" opacity=\"0.45\" stroke-linecap=\"round\"/>";
}

void PaintFloes(const Layer& layer, Canvas& canvas) {
    Random random(static_cast<std::uint64_t>(layer.Number("seed", layer.line)));
    int count = static_cast<int>(layer.Number("count", 5));
    auto ys = layer.Range("y", {1200, 1400});
    auto sizes = layer.Range("size", {60, 160});
    unsigned colour = layer.Colour("color", 0xeaf6fb), side = layer.Colour("side", 0x8cc3d6);
    for (int i = 0; i < count; ++i) {
        double x = random.Range(-40, 1120), y = random.Range(ys) + 3 * canvas.Wave(1, random.Next());
        // Nearer floes are larger: the factor goes from about 0.6 at the far end of the range to
        // 1.4 at the near end, and y 1300 in 1200 to 1400 gives about 1. The added 1 avoids a
        // division by zero when both ends are equal.
        double w = random.Range(sizes) * (0.6 + (y - ys.first) / (ys.second - ys.first + 1) * 0.8), h = w * 0.22;
        std::string top = "M" + Num(x - w / 2) + " " + Num(y) + "L" + Num(x - w * 0.3) + " " + Num(y - h) + "L" +
                          Num(x + w * 0.25) + " " + Num(y - h * 1.1) + "L" + Num(x + w / 2) + " " + Num(y - h * 0.2) +
                          "L" + Num(x + w * 0.3) + " " + Num(y + h * 0.3) + "Z";
        // The side is painted first and the top over it. Both use the same corners along the front
        // edge, so no gap opens between them.
        canvas.body += "<path d=\"M" + Num(x - w / 2) + " " + Num(y) + "L" + Num(x + w * 0.3) + " " + Num(y + h * 0.3) +
                       "L" + Num(x + w / 2) + " " + Num(y - h * 0.2) + "L" + Num(x + w / 2) + " " + Num(y + h * 0.25) +
                       "L" + Num(x + w * 0.3) + " " + Num(y + h * 0.75) + "L" + Num(x - w / 2) + " " +
                       Num(y + h * 0.4) + "Z\" fill=\"" + Hex(side) + "\"/>";
        canvas.body += "<path d=\"" + top + "\" fill=\"" + Hex(colour) + "\"/>";
    }
}

void PaintWaterfall(const Layer& layer, Canvas& canvas) {
    Random random(static_cast<std::uint64_t>(layer.Number("seed", layer.line)));
    double x = layer.Number("x"), w = layer.Number("w", 120), top = layer.Number("top"),
           bottom = layer.Number("bottom");
    unsigned colour = layer.Colour("color", 0xbfe9f2), foam = layer.Colour("foam", 0xffffff);
    std::string clip = canvas.NewId("k");
    canvas.defs += "<clipPath id=\"" + clip + "\"><rect x=\"" + Num(x - w / 2) + "\" y=\"" + Num(top) + "\" width=\"" +
                   Num(w) + "\" height=\"" + Num(bottom - top) + "\"/></clipPath>";
    // Opens a clipped group that is closed after the streak loop. Whatever is added in between is
    // cut to the rectangle of the fall.
    canvas.body += "<rect x=\"" + Num(x - w / 2) + "\" y=\"" + Num(top) + "\" width=\"" + Num(w) + "\" height=\"" +
                   Num(bottom - top) + "\" fill=\"" + Hex(colour) + "\" opacity=\"0.85\"/><g clip-path=\"url(#" + clip +
                   ")\">";
    double length = bottom - top;
    for (int i = 0; i < 14; ++i) {
        double sx = x - w / 2 + random.Range(4, w - 4);
        double streak = random.Range(60, 180);
        // Gives 2 or 3. The number of falls per loop must be whole, or the streaks would jump when
        // the loop starts again.
        int speed = 2 + static_cast<int>(random.Next() * 2);
        // A streak starts wholly above the fall and ends wholly below it, so its jump back is
        // hidden by the clip. With top 500, bottom 900 and a streak of 100, it goes from 400 to
        // 900.
        double sy = top - streak + canvas.Cycle(speed, random.Next()) * (length + streak);
        canvas.body += "<rect x=\"" + Num(sx) + "\" y=\"" + Num(sy) + "\" width=\"" + Num(random.Range(3, 8)) +
                       "\" height=\"" + Num(streak) + "\" rx=\"3\" fill=\"" + Hex(foam) + "\" opacity=\"0.55\"/>";
    }
    canvas.body += "</g>";
    // The lip where the water tips over, and the churn where it lands.
    for (int i = 0; i < 6; ++i) {
        // Centres the ellipses in six equal parts of the width. For a width of 120 they stand 20
        // apart with a radius of about 13, so they overlap into one lip.
        double lx = x - w / 2 + w * (i + 0.5) / 6;
        canvas.body += "<ellipse cx=\"" + Num(lx) + "\" cy=\"" + Num(top + 6) + "\" rx=\"" + Num(w / 9) + "\" ry=\"" +
                       Num(10 + 3 * canvas.Wave(3, i / 6.0)) + "\" fill=\"" + Hex(foam) + "\" opacity=\"0.75\"/>";
    }
    for (int i = 0; i < 9; ++i) {
        // The churn lies outside the clipped group and reaches 0.7 of the width to each side, so
        // it spreads beyond the fall and covers its lower edge.
        double fx = x + random.Range(-w * 0.7, w * 0.7);
        double r = random.Range(14, 30) * (0.8 + 0.25 * canvas.Wave(2, random.Next()));
        canvas.body += "<circle cx=\"" + Num(fx) + "\" cy=\"" + Num(bottom - r * 0.3) + "\" r=\"" + Num(r) +
                       "\" fill=\"" + Hex(foam) + "\" opacity=\"0.7\"/>";
    }
}

}  // namespace content::scenes
