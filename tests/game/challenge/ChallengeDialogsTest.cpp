// The daily challenge's two small dialogs in a tall and a wide window: the year's trophies lit
// by complete months only, the rules' texts taking their width from the window's shape, and
// every way out of either closing it.
#include <gtest/gtest.h>

#include <set>

#include "CollectionWorld.h"
#include "base/DateTime.h"
#include "engine/scene/LayoutRect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIOrientation.h"
#include "game/challenge/CalendarIOManager.h"
#include "game/challenge/ChallengeRuleForm.h"
#include "game/challenge/ChallengeWindowForm.h"

namespace sol::game::test {
namespace {

constexpr const char* kRules = "Modules/Calendar/Templates/ChallengeRuleForm";
constexpr const char* kTrophies = "Modules/Calendar/Templates/ChallengeWindowForm";
/// Long enough for the panel's fade out and the close after it.
constexpr float kCloseSeconds = 0.6f;

void SaveMonth(int month, int year, int wonDays) {
    CalendarIOManager::MonthArray days{};
    for (int i = 0; i < wonDays; ++i)
        days[static_cast<std::size_t>(i)] = 1;
    CalendarIOManager::Instance().SaveMonthRanking(month, year, days);
}

bool SameColor(Color a, Color b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f;
}

struct Shape {
    PixelSize size;
    const char* name;
};

class ChallengeDialogs : public testing::TestWithParam<Shape> {
protected:
    void SetUp() override { world = std::make_unique<CollectionWorld>(GetParam().size, "challenge_dialogs"); }
    std::unique_ptr<CollectionWorld> world;
    bool Landscape() const { return GetParam().size.width > GetParam().size.height; }
};

TEST_P(ChallengeDialogs, TrophiesLightOnlyForMonthsWonEveryDay) {
    const int year = DateTime::Now().Year();
    SaveMonth(2, year, CalendarIOManager::DaysInMonth(2, year));          // complete
    SaveMonth(3, year, CalendarIOManager::DaysInMonth(3, year) - 1);      // all days but one
    SaveMonth(4, year - 1, CalendarIOManager::DaysInMonth(4, year - 1));  // another year's
    auto& form = world->OpenLayout(kTrophies).Need<ChallengeWindowForm>();
    world->Wait(0.4f);
    EXPECT_EQ(form.Owner().At("Center/background/Image/TextYear").Need<Text>().Value(), std::to_string(year));
    for (int month = 1; month <= 12; ++month) {
        ASSERT_NE(form.Trophy(month), nullptr) << month;
        EXPECT_TRUE(SameColor(form.Trophy(month)->GetColor(), month == 2 ? form.NormalColor : form.GreyColor))
            << "month " << month;
    }
    // The wide window sets the trophies six in a row, the tall one three.
    const float first = form.Trophy(1)->Owner().WorldPosition().y;
    EXPECT_EQ(std::abs(form.Trophy(Landscape() ? 6 : 3)->Owner().WorldPosition().y - first) < 1, true);
    EXPECT_GT(std::abs(form.Trophy(Landscape() ? 7 : 4)->Owner().WorldPosition().y - first), 100);
    world->SavePng(std::string("challenge-trophies-") + GetParam().name + ".png");

    world->Drive().Tap("Canvas/ChallengeWindowForm/Center/BtnClose");
    EXPECT_TRUE(form.IsClosing());
    world->Wait(kCloseSeconds);
    EXPECT_TRUE(form.IsLeave) << "closed once the panel has faded";
}

TEST_P(ChallengeDialogs, RuleTextsFollowTheWindowsShapeAndTurnWithIt) {
    auto& form = world->OpenLayout(kRules).Need<ChallengeRuleForm>();
    world->Wait(0.4f);
    ASSERT_EQ(form.DescTexts.size(), 4u);
    auto widths = [&] {
        std::vector<float> found;
        for (auto& text : form.DescTexts)
            found.push_back(text->Rect()->SizeDelta().x);
        return found;
    };
    auto rowX = [&] { return form.Owner().At("Content/Center/Rules/Rule2").WorldPosition().x; };
    const float wide = ChallengeRuleForm::kLandscapeWidth, tall = ChallengeRuleForm::kPortraitWidth;
    const float height = form.DescTexts[0]->Rect()->SizeDelta().y;
    EXPECT_EQ(widths(), std::vector<float>(4, Landscape() ? wide : tall));
    // The rules read as one list: one size for all, the largest at which the longest fits.
    auto sizes = [&] {
        std::set<float> found;
        for (auto& text : form.DescTexts)
            found.insert(text->Need<Text>().Layout().size);
        return found;
    };
    EXPECT_EQ(sizes().size(), 1u);
    // Wide windows set the rules two by two, so the second stands right of the centre.
    const float centre = form.Owner().At("Content").WorldPosition().x;
    EXPECT_EQ(rowX() > centre + 100, Landscape());
    world->SavePng(std::string("challenge-rules-") + GetParam().name + ".png");

    // Turning the device: the widths change at once, the poses one fixed step later.
    const auto turned = Landscape() ? Orientation::PORTRAIT : Orientation::LANDSCAPE;
    form.OnOrientationChanged(static_cast<int>(turned));
    EXPECT_EQ(widths(), std::vector<float>(4, Landscape() ? tall : wide));
    EXPECT_EQ(form.DescTexts[0]->Rect()->SizeDelta().y, height) << "the height stays";
    EXPECT_EQ(sizes().size(), 1u) << "and the size is shared again";
    world->Step(3);
    EXPECT_EQ(form.Owner().Need<UIOrientation>().GetOrientation(), turned);
    EXPECT_EQ(rowX() > centre + 100, !Landscape());
}

TEST_P(ChallengeDialogs, EveryWayOutOfTheRulesClosesThem) {
    struct Way {
        const char* what;
        std::function<void(CollectionWorld&, ChallengeRuleForm&)> take;
    };
    const std::vector<Way> ways = {
        {"close button",
         [](CollectionWorld& w, auto&) { w.Drive().Tap("Canvas/ChallengeRuleForm/Content/Center/BtnClose"); }},
        {"amber button",
         [](CollectionWorld& w, auto&) { w.Drive().Tap("Canvas/ChallengeRuleForm/Content/Center/BtnOk"); }},
        {"beside the panel",
         [](CollectionWorld& w, auto&) {
             w.Drive().TapAt({8, 8});
         }},
        {"three-card handler", [](CollectionWorld&, ChallengeRuleForm& f) { f.OnBtnThreeCard(); }},
        {"Vegas handler", [](CollectionWorld&, ChallengeRuleForm& f) { f.OnBtnVegas(); }},
    };
    for (const auto& way : ways) {
        auto& root = world->OpenLayout(kRules);
        auto& form = root.Need<ChallengeRuleForm>();
        world->Wait(0.4f);
        way.take(*world, form);
        EXPECT_TRUE(form.IsClosing()) << way.what;
        world->Wait(kCloseSeconds);
        EXPECT_TRUE(form.IsLeave) << way.what;
        root.Destroy();
        world->Step();
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ChallengeDialogs,
                         testing::Values(Shape{{540, 960}, "540x960"}, Shape{{1280, 720}, "1280x720"}),
                         [](const auto& info) { return std::string(info.param.name[0] == '5' ? "Tall" : "Wide"); });

}  // namespace
}  // namespace sol::game::test
