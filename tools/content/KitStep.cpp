/*
 * Turns the kit manifest into build jobs that draw the user interface sprites. Plan reads one
 * sprite per row, and KitDrawing turns the row's recipe text into an SVG fragment through the
 * small drawing helpers above it. The finished documents are gathered by atlas name, then copied
 * into one job for each atlas and one for the contact sheet, with a fixed material job at the end.
 * Drawing errors are thrown as exceptions and reported by Plan against the manifest row. SVG text
 * is made while planning; the contact sheet is rendered only when its job runs.
 */
#include "KitStep.h"

#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "Atlas.h"
#include "Paths.h"
#include "Raster.h"
#include "SvgText.h"

namespace content {

namespace {

// The names a recipe may use for colours. Many helpers below write the same hex values out
// directly, so changing amber here recolours an icon or a glow but not the amber button, coin or
// wand.
const std::map<std::string, std::string> kColours = {
    {"ink", "#10262e"}, {"panel", "#173842"}, {"cream", "#fffaf0"}, {"amber", "#ffb43a"}, {"teal", "#2fa58f"},
    {"red", "#cf2f3c"}, {"black", "#1d2733"}, {"white", "#ffffff"}, {"muted", "#8fb3b8"},
};

// Throws on an unknown name instead of falling back to a default, so that a misspelt colour in the
// manifest fails on its own row.
std::string Colour(const std::string& name) {
    auto it = kColours.find(name);
    if (it == kColours.end()) throw std::invalid_argument("no colour named " + name);
    return it->second;
}

// Empty parts in the middle are kept, but nothing follows a trailing separator: "a::b" gives three
// parts, "a:" gives one, and an empty text gives none. Callers therefore check the count before
// indexing.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator))
        parts.push_back(part);
    return parts;
}

std::string N(double value) { return Number(value); }

// Inlines an icon file as a group: the root element's attributes move onto the group, so the
// stroke settings still reach the shapes, and the group's color is what currentColor resolves to.
// The icon is scaled from its 48-unit box into a square of the given size with its top-left corner
// at x, y.
std::string Icon(const fs::path& folder, const std::string& name, const std::string& colour, double x, double y,
                 double size) {
    const fs::path file = folder / (name + ".svg");
    if (!fs::exists(file)) throw std::invalid_argument("no icon " + file.generic_string());
    const std::string document = ReadFile(file);
    // The icons draw in currentColor; the stroke settings sit on their root element.
    const auto open = document.find("<svg");
    const auto end = document.find('>', open);
    std::string attributes = document.substr(open + 4, end - open - 4);
    // These two belong to a root element and not to a group, and the scaling is done by Place
    // instead. They are matched as exact text, so an icon file has to spell them just this way,
    // with a 48 by 48 box, for them to be removed.
    for (const char* drop : {"xmlns=\"http://www.w3.org/2000/svg\"", "viewBox=\"0 0 48 48\""}) {
        auto at = attributes.find(drop);
        if (at != std::string::npos) attributes.erase(at, std::string(drop).size());
    }
    return Place("<g color=\"" + colour + "\" " + attributes + ">" + SvgBody(document) + "</g>", 48, 48, x, y, size,
                 size);
}

// Walks ten points 36 degrees apart, even ones on the outer radius and odd ones at 0.47 of it. The
// start angle of minus 90 degrees points upwards because y grows downwards: with r = 100 the first
// point is 100 above the centre and the next lies 47 from it. The extra text goes in as raw
// attributes and must not repeat fill or stroke-linejoin, since XML forbids an attribute twice.
std::string Star(double cx, double cy, double r, const std::string& fill, const std::string& extra = "") {
    std::string d;
    for (int i = 0; i < 10; ++i) {
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const double radius = i % 2 ? r * 0.47 : r;
        d += (i ? " L" : "M") + N(cx + radius * std::cos(angle)) + " " + N(cy + radius * std::sin(angle));
    }
    return "<path d=\"" + d + " Z\" fill=\"" + fill + "\" stroke-linejoin=\"round\" " + extra + "/>";
}

// Returns the blurred, shifted copy alone; the caller draws the sharp shape after it. The filter
// region is widened by 30 percent on each side, because the blur would otherwise be cut off at
// SVG's narrower default. The filter id is fixed, so one document should hold one such shadow.
std::string Shadowed(const std::string& shape, double blur, double dy, double opacity) {
    return "<defs><filter id=\"sh\" x=\"-30%\" y=\"-30%\" width=\"160%\" height=\"160%\"><feGaussianBlur "
           "stdDeviation=\"" +
           N(blur) + "\"/></filter></defs><g transform=\"translate(0 " + N(dy) + ")\" filter=\"url(#sh)\" opacity=\"" +
           N(opacity) + "\">" + shape + "</g>";
}

/// A pill button: a face over a darker lip. Pressed, the face sinks onto the lip, so a tap
/// visibly pushes it down.
std::string Button(const std::string& kind, bool pressed, int w, int h) {
    struct Look {
        const char *top, *bottom, *lip, *edge;
    };
    static const std::map<std::string, Look> looks = {
        {"amber", {"#ffc95c", "#ffa92c", "#c9801a", "#ffe0a0"}}, {"teal", {"#3dbba3", "#2a9c86", "#1d6e60", "#7fe3cf"}},
        {"cream", {"#fffaf0", "#efe6d4", "#b9ab92", "#ffffff"}}, {"dark", {"#21505c", "#173842", "#0c1e24", "#3b6b76"}},
        {"red", {"#e0505a", "#c22a37", "#8a1c26", "#f59aa0"}},
    };
    auto it = looks.find(kind);
    if (it == looks.end()) throw std::invalid_argument("no button kind " + kind);
    const Look& look = it->second;
    // For h = 100 the face is 88 high. The lip spans y 10 to 98 and the raised face 2 to 90, which
    // shows 8 units of lip; pressed, the face spans 8 to 96 and 2 units stay visible. Keep sink
    // below lip, or the pressed face would cover the lip entirely.
    const double lip = 8, sink = pressed ? 6 : 0, r = (h - lip) / 2.0;
    const double faceH = h - lip - 4;
    // Pressed, both gradient stops take the bottom colour, so the face turns flat and darker at
    // its top.
    std::string body =
        "<defs><linearGradient id=\"f\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" "
        "stop-color=\"" +
        std::string(pressed ? look.bottom : look.top) +
        "\"/><stop offset=\"1\" "
        "stop-color=\"" +
        look.bottom + "\"/></linearGradient></defs>";
    body += "<rect x=\"2\" y=\"" + N(lip + 2) + "\" width=\"" + N(w - 4) + "\" height=\"" + N(faceH) + "\" rx=\"" +
            N(r) + "\" fill=\"" + look.lip + "\"/>";
    body += "<rect x=\"2\" y=\"" + N(2 + sink) + "\" width=\"" + N(w - 4) + "\" height=\"" + N(faceH) + "\" rx=\"" +
            N(r) + "\" fill=\"url(#f)\"/>";
    // The light streak near the top edge belongs to the raised face only. It sits at a fixed y and
    // does not follow sink, and it is shortened by 0.6 of the radius at both ends to stay clear of
    // the round corners.
    if (!pressed) {
        body += "<rect x=\"" + N(r * 0.6) + "\" y=\"7\" width=\"" + N(w - r * 1.2) +
                "\" height=\"4\" rx=\"2\" fill=\"" + look.edge + "\" opacity=\"0.55\"/>";
    }
    return body;
}

// The outline is 2 wide and centred on the rectangle's edge, so it reaches 1 unit outwards. An
// inset below 1 would let the sprite's border clip it; the default leaves half a unit to spare.
std::string RoundedPanel(int w, int h, double r, const std::string& fill, const std::string& edge, double inset = 1.5) {
    return "<rect x=\"" + N(inset) + "\" y=\"" + N(inset) + "\" width=\"" + N(w - 2 * inset) + "\" height=\"" +
           N(h - 2 * inset) + "\" rx=\"" + N(r) + "\" fill=\"" + fill + "\" stroke=\"" + edge +
           "\" stroke-width=\"2\"/>";
}

// The lighter disc is smaller and sits slightly higher than the dark one, which makes the rim look
// thick at the bottom. For size 100 the dark disc spans y 1 to 99 and the light one 4.5 to 88.5,
// leaving 3.5 units of rim above and 10.5 below.
std::string Coin(int size) {
    const double c = size / 2.0;
    return "<circle cx=\"" + N(c) + "\" cy=\"" + N(c) + "\" r=\"" + N(c - 1) + "\" fill=\"#d98a1c\"/>" +
           "<circle cx=\"" + N(c) + "\" cy=\"" + N(c - size * 0.035) + "\" r=\"" + N(c - size * 0.08) +
           "\" fill=\"#ffb43a\"/>" + "<circle cx=\"" + N(c) + "\" cy=\"" + N(c - size * 0.035) + "\" r=\"" +
           N(c - size * 0.19) + "\" fill=\"none\" stroke=\"#e8962a\" stroke-width=\"" + N(size * 0.045) + "\"/>" +
           Star(c, c - size * 0.03, size * 0.2, "#fff1c4");
}

// The centre lies below the middle because a star reaches a full radius upwards but only about
// 0.81 of it downwards. An empty star of 100 by 100 has radius 47 and centre 53, so it spans
// roughly y 6 to 91. The filled one stacks a dark star, a brighter one slightly higher, and a
// small pale highlight.
std::string BigStar(int w, int h, bool filled) {
    const double c = w / 2.0, r = std::min(w, h) * 0.47;
    if (!filled) return Star(c, h * 0.53, r, "#10262e", "stroke=\"#3b6b76\" stroke-width=\"3\" opacity=\"0.9\"");
    return Star(c, h * 0.55, r, "#e8962a") + Star(c, h * 0.52, r * 0.96, "#ffc43f") +
           Star(c - r * 0.12, h * 0.47, r * 0.38, "#ffe08a", "opacity=\"0.8\"");
}

std::string Medal(const std::string& metal, int w, int h) {
    static const std::map<std::string, std::pair<const char*, const char*>> metals = {
        {"gold", {"#ffb43a", "#d98a1c"}}, {"silver", {"#dfe6ee", "#9aa7b4"}}, {"bronze", {"#e3965c", "#a8602e"}}};
    auto it = metals.find(metal);
    if (it == metals.end()) throw std::invalid_argument("no medal " + metal);
    // The radius follows the width and the centre follows the height, so the proportions matter:
    // the disc ends at 0.62 h + 0.33 w and fits only while h is at least about 0.87 of w. At 100
    // by 150 it spans y 60 to 126, and the ribbons end at y 60, its top.
    const double c = w / 2.0, r = w * 0.33, cy = h * 0.62;
    return "<path d=\"M" + N(c - r) + " 0 H" + N(c - r * 0.2) + " L" + N(c + r * 0.1) + " " + N(cy - r) + " H" +
           N(c - r * 0.6) + " Z\" fill=\"#cf2f3c\"/><path d=\"M" + N(c + r) + " 0 H" + N(c + r * 0.2) + " L" +
           N(c - r * 0.1) + " " + N(cy - r) + " H" + N(c + r * 0.6) + " Z\" fill=\"#2fa58f\"/>" + "<circle cx=\"" +
           N(c) + "\" cy=\"" + N(cy) + "\" r=\"" + N(r) + "\" fill=\"" + it->second.second + "\"/><circle cx=\"" +
           N(c) + "\" cy=\"" + N(cy - 2) + "\" r=\"" + N(r * 0.86) + "\" fill=\"" + it->second.first + "\"/>" +
           Star(c, cy - 2, r * 0.5, it->second.second);
}

/// The magic wand's stick alone, upright with its tip at the top, for the animated wand that
/// swings it: a dark rod outlined in cream, so that it reads over cards and pictures alike.
std::string WandStick(int w, int h) {
    // The rod takes half the width, which leaves room at the sides for its outline, and runs from
    // 4 to 98 percent of the height. The cream tip covers the first fifth of the rod and the amber
    // band the next twentieth.
    const double rod = w * 0.5, x = (w - rod) / 2, top = h * 0.04, length = h * 0.94, r = rod / 2;
    return "<rect x=\"" + N(x) + "\" y=\"" + N(top) + "\" width=\"" + N(rod) + "\" height=\"" + N(length) + "\" rx=\"" +
           N(r) + "\" fill=\"#173842\" stroke=\"#fffaf0\" stroke-width=\"" + N(w * 0.08) + "\"/><rect x=\"" + N(x) +
           "\" y=\"" + N(top) + "\" width=\"" + N(rod) + "\" height=\"" + N(length * 0.2) + "\" rx=\"" + N(r) +
           "\" fill=\"#fffaf0\"/><rect x=\"" + N(x) + "\" y=\"" + N(top + length * 0.2) + "\" width=\"" + N(rod) +
           "\" height=\"" + N(length * 0.05) + "\" fill=\"#ffb43a\"/>";
}

/// A four-pointed twinkle over a soft halo: the light a wand gives off.
std::string Sparkle(int w, int h) {
    // The path joins the four points with quadratic curves whose control points lie only k from
    // the centre on each axis, which pulls the sides inwards. For 100 by 100, r is 48 and k about
    // 6.7; a larger k makes a fatter star.
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) * 0.48, k = r * 0.14;
    const std::string d = "M" + N(cx) + " " + N(cy - r) + " Q" + N(cx + k) + " " + N(cy - k) + " " + N(cx + r) + " " +
                          N(cy) + " Q" + N(cx + k) + " " + N(cy + k) + " " + N(cx) + " " + N(cy + r) + " Q" +
                          N(cx - k) + " " + N(cy + k) + " " + N(cx - r) + " " + N(cy) + " Q" + N(cx - k) + " " +
                          N(cy - k) + " " + N(cx) + " " + N(cy - r) + " Z";
    return "<defs><radialGradient id=\"s\"><stop offset=\"0\" stop-color=\"#ffe08a\" stop-opacity=\"0.8\"/><stop "
           "offset=\"1\" stop-color=\"#ffb43a\" stop-opacity=\"0\"/></radialGradient></defs><circle cx=\"" +
           N(cx) + "\" cy=\"" + N(cy) + "\" r=\"" + N(r * 0.62) + "\" fill=\"url(#s)\"/><path d=\"" + d +
           "\" fill=\"#ffc43f\" stroke=\"#fffaf0\" stroke-width=\"" + N(r * 0.08) +
           "\" stroke-linejoin=\"round\"/><circle cx=\"" + N(cx) + "\" cy=\"" + N(cy) + "\" r=\"" + N(r * 0.12) +
           "\" fill=\"#fffaf0\"/>";
}

