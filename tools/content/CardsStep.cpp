/*
 * Draws the whole card deck as SVG text and turns it into one atlas plus contact sheets for
 * checking by eye. Plan reads the suit and court drawings, CardSprites combines them with shapes
 * built in code into a list of named sprites, and a single job rasterises, packs and writes them.
 * The same drawn images then feed ContactSheet, which looks them up by name and composes faces
 * through DrawFace. Sprite names are therefore a contract between the two halves: a name changed
 * in CardSprites must change in DrawFace and ContactSheet as well, or the lookup throws.
 */
#include "CardsStep.h"

#include <cmath>
#include <map>
#include <thread>

#include "Atlas.h"
#include "Paths.h"
#include "Raster.h"
#include "SvgText.h"

namespace content {

namespace {

// AtlasFolder takes the part before the underscore as the group, so this atlas lands in
// Modules/Game/Atlas.
constexpr const char* kAtlas = "Game_Pokers";
constexpr const char* kRed = "#cf2f3c";
constexpr const char* kBlack = "#1d2733";
constexpr const char* kCream = "#fffaf0";
constexpr const char* kInk = "#10262e";
constexpr const char* kPanel = "#173842";
constexpr const char* kAmber = "#ffb43a";
constexpr const char* kTeal = "#2fa58f";

// The index is the suit number used throughout, and the text goes into sprite names and art file
// names. Reordering the list breaks IsRed, which relies on Hearts being 1 and Diamonds 3.
const char* const kSuits[] = {"Spades", "Hearts", "Clubs", "Diamonds"};
const char* const kCourts[] = {"Jack", "Queen", "King"};
const char* const kRankText[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};

bool IsRed(int suit) { return suit == 1 || suit == 3; }

/// One face style, the row of the card-skin table that names it.
struct Skin {
    // Must equal the entry's position in kSkins counted from 1, because DrawFace fetches the skin
    // with id - 1. It also forms the "-s" ending of the sprite names.
    int id;
    // Selects the layout with a printed pip pattern; such a skin gets extra centre sprites, while
    // the plain ones enlarge their suit sprite instead.
    bool classic;
    double iconScale;  ///< the plain face's suit icon, relative to the suit sprite
    const char* font;  ///< numeral typeface
    int fontWeight;
    int numeralHeight;  ///< sprite height; the glyphs fill most of it
    int suitSize;       ///< suit sprite edge
    bool glossySuits;   ///< a soft highlight on the pips
};

// Skin 3 is the one the game plays with: the largest numerals, so that a card covered by the
// next one still shows its rank and suit in the strip left visible.
const Skin kSkins[] = {
    {1, true, 1.0, "Roboto Slab", 700, 36, 24, false},
    {2, false, 0.4, "Manrope", 800, 60, 96, true},
    {3, false, 0.42, "Roboto Slab", 700, 64, 96, false},
};

// Pads on the left with zeros, so 7 with two digits gives "07"; a longer number is left whole.
std::string Pad(int value, int digits) {
    std::string text = std::to_string(value);
    while (static_cast<int>(text.size()) < digits)
        text = "0" + text;
    return text;
}

// Suits are kept as bare SVG bodies, ready to nest in other drawings. Courts keep the full file
// text, and CardSprites extracts the body when it sets its own view box.
struct Sources {
    std::map<std::string, std::string> suits;   ///< suit name -> drawing (view box 100 x 100)
    std::map<std::string, std::string> courts;  ///< "KingHearts" -> drawing (view box 120 x 120)
};

// The colour sits on the surrounding group, so it reaches the shapes that set no fill of their
// own. A missing suit makes at() throw.
std::string Suit(const Sources& art, int suit, const char* colour) {
    return "<g fill=\"" + std::string(colour) + "\">" + art.suits.at(kSuits[suit]) + "</g>";
}

// The body is drawn in the sprite's own pixel coordinates. Border and trimming keep their
// defaults, so callers that need them set them on the result.
SpriteSource Sprite(std::string name, int w, int h, std::string body, float px = 0.5f, float py = 0.5f) {
    SpriteSource s;
    s.name = std::move(name);
    s.width = w;
    s.height = h;
    s.svg = SvgDocument(w, h, body);
    s.pivotX = px;
    s.pivotY = py;
    return s;
}

SpriteSource Numeral(const Skin& skin, int rank, bool red) {
    // The canvas is twice as wide as high to leave room for any rank, and trimming later cuts it
    // to the glyphs. Height is not trimmed, so the numerals of one skin share a baseline: for
    // height 64 the canvas is 128 x 64 and the baseline lies at 55.04.
    const int h = skin.numeralHeight;
    const std::string text = kRankText[rank - 1];
    // "10" is the only two-glyph rank; closing it up keeps it as wide as a court letter.
    const std::string spacing = text.size() > 1 ? " letter-spacing=\"" + Number(-0.035 * h) + "\"" : "";
    const std::string body = "<text x=\"" + Number(h * 0.06) + "\" y=\"" + Number(h * 0.86) + "\" font-family=\"" +
                             skin.font + "\" font-weight=\"" + std::to_string(skin.fontWeight) + "\" font-size=\"" +
                             Number(h * 1.02) + "\" fill=\"" + (red ? kRed : kBlack) + "\"" + spacing + ">" + text +
                             "</text>";
    SpriteSource s =
        Sprite(std::string("Card-") + (red ? "Red" : "Black") + "-Num-" + Pad(rank, 2) + "-s" + std::to_string(skin.id),
               h * 2, h, body, 0.0f, 1.0f);
    // After trimming, the width differs from rank to rank, so layout code has to read it from the
    // drawn image. The top-left pivot keeps the numeral's corner in place regardless of that
    // width.
    s.trimX = true;
    return s;
}

SpriteSource SuitSprite(const Sources& art, const Skin& skin, int suit) {
    const int size = skin.suitSize;
    // The art is authored on a 100 x 100 box, which is scaled here to the sprite's edge.
    std::string body = Place(Suit(art, suit, IsRed(suit) ? kRed : kBlack), 100, 100, 0, 0, size, size);
    if (skin.glossySuits) {
        // A pale copy shifted up and in reads as light from above without outlining the pip.
        body += Place("<g fill=\"#ffffff\" opacity=\"0.16\">" + art.suits.at(kSuits[suit]) + "</g>", 100, 100,
                      size * 0.2, size * 0.12, size * 0.5, size * 0.5);
    }
    return Sprite(std::string("Card-Color-") + kSuits[suit] + "-s" + std::to_string(skin.id), size, size, body);
}

/// The pips of a classic centre: positions in a 92 x 148 box, lower ones turned upside down.
std::string ClassicCentre(const Sources& art, int suit, int rank) {
    // The three columns lie 26 apart around the middle of the 92-wide box. Rows mirror around y
    // 74, half of 148, which is why 18 pairs with 130 and 55 with 93.
    const double L = 20, M = 46, R = 72;
    std::vector<std::pair<double, double>> pips;
    auto add = [&](std::initializer_list<std::pair<double, double>> list) { pips.insert(pips.end(), list); };
    // Rank 1 adds nothing here, as the ace gets one large pip below. The default case is the ten:
    // CardSprites asks for ranks 1 to 10, and courts use figures instead.
    switch (rank) {
        case 1: break;
        case 2: add({{M, 18}, {M, 130}}); break;
        case 3: add({{M, 18}, {M, 74}, {M, 130}}); break;
        case 4: add({{L, 18}, {R, 18}, {L, 130}, {R, 130}}); break;
        case 5: add({{L, 18}, {R, 18}, {M, 74}, {L, 130}, {R, 130}}); break;
        case 6: add({{L, 18}, {R, 18}, {L, 74}, {R, 74}, {L, 130}, {R, 130}}); break;
        case 7: add({{L, 18}, {R, 18}, {M, 46}, {L, 74}, {R, 74}, {L, 130}, {R, 130}}); break;
        // The two single pips sit halfway between neighbouring rows: 46 lies between 18 and 74,
        // and 102 between 74 and 130.
        case 8: add({{L, 18}, {R, 18}, {M, 46}, {L, 74}, {R, 74}, {M, 102}, {L, 130}, {R, 130}}); break;
        case 9: add({{L, 18}, {R, 18}, {L, 55}, {R, 55}, {M, 74}, {L, 93}, {R, 93}, {L, 130}, {R, 130}}); break;
        default: add({{L, 18}, {R, 18}, {M, 37}, {L, 55}, {R, 55}, {L, 93}, {R, 93}, {M, 111}, {L, 130}, {R, 130}});
    }
    const std::string pip = Suit(art, suit, IsRed(suit) ? kRed : kBlack);
    std::string body;
    if (rank == 1) {
        // Subtracting half of 64 centres the large pip on (46, 74), the middle of the box.
        body += Place(pip, 100, 100, 46 - 32, 74 - 32, 64, 64);
    }
    for (const auto& [x, y] : pips) {
        const double size = 26;
        const std::string placed = Place(pip, 100, 100, x - size / 2, y - size / 2, size, size);
        // The threshold lies just below the middle row at 74, so that row stays upright. Turning
        // about the pip's own centre leaves its position unchanged; on an eight, the pips at 102
        // and 130 are turned, three in all.
        body += y > 80 ? "<g transform=\"rotate(180 " + Number(x) + " " + Number(y) + ")\">" + placed + "</g>" : placed;
    }
    return body;
}

// The half-pixel inset lets a stroke of width 1 end exactly at the edge of the 144 x 200 sprite
// instead of being cut. The extra text is pasted in as raw attributes, so it must start with a
// space.
std::string RoundedCard(const std::string& fill, const std::string& extra = "") {
    return "<rect x=\"0.5\" y=\"0.5\" width=\"143\" height=\"199\" rx=\"12\" fill=\"" + fill + "\"" + extra + "/>";
}

// Drawn in a 100 x 100 box, which callers pass to Place as the source size.
std::string Paw(const std::string& colour) {
    return "<g fill=\"" + colour +
           "\"><path d=\"M50 52 C64 52 76 64 76 76 C76 86 68 90 60 88 C55 87 53 85 50 85 C47 85 45 87 40 88 C32 90 24 "
           "86 "
           "24 76 C24 64 36 52 50 52 Z\"/><ellipse cx=\"26\" cy=\"44\" rx=\"9\" ry=\"11\" transform=\"rotate(-20 26 "
           "44)\"/>"
           "<ellipse cx=\"41\" cy=\"30\" rx=\"9\" ry=\"12\"/><ellipse cx=\"59\" cy=\"30\" rx=\"9\" ry=\"12\"/>"
           "<ellipse cx=\"74\" cy=\"44\" rx=\"9\" ry=\"11\" transform=\"rotate(20 74 44)\"/></g>";
}

std::string Star(double cx, double cy, double r, const std::string& fill) {
    std::string d;
    for (int i = 0; i < 10; ++i) {
        // Ten points, 36 degrees apart, alternate between the full radius and 0.45 of it. Starting
        // at minus a quarter turn puts the first tip straight up, since y grows downwards in SVG.
        const double angle = -3.14159265 / 2 + i * 3.14159265 / 5;
        const double radius = i % 2 ? r * 0.45 : r;
        d += (i ? " L" : "M") + Number(cx + radius * std::cos(angle)) + " " + Number(cy + radius * std::sin(angle));
    }
    // The stroke in the fill colour with round joins blunts the tips and widens the star by 0.06
    // of its radius.
    return "<path d=\"" + d + " Z\" fill=\"" + fill + "\" stroke=\"" + fill + "\" stroke-width=\"" + Number(r * 0.12) +
           "\" stroke-linejoin=\"round\"/>";
}

/// A back: a cream rim, a patterned field and a medallion in the middle.
std::string Back(const std::string& field, const std::string& line, const std::string& pattern,
                 const std::string& medallion) {
    // The pattern and clip path ids are fixed, so one SVG document can hold one back. The pattern
    // argument is drawn in an 18 x 18 tile and must meet itself at the tile edges to look
    // continuous.
    std::string body = "<defs><pattern id=\"p\" width=\"18\" height=\"18\" patternUnits=\"userSpaceOnUse\">" + pattern +
                       "</pattern><clipPath id=\"c\"><rect x=\"6\" y=\"6\" width=\"132\" height=\"188\" rx=\"8\"/>"
                       "</clipPath></defs>";
    body += RoundedCard(kCream);
    body += "<rect x=\"6\" y=\"6\" width=\"132\" height=\"188\" rx=\"8\" fill=\"" + field + "\"/>";
    // This rectangle has square corners; the clip path rounds them to match the field underneath.
    body += "<rect x=\"6\" y=\"6\" width=\"132\" height=\"188\" fill=\"url(#p)\" clip-path=\"url(#c)\"/>";
    body += "<rect x=\"12\" y=\"12\" width=\"120\" height=\"176\" rx=\"5\" fill=\"none\" stroke=\"" + line +
            "\" stroke-width=\"1.5\" opacity=\"0.8\"/>";
    // Painted last, so a medallion may also cover the thin frame line, as the tagged back does
    // with its wider one.
    body += medallion;
    return body;
}

// The diamond touches the middle of all four tile sides, so neighbouring tiles join into an
// unbroken lattice.
std::string Lattice(const std::string& colour) {
    return "<path d=\"M0 9 L9 0 L18 9 L9 18 Z\" fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"1.6\"/>";
}

std::string TealBack(bool tagged) {
    std::string medallion;
    if (tagged) {
        // The tagged back wears an amber frame and a paw medallion, so it stands out in a pile.
        medallion = "<rect x=\"12\" y=\"12\" width=\"120\" height=\"176\" rx=\"5\" fill=\"none\" stroke=\"" +
                    std::string(kAmber) + "\" stroke-width=\"4\"/>" + "<circle cx=\"72\" cy=\"100\" r=\"30\" fill=\"" +
                    kAmber + "\" stroke=\"" + kCream + "\" stroke-width=\"3\"/>" +
                    Place(Paw(kPanel), 100, 100, 50, 78, 44, 44);
    } else {
        // A star of radius 14 reaches 14 up but only about 11.3 down, so its centre one pixel
        // below the disc's roughly balances it.
        medallion = "<circle cx=\"72\" cy=\"100\" r=\"25\" fill=\"" + std::string(kPanel) + "\" stroke=\"" + kAmber +
                    "\" stroke-width=\"3\"/>" + Star(72, 101, 14, kAmber);
    }
    return Back("#1f7a6c", "#7fd3c1", Lattice("#2fa58f"), medallion);
}

std::string NightBack() {
    const std::string dots =
        "<circle cx=\"4\" cy=\"4\" r=\"1.4\" fill=\"#ffb43a\" opacity=\"0.7\"/>"
        "<circle cx=\"13\" cy=\"13\" r=\"0.9\" fill=\"#fffaf0\" opacity=\"0.6\"/>";
    const std::string moon = "<circle cx=\"72\" cy=\"100\" r=\"25\" fill=\"" + std::string(kInk) + "\" stroke=\"" +
                             kAmber +
                             "\" stroke-width=\"3\"/><path d=\"M78 84 A17 17 0 1 0 84 112 A13 13 0 1 1 78 84 Z\" "
                             "fill=\"" +
                             kAmber + "\"/>";
    return Back(kPanel, "#ffb43a", dots, moon);
}

std::string BerryBack() {
    // The line enters and leaves the tile at height 12, so the tiles link up into zigzag rows.
    const std::string chevron =
        "<path d=\"M0 12 L9 5 L18 12\" fill=\"none\" stroke=\"#fffaf0\" stroke-width=\"1.4\" "
        "opacity=\"0.35\"/>";
    const std::string medallion = "<circle cx=\"72\" cy=\"100\" r=\"25\" fill=\"" + std::string(kCream) +
                                  "\" stroke=\"" + kAmber + "\" stroke-width=\"3\"/>" +
                                  Place(Paw(kRed), 100, 100, 54, 82, 36, 36);
    return Back("#a8303b", "#ffd0a0", chevron, medallion);
}

std::string Coin(double size) {
    // All measures scale with the size. The inner disc is raised by 3%, which leaves a thicker
    // dark rim below: at size 48 about 4.8 pixels at the bottom against 1.9 at the top.
    const double c = size / 2;
    return "<circle cx=\"" + Number(c) + "\" cy=\"" + Number(c) + "\" r=\"" + Number(c - 1) +
           "\" fill=\"#e8962a\"/><circle cx=\"" + Number(c) + "\" cy=\"" + Number(c - size * 0.03) + "\" r=\"" +
           Number(c - size * 0.09) + "\" fill=\"" + kAmber + "\"/><circle cx=\"" + Number(c) + "\" cy=\"" +
           Number(c - size * 0.03) + "\" r=\"" + Number(c - size * 0.2) +
           "\" fill=\"none\" stroke=\"#e8962a\" "
           "stroke-width=\"" +
           Number(size * 0.04) + "\"/>" + Star(c, c - size * 0.02, size * 0.2, "#fff2c8");
}

/// A soft glow around the card's outline; the blur draws the glow, the crisp stroke the edge.
std::string Glow(const std::string& colour) {
    // The card outline sits 12 pixels inside a 168 x 224 canvas, so the sprite is drawn 12 pixels
    // up and left of the card it surrounds. The filter region extends 20% past the outline, 28.8
    // pixels sideways, so the blur is not cut off before the canvas ends.
    return "<defs><filter id=\"g\" x=\"-20%\" y=\"-20%\" width=\"140%\" height=\"140%\"><feGaussianBlur "
           "stdDeviation=\"5\"/></filter></defs><rect x=\"12\" y=\"12\" width=\"144\" height=\"200\" rx=\"13\" "
           "fill=\"none\" stroke=\"" +
           colour +
           "\" stroke-width=\"8\" filter=\"url(#g)\"/><rect x=\"12\" y=\"12\" "
           "width=\"144\" height=\"200\" rx=\"13\" fill=\"none\" stroke=\"" +
           colour + "\" stroke-width=\"3.5\"/>";
}

std::vector<SpriteSource> CardSprites(const Sources& art) {
    // Names must be unique, or WriteAtlasImages throws; the skin ending keeps the per-skin sprites
    // apart. The order of the list enters the recipe, so rearranging it rebuilds the atlas.
    std::vector<SpriteSource> list;
    for (const Skin& skin : kSkins) {
        for (int rank = 1; rank <= 13; ++rank) {
            list.push_back(Numeral(skin, rank, true));
            list.push_back(Numeral(skin, rank, false));
        }
        for (int suit = 0; suit < 4; ++suit)
            list.push_back(SuitSprite(art, skin, suit));
        // Skin 1 is the one classic entry, and DrawFace relies on that by asking for these centres
        // with a fixed "-s1".
        if (skin.classic) {
            for (int suit = 0; suit < 4; ++suit) {
                for (int rank = 1; rank <= 10; ++rank) {
                    list.push_back(Sprite(
                        "ui_bg_pukpaihuawen" + Pad(rank, 2) + "_" + kSuits[suit] + "-s" + std::to_string(skin.id),
                        CardLayout::kClassicCentreW, CardLayout::kClassicCentreH, ClassicCentre(art, suit, rank)));
                }
            }
        }
    }
    // The court figures are shared by every skin.
    for (int suit = 0; suit < 4; ++suit) {
        for (int court = 0; court < 3; ++court) {
            const std::string key = std::string(kCourts[court]) + kSuits[suit];
            // The figures are drawn on a 120 square with room around them; the sprite shows the
            // middle 108 so the animal fills the centre of the card.
            SpriteSource figure = Sprite("Card-Texture-" + key + "-s1", 120, 120, "");
            // Replaces the document made from the empty body. Showing 108 units on 120 pixels
            // enlarges the figure by about 1.11; the window runs from 6 to 114 across and from 4
            // to 112 down.
            figure.svg = SvgDocument(120, 120, SvgBody(art.courts.at(key)), "6 4 108 108");
            list.push_back(figure);
        }
    }
    const std::string face = RoundedCard(kCream, " stroke=\"#e3d8c6\" stroke-width=\"1\"") +
                             "<rect x=\"4\" y=\"190\" width=\"136\" height=\"6\" rx=\"3\" fill=\"#f1e8d8\"/>";
    SpriteSource faceSprite = Sprite("Card-Face-BG", 144, 200, face);
    // The border of 16 exceeds the corner radius of 12, so the rounded corners fall in the patches
    // that nine-slicing does not stretch.
    faceSprite.border = {16, 16, 16, 16};
    list.push_back(faceSprite);
    list.push_back(Sprite("Card-Back-BG-001", 144, 200, TealBack(false)));
    list.push_back(Sprite("Card-Back-BG-002", 144, 200, NightBack()));
    list.push_back(Sprite("Card-Back-BG-003", 144, 200, BerryBack()));
    // The same picture as Card-Back-BG-001 under a second name; each list entry gets its own place
    // in the atlas.
    list.push_back(Sprite("ui_Back_box_3", 144, 200, TealBack(false)));
    list.push_back(Sprite("ui_Back_box_4", 144, 200, TealBack(true)));
    list.push_back(Sprite("ui_Back_box_7", 96, 96,
                          "<circle cx=\"48\" cy=\"48\" r=\"45\" fill=\"" + std::string(kAmber) + "\" stroke=\"" +
                              kPanel + "\" stroke-width=\"4\"/>" + Place(Paw(kPanel), 100, 100, 20, 18, 56, 56)));
    list.push_back(Sprite("Card-SpeGold-1", 48, 48, Coin(48)));
    SpriteSource highlight = Sprite("Card-Highlight", 168, 224, Glow(kAmber));
    // The outline's corner ends 25 pixels in, the margin of 12 plus the radius of 13, so a border
    // of 30 holds the whole curve.
    highlight.border = {30, 30, 30, 30};
    list.push_back(highlight);
    SpriteSource hint = Sprite("Card-Hint", 168, 224, Glow("#7fe3cf"));
    hint.border = {30, 30, 30, 30};
    list.push_back(hint);
    // The rectangle starts at y 15 where the glows use 12, so the shadow falls 3 pixels below the
    // card when placed with the same offset.
    SpriteSource shadow = Sprite("Card-Shadow", 168, 224,
                                 "<defs><filter id=\"s\" x=\"-20%\" y=\"-20%\" width=\"140%\" height=\"140%\">"
                                 "<feGaussianBlur stdDeviation=\"5\"/></filter></defs><rect x=\"12\" y=\"15\" "
                                 "width=\"144\" height=\"200\" rx=\"13\" fill=\"#0a1a20\" opacity=\"0.45\" "
                                 "filter=\"url(#s)\"/>");
    shadow.border = {30, 30, 30, 30};
    list.push_back(shadow);
    // Shared by the three slot sprites. The inset of 1.5 keeps the stroke of 2.5 inside the
    // canvas, its outer edge at 0.25.
    const std::string slot = "<rect x=\"1.5\" y=\"1.5\" width=\"141\" height=\"197\" rx=\"12\" fill=\"" +
                             std::string(kInk) + "\" fill-opacity=\"0.35\" stroke=\"" + kCream +
                             "\" stroke-opacity=\"0.28\" stroke-width=\"2.5\"/>";
    SpriteSource empty = Sprite("Card-Slot", 144, 200, slot);
    empty.border = {16, 16, 16, 16};
    list.push_back(empty);
    list.push_back(Sprite("Card-Slot-Ace", 144, 200,
                          slot +
                              "<text x=\"72\" y=\"124\" text-anchor=\"middle\" font-family=\"Roboto Slab\" "
                              "font-weight=\"700\" font-size=\"64\" fill=\"" +
                              kCream + "\" fill-opacity=\"0.3\">A</text>"));
    list.push_back(Sprite("Card-Slot-Stock", 144, 200,
                          slot + "<g fill=\"none\" stroke=\"" + kCream +
                              "\" stroke-opacity=\"0.45\" stroke-width=\"7\" "
                              "stroke-linecap=\"round\"><path d=\"M98 84 A30 30 0 1 0 100 118\"/></g><path d=\"M86 "
                              "70 L108 78 L94 96 Z\" fill=\"" +
                              kCream + "\" fill-opacity=\"0.45\"/>"));
    return list;
}

/// Draws a face the way the card template lays it out, from the drawn sprites.
void DrawFace(const std::map<std::string, const Image*>& sprites, Image& sheet, double x, double y, int skinId,
              int suit, int rank) {
    // An unknown name throws instead of leaving a gap on the sheet, so a mismatch with CardSprites
    // stops the job.
    auto get = [&](const std::string& name) -> const Image& { return *sprites.at(name); };
    const Skin& skin = kSkins[skinId - 1];
    const Image& face = get("Card-Face-BG");
    DrawOver(face, sheet, x, y, face.width, face.height);
    const std::string colour = IsRed(suit) ? "Red" : "Black";
    const Image& numeral = get("Card-" + colour + "-Num-" + Pad(rank, 2) + "-s" + std::to_string(skinId));
    const Image& icon = get(std::string("Card-Color-") + kSuits[suit] + "-s" + std::to_string(skinId));
    // Ranks 11, 12 and 13 map to kCourts 0, 1 and 2, so a king reads entry 2.
    const bool court = rank > 10;
    const std::string courtName = court ? std::string("Card-Texture-") + kCourts[rank - 11] + kSuits[suit] + "-s1" : "";
    if (skin.classic) {
        using L = CardLayout;
        DrawOver(numeral, sheet, x + L::kClassicNumeralX, y + L::kClassicNumeralY, numeral.width, numeral.height);
        // Centres the icon under the numeral, whose width depends on trimming: a numeral 20 wide
        // with an icon 24 wide moves the icon 2 pixels left.
        const double iconX = x + L::kClassicNumeralX + (numeral.width - icon.width) / 2.0;
        DrawOver(icon, sheet, iconX, y + L::kClassicIconY, icon.width, icon.height);
        const Image& centre =
            court ? get(courtName) : get("ui_bg_pukpaihuawen" + Pad(rank, 2) + "_" + kSuits[suit] + "-s1");
        DrawOver(centre, sheet, x + (L::kWidth - centre.width) / 2.0, y + (L::kHeight - centre.height) / 2.0,
                 centre.width, centre.height);
        return;
    }
    using L = CardLayout;
    DrawOver(numeral, sheet, x + L::kNumeralX, y + L::kNumeralY, numeral.width, numeral.height);
    // Suit sprites are square, so one edge is enough. Skin 3 gives 96 * 0.42 = 40.32 pixels,
    // aligned by its right edge.
    const double iconSize = icon.width * skin.iconScale;
    DrawOver(icon, sheet, x + L::kIconRight - iconSize, y + L::kIconTop, iconSize, iconSize);
    // A number card shows its suit sprite a second time, at the centre size.
    const Image& centre = court ? get(courtName) : icon;
    DrawOver(centre, sheet, x + L::kCentreX, y + L::kCentreY, L::kCentreSize, L::kCentreSize);
}

/// The contact sheet: every face of the played skin, the backs and table pieces, covered
/// piles as the table shows them, and the other two skins.
Image ContactSheet(const std::vector<std::pair<SpriteSource, Image>>& drawn) {
    // The map points into drawn, which outlives it, so no image is copied.
    std::map<std::string, const Image*> sprites;
    for (const auto& [source, image] : drawn)
        sprites[source.name] = &image;
    const int gap = 12, cw = CardLayout::kWidth, ch = CardLayout::kHeight;
    const int columns = 13;
    const int width = gap + columns * (cw + gap);
    // Must add up to the steps top takes below: four suit rows, one row of pieces, the piles and
    // two skin rows. The 62 here is the pile stride and has to change with it.
    const int height = gap + 4 * (ch + gap) + (ch + gap) + (ch + 6 * 62 + gap) + 2 * (ch + gap);
    Image sheet(width, height);
    Fill(sheet, 0x2a2f4e);
    int top = gap;
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 1; rank <= 13; ++rank)
            DrawFace(sprites, sheet, gap + (rank - 1) * (cw + gap), top, 3, suit, rank);
        top += ch + gap;
    }
    const char* pieces[] = {"Card-Back-BG-001", "Card-Back-BG-002", "Card-Back-BG-003", "ui_Back_box_4",
                            "Card-Slot",        "Card-Slot-Ace",    "Card-Slot-Stock"};
    int x = gap;
    for (const char* name : pieces) {
        const Image& image = *sprites.at(name);
        DrawOver(image, sheet, x, top, image.width, image.height);
        x += cw + gap;
    }
    // A tagged face: the tag replaces the centre picture.
    DrawOver(*sprites.at("Card-Shadow"), sheet, x - 12, top - 12, 168, 224);
    // Goes on after the shadow, so that the shadow shows only around the card.
    DrawOver(*sprites.at("Card-Face-BG"), sheet, x, top, cw, ch);
    // The width comes from the trimmed image, while the height of 64 is skin 3's fixed numeral
    // height.
    DrawOver(*sprites.at("Card-Red-Num-07-s3"), sheet, x + CardLayout::kNumeralX, top + CardLayout::kNumeralY,
             sprites.at("Card-Red-Num-07-s3")->width, 64);
    DrawOver(*sprites.at("Card-Color-Hearts-s3"), sheet, x + CardLayout::kIconRight - 40, top + CardLayout::kIconTop,
             40, 40);
    DrawOver(*sprites.at("ui_Back_box_7"), sheet, x + CardLayout::kCentreX, top + CardLayout::kCentreY, 92, 92);
    x += cw + gap;
    DrawFace(sprites, sheet, x, top, 3, 0, 1);
    // Drawn after the face, so the crisp stroke lies on top of the card's edge.
    DrawOver(*sprites.at("Card-Highlight"), sheet, x - 12, top - 12, 168, 224);
    x += cw + gap;
    DrawFace(sprites, sheet, x, top, 3, 2, 9);
    DrawOver(*sprites.at("Card-Hint"), sheet, x - 12, top - 12, 168, 224);
    x += cw + gap;
    DrawOver(*sprites.at("Card-SpeGold-1"), sheet, x, top, 48, 48);
    top += ch + gap;

