// Living things: trees of every habitat, grass, reeds and flowers, and the animals.
#include <algorithm>

#include "Canvas.h"

namespace content::scenes {

namespace {

// One plant's foot, height and lean, in SVG units with y growing downward: (x, y) is the point on
// the ground, so the top is at y - h. The drawing functions below build upright shapes from x, y
// and h alone; sway is applied afterwards by Swayed.
struct Plant {
    double x, y, h;
    double sway;  ///< degrees of lean at this moment
};

// Traces the tree as one closed outline: from the tip down the left side, round the trunk, then up
// the right side. Each tier adds a notch and a branch tip to both sides, and the tiers widen from
// 18% of the half width towards 100% at the bottom.
std::string Pine(const Plant& p, unsigned colour, const Layer& layer, Random& random) {
    const int tiers = 6;
    double w = p.h * layer.Number("width", 0.42);
    std::string left, right;
    for (int i = 0; i <= tiers; ++i) {
        // The last tier meets the top of the trunk. With h = 100 and y = 500, i = 6 gives 500 -
        // 100 + 82 = 482, and base below is 500 - 18 = 482. Change 0.82 and 0.18 together or the
        // outline gets a step there.
        double ty = p.y - p.h + p.h * 0.82 * i / tiers;
        double outer = w / 2 * (0.18 + 0.82 * i / tiers) * random.Range(0.9, 1.1);
        double inner = outer * 0.55;
        // Tier 0 adds no points because the path already starts at the tip. Its random draw has
        // been made by then, so moving this test above the draw would change the trees that a
        // given seed produces.
        if (i == 0) continue;
        left += "L" + Num(p.x - inner) + " " + Num(ty - p.h * 0.04) + "L" + Num(p.x - outer) + " " + Num(ty);
        // The right side is prepended, while the left is appended, so that it reads from the
        // bottom up and carries on from the trunk without the outline crossing itself.
        right = "L" + Num(p.x + outer) + " " + Num(ty) + "L" + Num(p.x + inner) + " " + Num(ty - p.h * 0.04) + right;
    }
    double trunk = std::max(2.0, p.h * 0.035), base = p.y - p.h * 0.18;
    std::string d = "M" + Num(p.x) + " " + Num(p.y - p.h) + left + "L" + Num(p.x - trunk) + " " + Num(base) + "L" +
                    Num(p.x - trunk) + " " + Num(p.y) + "L" + Num(p.x + trunk) + " " + Num(p.y) + "L" +
                    Num(p.x + trunk) + " " + Num(base) + right + "Z";
    std::string out = "<path d=\"" + d + "\" fill=\"" + Hex(colour) + "\"/>";
    if (layer.Has("snow")) {
        std::string caps;
        // Caps use the plain tier width without the random factor and draw no random numbers, so
        // turning snow on leaves the shape of the trees unchanged. Each cap runs from the left
        // branch tip to the middle and only 30% of the way out to the right, which leaves the
        // right side mostly bare.
        for (int i = 1; i <= tiers; ++i) {
            double ty = p.y - p.h + p.h * 0.82 * i / tiers;
            double outer = w / 2 * (0.18 + 0.82 * i / tiers);
            double top = p.y - p.h + p.h * 0.82 * (i - 1) / tiers;
            caps += "M" + Num(p.x - outer) + " " + Num(ty) + "L" + Num(p.x) + " " + Num(top + p.h * 0.02) + "L" +
                    Num(p.x + outer * 0.3) + " " + Num(top + (ty - top) * 0.5) + "L" + Num(p.x - outer * 0.4) + " " +
                    Num(ty - p.h * 0.015) + "Z";
        }
        out += "<path d=\"" + caps + "\" fill=\"" + Hex(layer.Colour("snow")) + "\" opacity=\"0.9\"/>";
    }
    return out;
}

std::string Round(const Plant& p, unsigned colour, unsigned light, unsigned trunk, Random& random) {
    // A cloud of discs: a shadowed underside, the body, then a lit crown on the side of the sky.
    double r = p.h * 0.3;
    // The crown's centre sits slightly more than one r below the top, so the discs end near the
    // full height. With h = 100, r is 30 and cy is 68.5 above the foot.
    double cx = p.x, cy = p.y - p.h + r * 1.05;
    std::string out = "<path d=\"M" + Num(p.x - p.h * 0.035) + " " + Num(p.y) + "L" + Num(p.x - p.h * 0.02) + " " +
                      Num(cy) + "L" + Num(p.x + p.h * 0.02) + " " + Num(cy) + "L" + Num(p.x + p.h * 0.035) + " " +
                      Num(p.y) + "Z\" fill=\"" + Hex(trunk) + "\"/>";
    out += "<path d=\"M" + Num(p.x) + " " + Num(cy + r * 0.7) + "L" + Num(p.x - r * 0.5) + " " + Num(cy + r * 0.2) +
           "M" + Num(p.x) + " " + Num(cy + r * 0.9) + "L" + Num(p.x + r * 0.45) + " " + Num(cy + r * 0.35) +
           "\" stroke=\"" + Hex(trunk) + "\" stroke-width=\"" + Num(std::max(2.0, p.h * 0.02)) +
           "\" stroke-linecap=\"round\"/>";
    struct Disc {
        double x, y, r;
    };
    std::vector<Disc> discs;
    for (int i = 0; i < 6; ++i) {
        // Six discs stand a sixth of a turn apart, each shifted by at most 0.05 of a turn (18
        // degrees). Neighbours can close in by 36 of their 60 degrees, so they never swap places.
        // The larger disc added after the loop fills the middle.
        double a = kTwoPi * (i / 6.0 + random.Range(-0.05, 0.05));
        discs.push_back({cx + std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.45, r * random.Range(0.5, 0.68)});
    }
    discs.push_back({cx, cy, r * 0.72});
    unsigned shade = Mix(colour, 0x000000, 0.22);
    // All the shaded discs are written before any body disc. In a single loop, the shadow of a
    // later disc would fall across the body of an earlier one; this way the dark colour shows only
    // along the lower right rim of the crown.
    for (const auto& d : discs)
        out += "<circle cx=\"" + Num(d.x + r * 0.06) + "\" cy=\"" + Num(d.y + r * 0.1) + "\" r=\"" + Num(d.r) +
               "\" fill=\"" + Hex(shade) + "\"/>";
    for (const auto& d : discs)
        out += "<circle cx=\"" + Num(d.x) + "\" cy=\"" + Num(d.y) + "\" r=\"" + Num(d.r * 0.94) + "\" fill=\"" +
               Hex(colour) + "\"/>";
    out += "<circle cx=\"" + Num(cx - r * 0.28) + "\" cy=\"" + Num(cy - r * 0.3) + "\" r=\"" + Num(r * 0.38) +
           "\" fill=\"" + Hex(light) + "\" opacity=\"0.55\"/><circle cx=\"" + Num(cx + r * 0.2) + "\" cy=\"" +
           Num(cy - r * 0.42) + "\" r=\"" + Num(r * 0.22) + "\" fill=\"" + Hex(light) + "\" opacity=\"0.4\"/>";
    return out;
}

std::string Birch(const Plant& p, unsigned colour, unsigned trunk, Random& random) {
    double w = std::max(3.0, p.h * 0.03);
    std::string out;
    for (int i = 0; i < 5; ++i) {
        double ox = random.Range(-p.h * 0.16, p.h * 0.16), oy = random.Range(p.h * 0.05, p.h * 0.45);
        out += "<ellipse cx=\"" + Num(p.x + ox) + "\" cy=\"" + Num(p.y - p.h + oy) + "\" rx=\"" + Num(p.h * 0.12) +
               "\" ry=\"" + Num(p.h * 0.16) + "\" fill=\"" + Hex(colour) + "\"/>";
    }
    // The trunk follows the leaves in the output so that it shows in front of them. It stops at
    // 85% of the height, inside the foliage.
    out += "<rect x=\"" + Num(p.x - w / 2) + "\" y=\"" + Num(p.y - p.h * 0.85) + "\" width=\"" + Num(w) +
           "\" height=\"" + Num(p.h * 0.85) + "\" fill=\"" + Hex(trunk) + "\"/>";
    // Bark marks start between 10% and 80% of the height, below the trunk's top at 85%. They begin
    // at the left edge and cover 60% of the width, so they look like notches from one side.
    for (int i = 0; i < 5; ++i) {
        out += "<rect x=\"" + Num(p.x - w / 2) + "\" y=\"" + Num(p.y - p.h * random.Range(0.1, 0.8)) + "\" width=\"" +
               Num(w * 0.6) + "\" height=\"" + Num(w * 0.5) + "\" fill=\"" + Hex(Mix(trunk, 0x000000, 0.7)) + "\"/>";
    }
    return out;
}

std::string Palm(const Plant& p, unsigned colour, unsigned trunk, Random& random) {
    // The trunk leans left or right by 22% of the height, with even odds. The fronds hang from the
    // shifted top (topX, topY), not from p.x.
    double bend = p.h * 0.22 * (random.Next() < 0.5 ? -1 : 1);
    double topX = p.x + bend, topY = p.y - p.h;
    std::string out = "<path d=\"M" + Num(p.x) + " " + Num(p.y) + "Q" + Num(p.x + bend * 0.1) + " " +
                      Num(p.y - p.h * 0.6) + " " + Num(topX) + " " + Num(topY) + "\" fill=\"none\" stroke=\"" +
                      Hex(trunk) + "\" stroke-width=\"" + Num(p.h * 0.045) + "\" stroke-linecap=\"round\"/>";
    const int fronds = 7;
    for (int i = 0; i < fronds; ++i) {
        double a = -3.0 + 6.0 * i / (fronds - 1) + random.Range(-0.15, 0.15);  // -3..3 rad from the left round the top
        double len = p.h * random.Range(0.35, 0.48);
        // The angle is halved here, so the fronds fan out to about 1.5 rad either side of straight
        // up. The middle one (a = 0) arches up and ends 0.05 len above the trunk's top; an outer
        // one (a = 3) ends about 1.3 len to the side and 0.4 len below it.
        double dx = std::sin(a * 0.5) * len, dy = -std::cos(a * 0.5) * len * 0.5;
        double tipX = topX + dx * 1.3, tipY = topY + dy + len * 0.45;
        double midX = topX + dx * 0.7, midY = topY + dy - len * 0.12;
        double wide = len * 0.12;
        // Two curves share the same ends, and their control points lie wide above and wide below
        // the middle, which gives a leaf shape pointed at both ends.
        out += "<path d=\"M" + Num(topX) + " " + Num(topY) + "Q" + Num(midX) + " " + Num(midY - wide) + " " +
               Num(tipX) + " " + Num(tipY) + "Q" + Num(midX) + " " + Num(midY + wide) + " " + Num(topX) + " " +
               Num(topY) + "Z\" fill=\"" + Hex(colour) + "\"/>";
    }
    return out;
}

std::string Cactus(const Plant& p, unsigned colour, unsigned light, Random& random) {
    double w = p.h * 0.15;
    // Heights at which the arms leave the stem. The left arm then rises 0.22 h and the right 0.18
    // h, so they reach at most 0.77 h and 0.83 h and stay below the stem's top.
    double armL = p.y - p.h * random.Range(0.4, 0.55), armR = p.y - p.h * random.Range(0.5, 0.65);
    // This fragment starts with the quote that closes the path data and ends inside the
    // stroke-width attribute. It must directly follow the last coordinate and be followed by the
    // width and a closing quote.
    std::string stroke = "\" fill=\"none\" stroke=\"" + Hex(colour) +
                         "\" stroke-linecap=\"round\" stroke-linejoin=\"round\" stroke-width=\"";
    // The line stops half a stroke width short because the round cap adds that much. With h = 100,
    // w is 15: the line ends at 92.5 and the cap brings it to 100.
    std::string out = "<path d=\"M" + Num(p.x) + " " + Num(p.y) + "L" + Num(p.x) + " " + Num(p.y - p.h + w / 2) +
                      stroke + Num(w) + "\"/>";
    out += "<path d=\"M" + Num(p.x) + " " + Num(armL) + "L" + Num(p.x - w * 1.5) + " " + Num(armL) + "L" +
           Num(p.x - w * 1.5) + " " + Num(armL - p.h * 0.22) + stroke + Num(w * 0.7) + "\"/>";
    out += "<path d=\"M" + Num(p.x) + " " + Num(armR) + "L" + Num(p.x + w * 1.4) + " " + Num(armR) + "L" +
           Num(p.x + w * 1.4) + " " + Num(armR - p.h * 0.18) + stroke + Num(w * 0.65) + "\"/>";
    out += "<path d=\"M" + Num(p.x - w * 0.18) + " " + Num(p.y) + "L" + Num(p.x - w * 0.18) + " " +
           Num(p.y - p.h + w * 0.6) + "\" fill=\"none\" stroke=\"" + Hex(light) + "\" stroke-width=\"" + Num(w * 0.16) +
           "\" stroke-linecap=\"round\" opacity=\"0.6\"/>";
    return out;
}

std::string Acacia(const Plant& p, unsigned colour, unsigned trunk, Random& random) {
    double w = p.h * 1.1;
    std::string out = "<path d=\"M" + Num(p.x) + " " + Num(p.y) + "L" + Num(p.x) + " " + Num(p.y - p.h * 0.45) + "L" +
                      Num(p.x - w * 0.22) + " " + Num(p.y - p.h * 0.78) + "M" + Num(p.x) + " " + Num(p.y - p.h * 0.45) +
                      "L" + Num(p.x + w * 0.25) + " " + Num(p.y - p.h * 0.8) + "\" fill=\"none\" stroke=\"" +
                      Hex(trunk) + "\" stroke-width=\"" + Num(p.h * 0.05) + "\" stroke-linecap=\"round\"/>";
    for (int i = 0; i < 5; ++i) {
        // Five clumps stand at -0.4 to 0.4 of the canopy's width. The shift of up to 10 is in
        // plain drawing units and does not scale with the tree, so small trees look more uneven.
        double cx = p.x + w * (-0.4 + 0.2 * i) + random.Range(-10, 10);
        out += "<ellipse cx=\"" + Num(cx) + "\" cy=\"" + Num(p.y - p.h * random.Range(0.82, 0.9)) + "\" rx=\"" +
               Num(w * 0.16) + "\" ry=\"" + Num(p.h * 0.1) + "\" fill=\"" + Hex(colour) + "\"/>";
    }
    // A flat bar in the leaf colour joins the clumps into one canopy and covers the ends of both
    // branches, which lie at 0.78 h and 0.8 h within its span of 0.77 h to 0.84 h.
    out += "<rect x=\"" + Num(p.x - w * 0.5) + "\" y=\"" + Num(p.y - p.h * 0.84) + "\" width=\"" + Num(w) +
           "\" height=\"" + Num(p.h * 0.07) + "\" rx=\"" + Num(p.h * 0.035) + "\" fill=\"" + Hex(colour) + "\"/>";
    return out;
}

std::string Bamboo(const Plant& p, unsigned colour, unsigned light, Random& random) {
    double w = std::max(4.0, p.h * 0.028);
    std::string out = "<rect x=\"" + Num(p.x - w / 2) + "\" y=\"" + Num(p.y - p.h) + "\" width=\"" + Num(w) +
                      "\" height=\"" + Num(p.h) + "\" rx=\"" + Num(w / 2) + "\" fill=\"" + Hex(colour) + "\"/>";
    // Joints start at 0.12 h and repeat every 0.13 h, so a stalk has seven whatever its height:
    // 0.12, 0.25 and so on up to 0.90. A height of zero gives none, as the condition fails at
    // once.
    for (double ny = p.y - p.h * 0.12; ny > p.y - p.h; ny -= p.h * 0.13) {
        out += "<rect x=\"" + Num(p.x - w * 0.7) + "\" y=\"" + Num(ny) + "\" width=\"" + Num(w * 1.4) + "\" height=\"" +
               Num(w * 0.35) + "\" fill=\"" + Hex(light) + "\"/>";
        // A bit more than half of the joints get a leaf. The side is drawn only for those, so the
        // number of random draws varies from stalk to stalk.
        if (random.Next() < 0.55) {
            double side = random.Next() < 0.5 ? -1 : 1, len = p.h * 0.12;
            out += "<path d=\"M" + Num(p.x) + " " + Num(ny) + "Q" + Num(p.x + side * len * 0.5) + " " +
                   Num(ny - len * 0.3) + " " + Num(p.x + side * len) + " " + Num(ny + len * 0.15) + "Q" +
                   Num(p.x + side * len * 0.5) + " " + Num(ny - len * 0.05) + " " + Num(p.x) + " " + Num(ny) +
                   "Z\" fill=\"" + Hex(colour) + "\"/>";
        }
    }
    return out;
}

std::string Fern(const Plant& p, unsigned colour, unsigned light, Random& random) {
    // Broad jungle leaves fanning out of one root, each with a pale midrib.
    std::string out;
    const int leaves = 5;
    for (int i = 0; i < leaves; ++i) {
        // Leaves spread evenly from -1.2 to 1.2 rad from the vertical, with a small shift each, so
        // the middle one (i = 2) points nearly straight up.
        double a = -1.2 + 2.4 * i / (leaves - 1) + random.Range(-0.12, 0.12);
        double len = p.h * random.Range(0.75, 1.0);
        double tipX = p.x + std::sin(a) * len, tipY = p.y - std::cos(a) * len * 0.9;
        double midX = p.x + std::sin(a) * len * 0.55, midY = p.y - std::cos(a) * len * 0.75;
        // A vector at right angles to the leaf's direction (sin a, -cos a). Adding and subtracting
        // it at the middle gives the two edges, while the midrib uses the middle itself and so
        // stays centred.
        double nx = std::cos(a) * len * 0.2, ny = std::sin(a) * len * 0.2;
        out += "<path d=\"M" + Num(p.x) + " " + Num(p.y) + "Q" + Num(midX - nx) + " " + Num(midY - ny) + " " +
               Num(tipX) + " " + Num(tipY) + "Q" + Num(midX + nx) + " " + Num(midY + ny) + " " + Num(p.x) + " " +
               Num(p.y) + "Z\" fill=\"" + Hex(colour) + "\"/><path d=\"M" + Num(p.x) + " " + Num(p.y) + "Q" +
               Num(midX) + " " + Num(midY) + " " + Num(tipX) + " " + Num(tipY) + "\" fill=\"none\" stroke=\"" +
               Hex(light) + "\" stroke-width=\"" + Num(std::max(1.5, p.h * 0.012)) + "\" opacity=\"0.6\"/>";
    }
    return out;
}

std::string Bush(const Plant& p, unsigned colour, unsigned light, Random& random) {
    std::string out;
    for (int i = 0; i < 5; ++i) {
        double ox = random.Range(-p.h * 0.6, p.h * 0.6), r = p.h * random.Range(0.35, 0.55);
        // The centre is only 0.8 r above the foot, so each disc dips 0.2 r below the ground line
        // and the bush does not seem to balance on round bottoms.
        out += "<circle cx=\"" + Num(p.x + ox) + "\" cy=\"" + Num(p.y - r * 0.8) + "\" r=\"" + Num(r) + "\" fill=\"" +
               Hex(colour) + "\"/>";
    }
    out += "<circle cx=\"" + Num(p.x - p.h * 0.2) + "\" cy=\"" + Num(p.y - p.h * 0.55) + "\" r=\"" + Num(p.h * 0.22) +
           "\" fill=\"" + Hex(light) + "\" opacity=\"0.35\"/>";
    return out;
}

/// Where a layer's plants stand: explicit xs, or count spread over x, on a ground line or a level.
std::vector<Plant> Place(const Layer& layer, Canvas& canvas, Random& random, double swayDegrees) {
    std::vector<Plant> plants;
    auto xs = layer.Numbers("xs");
    auto sizes = layer.Numbers("sizes");
    // Explicit xs decide the number of plants, and count is then ignored. With count 0 the loop
    // below does not run, so its division by count is never reached.
    int count = xs.empty() ? static_cast<int>(layer.Number("count", 10)) : static_cast<int>(xs.size());
    auto range = layer.Range("x", {-20, 1100});
    auto size = layer.Range("size", {60, 120});
    double sink = layer.Number("sink", 6);
    for (int i = 0; i < count; ++i) {
        Plant p{};
        // Each plant gets its own slot and stays within the middle 80% of it. With the defaults a
        // slot is 1120 / 10 = 112 wide, so the first plant lands between -8.8 and 80.8 and
        // neighbours are at least 22.4 apart.
        p.x = xs.empty() ? range.first + (range.second - range.first) * (i + random.Range(0.1, 0.9)) / count : xs[i];
        // Listed sizes go to the first plants in order of placement, before the sort. A list
        // shorter than the number of plants is fine, as the rest get a random size.
        p.h = i < static_cast<int>(sizes.size()) ? sizes[i] : random.Range(size);
        // With a ground, the foot follows that line at the plant's x; otherwise it is the level y,
        // scattered by jitter. The sink is added in both cases and pushes the foot below the line,
        // so no gap shows under the plant on a slope.
        p.y = (layer.Has("ground") ? canvas.GroundAt(layer.Text("ground", ""), p.x, layer.line) : layer.Number("y")) +
              sink + (layer.Has("ground") ? 0 : random.Range(-layer.Number("jitter", 12), layer.Number("jitter", 12)));
        // Each plant passes its own random number to Wave, so that a layer need not lean as one.
        // The number is drawn even when the sway is 0, so changing the sway does not move or
        // resize the plants.
        p.sway = swayDegrees * canvas.Wave(1, random.Next());
        plants.push_back(p);
    }
    // Farther (higher) plants first so nearer ones overlap them.
    std::stable_sort(plants.begin(), plants.end(), [](const Plant& a, const Plant& b) { return a.y < b.y; });
    return plants;
}

// Turns the finished drawing about the plant's foot, so the root stays put and the top moves most.
// Leans under 0.01 degrees are returned without a group, which keeps still plants from adding
// markup.
std::string Swayed(const Plant& p, const std::string& drawing) {
    if (std::abs(p.sway) < 0.01) return drawing;
    return "<g transform=\"rotate(" + Num(p.sway) + " " + Num(p.x) + " " + Num(p.y) + ")\">" + drawing + "</g>";
}

}  // namespace

void PaintTrees(const Layer& layer, Canvas& canvas) {
    if (layer.words.size() != 1) layer.Fail("needs one tree kind");
    const std::string& kind = layer.words[0];
    // Without a seed, the layer's line number serves as one: layers on different lines differ, but
    // moving a line in the scene then changes its plants. The same generator places the plants
    // first and shapes them afterwards, so an extra draw anywhere alters all that follows.
    Random random(static_cast<std::uint64_t>(layer.Number("seed", layer.line)));
    unsigned colour = layer.Colour("color");
    unsigned light = layer.Colour("light", Mix(colour, 0xffffff, 0.25));
    unsigned trunk = layer.Colour("trunk", Mix(colour, 0x000000, 0.3));
    // This only picks the default lean: 1.6 degrees for these three kinds and 0 for the others. A
    // sway given in the layer applies to any kind.
    bool swaying = kind == "palm" || kind == "bamboo" || kind == "fern";
    auto plants = Place(layer, canvas, random, layer.Number("sway", swaying ? 1.6 : 0.0));
    for (const auto& p : plants) {
        std::string drawing;
        if (kind == "pine")
            drawing = Pine(p, colour, layer, random);
        else if (kind == "round")
            drawing = Round(p, colour, light, trunk, random);
        else if (kind == "birch")
            drawing = Birch(p, colour, trunk, random);
        else if (kind == "palm")
            drawing = Palm(p, colour, trunk, random);
        else if (kind == "cactus")
            drawing = Cactus(p, colour, light, random);
        else if (kind == "acacia")
            drawing = Acacia(p, colour, trunk, random);
        else if (kind == "bamboo")
            drawing = Bamboo(p, colour, light, random);
        else if (kind == "fern")
            drawing = Fern(p, colour, light, random);
        else if (kind == "bush")
            drawing = Bush(p, colour, light, random);
        else
            layer.Fail("unknown tree kind " + kind);
        canvas.body += Swayed(p, drawing);
    }
}

void PaintGrass(const Layer& layer, Canvas& canvas) {
    Random random(static_cast<std::uint64_t>(layer.Number("seed", layer.line)));
    unsigned colour = layer.Colour("color");
    // The first word switches from grass to reeds: three blades instead of five, plus a head on
    // top.
    bool reeds = !layer.words.empty() && layer.words[0] == "reeds";
    auto plants = Place(layer, canvas, random, layer.Number("sway", 3.0));
    for (const auto& p : plants) {
        std::string d;
        int blades = reeds ? 3 : 5;
        for (int b = 0; b < blades; ++b) {
            double lean = random.Range(-0.5, 0.5), h = p.h * random.Range(0.6, 1.0), w = p.h * 0.05;
            double bx = p.x + random.Range(-p.h * 0.15, p.h * 0.15);
            // A blade goes from one side of its base to the tip and back to the other side. The
            // tip moves sideways by lean * h, while the control points move by only 0.3 and 0.2 of
            // that, so the blade rises first and bends near the end. With lean 0.5 and h 80, the
            // tip is 40 to the side and the first control point 12.
            d += "M" + Num(bx - w) + " " + Num(p.y) + "Q" + Num(bx + lean * h * 0.3) + " " + Num(p.y - h * 0.6) + " " +
                 Num(bx + lean * h) + " " + Num(p.y - h) + "Q" + Num(bx + lean * h * 0.2) + " " + Num(p.y - h * 0.5) +
                 " " + Num(bx + w) + " " + Num(p.y) + "Z";
        }
        std::string drawing = "<path d=\"" + d + "\" fill=\"" + Hex(colour) + "\"/>";
        if (reeds) {
            unsigned head = layer.Colour("heads", Mix(colour, 0x000000, 0.3));
            // The head spans 0.83 h to 1.05 h above the foot, so it stands out over the blades,
            // which reach h at most. Its corner radius is half its width, which rounds both ends.
            drawing += "<rect x=\"" + Num(p.x - p.h * 0.035) + "\" y=\"" + Num(p.y - p.h * 1.05) + "\" width=\"" +
                       Num(p.h * 0.07) + "\" height=\"" + Num(p.h * 0.22) + "\" rx=\"" + Num(p.h * 0.035) +
                       "\" fill=\"" + Hex(head) + "\"/>";
        }
        canvas.body += Swayed(p, drawing);
    }
}

void PaintFlowers(const Layer& layer, Canvas& canvas) {
    Random random(static_cast<std::uint64_t>(layer.Number("seed", layer.line)));
    auto colours = layer.WordColours();
    // The fallback also keeps the list from being empty, which the choice of colour below needs
    // because it takes a remainder by the list's size.
    if (colours.empty()) colours = {0xffb43a, 0xfffaf0};
    unsigned stem = layer.Colour("stem", 0x345c47);
    auto plants = Place(layer, canvas, random, layer.Number("sway", 4.0));
    for (const auto& p : plants) {
        // Scales the random number to an index: with two colours, 0.3 gives 0 and 0.7 gives 1. The
        // remainder keeps the index in range even if the product reaches the size of the list.
        unsigned colour = colours[static_cast<std::size_t>(random.Next() * colours.size()) % colours.size()];
        double r = p.h * 0.16;
        double hx = p.x, hy = p.y - p.h;
        std::string drawing = "<path d=\"M" + Num(p.x) + " " + Num(p.y) + "Q" + Num(p.x + r) + " " +
                              Num(p.y - p.h * 0.5) + " " + Num(hx) + " " + Num(hy) + "\" fill=\"none\" stroke=\"" +
                              Hex(stem) + "\" stroke-width=\"" + Num(std::max(1.5, p.h * 0.03)) + "\"/>";
        // Five petals of radius 0.8 r sit at distance r from the head's centre. Neighbours are
        // about 1.18 r apart, so they overlap. They leave a hole of about 0.2 r in the middle,
        // which the heart of 0.6 r, written afterwards, covers.
        for (int k = 0; k < 5; ++k) {
            double a = kTwoPi * k / 5;
            drawing += "<circle cx=\"" + Num(hx + std::cos(a) * r) + "\" cy=\"" + Num(hy + std::sin(a) * r) +
                       "\" r=\"" + Num(r * 0.8) + "\" fill=\"" + Hex(colour) + "\"/>";
        }
        drawing += "<circle cx=\"" + Num(hx) + "\" cy=\"" + Num(hy) + "\" r=\"" + Num(r * 0.6) + "\" fill=\"" +
                   Hex(layer.Colour("heart", 0xffc94d)) + "\"/>";
        canvas.body += Swayed(p, drawing);
    }
}

void PaintAnimal(const Layer& layer, Canvas& canvas) {
    // The code relies on Fail not returning, here and in the lookup below: the next steps read
    // words[0] and later it->second without another check.
    if (layer.words.size() != 1) layer.Fail("needs the animal's name");
    auto it = canvas.animals.find(layer.words[0]);
    if (it == canvas.animals.end()) layer.Fail("no animal named " + layer.words[0]);
    double x = layer.Number("x"), y = layer.Number("y"), scale = layer.Number("scale", 1.0);
    // Any value other than 0 mirrors the animal. The factor goes into the horizontal scale only,
    // so the drawing is flipped about its own x = 0 and stays upright.
    double flip = layer.Number("flip", 0) != 0 ? -1 : 1;
    if (layer.Has("shadow")) {
        // The shadow is written before the animal so that it lies underneath. It uses y without
        // the bob, so it stays in place while the animal moves. The shadowwidth is a half width:
        // the default of 200 gives an ellipse 400 wide at scale 1.
        canvas.body += "<ellipse cx=\"" + Num(x) + "\" cy=\"" + Num(y + 6) + "\" rx=\"" +
                       Num(layer.Number("shadowwidth", 200) * scale) + "\" ry=\"" + Num(22 * scale) + "\" fill=\"" +
                       Hex(layer.Colour("shadow")) + "\" opacity=\"0.35\"/>";
    }
    // Breathing: a slow rise and fall around the feet; bobbing: a swimmer riding the swell.
    double breathe = 1.0 + layer.Number("breathe", 0.012) * canvas.Wave(1, 0.1);
    double bob = layer.Number("bob", 0) * canvas.Wave(1, 0.3);
    // SVG applies the scale first and the move second, so the animal grows and breathes about its
    // own origin, which lands at (x, y + bob); its drawing needs the feet at that origin.
    // Breathing changes the height only: when Wave gives 1, the default makes it 1.012 times as
    // tall.
    canvas.body += "<g transform=\"translate(" + Num(x) + " " + Num(y + bob) + ") scale(" +
                   std::to_string(flip * scale) + " " + std::to_string(scale * breathe) + ")\">" + it->second + "</g>";
}

}  // namespace content::scenes