/// A round haze of light fading to nothing at its edge, laid under an effect.
std::string Glow(const std::string& colour, int w, int h) {
    // The gradient is measured against the ellipse's own box, so it stretches with w and h and
    // reaches zero opacity exactly at the rim. The middle stop makes the light drop quickly at
    // first and then trail off.
    return "<defs><radialGradient id=\"g\"><stop offset=\"0\" stop-color=\"" + colour +
           "\" stop-opacity=\"0.75\"/><stop offset=\"0.45\" stop-color=\"" + colour +
           "\" stop-opacity=\"0.3\"/><stop offset=\"1\" stop-color=\"" + colour +
           "\" stop-opacity=\"0\"/></radialGradient></defs><ellipse cx=\"" + N(w / 2.0) + "\" cy=\"" + N(h / 2.0) +
           "\" rx=\"" + N(w / 2.0) + "\" ry=\"" + N(h / 2.0) + "\" fill=\"url(#g)\"/>";
}

std::string Wand(const std::string& kind, int w, int h) {
    // The stick is a separate drawing and has to be handled first. After it, refresh is the only
    // name that is checked: any other kind, an empty one included, gives the amber wand with two
    // small stars.
    if (kind == "stick") return WandStick(w, h);
    const bool refresh = kind == "refresh";
    const std::string tip = refresh ? "#2fa58f" : "#ffb43a";
    std::string body = "<g transform=\"rotate(-40 " + N(w / 2.0) + " " + N(h / 2.0) + ")\"><rect x=\"" + N(w * 0.46) +
                       "\" y=\"" + N(h * 0.22) + "\" width=\"" + N(w * 0.08) + "\" height=\"" + N(h * 0.7) +
                       "\" rx=\"" + N(w * 0.04) + "\" fill=\"#173842\"/><rect x=\"" + N(w * 0.46) + "\" y=\"" +
                       N(h * 0.22) + "\" width=\"" + N(w * 0.08) + "\" height=\"" + N(h * 0.16) + "\" rx=\"" +
                       N(w * 0.04) + "\" fill=\"#fffaf0\"/></g>";
    body += Star(w * 0.68, h * 0.3, w * 0.2, tip, "stroke=\"#fffaf0\" stroke-width=\"" + N(w * 0.02) + "\"");
    if (refresh) {
        body += "<path d=\"M" + N(w * 0.16) + " " + N(h * 0.3) + " A" + N(w * 0.14) + " " + N(w * 0.14) + " 0 1 1 " +
                N(w * 0.2) + " " + N(h * 0.52) + "\" fill=\"none\" stroke=\"#2fa58f\" stroke-width=\"" + N(w * 0.05) +
                "\" stroke-linecap=\"round\"/>";
    } else {
        body += Star(w * 0.22, h * 0.22, w * 0.07, "#ffe08a") + Star(w * 0.86, h * 0.64, w * 0.06, "#ffe08a");
    }
    return body;
}