    // Covered piles: each card shows only its top strip, as on a crowded table.
    const int stride = 62;
    // Ranks from the bottom card to the top one. A 0 ends a pile early, so the third has six
    // cards.
    const int piles[][7] = {
        {13, 12, 11, 10, 9, 8, 7}, {13, 12, 11, 10, 9, 8, 7}, {6, 5, 4, 3, 2, 1, 0}, {12, 11, 10, 9, 8, 7, 6}};
    for (int p = 0; p < 8; ++p) {
        const int* pile = piles[p % 4];
        for (int i = 0; i < 7 && pile[i] > 0; ++i) {
            // Colours alternate down a pile, and the suit pair changes every two piles. Piles 0
            // and 1 use Spades and Hearts; pile 2 starts with suit 2, Clubs, followed by suit 3,
            // Diamonds.
            const int suit = (p + i) % 2 == 0 ? (p / 2) % 2 * 2 : 1 + (p / 2) % 2 * 2;
            DrawFace(sprites, sheet, gap + p * (cw + gap), top + i * stride, 3, suit, pile[i]);
        }
    }
    top += ch + 6 * stride + gap;
    for (int skinId = 1; skinId <= 2; ++skinId) {
        // Needs one rank per column, thirteen in all; the suit cycles with the column.
        const int ranks[] = {1, 3, 5, 7, 9, 10, 11, 12, 13, 10, 12, 1, 13};
        for (int i = 0; i < columns; ++i)
            DrawFace(sprites, sheet, gap + i * (cw + gap), top, skinId, i % 4, ranks[i]);
        top += ch + gap;
    }
    return sheet;
}

}  // namespace

