// The sky and the light: gradients, stars, sun and moon, clouds, aurora, rays, haze and mist.
#include "Canvas.h"

namespace content::scenes {

namespace {

/// A vertical gradient from transparent to `colour` at `opacity` (or the reverse).
std::string FadeGradient(Canvas& canvas, unsigned colour, double opacity, bool up) {
    // Every gradient needs an id of its own, as all layers share one document. Setting x2 to 0 is
    // what makes it vertical, since SVG gradients run left to right by default.
    std::string id = canvas.NewId("f");
    // Both stops use the same colour and differ in opacity alone, so the fade brings in no other
    // tint.
    double top = up ? opacity : 0.0, bottom = up ? 0.0 : opacity;
    canvas.defs += "<linearGradient id=\"" + id + "\" x2=\"0\" y2=\"1\"><stop stop-color=\"" + Hex(colour) +
                   "\" stop-opacity=\"" + Op(top) + "\"/><stop offset=\"1\" stop-color=\"" + Hex(colour) +
                   "\" stop-opacity=\"" + Op(bottom) + "\"/></linearGradient>";
    return id;
}

}  // namespace

// Fills the whole frame, so it covers whatever was painted before it and belongs at the start of a
// scene.
void PaintSky(const Layer& layer, Canvas& canvas) {
    auto colours = layer.WordColours();
    // Besides looking flat, a single colour would make the even spacing below divide by zero.
    if (colours.size() < 2) layer.Fail("needs at least two colours");
    auto stops = layer.Numbers("stops");
    if (!stops.empty() && stops.size() != colours.size()) layer.Fail("needs one stop per colour");
    double end = layer.Number("end", 0.65);
    std::string id = canvas.NewId("s");
    canvas.defs += "<linearGradient id=\"" + id + "\" x2=\"0\" y2=\"1\">";
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // Without explicit stops the colours spread evenly from 0 to `end`: three of them at the
        // default land at 0, 0.325 and 0.65. Below the last stop SVG carries the last colour on to
        // the bottom. Given stops are used as they are, and `end` has no effect.
        double at = stops.empty() ? end * static_cast<double>(i) / (colours.size() - 1) : stops[i];
        canvas.defs += "<stop offset=\"" + Op(at) + "\" stop-color=\"" + Hex(colours[i]) + "\"/>";
    }
    canvas.defs += "</linearGradient>";
    canvas.body += "<rect width=\"1080\" height=\"1920\" fill=\"url(#" + id + ")\"/>";
}

// The generator is made anew at each painting and draws the same numbers in the same order, so a
// star keeps its place from frame to frame and only its opacity follows the wave.
void PaintStars(const Layer& layer, Canvas& canvas) {
    // The line number is the default seed, so two star layers differ by themselves. Moving a layer
    // to another line rearranges its stars unless it sets seed=.
    Random random(static_cast<std::uint64_t>(layer.Number("seed", layer.line)));
    int count = static_cast<int>(layer.Number("count", 70));
    auto ys = layer.Range("y", {0, 560});
    unsigned colour = layer.Colour("color", 0xffffff);
    for (int i = 0; i < count; ++i) {
        double x = random.Range(0, 1080), y = random.Range(ys);
        double r = random.Range(1.0, 2.6), opacity = random.Range(0.25, 0.8);
        int cycles = 1 + static_cast<int>(random.Next() * 2);
        // A wave value of 1 keeps the full opacity and -1 leaves 0.4 of it, so a star dims but
        // does not go out.
        opacity *= 0.7 + 0.3 * canvas.Wave(cycles, random.Next());
        canvas.body += "<circle cx=\"" + Num(x) + "\" cy=\"" + Num(y) + "\" r=\"" + Num(r) + "\" fill=\"" +
                       Hex(colour) + "\" opacity=\"" + Op(opacity) + "\"/>";
    }
}