std::string Toggle(bool on, int w, int h) {
    // The knob's centre lies 2 + r from whichever end it rests at, in line with the round end of
    // the track. For 100 by 50, r is 23, the knob has radius 18, and its centre moves from x 25
    // when off to x 75 when on.
    const double r = h / 2.0 - 2;
    const std::string track = on ? "#2fa58f" : "#0c1e24";
    const double knobX = on ? w - r - 2 : r + 2;
    return "<rect x=\"2\" y=\"2\" width=\"" + N(w - 4) + "\" height=\"" + N(h - 4) + "\" rx=\"" + N(r) + "\" fill=\"" +
           track + "\" stroke=\"#3b6b76\" stroke-width=\"2\"/><circle cx=\"" + N(knobX) + "\" cy=\"" +
           N(h / 2.0 + 1.5) + "\" r=\"" + N(r - 5) + "\" fill=\"#0a1a20\" opacity=\"0.35\"/><circle cx=\"" + N(knobX) +
           "\" cy=\"" + N(h / 2.0) + "\" r=\"" + N(r - 5) + "\" fill=\"#fffaf0\"/>";
}

/// The face of a gift card in the album and the lottery: a kind colour, an icon of the kind,
/// and a question mark while the gift has not been drawn.
std::string GiftCard(int kind, bool drawn, int w, int h, const fs::path& icons) {
    // Colours and icons run in parallel, so a new kind needs an entry in both arrays and a new
    // divisor in both lookups. Kinds count from 1: kind 1 reads index 0, and kind 4 wraps round to
    // the first entry again.
    static const char* fills[] = {"#2fa58f", "#6a4fa0", "#cf2f3c"};
    static const char* glyphs[] = {"photo", "gif", "video"};
    const std::string fill = fills[(kind - 1) % 3];
    // Drawing a gift swaps the two colours: an undrawn card has the kind's colour with a cream
    // edge, a drawn one is cream with an edge in the kind's colour.
    std::string body = RoundedPanel(w, h, 18, drawn ? "#fffaf0" : fill, drawn ? fill : "#fffaf0", 3);
    if (drawn) {
        body += "<rect x=\"10\" y=\"10\" width=\"" + N(w - 20) + "\" height=\"" + N(h - 20) + "\" rx=\"12\" fill=\"" +
                fill + "\" opacity=\"0.18\"/>";
        // The icon's side follows the width alone, so half of it, 0.3 w, is taken off the middle
        // height to centre it on a card of any height.
        body += Icon(icons, glyphs[(kind - 1) % 3], fill, w * 0.2, h * 0.5 - w * 0.3, w * 0.6);
    } else {
        body +=
            "<defs><pattern id=\"d\" width=\"20\" height=\"20\" patternUnits=\"userSpaceOnUse\"><path d=\"M0 10 L10 "
            "0 L20 10 L10 20 Z\" fill=\"none\" stroke=\"#fffaf0\" stroke-opacity=\"0.18\" stroke-width=\"2\"/>"
            "</pattern></defs><rect x=\"8\" y=\"8\" width=\"" +
            N(w - 16) + "\" height=\"" + N(h - 16) + "\" rx=\"12\" fill=\"url(#d)\"/>";
        body += "<circle cx=\"" + N(w / 2.0) + "\" cy=\"" + N(h / 2.0) + "\" r=\"" + N(w * 0.26) +
                "\" fill=\"#10262e\" opacity=\"0.55\"/>" +
                Icon(icons, "question", "#ffb43a", w * 0.3, h / 2.0 - w * 0.2, w * 0.4);
    }
    return body;
}

