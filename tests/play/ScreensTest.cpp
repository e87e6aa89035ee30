// Every screen and dialog of the shipped game, reached the way the game reaches it, in every
// language of the language table and in a tall and a wide window: no text spills out of its
// box or lies over another, every character has a font, no dictionary key shows in place of its
// text, no picture is stretched out of its shape, and no button leaves the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "ScreenChecks.h"
#include "engine/app/App.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "framework/core/GameEntryBase.h"
#include "game/forms/UGuiForm.h"
#include "game/forms/UIExtension.h"
#include "services/localization/Language.h"
#include "services/localization/LocalizationComponent.h"
#include "tour/play/HeadlessGame.h"
#include "tour/play/ScreenTour.h"

namespace sol::play::test {
namespace {

struct Case {
    std::string language;
    PixelSize size;
};

/// The languages of the language table, in its order: its fourth column.
std::vector<std::string> Languages() {
    std::ifstream table(std::string(SOLITAIRE_TABLES) + "/LanguageInfo.txt");
    std::vector<std::string> languages;
    for (std::string line; std::getline(table, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells;
        std::stringstream row(line);
        for (std::string cell; std::getline(row, cell, '\t');)
            cells.push_back(cell);
        if (cells.size() > 3) languages.push_back(cells[3]);
    }
    return languages;
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (auto& language : Languages())
        for (PixelSize size : {PixelSize{540, 960}, PixelSize{1280, 720}})
            cases.push_back({language, size});
    return cases;
}

/// Faults of screens that are still being finished, one fragment of the reported line each.
std::vector<std::string> KnownFailures() {
    std::ifstream file(std::string(SOLITAIRE_PLAY_TESTS) + "/KnownFailures.txt");
    std::vector<std::string> known;
    for (std::string line; std::getline(file, line);)
        if (!line.empty() && line[0] != '#') known.push_back(line);
    return known;
}

HeadlessOptions Options(const std::string& language = "English", PixelSize size = {540, 960}) {
    HeadlessOptions options;
    options.content = SOLITAIRE_BUILT_CONTENT;
    options.language = language;
    options.size = size;
    return options;
}

// The checks themselves, on a panel of made faults laid over the real home screen: each fault
// is found at its own object, and the allowed cases (a best fit that shrinks, a box that grows
// with its fitter, a button in a scrolled list, a sliced picture) are not.
TEST(ScreenChecks, FindEachFaultAndOnlyThose) {
    HeadlessGame game(Options());
    ASSERT_TRUE(game.RunToHome());
    Object& home = game::UIExtension::GetUIForm(game.UI(), game::UIFormId::HomeForm)->Owner();
    Object& panel = home.CreateChild("Probe");
    auto place = [](Object& object, Vec2 at, Vec2 size) -> Object& {
        auto& rect = object.GetOrAdd<LayoutRect>();
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetAnchoredPosition(at);
        rect.SetSizeDelta(size);
        return object;
    };
    // Each text has a spot of its own, so that only the pair made to overlap does.
    auto text = [&](const std::string& name, const std::string& value, Vec2 size, Vec2 at,
                    Object* parent = nullptr) -> Text& {
        auto& t = place((parent ? *parent : panel).CreateChild(name), at, size).Add<Text>();
        t.SetFontSize(40);
        t.SetValue(value);
        return t;
    };
    text("Fits", "Play", {300, 80}, {-300, 800});
    text("Spills", "A sentence far too long for this small box", {120, 50}, {-400, 300});
    text("Shrinks", "A sentence that best fit makes small", {160, 60}, {300, 800}).SetBestFit(true, 4);
    Object& grows = place(panel.CreateChild("Grows"), {300, 600}, {10, 10});
    grows.Add<ContentSizeFitter>();
    text("Label", "A label whose box grows with it", {10, 10}, {0, 0}, &grows);
    text("Key", "Home.Habitat1", {400, 80}, {-300, -400});
    text("KeyShape", "Dialog.Missing", {400, 80}, {300, -400});
    text("NoGlyph", "Stars \xf4\x8f\xbf\xbd", {400, 80}, {-300, -600});
    text("Claim", "Claim", {400, 80}, {300, -600}).SetAlign(TextAlign::MiddleCenter);
    text("Times", "X 2", {400, 80}, {340, -600}).SetAlign(TextAlign::MiddleCenter);
    place(panel.CreateChild("OffScreen"), {2000, 0}, {100, 100}).Add<Button>();
    place(panel.CreateChild("OnScreen"), {0, -200}, {100, 100}).Add<Button>();
    auto picture = [&](const std::string& name, Vec2 size, ImageType type) {
        auto& image = place(panel.CreateChild(name), {0, 200}, size).Add<Image>();
        image.SetSpriteName("Common_Common/Badge");
        image.SetType(type);
    };
    picture("Egg", {120, 48}, ImageType::Simple);
    picture("Round", {96, 96}, ImageType::Simple);
    picture("Squashed", {120, 48}, ImageType::Sliced);
    auto& pill = place(panel.CreateChild("Pill"), {0, 300}, {400, 88}).Add<Image>();
    pill.SetSpriteName("Common_Common/Chip");
    pill.SetType(ImageType::Sliced);
    Object& greyed = place(panel.CreateChild("Greyed"), {0, -800}, {200, 100});
    greyed.Add<Image>();
    const Color held = greyed.Add<Button>().DisabledColor();
    greyed.Need<Image>().SetTint(held);
    game.Step(2);

    std::map<std::string, std::string> found;
    for (auto& f : CheckScreen("Probe", panel, game.GetApp(), game.Size()))
        found[f.path] += f.what;
    EXPECT_TRUE(found.contains("Spills")) << "a text wider than its box";
    EXPECT_TRUE(found.contains("Key")) << "a dictionary key";
    EXPECT_TRUE(found.contains("KeyShape")) << "a text shaped like a key";
    EXPECT_NE(found["NoGlyph"].find("U+10FFFD"), std::string::npos) << found["NoGlyph"];
    EXPECT_TRUE(found.contains("OffScreen"));
    EXPECT_NE(found["Greyed"].find("greyed"), std::string::npos) << "a button that answers but looks held";
    EXPECT_NE(found["Egg"].find("stretched"), std::string::npos) << "a round badge drawn as an egg";
    EXPECT_TRUE(found.contains("Squashed")) << "slicing a picture without borders keeps nothing";
    EXPECT_NE(found["Times"].find("drawn over the text of Claim"), std::string::npos) << "two texts in one place";
    EXPECT_EQ(found.size(), 9u) << "fits, shrinks, grows, the button on screen and a picture in its own shape pass";
    for (auto& [path, what] : found)
        std::cout << path << ": " << what << "\n";
}

class EveryScreen : public testing::TestWithParam<Case> {};

TEST_P(EveryScreen, FitsItsBoxesHasEveryGlyphShowsNoKeyAndKeepsItsButtonsOnScreen) {
    const Case& c = GetParam();
    HeadlessGame game(Options(c.language, c.size));
    ScreenTour tour(game);
    std::vector<std::string> seen;
    std::vector<Finding> findings;
    const auto failures = tour.Run([&](const std::string& name, Object& root) {
        seen.push_back(name);
        for (auto& finding : CheckScreen(name, root, game.GetApp(), c.size))
            findings.push_back(finding);
    });
    EXPECT_EQ(GameEntryBase::Localization->GetLanguage(), ParseLanguage(c.language)) << "set by the player's setting";
    const auto known = KnownFailures();
    auto report = [&](const std::string& line) {
        const bool listed = std::any_of(known.begin(), known.end(),
                                        [&](const std::string& k) { return line.find(k) != std::string::npos; });
        if (listed)
            std::cout << "known: " << line << "\n";
        else
            ADD_FAILURE() << line;
    };
    for (auto& failure : failures)
        report(failure);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), "HomeForm");
    for (auto& f : findings)
        report(f.form + " " + f.path + " (" + c.language + ", " + std::to_string(c.size.width) + "x" +
               std::to_string(c.size.height) + "): " + f.what);
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndOrientations, EveryScreen, testing::ValuesIn(Cases()), [](const auto& info) {
    return info.param.language + (info.param.size.width < info.param.size.height ? "Portrait" : "Landscape");
});

}  // namespace
}  // namespace sol::play::test