// Paints a soft glow, then the hard disc over it, and with shade= turns the disc into a moon. Only
// x and y are required.
void PaintSun(const Layer& layer, Canvas& canvas) {
    double x = layer.Number("x"), y = layer.Number("y"), r = layer.Number("r", 120);
    unsigned colour = layer.Colour("color", 0xfff0c8);
    // The default glow reaches 4.4 radii, 528 units for a radius of 120, and the wave stretches or
    // shrinks it by 3 percent per unit. The disc itself keeps its size.
    double glow = layer.Number("glow", r * 4.4) * (1.0 + 0.03 * canvas.Wave(1, 0));
    std::string id = canvas.NewId("g");
    canvas.defs += "<radialGradient id=\"" + id + "\"><stop stop-color=\"" + Hex(layer.Colour("glowcolor", colour)) +
                   "\" stop-opacity=\"" + Op(layer.Number("glowopacity", 0.75)) +
                   "\"/><stop offset=\"1\" stop-color=\"" + Hex(layer.Colour("glowcolor", colour)) +
                   "\" stop-opacity=\"0\"/></radialGradient>";
    canvas.body +=
        "<circle cx=\"" + Num(x) + "\" cy=\"" + Num(y) + "\" r=\"" + Num(glow) + "\" fill=\"url(#" + id + ")\"/>";
    canvas.body +=
        "<circle cx=\"" + Num(x) + "\" cy=\"" + Num(y) + "\" r=\"" + Num(r) + "\" fill=\"" + Hex(colour) + "\"/>";
    if (layer.Has("shade")) {
        // A moon: a soft second disc gives the crescent and two faint marks give it a face.
        unsigned shade = layer.Colour("shade");
        // The shading disc has the moon's own radius and is moved right and up: a radius of 120
        // and phase 0.35 shift it by 42 and 16.8 units. What it leaves uncovered is the bright
        // crescent. A phase of 0 shades the whole face, and a negative one puts the light on the
        // other side.
        double dx = layer.Number("phase", 0.35) * r;
        // Without the clip the shifted disc would show outside the moon against the sky.
        std::string clip = canvas.NewId("c");
        canvas.defs += "<clipPath id=\"" + clip + "\"><circle cx=\"" + Num(x) + "\" cy=\"" + Num(y) + "\" r=\"" +
                       Num(r) + "\"/></clipPath>";
        canvas.body += "<g clip-path=\"url(#" + clip + ")\"><circle cx=\"" + Num(x + dx) + "\" cy=\"" +
                       Num(y - dx * 0.4) + "\" r=\"" + Num(r) + "\" fill=\"" + Hex(shade) + "\" opacity=\"0.55\"/>";
        // The two marks sit in the same clipped group, which is closed at the end of this string.
        canvas.body += "<circle cx=\"" + Num(x - r * 0.35) + "\" cy=\"" + Num(y + r * 0.2) + "\" r=\"" + Num(r * 0.16) +
                       "\" fill=\"" + Hex(shade) + "\" opacity=\"0.25\"/><circle cx=\"" + Num(x - r * 0.05) +
                       "\" cy=\"" + Num(y + r * 0.5) + "\" r=\"" + Num(r * 0.1) + "\" fill=\"" + Hex(shade) +
                       "\" opacity=\"0.2\"/></g>";
    }
}