std::string AppIcon(int size) {
    // All coordinates below are laid out on a 256-unit square and multiplied by s, so a size of
    // 128 gives s = 0.5. A number added without s would be right at 256 only.
    const double s = size / 256.0;
    // Both cards turn about the same point near the bottom, 128, 200, which fans them like a hand.
    // The inner drawing goes inside the rotated group and so tilts with its card.
    auto card = [&](double angle, double x, const std::string& inner) {
        return "<g transform=\"rotate(" + N(angle) + " " + N(128 * s) + " " + N(200 * s) + ")\"><rect x=\"" + N(x * s) +
               "\" y=\"" + N(56 * s) + "\" width=\"" + N(104 * s) + "\" height=\"" + N(144 * s) + "\" rx=\"" +
               N(12 * s) + "\" fill=\"#fffaf0\" stroke=\"#10262e\" stroke-opacity=\"0.25\" stroke-width=\"" + N(2 * s) +
               "\"/>" + inner + "</g>";
    };
    // This is the same outline as Hearts in Suit, drawn on a 100-unit square and shrunk to 56
    // units of the icon's grid. Change both if the two hearts are to stay alike.
    const std::string heart =
        "<path transform=\"translate(" + N(100 * s) + " " + N(104 * s) + ") scale(" + N(0.56 * s) +
        ")\" d=\"M50 92 C22 70 4 52 4 31 C4 15 16 5 30 5 C40 5 46 11 50 19 C54 11 60 5 70 5 C84 5 "
        "96 15 96 31 C96 52 78 70 50 92 Z\" fill=\"#cf2f3c\"/>";
    // SVG paints in document order: background, sun, hills, the two cards, then the star on top.
    // The hills round their lower corners over 56 units, in keeping with the background's corner
    // radius.
    return "<defs><linearGradient id=\"bg\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" "
           "stop-color=\"#2b2f5e\"/>"
           "<stop offset=\"0.55\" stop-color=\"#8a4a78\"/><stop offset=\"1\" stop-color=\"#f08a62\"/></linearGradient>"
           "</defs><rect width=\"" +
           N(size) + "\" height=\"" + N(size) + "\" rx=\"" + N(56 * s) + "\" fill=\"url(#bg)\"/>" + "<circle cx=\"" +
           N(128 * s) + "\" cy=\"" + N(150 * s) + "\" r=\"" + N(70 * s) + "\" fill=\"#ffd89a\" opacity=\"0.8\"/>" +
           "<path d=\"M0 " + N(196 * s) + " L" + N(60 * s) + " " + N(150 * s) + " L" + N(110 * s) + " " + N(186 * s) +
           " L" + N(170 * s) + " " + N(140 * s) + " L" + N(256 * s) + " " + N(196 * s) + " V" + N(200 * s) + " Q" +
           N(256 * s) + " " + N(256 * s) + " " + N(200 * s) + " " + N(256 * s) + " H" + N(56 * s) + " Q0 " +
           N(256 * s) + " 0 " + N(200 * s) + " Z\" fill=\"#10262e\" opacity=\"0.85\"/>" + card(-14, 60, "") +
           card(10, 92, heart) +
           Star(188 * s, 62 * s, 30 * s, "#ffb43a", "stroke=\"#fffaf0\" stroke-width=\"" + N(4 * s) + "\"");
}

