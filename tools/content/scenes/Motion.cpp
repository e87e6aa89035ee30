// Things that fill the air and move through a loop: fireflies, snow, rain, leaves, petals,
// motes, bubbles, rings of drops on water, sparkles and embers; flocks of birds; butterflies.
#include <algorithm>

#include "Canvas.h"

namespace content::scenes {

// Reseeds from the layer on each call and makes the same five draws for each particle before
// looking at the kind, so a particle keeps its start, size and offsets in every frame and just the
// canvas's moment moves it. A further draw in the middle would shift all later particles. Rain,
// snow, leaves and petals fall through the y range, embers and bubbles rise through it, and the
// other kinds stay near their drawn start.
void PaintParticles(const Layer& layer, Canvas& canvas) {
    if (layer.words.empty()) layer.Fail("needs a particle kind");
    const std::string& kind = layer.words[0];
    // Without a seed the line number serves, so two layers on different lines get different
    // patterns, and moving a layer to another line rearranges it.
    Random random(static_cast<std::uint64_t>(layer.Number("seed", layer.line)));
    int count = static_cast<int>(layer.Number("count", 30));
    auto xs = layer.Range("x", {0, 1080});
    auto ys = layer.Range("y", {0, 1920});
    auto sizes = layer.Range("size", {3, 7});
    unsigned colour = layer.Colour("color", 0xfffaf0);
    double opacity = layer.Number("opacity", 0.85);
    // Cut to a whole number because a part of a cycle would make the last frame jump to the first:
    // 1.8 counts as 1. Fireflies, motes and sparkles run at fixed rates and ignore it.
    int speed = static_cast<int>(layer.Number("speed", 1));
    double height = ys.second - ys.first;
    std::string glow;
    if (kind == "fireflies" || kind == "embers") {
        // One gradient serves all particles of the layer, solid at the centre and clear at the
        // rim. It needs an id of its own because the definitions of all layers end up in one
        // document.
        glow = canvas.NewId("p");
        canvas.defs += "<radialGradient id=\"" + glow + "\"><stop stop-color=\"" + Hex(colour) +
                       "\"/><stop offset=\"0.3\" stop-color=\"" + Hex(colour) +
                       "\" stop-opacity=\"0.55\"/><stop offset=\"1\" stop-color=\"" + Hex(colour) +
                       "\" stop-opacity=\"0\"/></radialGradient>";
    }
    for (int i = 0; i < count; ++i) {
        double x0 = random.Range(xs), y0 = random.Range(ys), size = random.Range(sizes);
        double a = random.Next(), b = random.Next();
        if (kind == "fireflies") {
            double x = x0 + 34 * canvas.Wave(1, a), y = y0 + 22 * canvas.Wave(2, b);
            // A wave of 1 gives the full opacity, 0 gives half and -1 none, so each firefly goes
            // dark and lights up again at its own time.
            double o = opacity * std::max(0.0, 0.5 + 0.5 * canvas.Wave(2, a + b));
            canvas.body += "<circle cx=\"" + Num(x) + "\" cy=\"" + Num(y) + "\" r=\"" + Num(size * 4) +
                           "\" fill=\"url(#" + glow + ")\" opacity=\"" + Op(o) + "\"/>";
        } else if (kind == "embers") {
            double c = canvas.Cycle(speed, a);
            // SVG's y grows downwards, so c = 0 is the lower edge and c = 1 the upper. The half
            // sine in the opacity is zero at both ends, which hides the jump back down. With the
            // defaults, c = 0.25 puts an ember at y = 1440 with opacity 0.85 * 0.707 = 0.60.
            double x = x0 + 20 * canvas.Wave(2, b), y = ys.second - c * height;
            canvas.body += "<circle cx=\"" + Num(x) + "\" cy=\"" + Num(y) + "\" r=\"" + Num(size * 2.5) +
                           "\" fill=\"url(#" + glow + ")\" opacity=\"" + Op(opacity * std::sin(3.14159 * c)) + "\"/>";
        } else if (kind == "snow" || kind == "motes") {
            bool snow = kind == "snow";
            double c = canvas.Cycle(snow ? speed : 0, a);
            double x = x0 + (snow ? 16 : 26) * canvas.Wave(1, b);
            // Snow doesn't use y0, since the offset a already spreads the flakes along the fall.
            // Motes hover around y0 and vary in opacity instead.
            double y = snow ? ys.first + c * height : y0 + 18 * canvas.Wave(1, a);
            double o = snow ? opacity : opacity * (0.5 + 0.5 * canvas.Wave(1, b));
            canvas.body += "<circle cx=\"" + Num(x) + "\" cy=\"" + Num(y) + "\" r=\"" + Num(size) + "\" fill=\"" +
                           Hex(colour) + "\" opacity=\"" + Op(o) + "\"/>";
        } else if (kind == "rain") {
            double c = canvas.Cycle(speed, a);
            // The shift of 0.12 sideways per unit fallen equals the slope of the stroke, 1.2 sizes
            // across for 10 down, so a drop slides along its own line. Change the two together.
            // Over the default height of 1920 a drop moves 230.4 to the left.
            double y = ys.first + c * height, x = x0 - c * height * 0.12;
            canvas.body += "<path d=\"M" + Num(x) + " " + Num(y) + "l" + Num(-size * 1.2) + " " + Num(size * 10) +
                           "\" stroke=\"" + Hex(colour) +
                           "\" stroke-width=\"2.5\" stroke-linecap=\"round\" opacity=\"" + Op(opacity) + "\"/>";
        } else if (kind == "leaves" || kind == "petals") {
            double c = canvas.Cycle(speed, a);
            double x = x0 + 60 * canvas.Wave(1, b) - 80 * c, y = ys.first + c * height;
            // One full turn per loop, so the step from 360 back to 0 degrees can't be seen. Odd
            // particles turn the opposite way to even ones.
            double turn = 360 * canvas.Cycle(1, b) * (i % 2 ? 1 : -1);
            std::vector<unsigned> tint;
            for (std::size_t w = 1; w < layer.words.size(); ++w) {
                auto parsed = ParseColour(layer.words[w]);
                if (!parsed) layer.Fail("not a colour: " + layer.words[w]);
                tint.push_back(*parsed);
            }
            // The colours after the kind are dealt out in turn: with two of them, particles 0, 2,
            // 4 take the first and 1, 3, 5 the second. The test for an empty list also keeps the
            // remainder from dividing by zero.
            unsigned leaf = tint.empty() ? colour : tint[static_cast<std::size_t>(i) % tint.size()];
            double w = size * (kind == "leaves" ? 2.4 : 1.6), h = size * (kind == "leaves" ? 1.0 : 1.1);
            // SVG applies these transforms from right to left: the ellipse is squeezed, turned and
            // then moved, which works because it is centred on the origin. The squeeze goes down
            // to 0.4 of the height, as if the leaf were seen nearly edge on.
            canvas.body += "<ellipse cx=\"0\" cy=\"0\" rx=\"" + Num(w) + "\" ry=\"" + Num(h) + "\" fill=\"" +
                           Hex(leaf) + "\" opacity=\"" + Op(opacity) + "\" transform=\"translate(" + Num(x) + " " +
                           Num(y) + ") rotate(" + Num(turn) + ") scale(1 " +
                           Num(0.4 + 0.6 * std::abs(canvas.Wave(2, a))) + ")\"/>";
        } else if (kind == "bubbles") {
            double c = canvas.Cycle(speed, a);
            double x = x0 + 10 * canvas.Wave(3, b), y = ys.second - c * height;
            canvas.body += "<circle cx=\"" + Num(x) + "\" cy=\"" + Num(y) + "\" r=\"" + Num(size) +
                           "\" fill=\"none\" stroke=\"" + Hex(colour) + "\" stroke-width=\"2\" opacity=\"" +
                           Op(opacity * std::sin(3.14159 * c)) + "\"/>";
        } else if (kind == "rings") {
            // Drops landing on water: flat rings that widen and fade, each in its own time.
            double c = canvas.Cycle(speed, a);
            // Grows from one size to six: a size of 5 ends 30 wide and 9 high, measured from the
            // centre. The opacity reaches 0 at that point, so the restart at the small radius
            // doesn't show.
            double r = size * (1 + 5 * c);
            canvas.body += "<ellipse cx=\"" + Num(x0) + "\" cy=\"" + Num(y0) + "\" rx=\"" + Num(r) + "\" ry=\"" +
                           Num(r * 0.3) + "\" fill=\"none\" stroke=\"" + Hex(colour) +
                           "\" stroke-width=\"2.5\" opacity=\"" + Op(opacity * (1 - c)) + "\"/>";
        } else if (kind == "sparkles") {
            // The negative half of the wave becomes zero, so a sparkle is gone for that time.
            // Skipping it is harmless to the others, as its random draws are already made.
            double s = size * std::max(0.0, canvas.Wave(2, a));
            if (s < 0.2) continue;
            // Four curves join the top, right, bottom and left points, and all use the centre as
            // control point. That pulls the sides inwards into a star whose arms are three times s
            // long.
            canvas.body += "<path d=\"M" + Num(x0) + " " + Num(y0 - s * 3) + "Q" + Num(x0) + " " + Num(y0) + " " +
                           Num(x0 + s * 3) + " " + Num(y0) + "Q" + Num(x0) + " " + Num(y0) + " " + Num(x0) + " " +
                           Num(y0 + s * 3) + "Q" + Num(x0) + " " + Num(y0) + " " + Num(x0 - s * 3) + " " + Num(y0) +
                           "Q" + Num(x0) + " " + Num(y0) + " " + Num(x0) + " " + Num(y0 - s * 3) + "Z\" fill=\"" +
                           Hex(colour) + "\" opacity=\"" + Op(opacity) + "\"/>";
        } else {
            layer.Fail("unknown particle kind " + kind);
        }
    }
}

// Draws each bird as a single stroke of two curves that meet at the body. The span is the reach of
// one wing, so a span of 20 makes a bird 40 wide with a stroke of 3.2.
void PaintBirds(const Layer& layer, Canvas& canvas) {
    Random random(static_cast<std::uint64_t>(layer.Number("seed", layer.line)));
    int count = static_cast<int>(layer.Number("count", 5));
    auto xs = layer.Range("x", {200, 900});
    auto ys = layer.Range("y", {500, 800});
    auto sizes = layer.Range("size", {16, 30});
    unsigned colour = layer.Colour("color", 0x10262e);
    // Whole wing beats per loop, so that the wings end where they began.
    int flaps = static_cast<int>(layer.Number("flaps", 4));
    for (int i = 0; i < count; ++i) {
        double x = random.Range(xs) + 40 * canvas.Wave(1, random.Next());
        double y = random.Range(ys) + 16 * canvas.Wave(1, random.Next());
        double span = random.Range(sizes);
        double beat = canvas.Wave(flaps, random.Next());
        // A positive beat lifts the tips. For a span of 20 and a beat of 1 they are 11 above the
        // body, and at -1 they are 11 below, while the bend of each wing follows by 0.3 of that.
        double tip = span * 0.55 * beat;
        canvas.body += "<path d=\"M" + Num(x - span) + " " + Num(y - tip) + "Q" + Num(x - span * 0.45) + " " +
                       Num(y - span * 0.35 - tip * 0.3) + " " + Num(x) + " " + Num(y) + "Q" + Num(x + span * 0.45) +
                       " " + Num(y - span * 0.35 - tip * 0.3) + " " + Num(x + span) + " " + Num(y - tip) +
                       "\" fill=\"none\" stroke=\"" + Hex(colour) + "\" stroke-width=\"" + Num(span * 0.16) +
                       "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>";
    }
}

void PaintButterflies(const Layer& layer, Canvas& canvas) {
    Random random(static_cast<std::uint64_t>(layer.Number("seed", layer.line)));
    int count = static_cast<int>(layer.Number("count", 4));
    auto xs = layer.Range("x", {100, 980});
    auto ys = layer.Range("y", {1200, 1600});
    auto colours = layer.WordColours();
    // The list must not be empty, because its size is the divisor when colours are dealt out
    // below.
    if (colours.empty()) colours = {0xffb43a};
    double size = layer.Number("size", 18);
    for (int i = 0; i < count; ++i) {
        double a = random.Next(), b = random.Next();
        double x = random.Range(xs) + 50 * canvas.Wave(1, a), y = random.Range(ys) + 30 * canvas.Wave(2, b);
        // Taking the absolute value makes the wings open on both halves of the wave. The floor of
        // 0.25 keeps a narrow wing visible when they close.
        double open = 0.25 + 0.75 * std::abs(canvas.Wave(6, a));
        unsigned colour = colours[static_cast<std::size_t>(i) % colours.size()];
        std::string wings =
            "<ellipse cx=\"" + Num(-size * 0.55) + "\" cy=\"" + Num(-size * 0.3) + "\" rx=\"" + Num(size * 0.6) +
            "\" ry=\"" + Num(size * 0.5) + "\" fill=\"" + Hex(colour) + "\"/><ellipse cx=\"" + Num(size * 0.55) +
            "\" cy=\"" + Num(-size * 0.3) + "\" rx=\"" + Num(size * 0.6) + "\" ry=\"" + Num(size * 0.5) + "\" fill=\"" +
            Hex(colour) + "\"/><ellipse cx=\"" + Num(-size * 0.4) + "\" cy=\"" + Num(size * 0.3) + "\" rx=\"" +
            Num(size * 0.4) + "\" ry=\"" + Num(size * 0.35) + "\" fill=\"" + Hex(Mix(colour, 0x000000, 0.2)) +
            "\"/><ellipse cx=\"" + Num(size * 0.4) + "\" cy=\"" + Num(size * 0.3) + "\" rx=\"" + Num(size * 0.4) +
            "\" ry=\"" + Num(size * 0.35) + "\" fill=\"" + Hex(Mix(colour, 0x000000, 0.2)) + "\"/>";
        // The wings are scaled across the body's axis in a group of their own, so they fold while
        // the body keeps its width of 4. The body comes last to cover the place where they meet.
        // The tilt is fixed for each butterfly: a = 0.5 stands upright.
        canvas.body += "<g transform=\"translate(" + Num(x) + " " + Num(y) + ") rotate(" + Num(-12 + 24 * a) +
                       ")\"><g transform=\"scale(" + Num(open) + " 1)\">" + wings + "</g><rect x=\"-2\" y=\"" +
                       Num(-size * 0.6) + "\" width=\"4\" height=\"" + Num(size * 1.2) +
                       "\" rx=\"2\" fill=\"#1d2733\"/></g>";
    }
}

}  // namespace content::scenes