// A cloud is two rounded bars: a long one and a shorter, fainter one resting on its upper edge.
void PaintClouds(const Layer& layer, Canvas& canvas) {
    Random random(static_cast<std::uint64_t>(layer.Number("seed", layer.line)));
    int count = static_cast<int>(layer.Number("count", 6));
    auto ys = layer.Range("y", {480, 760});
    auto lengths = layer.Range("length", {180, 420});
    unsigned colour = layer.Colour("color", 0xfff0c8);
    double opacity = layer.Number("opacity", 0.2);
    double thick = layer.Number("thick", 22);
    for (int i = 0; i < count; ++i) {
        // The length comes first because the range for x depends on it. A cloud of 420 may start
        // as far right as 828 before its drift and run off the frame, and one starting at -80 is
        // cut by the left edge.
        double length = random.Range(lengths);
        double x = random.Range(-80, 1080 - length * 0.6) + 26 * canvas.Wave(1, random.Next());
        double y = random.Range(ys);
        canvas.body += "<rect x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" + Num(length) + "\" height=\"" +
                       Num(thick) + "\" rx=\"" + Num(thick / 2) + "\" fill=\"" + Hex(colour) + "\" opacity=\"" +
                       Op(opacity) + "\"/>";
        // The upper bar starts at most 0.35 of the length in and is at most 0.55 long, so it ends
        // by 0.9 and does not overhang the lower one. With thick 22 it spans from 17.6 above y to
        // 6.6 below it, so the two overlap.
        double top = length * random.Range(0.35, 0.55);
        canvas.body += "<rect x=\"" + Num(x + length * random.Range(0.15, 0.35)) + "\" y=\"" + Num(y - thick * 0.8) +
                       "\" width=\"" + Num(top) + "\" height=\"" + Num(thick * 1.1) + "\" rx=\"" + Num(thick * 0.55) +
                       "\" fill=\"" + Hex(colour) + "\" opacity=\"" + Op(opacity * 0.7) + "\"/>";
    }
}

// Draws bands of light from many thin strips that share one gradient per band. Bare words set the
// colours; with none, two built-in ones are used.
void PaintAurora(const Layer& layer, Canvas& canvas) {
    auto colours = layer.WordColours();
    if (colours.empty()) colours = {0x5ff2b0, 0x3fb8d8};
    Random random(static_cast<std::uint64_t>(layer.Number("seed", layer.line)));
    double y = layer.Number("y", 300), height = layer.Number("height", 380);
    double opacity = layer.Number("opacity", 0.45);
    int count = static_cast<int>(layer.Number("count", 3));
    for (int band = 0; band < count; ++band) {
        // Colours repeat when there are more bands than colours: with two, the third band takes
        // the first again.
        unsigned colour = colours[band % colours.size()];
        std::string id = canvas.NewId("a");
        // The light is strongest a little below the middle of a strip and falls to nothing at both
        // ends. The gradient is measured on each strip's own box, so it follows the strip up and
        // down.
        canvas.defs += "<linearGradient id=\"" + id + "\" x2=\"0\" y2=\"1\"><stop stop-color=\"" + Hex(colour) +
                       "\" stop-opacity=\"0\"/><stop offset=\"0.55\" stop-color=\"" + Hex(colour) +
                       "\" stop-opacity=\"" + Op(opacity) + "\"/><stop offset=\"1\" stop-color=\"" + Hex(colour) +
                       "\" stop-opacity=\"0\"/></linearGradient>";
        // Each band sits 0.22 of the height below the one before, 83.6 units at the default 380,
        // so neighbouring bands overlap.
        double base = y + band * height * 0.22;
        double k1 = random.Range(0.004, 0.008), k2 = random.Range(0.011, 0.017), p1 = random.Next(), p2 = random.Next();
        double amp = random.Range(50, 90);
        // The curtain: upright strips whose tops follow a travelling wave, each fading in from
        // nothing, so the light has no hard edge anywhere. Each strip is twice as wide as the
        // step between them, so every point lies under two and no seam shows.
        auto top = [&](double x) {
            // Over one loop the phase goes from 0 to 1, which turns the first wave once and the
            // second twice, in opposite directions. These factors must stay whole numbers, or the
            // curtain would jump where the loop restarts.
            return base + amp * std::sin(k1 * x + kTwoPi * (p1 + canvas.moment.phase)) +
                   amp * 0.45 * std::sin(k2 * x - kTwoPi * (p2 + 2 * canvas.moment.phase));
        };
        auto depth = [&](double x) {
            // Strip length swings between half of the height and all of it, 190 to 380 units at
            // the default, and it too comes round after one loop.
            return height * (0.75 + 0.25 * std::sin(0.02 * x + kTwoPi * (p2 - canvas.moment.phase)));
        };
        const double step = 18, wide = 2 * step;
        // The strips begin left of the frame and the last starts at 1112, past the right edge at
        // 1080, so the curtain has no visible side ends.
        for (double x = -40; x <= 1120; x += step) {
            // Ranges from 0.1 to 1, so parts of the curtain grow faint without vanishing.
            double glow = 0.55 + 0.45 * std::sin(0.013 * x + kTwoPi * (p1 + canvas.moment.phase));
            double r = x + wide;
            // Both edges take their heights from the same curves, so the corners of overlapping
            // strips lie on one line.
            canvas.body += "<path d=\"M" + Num(x) + " " + Num(top(x)) + "L" + Num(r) + " " + Num(top(r)) + "L" +
                           Num(r) + " " + Num(top(r) + depth(r)) + "L" + Num(x) + " " + Num(top(x) + depth(x)) +
                           "Z\" fill=\"url(#" + id + ")\" opacity=\"" + Op(glow * 0.55) + "\"/>";
        }
    }
}