// Draws a suit on a cream disc. The names are matched with their capital letter, and the outlines
// are drawn on a 100-unit square that is fitted into the middle 60 percent of the sprite. The
// disc's radius comes from the width, so the drawing is meant for square sprites.
std::string Suit(const std::string& suit, int w, int h) {
    static const std::map<std::string, std::pair<const char*, const char*>> shapes = {
        {"Spades",
         {"#1d2733",
          "M50 3 C42 20 6 38 6 61 C6 75 17 83 29 83 C37 83 43 79 46.5 73 C46 83 41 90 32 96 L68 96 C59 "
          "90 54 83 53.5 73 C57 79 63 83 71 83 C83 83 94 75 94 61 C94 38 58 20 50 3 Z"}},
        {"Hearts",
         {"#cf2f3c",
          "M50 92 C22 70 4 52 4 31 C4 15 16 5 30 5 C40 5 46 11 50 19 C54 11 60 5 70 5 C84 5 96 15 96 31 "
          "C96 52 78 70 50 92 Z"}},
        {"Clubs",
         {"#1d2733",
          "M50 7 A20 20 0 0 1 66 39 A20 20 0 1 1 53 60 C54 78 59 89 68 96 L32 96 C41 89 46 78 47 60 A20 "
          "20 0 1 1 34 39 A20 20 0 0 1 50 7 Z"}},
        {"Diamonds", {"#cf2f3c", "M50 3 Q66 28 88 50 Q66 72 50 97 Q34 72 12 50 Q34 28 50 3 Z"}},
    };
    auto it = shapes.find(suit);
    if (it == shapes.end()) throw std::invalid_argument("no suit " + suit);
    return "<circle cx=\"" + N(w / 2.0) + "\" cy=\"" + N(h / 2.0) + "\" r=\"" + N(w / 2.0 - 1) +
           "\" fill=\"#fffaf0\"/>" +
           Place("<path d=\"" + std::string(it->second.second) + "\" fill=\"" + it->second.first + "\"/>", 100, 100,
                 w * 0.2, h * 0.2, w * 0.6, h * 0.6);
}

/// Every kit sprite at its native size, over the panel colour, with its atlas and name below,
/// so that a screen's author can pick pieces by name.
Image KitSheet(const std::map<std::string, std::vector<SpriteSource>>& atlases, int threads) {
    constexpr int kWidth = 2200, kGap = 24, kLabel = 44;
    // The source pointer refers into the caller's map, which must stay unchanged while the sheet
    // is made.
    struct Cell {
        const SpriteSource* source;
        std::string atlas;
        int x, y, w;
    };
    std::vector<Cell> cells;
    int x = kGap, y = kGap, rowHeight = 0;
    for (const auto& [atlas, sprites] : atlases) {
        for (const auto& sprite : sprites) {
            // A narrow sprite still gets a cell 190 wide, to leave room for the labels below it.
            // Such cells step by 214, so ten fit in a row: the tenth starts at 1950 and ends at
            // 2140, and an eleventh at 2164 would pass the edge and wraps.
            const int w = std::max(sprite.width, 190);
            if (x + w + kGap > kWidth) {
                x = kGap;
                y += rowHeight + kLabel + kGap;
                rowHeight = 0;
            }
            cells.push_back({&sprite, atlas, x, y, w});
            x += w + kGap;
            rowHeight = std::max(rowHeight, sprite.height);
        }
        // Pushing x to the edge makes the wrap test succeed for the next sprite, whichever atlas
        // it comes from. As the test runs only when there is a sprite to place, no empty row is
        // opened after the last atlas.
        x = kWidth;  // each atlas starts a new row
    }
    const int height = y + rowHeight + kLabel + kGap;
    Image sheet(kWidth, height);
    Fill(sheet, 0x2a3a5e);
    // Kept in the same order as the cells, because the loop below pairs drawn[i] with cells[i].
    std::vector<SpriteSource> all;
    for (const auto& cell : cells)
        all.push_back(*cell.source);
    const auto drawn = DrawSprites("kit sheet", all, threads);
    std::string labels;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell& cell = cells[i];
        const Image& image = drawn[i].second;
        // Centred across the cell and aligned to its top, at native size. The two label lines
        // follow the sprite's own height at 20 and 38 units below it, inside the 44 that kLabel
        // reserves.
        DrawOver(image, sheet, cell.x + (cell.w - image.width) / 2.0, cell.y, image.width, image.height);
        labels += "<text x=\"" + N(cell.x + cell.w / 2.0) + "\" y=\"" + N(cell.y + cell.source->height + 20) +
                  "\" text-anchor=\"middle\" font-family=\"Manrope\" font-size=\"15\" fill=\"#fffaf0\">" +
                  Escape(cell.source->name) + "</text><text x=\"" + N(cell.x + cell.w / 2.0) + "\" y=\"" +
                  N(cell.y + cell.source->height + 38) +
                  "\" text-anchor=\"middle\" font-family=\"Manrope\" font-size=\"12\" fill=\"#8fb3b8\">" +
                  Escape(cell.atlas) + "</text>";
    }
    // The labels are collected into one transparent document of the sheet's size and laid over it
    // in a single step, instead of rendering each one.
    const Image text = RenderSvg(SvgDocument(kWidth, height, labels), kWidth, height, "kit sheet labels");
    DrawOver(text, sheet, 0, 0, kWidth, height);
    return sheet;
}

}  // namespace