// The art is read while planning, because its text is part of the recipe. A missing file ends
// planning at once, as Fail throws.
void CardsStep::Plan(BuildContext& context) {
    const fs::path artFolder = context.Source() / "art" / "cards";
    Sources art;
    Job job;
    for (const char* suit : kSuits) {
        const fs::path file = artFolder / "suits" / (std::string(suit) + ".svg");
        if (!fs::exists(file)) context.Fail(file, 0, "the suit drawing is missing");
        art.suits[suit] = SvgBody(ReadFile(file));
        job.inputs.push_back(file);
    }
    for (const char* suit : kSuits) {
        for (const char* court : kCourts) {
            const std::string key = std::string(court) + suit;
            const fs::path file = artFolder / "court" / (key + ".svg");
            if (!fs::exists(file)) context.Fail(file, 0, "the court figure is missing");
            art.courts[key] = ReadFile(file);
            job.inputs.push_back(file);
        }
    }
    std::vector<SpriteSource> sprites = CardSprites(art);
    const fs::path folder = AtlasFolder(ResourceRoot(context), kAtlas);
    const fs::path sheets = context.Out() / "ContactSheets";
    job.label = "atlas Game_Pokers and card contact sheets";
    // The order matters: the sheet paths are picked by index below. Page images are not listed,
    // since their number is known only after packing.
    job.outputs = {folder / (std::string(kAtlas) + ".spriteatlas"), sheets / "Cards.png", sheets / "Cards-small.png"};
    // AtlasRecipe covers the sprites but not how the sheets are composed. A change to ContactSheet
    // or to the scaling therefore has to alter the leading version text for the job to rerun.
    job.recipe = "cards v1\n" + AtlasRecipe(sprites);
    const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const fs::path sheetFile = job.outputs[1], smallFile = job.outputs[2];
    // Everything is captured by value, because the job runs after Plan has returned and its locals
    // are gone.
    job.run = [sprites, folder, threads, sheetFile, smallFile] {
        // Drawn once and used twice, so the sheets show the same pixels that go into the atlas.
        auto drawn = DrawSprites(kAtlas, sprites, threads);
        WriteAtlasImages(kAtlas, drawn, folder);
        Image sheet = ContactSheet(drawn);
        fs::create_directories(sheetFile.parent_path());
        WritePng(sheet, sheetFile);
        // The sheet as a 405-pixel-wide window shows it: the size at which cards must still read.
        WritePng(Scaled(sheet, 405.0 / 1080.0), smallFile);
    };
    context.Add(std::move(job));
}

}  // namespace content