// Draws a fan of thin triangles that start at one point, usually where the light source stands.
void PaintRays(const Layer& layer, Canvas& canvas) {
    Random random(static_cast<std::uint64_t>(layer.Number("seed", layer.line)));
    double x = layer.Number("x"), y = layer.Number("y");
    int count = static_cast<int>(layer.Number("count", 6));
    auto angles = layer.Range("angles", {60, 120});  // degrees, 90 points straight down
    double length = layer.Number("length", 1500);
    unsigned colour = layer.Colour("color", 0xfff0c8);
    double opacity = layer.Number("opacity", 0.12);
    // User space units centre the gradient on the source, so all rays fade with distance from it
    // and reach zero at `length`. Units of the shape's own box would give each ray a different
    // fade.
    std::string id = canvas.NewId("r");
    canvas.defs += "<radialGradient id=\"" + id + "\" cx=\"" + Num(x) + "\" cy=\"" + Num(y) + "\" r=\"" + Num(length) +
                   "\" gradientUnits=\"userSpaceOnUse\"><stop stop-color=\"" + Hex(colour) +
                   "\"/><stop offset=\"1\" stop-color=\"" + Hex(colour) + "\" stop-opacity=\"0\"/></radialGradient>";
    for (int i = 0; i < count; ++i) {
        // Each ray takes the middle of its equal share of the fan: six rays over 60 to 120 degrees
        // sit at 65, 75 and so on to 115, then shift by up to 3 degrees so that the spacing looks
        // less regular.
        double mid = angles.first + (angles.second - angles.first) * (i + 0.5) / count + random.Range(-3, 3);
        mid += 1.5 * canvas.Wave(1, random.Next());
        double half = random.Range(1.2, 3.2);
        // Degrees become radians here. As y grows downwards, a positive sine points down: a ray at
        // 90 with a half width of 2 and length 1500 ends about 1499 below the source and 52 to
        // either side.
        double a0 = (mid - half) * kTwoPi / 360, a1 = (mid + half) * kTwoPi / 360;
        double o = opacity * (0.6 + 0.4 * canvas.Wave(1, random.Next()));
        canvas.body += "<path d=\"M" + Num(x) + " " + Num(y) + "L" + Num(x + length * std::cos(a0)) + " " +
                       Num(y + length * std::sin(a0)) + "L" + Num(x + length * std::cos(a1)) + " " +
                       Num(y + length * std::sin(a1)) + "Z\" fill=\"url(#" + id + ")\" opacity=\"" + Op(o) + "\"/>";
    }
}

// With no ry the glow is a circle. Otherwise the gradient, measured on the ellipse's box,
// stretches with it, so the light still fades out exactly at the edge.
void PaintGlow(const Layer& layer, Canvas& canvas) {
    double x = layer.Number("x"), y = layer.Number("y"), r = layer.Number("r", 300);
    double ry = layer.Number("ry", r);
    unsigned colour = layer.Colour("color", 0xffe2a8);
    // The wave changes the strength by 8 percent per unit, so 0.4 moves between 0.368 and 0.432
    // for waves of -1 to 1; the size stays put.
    double opacity = layer.Number("opacity", 0.4) * (1.0 + 0.08 * canvas.Wave(1, 0.25));
    std::string id = canvas.NewId("g");
    canvas.defs += "<radialGradient id=\"" + id + "\"><stop stop-color=\"" + Hex(colour) + "\" stop-opacity=\"" +
                   Op(opacity) + "\"/><stop offset=\"1\" stop-color=\"" + Hex(colour) +
                   "\" stop-opacity=\"0\"/></radialGradient>";
    canvas.body += "<ellipse cx=\"" + Num(x) + "\" cy=\"" + Num(y) + "\" rx=\"" + Num(r) + "\" ry=\"" + Num(ry) +
                   "\" fill=\"url(#" + id + ")\"/>";
}