// A recipe is a kind followed by its arguments, separated by colons, such as
// "button:amber:pressed". The result is a fragment for a w by h canvas, which the caller wraps
// into a document. An empty recipe, an unknown kind or a bad name throws.
std::string KitDrawing(const std::string& recipe, int w, int h, const fs::path& icons) {
    const auto parts = Split(recipe, ':');
    const std::string& kind = parts.at(0);
    // The fallback applies only when a part is absent at the end. An empty part in the middle is
    // passed on as it is, so "iconbutton:gif::red" does not get the panel colour: it asks for a
    // colour with an empty name and throws.
    auto arg = [&](std::size_t i, const std::string& fallback = "") { return parts.size() > i ? parts[i] : fallback; };
    if (kind == "icon") return Icon(icons, arg(1), Colour(arg(2, "cream")), 0, 0, std::min(w, h));
    if (kind == "iconbutton") {
        // A round button that is at least a tap target wide, with its icon in the middle.
        const double r = std::min(w, h) / 2.0 - 3;
        return "<circle cx=\"" + N(w / 2.0) + "\" cy=\"" + N(h / 2.0 + 2) + "\" r=\"" + N(r) +
               "\" fill=\"#0a1a20\" "
               "opacity=\"0.5\"/><circle cx=\"" +
               N(w / 2.0) + "\" cy=\"" + N(h / 2.0) + "\" r=\"" + N(r) + "\" fill=\"" + Colour(arg(2, "panel")) +
               "\" stroke=\"#3b6b76\" stroke-width=\"2\"/>" +
               Icon(icons, arg(1), Colour(arg(3, "amber")), w / 2.0 - r * 0.55, h / 2.0 - r * 0.55, r * 1.1);
    }
    if (kind == "button") return Button(arg(1), arg(2) == "pressed", w, h);
    if (kind == "panel") return RoundedPanel(w, h, std::min(w, h) * 0.25, Colour(arg(1, "panel")), "#2b5561");
    // White all over, edge included, so that a layout's colour is the colour shown: a coloured
    // panel tinted again comes out nearly black.
    if (kind == "tint") return RoundedPanel(w, h, std::min(w, h) * 0.25, "#ffffff", "#ffffff");
    if (kind == "dialog") {
        // The margin around the panel is the space the shadow spreads into, with its blur of 9 and
        // drop of 8. It is part of the sprite, so the visible panel is 40 units smaller each way
        // than the size in the manifest.
        const double pad = 20;
        const std::string frame = "<rect x=\"" + N(pad) + "\" y=\"" + N(pad) + "\" width=\"" + N(w - 2 * pad) +
                                  "\" height=\"" + N(h - 2 * pad) + "\" rx=\"44\" fill=\"#0a1a20\"/>";
        return Shadowed(frame, 9, 8, 0.6) + "<rect x=\"" + N(pad) + "\" y=\"" + N(pad) + "\" width=\"" +
               N(w - 2 * pad) + "\" height=\"" + N(h - 2 * pad) +
               "\" rx=\"44\" fill=\"#173842\" stroke=\"#2f6370\" stroke-width=\"2.5\"/>"
               "<rect x=\"" +
               N(pad + 24) + "\" y=\"" + N(pad + 6) + "\" width=\"" + N(w - 2 * pad - 48) +
               "\" height=\"3\" rx=\"1.5\" fill=\"#5b8f99\" opacity=\"0.5\"/>";
    }
    if (kind == "chip") {
        return "<rect x=\"1.5\" y=\"1.5\" width=\"" + N(w - 3) + "\" height=\"" + N(h - 3) + "\" rx=\"" +
               N(h / 2.0 - 1.5) + "\" fill=\"#10262e\" fill-opacity=\"0.82\" stroke=\"#2b5561\" stroke-width=\"2\"/>";
    }
    if (kind == "disc") {
        // A plain round seat for a short number, in its fill with a ring of the edge colour.
        return "<circle cx=\"" + N(w / 2.0) + "\" cy=\"" + N(h / 2.0) + "\" r=\"" + N(std::min(w, h) / 2.0 - 3) +
               "\" fill=\"" + Colour(arg(1, "cream")) + "\" stroke=\"" + Colour(arg(2, "amber")) +
               "\" stroke-width=\"4\"/>";
    }
    if (kind == "badge") {
        return "<circle cx=\"" + N(w / 2.0) + "\" cy=\"" + N(h / 2.0) + "\" r=\"" + N(w / 2.0 - 2) +
               "\" fill=\"#cf2f3c\" stroke=\"#10262e\" stroke-width=\"3\"/>";
    }
    if (kind == "toggle") return Toggle(arg(1) == "on", w, h);
    if (kind == "bar") {
        // Anything but "fill" gives the dark, outlined trough. The filled bar carries a highlight
        // along its straight part only, from h / 2 to w - h / 2, so it stays clear of the round
        // ends.
        const bool fill = arg(1) == "fill";
        return "<rect x=\"1\" y=\"1\" width=\"" + N(w - 2) + "\" height=\"" + N(h - 2) + "\" rx=\"" + N(h / 2.0 - 1) +
               "\" fill=\"" + (fill ? "#ffb43a" : "#0c1e24") + "\"" +
               (fill ? "" : " stroke=\"#2b5561\" stroke-width=\"2\"") + "/>" +
               (fill ? "<rect x=\"" + N(h / 2.0) + "\" y=\"4\" width=\"" + N(w - h) + "\" height=\"" + N(h * 0.2) +
                           "\" rx=\"2\" fill=\"#ffe08a\" opacity=\"0.7\"/>"
                     : "");
    }
    if (kind == "coin") return Coin(std::min(w, h));
    if (kind == "star") return BigStar(w, h, arg(1) != "empty");
    if (kind == "medal") return Medal(arg(1), w, h);
    if (kind == "wand") return Wand(arg(1), w, h);
    if (kind == "sparkle") return Sparkle(w, h);
    if (kind == "glow") return Glow(Colour(arg(1, "amber")), w, h);
    if (kind == "appicon") return AppIcon(std::min(w, h));
    if (kind == "suit") return Suit(arg(1), w, h);
    if (kind == "giftcard") return GiftCard(std::stoi(arg(1, "1")), arg(2) == "drawn", w, h, icons);
    // The path holds two outlines, the second inset by 8. Both run clockwise, so the even-odd rule
    // is what leaves the middle open; under the default rule the whole frame would be filled.
    if (kind == "frame") {
        // A photo frame: a cream rim with a soft inner edge; the photo shows through the middle.
        return "<path fill-rule=\"evenodd\" fill=\"#fffaf0\" d=\"M24 0 H" + N(w - 24) + " A24 24 0 0 1 " + N(w) +
               " 24 V" + N(h - 24) + " A24 24 0 0 1 " + N(w - 24) + " " + N(h) + " H24 A24 24 0 0 1 0 " + N(h - 24) +
               " V24 A24 24 0 0 1 24 0 Z M26 8 H" + N(w - 26) + " A18 18 0 0 1 " + N(w - 8) + " 26 V" + N(h - 26) +
               " A18 18 0 0 1 " + N(w - 26) + " " + N(h - 8) + " H26 A18 18 0 0 1 8 " + N(h - 26) +
               " V26 A18 18 0 0 1 26 8 Z\"/>";
    }
    if (kind == "placeholder") {
        return "<rect width=\"" + N(w) + "\" height=\"" + N(h) + "\" rx=\"16\" fill=\"#173842\"/>" +
               Icon(icons, arg(1, "photo"), "#5b8f99", w * 0.3, h / 2.0 - w * 0.2, w * 0.4);
    }
    if (kind == "cucoloris") {
        // Light masks laid over a photo: a vignette, dappled leaves, or slanted rays.
        const std::string style = arg(1);
        // The darkening starts at 0.55 of the gradient's radius and is full at its end. That
        // radius of 0.7 of the box nearly matches the distance from centre to corner, about 0.707,
        // so the corners are darkest while the middle stays clear.
        if (style == "vignette") {
            return "<defs><radialGradient id=\"v\" cx=\"0.5\" cy=\"0.5\" r=\"0.7\"><stop offset=\"0.55\" "
                   "stop-color=\"#000\" "
                   "stop-opacity=\"0\"/><stop offset=\"1\" stop-color=\"#000\" "
                   "stop-opacity=\"0.7\"/></radialGradient></defs>"
                   "<rect width=\"" +
                   N(w) + "\" height=\"" + N(h) + "\" fill=\"url(#v)\"/>";
        }
        if (style == "rays") {
            std::string body =
                "<defs><filter id=\"b\"><feGaussianBlur stdDeviation=\"6\"/></filter></defs><g filter=\"url(#b)\" "
                "fill=\"#fff6d8\" opacity=\"0.35\">";
            // Each ray is 8 percent of the width at the top and 14 percent at the bottom, shifted
            // to the right. The last starts at 0.9 w and runs past the right edge, where the
            // canvas cuts it.
            for (int i = 0; i < 5; ++i) {
                const double x = w * (0.1 + i * 0.2);
                body += "<path d=\"M" + N(x) + " 0 L" + N(x + w * 0.08) + " 0 L" + N(x + w * 0.3) + " " + N(h) + " L" +
                        N(x + w * 0.16) + " " + N(h) + " Z\"/>";
            }
            return body + "</g>";
        }
        std::string body =
            "<defs><filter id=\"b\"><feGaussianBlur stdDeviation=\"5\"/></filter></defs><g filter=\"url(#b)\" "
            "fill=\"#0a1a20\" opacity=\"0.45\">";
        // Reached for any style other than the two above, none included. The leaves look scattered
        // but come from fixed steps wrapped by fmod, so each build draws the same picture. For 200
        // by 400, leaf 5 lands at 365 mod 200 = 165 and 239 mod 200 = 39; the centres stay in the
        // upper half.
        for (int i = 0; i < 14; ++i) {
            const double x = std::fmod(i * 73.0, w), y = std::fmod(i * 41.0 + (i % 3) * 17.0, h * 0.5);
            body += "<ellipse cx=\"" + N(x) + "\" cy=\"" + N(y) + "\" rx=\"" + N(w * 0.09) + "\" ry=\"" + N(w * 0.05) +
                    "\" transform=\"rotate(" + N(i * 37.0) + " " + N(x) + " " + N(y) + ")\"/>";
        }
        return body + "</g>";
    }
    throw std::invalid_argument("no drawing kind '" + kind + "'");
}

