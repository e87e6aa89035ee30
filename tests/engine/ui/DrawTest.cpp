/*
 * Checks how a tree of UI objects becomes a list of draw commands, and how little work is done
 * when little changed. The fixture holds a scene with one canvas; tests add boxes to it, change
 * them, and call Step, which runs layout, then Refresh, which brings the list up to date and says
 * whether it changed. Collect builds the list without waiting for a frame. The results are read
 * from Commands, from a graphic's own mesh parts, or from counters whose difference before and
 * after a step shows the work done.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "FakeGlyphs.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace sol {
namespace {

constexpr float kFrame = 1.0f / 60;

class Ui : public ::testing::Test {
protected:
    Ui() : ui(UiSystem::Of(scene)) {
        ui.SetGlyphs(&glyphs);
        canvas.Add<Canvas>();
        canvas.Add<CanvasScaler>();
    }
    // Size and position are in canvas units, with the position measured from the parent's centre.
    // A box at x 50 that is 100 wide therefore runs from 0 to 100.
    Object& Box(Object& parent, std::string name, Vec2 size, Vec2 position = {}) {
        Object& object = parent.CreateChild(std::move(name));
        auto& rect = object.Add<LayoutRect>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return object;
    }
    // Gives the distinct columns of a mesh from left to right, so a test can state where its edges
    // lie without depending on the order of the vertices. Sorting must come first, as unique drops
    // only neighbours that are equal.
    static std::vector<float> Xs(const Mesh& mesh) {
        std::vector<float> xs;
        for (const auto& v : mesh.vertices)
            xs.push_back(v.position.x);
        std::sort(xs.begin(), xs.end());
        xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
        return xs;
    }
    // Members are initialised in this order, and both ui and canvas are made from the scene, so
    // the scene must stay above them.
    Scene scene;
    UiSystem& ui;
    test::FakeGlyphs glyphs;
    Object& canvas = scene.Create("Canvas");
};

TEST_F(Ui, AFrameInWhichNothingChangedBuildsNoDrawList) {
    auto& image = Box(canvas, "Image", {100, 100}).Add<Image>();
    scene.Step(kFrame);
    ASSERT_TRUE(ui.Refresh(scene));
    ASSERT_EQ(ui.Commands().size(), 1u);
    const Mesh* mesh = ui.Commands()[0].mesh;
    EXPECT_EQ(mesh->vertices.size(), 4u);
    scene.Step(kFrame);
    EXPECT_FALSE(ui.Refresh(scene)) << "the scene is at rest";
    // A colour moves nothing, yet it must count as a change, or the list would keep the old
    // picture.
    image.SetColor(Color::Hex(0xffb43a));
    scene.Step(kFrame);
    EXPECT_TRUE(ui.Refresh(scene));
    EXPECT_EQ(ui.Commands()[0].mesh->vertices[0].color, Color::Hex(0xffb43a));
}

TEST_F(Ui, NestedCanvasesSortWithOverrideAndGroupsFade) {
    Box(canvas, "A", {10, 10}).Add<Image>();
    Object& over = Box(canvas, "Over", {10, 10});
    auto& overCanvas = over.Add<Canvas>();
    overCanvas.SetOverrideSorting(true);
    overCanvas.SetSortingOrder(5);
    Box(over, "B", {10, 10}).Add<Image>();
    Object& plain = Box(canvas, "Plain", {10, 10});
    plain.Add<Canvas>().SetSortingOrder(9);  // no override: sorts with its parent
    Box(plain, "C", {10, 10}).Add<Image>();
    plain.Add<CanvasGroup>().SetAlpha(0.5f);
    Object& hidden = Box(canvas, "Hidden", {10, 10});
    hidden.Add<Image>().SetAlpha(0);  // not drawn, but still hit (see the input tests)
    // Commands stay in the order of the tree and carry their sort order with them, so B's 5 stands
    // between two zeros. C has 0 and not 9, as its canvas does not override.
    ui.Collect(scene);
    ASSERT_EQ(ui.Commands().size(), 3u);
    EXPECT_EQ(ui.Commands()[0].sortOrder, 0);
    EXPECT_EQ(ui.Commands()[1].sortOrder, 5);
    EXPECT_EQ(ui.Commands()[2].sortOrder, 0);
    // The image's own alpha is 1; the half comes from the group on its parent.
    EXPECT_EQ(ui.Commands()[2].mesh->vertices[0].color.a, 0.5f);
}

TEST_F(Ui, SlicedImagesKeepTheirBordersAndFilledImagesShowAPart) {
    auto sprite = std::make_shared<Sprite>();
    sprite->size = {100, 100};
    sprite->border = {10, 10, 10, 10};
    auto& image = Box(canvas, "Frame", {300, 50}).Add<Image>();
    image.SetSprite(sprite);
    image.SetType(ImageType::Sliced);
    const Mesh& mesh = image.Parts()[0].local;
    // Three columns by three rows make nine quads of two triangles, six indices each. The width of
    // 300 runs from -150 to 150, and the borders of 10 put the inner columns at -140 and 140.
    EXPECT_EQ(mesh.indices.size(), 9u * 6);
    EXPECT_EQ(Xs(mesh), (std::vector<float>{-150, -140, 140, 150}));
    EXPECT_FLOAT_EQ(mesh.vertices[4].uv0.x, 0.1f) << "the border's texture stays the border";

    // Two borders of 10 do not fit into a width of 10, so each takes 5 and they meet at 0, leaving
    // three distinct columns instead of four.
    image.Rect().SetSizeDelta({10, 50});  // narrower than both borders: they shrink together
    EXPECT_EQ(Xs(image.Parts()[0].local), (std::vector<float>{-5, 0, 5}));

    image.Rect().SetSizeDelta({100, 100});
    image.SetType(ImageType::Filled);
    // A quarter of 100 is 25 units, from -50 to -25; with origin 1 the same amount is taken from
    // the other end, 25 to 50. With nothing filled the part remains, but its mesh is empty.
    image.SetFillAmount(0.25f);
    EXPECT_EQ(Xs(image.Parts()[0].local), (std::vector<float>{-50, -25}));
    image.SetFillOrigin(1);
    EXPECT_EQ(Xs(image.Parts()[0].local), (std::vector<float>{25, 50})) << "filled from the far end";
    image.SetFillAmount(0);
    EXPECT_TRUE(image.Parts()[0].local.Empty());
}

TEST_F(Ui, TextWrapsTakesColourMarkupAndFitsItsHeight) {
    Object& label = Box(canvas, "Label", {60, 10});
    auto& text = label.Add<Text>();
    text.SetFontSize(10);
    text.SetValue("ab <color=#cf2f3c>cd</color> ef");
    auto& fitter = label.Add<ContentSizeFitter>();
    fitter.mVertical = FitMode::PreferredSize;
    scene.Step(kFrame);
    // The text breaks into two lines of height 10, so the fitter raises the box from 10 to 20 and
    // leaves its width alone.
    EXPECT_EQ(text.Layout().lines, 2);
    EXPECT_EQ(label.Rect()->Size(), Vec2(60, 20));
    const auto& glyphsDrawn = text.Layout().glyphs;
    // Neither spaces nor markup leave a glyph: the six are a, b, c, d, e, f. Index 2 is the c,
    // where the colour begins, and index 4 is the e, back at the default after the closing tag.
    // Four vertices each make 24.
    ASSERT_EQ(glyphsDrawn.size(), 6u);
    EXPECT_EQ(glyphsDrawn[2].color, Color::Hex(0xcf2f3c));
    EXPECT_EQ(glyphsDrawn[4].color, Color());
    EXPECT_EQ(text.Parts()[0].local.vertices.size(), 24u);
}

// Each rectangle's size comes from its parent's, so working it out climbs the tree; the
// draw walk comes down it and works out each rectangle once, however deep it sits, and a
// size changed since is seen in the next walk.
TEST_F(Ui, TheDrawWalkWorksOutEachRectangleOnceAndSeesSizesChangedSince) {
    constexpr int kDepth = 10, kCards = 8;
    Object* at = &Box(canvas, "Table", {400, 300});
    at->Add<Image>();
    for (int i = 0; i < kDepth; ++i) {
        at = &Box(*at, "Level", {-4, -4});
        // Stretched to the parent with a size delta of -4, so each level is 4 narrower than the
        // one that holds it: ten levels take the table's 400 down to 360.
        at->Rect()->SetAnchors({0, 0}, {1, 1});
        at->Add<Image>();
    }
    std::vector<Object*> cards;
    for (int i = 0; i < kCards; ++i) {
        Object& card = Box(*at, "Card", {-300, 40}, {0, 30.0f * i});
        card.Rect()->SetAnchors({0, 0.5f}, {1, 0.5f});
        card.Add<Image>();
        cards.push_back(&card);
    }
    scene.Step(kFrame);
    ui.Refresh(scene);
    const auto width = [&](const Object& card) {
        for (const DrawCommand& command : ui.Commands()) {
            // Commands point at the graphic's own world mesh, so the address tells which command
            // is the card's. A card that is not in the list gives -1, which no width can equal.
            if (command.mesh != &card.Get<Image>()->Parts()[0].world) continue;
            const auto xs = Xs(*command.mesh);
            return xs.back() - xs.front();
        }
        return -1.0f;
    };
    EXPECT_FLOAT_EQ(width(*cards[0]), 400 - 4 * kDepth - 300);
    // The canvas, the table, ten levels and eight cards make 20. Climbing to the canvas anew for
    // every rectangle would come to 1 + 2 + 75 + 104 = 182, far past the limit checked below.
    const int rects = 2 + kDepth + kCards;  // with the canvas's own
    for (int frame = 1; frame <= 3; ++frame) {
        // Some card must move, or Refresh would have nothing to do. The first card is left alone,
        // as its width is measured at the end.
        cards[frame]->Rect()->SetAnchoredPosition({static_cast<float>(frame), 0});
        scene.Step(kFrame);
        // Read after Step, so that sizes worked out by layout are not charged to the draw walk.
        const auto before = scene.RectSizesWorkedOut();
        ASSERT_TRUE(ui.Refresh(scene));
        EXPECT_LE(scene.RectSizesWorkedOut() - before, static_cast<std::uint64_t>(rects)) << "frame " << frame;
    }
    // The change lies eleven parents above the cards: 500 - 40 - 300 = 160 must arrive there, both
    // in the mesh that is drawn and when the size is asked for directly.
    canvas.Find("Table")->Rect()->SetSizeDelta({500, 300});
    scene.Step(kFrame);
    ASSERT_TRUE(ui.Refresh(scene));
    EXPECT_FLOAT_EQ(width(*cards[0]), 500 - 4 * kDepth - 300) << "the table grew";
    EXPECT_FLOAT_EQ(cards[0]->Rect()->Size().x, 500 - 4 * kDepth - 300) << "and is measured anew outside the walk";
}

// A board holds many graphics at alpha 0 (faces turned away, ghosts): they add nothing to
// the list, and their meshes are not built or checked while they stay hidden, so a hidden
// text that changes is shaped once it shows, not on each frame before.
TEST_F(Ui, AHiddenGraphicIsBuiltOnlyOnceItShows) {
    Object& label = Box(canvas, "Label", {60, 10});
    auto& text = label.Add<Text>();
    text.SetFontSize(10);
    // Alpha 0 in the colour is what hides the text; the object and its component stay active.
    text.SetColor(Color{1, 1, 1, 0});
    auto& card = Box(canvas, "Card", {20, 20}).Add<Image>();
    scene.Step(kFrame);
    ASSERT_TRUE(ui.Refresh(scene));
    const int shaped = glyphs.calls;
    for (int i = 0; i < 3; ++i) {
        text.SetValue("ab cd " + std::to_string(i));
        // The card moves on each round so that Refresh has a change to take in; without it the
        // frames would not show whether the hidden text is passed over.
        card.Rect().SetAnchoredPosition({static_cast<float>(i + 1), 0});
        scene.Step(kFrame);
        ASSERT_TRUE(ui.Refresh(scene));
        EXPECT_EQ(ui.Commands().size(), 1u) << "the card alone";
    }
    EXPECT_EQ(glyphs.calls, shaped) << "hidden, so not shaped";
    text.SetColor(Color{1, 1, 1, 1});
    scene.Step(kFrame);
    ASSERT_TRUE(ui.Refresh(scene));
    EXPECT_GT(glyphs.calls, shaped);
    // The label was created before the card, so its command comes first once it shows.
    ASSERT_EQ(ui.Commands().size(), 2u);
    EXPECT_EQ(ui.Commands()[0].mesh, &text.Parts()[0].world) << "shown with its last value";
    EXPECT_FALSE(ui.Commands()[0].mesh->Empty());
}

// Layout runs in every tick in which anything moved: a fitted text that did not change is
// not shaped again for it, and one that changed is measured anew.
TEST_F(Ui, AFittedTextIsMeasuredAgainOnlyWhenItChanges) {
    Object& label = Box(canvas, "Label", {60, 10});
    auto& text = label.Add<Text>();
    text.SetFontSize(10);
    text.SetValue("ab cd ef");
    label.Add<ContentSizeFitter>().mVertical = FitMode::PreferredSize;
    auto& card = Box(canvas, "Card", {20, 20}).Add<Image>();
    scene.Step(kFrame);
    ui.Refresh(scene);
    EXPECT_EQ(label.Rect()->Size(), Vec2(60, 20));
    const int shaped = glyphs.calls;
    for (int i = 0; i < 5; ++i) {
        // Moving the card makes layout run without touching the label, which is the case where
        // shaping again would be wasted.
        card.Rect().SetAnchoredPosition({static_cast<float>(i + 1), 0});
        scene.Step(kFrame);
        ASSERT_TRUE(ui.Refresh(scene));
    }
    EXPECT_EQ(glyphs.calls, shaped) << "only the card moved";
    // Three lines at a width of 60 give a height of 30. Once the box is 140 wide the whole text
    // fits on one line, so the fitter replaces the 30 set below with 10, although the text itself
    // is the same.
    text.SetValue("ab cd ef gh ij");
    scene.Step(kFrame);
    EXPECT_EQ(label.Rect()->Size(), Vec2(60, 30));
    label.Rect()->SetSizeDelta({140, 30});
    scene.Step(kFrame);
    EXPECT_EQ(label.Rect()->Size(), Vec2(140, 10)) << "measured again at its new width";
}

TEST_F(Ui, RectMasksClipAndPictureMasksUseTheStencil) {
    Object& view = Box(canvas, "View", {100, 100}, {50, 0});
    view.Add<RectMask>();
    Box(view, "Row", {300, 10}).Add<Image>();
    Object& round = Box(canvas, "Round", {40, 40});
    round.Add<Image>();
    round.Add<Mask>().SetShowMaskGraphic(false);
    Box(round, "Photo", {80, 80}).Add<Image>();
    ui.Collect(scene);
    const auto& commands = ui.Commands();
    ASSERT_EQ(commands.size(), 4u);
    // The view is 100 wide and centred at x 50, so its clip starts at 0; the row's own 300 do not
    // widen it. The clip ends with the view: the commands after it have none.
    EXPECT_EQ(commands[0].clip, (Rect{0, -50, 100, 100})) << "the row, clipped to the view";
    EXPECT_EQ(commands[1].clip, std::nullopt);
    // A picture mask takes two commands around its content. The first raises the stencil where the
    // picture is, here without writing colour as the graphic is not shown; the photo is drawn
    // where the stencil is 1; the last lowers it again, so that later drawings are not masked.
    EXPECT_EQ(commands[1].stencil, StencilStep::Increment);
    EXPECT_FALSE(commands[1].colorWrite);
    EXPECT_EQ(commands[2].stencil, StencilStep::Test);
    EXPECT_EQ(commands[2].stencilRef, 1);
    EXPECT_EQ(commands[3].stencil, StencilStep::Decrement);
}

TEST_F(Ui, AHiddenMaskWithNothingVisibleInsideIsLeftOut) {
    Object& round = Box(canvas, "Round", {40, 40});
    round.Add<Image>();
    round.Add<Mask>().SetShowMaskGraphic(false);
    auto& photo = Box(round, "Photo", {80, 80}).Add<Image>();
    // The photo is still there and active but draws nothing, so the commands to open and close its
    // mask would have no effect and are not issued.
    photo.SetAlpha(0);
    Object& shown = Box(canvas, "Shown", {40, 40});
    shown.Add<Image>();
    shown.Add<Mask>();
    Box(shown, "Empty", {80, 80});
    ui.Collect(scene);
    ASSERT_EQ(ui.Commands().size(), 2u) << "the shown mask still draws its picture, opening and closing";
    EXPECT_TRUE(ui.Commands()[0].colorWrite);
    EXPECT_EQ(ui.Commands()[1].stencil, StencilStep::Decrement);
    photo.SetAlpha(1);
    ui.Collect(scene);
    // Three for the round mask, now that there is a photo between opening and closing, and two for
    // the shown one. Index 1 is the photo itself.
    ASSERT_EQ(ui.Commands().size(), 5u);
    EXPECT_EQ(ui.Commands()[1].stencil, StencilStep::Test);
}

TEST_F(Ui, TheScalerMatchesWidthOrHeightAndCanChangeAtRunTime) {
    auto& scaler = canvas.Need<CanvasScaler>();
    scaler.SetScreenSize({540, 1920});  // half as wide as the reference, as tall
    // Matching the width gives a scale of 540 / 1080 = 0.5, so the canvas is 1080 by 1920 / 0.5 =
    // 3840. Matching the height gives a scale of 1, and the canvas is as large as the screen.
    EXPECT_EQ(scaler.CanvasSize(), Vec2(1080, 3840));
    scaler.SetMatch(1);
    EXPECT_EQ(scaler.CanvasSize(), Vec2(540, 1920));
    EXPECT_EQ(canvas.Rect()->Size(), Vec2(540, 1920));
    // Canvas coordinates start at the centre, so the far corner of the screen is half the canvas's
    // size.
    EXPECT_EQ(scaler.ScreenToCanvas({540, 1920}), Vec2(270, 960));
    scaler.SetMatch(0.5f);
    // Between the two, the scales 0.5 and 1 are blended as a geometric mean, about 0.707; a plain
    // average would give 0.75.
    EXPECT_NEAR(scaler.Scale(), std::sqrt(0.5f), 1e-6f);
}

class Nudge : public MeshModifier {
public:
    float dx = 0, scale = 1;
    void ModifyMesh(Mesh& mesh, const Graphic&) override {
        // Scales about x 0 and then shifts, so two of these give different results depending on
        // which runs first.
        for (auto& v : mesh.vertices)
            v.position.x = v.position.x * scale + dx;
    }
};

TEST_F(Ui, MeshModifiersRunInTheirOrderOnTheObject) {
    Object& object = Box(canvas, "Fx", {10, 10});
    auto& image = object.Add<Image>();
    auto& first = object.Add<Nudge>();
    auto& second = object.Add<Nudge>();
    first.dx = 5;
    second.scale = 2;
    first.Refresh();
    // The edges -5 and 5 become 0 and 10 in the first and 0 and 20 in the second. Run the other
    // way round they would be -5 and 15.
    EXPECT_EQ(Xs(image.Parts()[0].local), (std::vector<float>{0, 20}));
    second.SetEnabled(false);
    EXPECT_EQ(Xs(image.Parts()[0].local), (std::vector<float>{0, 10}));
}

TEST_F(Ui, LayoutGroupsPlaceTheirChildren) {
    Object& column = Box(canvas, "Column", {200, 400});
    auto& group = column.Add<VerticalLayoutGroup>();
    // The results below show the order of the four: left 10, bottom 0, right 10, top 20.
    group.mPadding = {10, 0, 10, 20};
    group.mSpacing = 5;
    group.mControlWidth = true;
    group.mExpandWidth = true;
    Object& a = Box(column, "a", {50, 30});
    Box(column, "skipped", {50, 30}).SetActive(false);
    Object& b = Box(column, "b", {50, 40});
    auto& fitter = column.Add<ContentSizeFitter>();
    fitter.mVertical = FitMode::PreferredSize;
    ui.RunLayout(scene);
    // The inactive child takes neither its height nor a gap, so there is one spacing of 5. The sum
    // of 95 replaces the column's 400.
    EXPECT_EQ(column.Rect()->Size(), Vec2(200, 20 + 30 + 5 + 40));
    // The group controls widths, so the 50 given to the child becomes 200 less the padding on both
    // sides; its height is not controlled and stays 30.
    EXPECT_EQ(a.Rect()->Size(), Vec2(180, 30));
    auto top = [](Object& o) { return o.Rect()->WorldCorners()[1]; };
    // The column is centred and 95 high, so its top is at 47.5. The first child starts 20 below
    // that, and the second lower by the first's height of 30 and the gap of 5.
    EXPECT_EQ(top(a), Vec3(-90, 47.5f - 20, 0));
    EXPECT_EQ(top(b), Vec3(-90, 47.5f - 20 - 35, 0));
}

/// What the list draws, as plain values: the corners of each command's mesh and its clip.
std::vector<std::vector<float>> Drawn(const DrawCommands& commands) {
    std::vector<std::vector<float>> out;
    for (const DrawCommand& command : commands) {
        // The numbers are copied because a mesh is changed in place when its graphic moves; a list
        // kept by pointer would change along with what it is compared to.
        std::vector<float>& row = out.emplace_back();
        for (const Vertex& v : command.mesh->vertices)
            row.insert(row.end(), {v.position.x, v.position.y});
        // With the clip in the row, a command whose mesh stayed put but whose clip moved still
        // compares as different.
        if (command.clip) row.insert(row.end(), {command.clip->x, command.clip->y, command.clip->width});
    }
    return out;
}

/// A picture that looks at what lies beside it, as a shadow that leaves out what a card covers.
class Watching : public Image {
public:
    // Says that the drawing also depends on its neighbours, so that shifting its mesh with its own
    // object is not enough and a move near it takes a walk.
    bool DrawnFromItsPlaceAlone() const override { return false; }
};

// Drawings sit on whole pixels, so a move of less than one leaves the list as it was, and a
// graphic moved further is moved where the list holds it; either way the list equals the one
// a walk would build. Two units are a pixel here.
TEST_F(Ui, MovesFollowTheListWithoutAWalkAndLeaveItAsOneBuiltAnew) {
    // A canvas of 1080 by 1920 units laid over 540 by 960 pixels, which makes the two units to a
    // pixel.
    ASSERT_TRUE(ui.SetPixelGrid({-540, -960, 1080, 1920}, {540, 960}));
    Object& icon = Box(canvas, "Icon", {40, 40});
    icon.Add<Image>();
    Object& holder = Box(canvas, "Holder", {100, 100}, {200, 0});
    Box(holder, "Badge", {20, 20}, {10, 0}).Add<Image>();
    Object& view = Box(canvas, "View", {100, 100}, {-200, 0});
    view.Add<RectMask>();
    Box(view, "Row", {300, 10}).Add<Image>();
    Object& card = Box(canvas, "Card", {100, 140}, {0, 300});
    Box(card, "Shadow", {110, 150}).Add<Watching>();
    Object& face = Box(card, "Face", {100, 140});
    face.Add<Image>();
    scene.Step(kFrame);
    ASSERT_TRUE(ui.Refresh(scene));

    struct Case {
        const char* what;
        Object* moved;
        float byX;
        bool changed;
        bool walked;
    };
    // The moves add up from case to case, so their order matters: the icon is at 0.4, 0.8 and then
    // 1.2 units, which is 0.2, 0.4 and 0.6 of a pixel, and only the last rounds to the next one.
    const Case cases[] = {
        {"a drawing moved by a fifth of a pixel", &icon, 0.4f, false, false},
        {"the same again: two fifths in all", &icon, 0.4f, false, false},
        {"and again: past the half, onto the next pixel", &icon, 0.4f, true, false},
        {"a holder that draws nothing, its drawing staying on its pixel", &holder, 0.6f, false, false},
        {"the holder once more, its drawing crossing to the next pixel", &holder, 0.6f, true, false},
        {"a clipping view, whose clip follows the unrounded pose", &view, 0.2f, true, true},
        {"a picture beside one that looks at it", &face, 2.0f, true, true},
        {"a holder of one that looks beside itself", &card, 2.0f, true, true},
    };
    for (const Case& c : cases) {
        const auto before = Drawn(ui.Commands());
        const auto walks = ui.Walks();
        c.moved->SetLocalPosition(c.moved->LocalPosition() + Vec3{c.byX, 0, 0});
        scene.Step(kFrame);
        EXPECT_EQ(ui.Refresh(scene), c.changed) << c.what;
        EXPECT_EQ(ui.Walks() - walks, c.walked ? 1u : 0u) << c.what;
        const auto followed = Drawn(ui.Commands());
        // Builds the list afresh to compare with the one that was followed. It must come after the
        // walks were counted, so that its own walk is not among them.
        ui.Collect(scene);
        EXPECT_EQ(followed, Drawn(ui.Commands())) << c.what << ": the list equals one built anew";
        EXPECT_EQ(followed != before, c.changed) << c.what;
    }

    // A move that comes with any other change takes a walk.
    const auto walks = ui.Walks();
    // The icon goes from 1.2 to 1.4 units, 0.7 of a pixel, and so stays on the pixel it was on;
    // the change in the list comes from the alpha set with it.
    icon.SetLocalPosition(icon.LocalPosition() + Vec3{0.2f, 0, 0});
    icon.Need<Image>().SetAlpha(0.5f);
    scene.Step(kFrame);
    EXPECT_TRUE(ui.Refresh(scene));
    EXPECT_EQ(ui.Walks() - walks, 1u);
}
/// Sprites of any name, counting the times each was asked for.
class CountingSprites : public SpriteSource {
public:
    std::shared_ptr<const Sprite> Find(std::string_view name) override {
        // Counted before the answer is made, and under the name asked for, so that a test can tell
        // how often a lookup reached the source.
        ++asked[std::string(name)];
        auto sprite = std::make_shared<Sprite>();
        sprite->name = name;
        sprite->size = {10, 10};
        return sprite;
    }
    unsigned Version() const override { return version; }
    std::map<std::string, int> asked;
    // Raised by a test to say that the source may now have other sprites, as when an atlas has
    // arrived.
    unsigned version = 1;
};

// A screen faded out behind another holds dozens of objects that add nothing to the list;
// the walks pass over it once one has seen that, and go through it again whenever something
// there may have changed, so that what it holds is asked for and drawn as before.
TEST_F(Ui, AHiddenSubtreeIsPassedOverUntilSomethingInItMayHaveChanged) {
    CountingSprites sprites;
    ui.SetSprites(&sprites);
    auto& shown = Box(canvas, "Shown", {20, 20}).Add<Image>();
    Object& screen = Box(canvas, "Screen", {100, 100});
    auto& fade = screen.Add<CanvasGroup>();
    fade.SetAlpha(0);
    std::vector<Image*> images;
    for (int i = 0; i < 8; ++i) {
        auto& image = Box(screen, "Row " + std::to_string(i), {100, 10}).Add<Image>();
        image.SetSpriteName("row");
        images.push_back(&image);
    }
    Object& glow = Box(canvas, "Glow", {10, 10});
    glow.Add<CanvasGroup>().SetAlpha(0);
    Box(glow, "Sparks", {10, 10}).Add<ParticleSystem>();
    scene.Step(kFrame);
    ASSERT_TRUE(ui.Refresh(scene));
    // Each of the eight images asks for itself, though they share a name. Being hidden must not
    // put this off, or the sprite would not be ready when the screen fades in.
    EXPECT_EQ(sprites.asked["row"], 8) << "asked for while hidden";

    // A change elsewhere: the walk looks at the screen's top object alone. Particles are
    // drawn transparent rather than left out, so the glow is always gone through.
    auto walkAfter = [&](auto change) {
        change();
        scene.Step(kFrame);
        // Read after Step and before Refresh, so the difference is what this one refresh walked
        // through.
        const std::uint64_t walked = ui.ObjectsWalked();
        EXPECT_TRUE(ui.Refresh(scene));
        return ui.ObjectsWalked() - walked;
    };
    // Changes an image outside the screen, so the result is the cost of a walk that passes over
    // the eight rows; the cases below are measured against it.
    const std::uint64_t quick = walkAfter([&] { shown.SetAlpha(0.5f); });
    EXPECT_EQ(quick, 6u) << "the root, the canvas, Shown, Screen, Glow and Sparks";
    const auto commands = Drawn(ui.Commands());
    // This walk skips nothing, so an equal list shows that what was passed over had nothing to
    // add.
    ui.CollectEverything(scene);
    EXPECT_EQ(Drawn(ui.Commands()), commands) << "the same list as a walk through everything";

    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"a hidden image asks for another sprite", [&] { images[3]->SetSpriteName("row lit"); }},
        {"one of its objects is switched off", [&] { images[5]->Owner().SetActive(false); }},
        {"an object is added to it",
         [&] {
             Box(screen, "Late", {10, 10}).Add<Image>();
         }},
        {"an atlas arrived", [&] { ++sprites.version; }},
    };
    for (const auto& c : cases) {
        EXPECT_GT(walkAfter(c.change), quick) << c.what << ": gone through";
        // Holds for the cases before the atlas arrives: the new name was asked for exactly once
        // and not again by later walks. A new version may have names looked up afresh, so the
        // count is not checked then.
        if (sprites.version == 1) {
            EXPECT_EQ(sprites.asked["row lit"], 1) << c.what << ": asked for while hidden";
        }
        // The alpha is switched between 1 and 0.5 so that it differs from its last value each time
        // and Refresh has something to take in. The count is back at six even after an object was
        // added, as the walk stops at the screen's top object.
        EXPECT_EQ(walkAfter([&] { shown.SetAlpha(shown.Alpha() == 1 ? 0.5f : 1); }), quick)
            << c.what << ": then passed over again";
    }

    // One of the eight rows was switched off above, which leaves seven. The glow is still at alpha
    // 0, but its particles are drawn transparent and so count as a command.
    walkAfter([&] { fade.SetAlpha(1); });
    EXPECT_EQ(ui.Commands().size(), 1u + 7u + 1u + 1u) << "Shown, the rows still on, the late one, the sparks";
}
}  // namespace
}  // namespace sol