void PaintHaze(const Layer& layer, Canvas& canvas) {
    double y = layer.Number("y"), height = layer.Number("height", 300);
    // With "up" the colour is strongest at the top edge of the band; any other value counts as
    // "down", strongest at the bottom.
    bool up = layer.Text("dir", "down") == "up";
    std::string gradient = FadeGradient(canvas, layer.Colour("color", 0xffc88a), layer.Number("opacity", 0.5), up);
    canvas.body += "<rect x=\"0\" y=\"" + Num(y) + "\" width=\"1080\" height=\"" + Num(height) + "\" fill=\"url(#" +
                   gradient + ")\"/>";
}

// Scatters wide, flat ellipses with soft edges. Their opacities add up where they overlap, which
// makes the mist uneven.
void PaintMist(const Layer& layer, Canvas& canvas) {
    Random random(static_cast<std::uint64_t>(layer.Number("seed", layer.line)));
    int count = static_cast<int>(layer.Number("count", 5));
    auto ys = layer.Range("y", {1200, 1500});
    unsigned colour = layer.Colour("color", 0xffffff);
    double opacity = layer.Number("opacity", 0.12);
    // One gradient serves all the patches, since they share a colour and it adapts to each
    // ellipse's size.
    std::string id = canvas.NewId("m");
    canvas.defs += "<radialGradient id=\"" + id + "\"><stop stop-color=\"" + Hex(colour) +
                   "\"/><stop offset=\"1\" stop-color=\"" + Hex(colour) + "\" stop-opacity=\"0\"/></radialGradient>";
    for (int i = 0; i < count; ++i) {
        // Centres lie across the full width and drift up to 60 units per unit of wave, while a
        // half width of at least 260 lets patches reach over the frame's sides.
        double x = random.Range(0, 1080) + 60 * canvas.Wave(1, random.Next());
        double y = random.Range(ys);
        double rx = random.Range(260, 480), ry = random.Range(40, 80);
        canvas.body += "<ellipse cx=\"" + Num(x) + "\" cy=\"" + Num(y) + "\" rx=\"" + Num(rx) + "\" ry=\"" + Num(ry) +
                       "\" fill=\"url(#" + id + ")\" opacity=\"" + Op(opacity) + "\"/>";
    }
}

// Darkens the borders and leaves the middle clear, so it should come after the layers it is meant
// to cover.
void PaintVignette(const Layer& layer, Canvas& canvas) {
    std::string id = canvas.NewId("v");
    unsigned colour = layer.Colour("color", 0x10262e);
    // The gradient is measured on the frame, which makes it a tall oval centred at y 1056. It
    // stays clear up to 0.6 of its radius, 486 units sideways and 864 up or down, and then
    // thickens towards the corners. Beyond the radius the last stop's opacity carries on.
    canvas.defs += "<radialGradient id=\"" + id +
                   "\" cx=\"0.5\" cy=\"0.55\" r=\"0.75\"><stop offset=\"0.6\" stop-color=\"" + Hex(colour) +
                   "\" stop-opacity=\"0\"/><stop offset=\"1\" stop-color=\"" + Hex(colour) + "\" stop-opacity=\"" +
                   Op(layer.Number("opacity", 0.45)) + "\"/></radialGradient>";
    canvas.body += "<rect width=\"1080\" height=\"1920\" fill=\"url(#" + id + ")\"/>";
}

}  // namespace content::scenes