void KitStep::Plan(BuildContext& context) {
    const fs::path manifest = context.Source() / kKitManifest;
    const fs::path icons = context.Source() / "art" / "kit" / "icons";
    if (!fs::exists(manifest)) context.Fail(manifest, 0, "the kit manifest is missing");
    std::map<std::string, std::vector<SpriteSource>> atlases;
    std::istringstream lines(ReadFile(manifest));
    std::string line;
    int row = 0;
    while (std::getline(lines, line)) {
        // Counted before blank and comment lines are skipped, so a reported row equals the line
        // number in the manifest.
        ++row;
        // getline leaves the carriage return of a Windows line ending in place; it would stick to
        // the last cell and keep a blank line from looking empty.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        const auto cells = Split(line, '\t');
        if (cells.size() < 5) context.Fail(manifest, row, "a row is atlas, sprite, drawing, width, height [, border]");
        SpriteSource sprite;
        sprite.name = cells[1];
        try {
            // The size is read before the drawing, which needs it. The whole block sits inside the
            // try so that a bad number, border, colour, icon or recipe is reported with its row
            // during planning, before the atlas is written.
            sprite.width = std::stoi(cells[3]);
            sprite.height = std::stoi(cells[4]);
            if (cells.size() > 5 && !cells[5].empty()) {
                const auto b = Split(cells[5], ',');
                if (b.size() != 4) throw std::invalid_argument("a border is left,right,top,bottom");
                sprite.border = {std::stoi(b[0]), std::stoi(b[1]), std::stoi(b[2]), std::stoi(b[3])};
            }
            sprite.svg =
                SvgDocument(sprite.width, sprite.height, KitDrawing(cells[2], sprite.width, sprite.height, icons));
        } catch (const std::exception& error) {
            context.Fail(manifest, row, error.what());
        }
        // Names need to be unique within one atlas only; the same name may appear in another.
        // Indexing the map here also creates the atlas on its first sprite.
        for (const auto& other : atlases[cells[0]]) {
            if (other.name == sprite.name)
                context.Fail(manifest, row, "the sprite " + sprite.name + " is listed twice");
        }
        atlases[cells[0]].push_back(std::move(sprite));
    }
    // The manifest and everything in the icon folder count as inputs of the sheet and of every
    // atlas, whether or not an atlas uses a given icon.
    std::vector<fs::path> inputs{manifest};
    for (const auto& entry : fs::directory_iterator(icons))
        inputs.push_back(entry.path());
    // A directory is listed in no guaranteed order, so sorting keeps the input list the same from
    // run to run.
    std::sort(inputs.begin(), inputs.end());
    // Half the hardware threads, but at least one: 8 gives 4, while 1, or the 0 returned when the
    // count is unknown, gives 1.
    const int threads = std::max(1, static_cast<int>(std::thread::hardware_concurrency()) / 2);
    Job sheet;
    sheet.label = "kit contact sheet";
    sheet.inputs = inputs;
    sheet.outputs = {context.Out() / "ContactSheets" / "Kit.png"};
    // The text covers the atlas names and their sprites, but not the layout inside KitSheet: a
    // change there leaves the recipe as it was unless the version in it is changed too.
    for (const auto& [name, sprites] : atlases)
        sheet.recipe += "kit sheet v1 " + name + "\n" + AtlasRecipe(sprites);
    // The job holds its own copies of the sprites and the output path, so it does not depend on
    // Plan's local variables, which are gone once Plan returns.
    sheet.run = [atlases, out = sheet.outputs[0], threads] {
        fs::create_directories(out.parent_path());
        WritePng(KitSheet(atlases, threads), out);
    };
    context.Add(std::move(sheet));
    for (const auto& [name, sprites] : atlases) {
        Job job;
        job.label = "atlas " + name;
        job.inputs = inputs;
        const fs::path folder = AtlasFolder(ResourceRoot(context), name);
        job.outputs = {folder / (name + ".spriteatlas")};
        job.recipe = AtlasRecipe(sprites);
        // The name and sprites are copied under their own names because C++17 does not allow a
        // structured binding to be captured directly; the copies also outlive the loop and the
        // map.
        job.run = [name = name, sprites = sprites, folder, threads] { WriteAtlas(name, sprites, folder, threads); };
        context.Add(std::move(job));
    }
    // The grey look of a button that cannot be pressed is a material naming the built-in grey
    // shader; buttons ask for it by this path.
    Job grey;
    // This job lists no inputs, since its content is the fixed text written below. If that text
    // changes, the recipe does not follow by itself.
    grey.label = "grey material";
    grey.outputs = {ResourceRoot(context) / "Modules" / "Material" / "GrayImage.mat"};
    grey.recipe = "grey material v1";
    grey.run = [out = grey.outputs[0]] {
        fs::create_directories(out.parent_path());
        WriteFile(out, "{\"Shader\": \"UI/Grey\"}\n");
    };
    context.Add(std::move(grey));
}

}  // namespace content
