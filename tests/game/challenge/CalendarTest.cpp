// The calendar on today's month: the chosen day, leaving without Play, playing the day's
// deal, and the mark of a won day with the crown.
#include <gtest/gtest.h>

#include "CollectionWorld.h"
#include "base/DateTime.h"
#include "base/File.h"
#include "base/Format.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Text.h"
#include "game/challenge/CalendarForm.h"
#include "game/challenge/CalendarIOManager.h"
#include "game/data/CFChallengeDecksInfo.h"
#include "game/home/HomeForm.h"
#include "game/match/GameSettings.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/SettingsStore.h"
#include "game/profile/PlayerManager.h"
#include "game/shell/Constant.h"
#include "services/datatable/DataTableComponent.h"

namespace sol::game::test {
namespace {

constexpr const char* kLayout = "Modules/Calendar/Templates/CalendarForm";
// The world only records requests for this form id; the tests look it up through LastOpened and no
// game form is built.
constexpr int kGameForm = 10001;

// Each test gets a fresh world with its own data folder, so won days saved by one test do not
// reach the next. GameSettings and PlayerManager are singletons that outlive the world, so a test
// sets the fields it depends on itself.
class Calendar : public testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<CollectionWorld>(PixelSize{540, 960}, "calendar");
        // The world loads only the role and gift tables, so the table of daily deals is added
        // here, before a calendar is opened.
        world->Framework().DataTable().CreateDataTable<CFChallengeDecksInfo>().ParseText(
            File::Read(std::string(SOLITAIRE_TABLES) + "/ChallengeDecksInfo.txt"), nullptr);
        // Read once per test, so the expected cell, month and deal id all come from the same date.
        today = DateTime::Now().Date();
    }
    // Each call instantiates another calendar under the same canvas and runs its OnInit and
    // OnOpen. A second call in one test therefore acts as coming back to the calendar.
    CalendarForm& Open() { return world->OpenLayout(kLayout).Need<CalendarForm>(); }
    // Cells count from 0 and the month's first day sits at index Shift(). With a shift of 3, the
    // 15th is cell 14 + 3 = 17.
    int TodayCell(const CalendarForm& form) const { return today.Day() - 1 + form.Shift(); }
    std::unique_ptr<CollectionWorld> world;
    DateTime today;
};

TEST_F(Calendar, OpensOnTodayWithOnlyThePreviousMonthReachable) {
    auto& form = Open();
    EXPECT_EQ(form.ShownMonth(), today.Month());
    EXPECT_EQ(form.SelectedCell(), TodayCell(form)) << "the latest playable day not won";
    // The shift equals the weekday number of the 1st, which is the count of blank cells before it.
    EXPECT_EQ(form.Shift(), static_cast<int>(DateTime(today.Year(), today.Month(), 1).DayOfWeek()));
    EXPECT_TRUE(CalendarIOManager::Instance().HasMonthRanking(today.Month(), today.Year()));
    const auto* prev = form.Owner().Find("Content/DailyContent/Calendar/InfoHolder/MonthHeader/PrevMonthButton");
    const auto* next = form.Owner().Find("Content/DailyContent/Calendar/InfoHolder/MonthHeader/NextMonthButton");
    EXPECT_TRUE(prev->ActiveSelf());
    EXPECT_FALSE(next->ActiveSelf());
    // A day after today is not playable.
    if (today.Day() < CalendarIOManager::DaysInMonth(today.Month(), today.Year())) {
        // On the last day of the month the next index holds no day of this month, so the check is
        // left out then.
        EXPECT_FALSE(form.Cell(TodayCell(form) + 1)->IsActiveCell());
    }
    world->Wait(0.3f);  // the panel fades in
    world->SavePng("calendar-540x960.png");
    // One step back reaches the limit: the previous button goes and the next button appears, the
    // reverse of the state on opening.
    form.OnPrevMonthClick();
    EXPECT_FALSE(prev->ActiveSelf());
    EXPECT_TRUE(next->ActiveSelf());
}

TEST_F(Calendar, LeavingWithoutPlayPutsTheChallengeStateBack) {
    auto& settings = GameSettings::Instance();
    // A known starting state, since the checks after closing compare against exactly these values.
    settings.isCalendarGame = false;
    settings.calendarGameDay = settings.calendarGameMonth = settings.calendarGameYear = 0;
    auto& form = Open();
    form.OnCellCick(form.Shift());  // the 1st
    // Choosing a day already writes the challenge state, before Play is pressed, which is why
    // closing has to undo it.
    EXPECT_TRUE(settings.isCalendarGame);
    form.OnBtnClose();
    EXPECT_FALSE(settings.isCalendarGame);
    EXPECT_EQ(settings.calendarGameDay, 0);
    // Looking at a day and leaving must not count as winning it.
    EXPECT_EQ(CalendarIOManager::Instance().GetDayMedal(1, today.Month(), today.Year()), 0);
}

TEST_F(Calendar, PlayDealsTheDaysRowAndAWinMarksTheDayWithTheCrown) {
    auto& settings = GameSettings::Instance();
    settings.isGameWon = true;  // an earlier ordinary win must not mark the day
    auto& player = PlayerManager::Instance();
    player.GamePlayType(Constant::GameType::ThemeActivity);  // a gift's game was the last one
    player.CurPassGameId(0);                                 // and its gift is seen
    auto& form = Open();
    form.OnPlay();
    EXPECT_EQ(player.GamePlayType(), Constant::GameType::Main) << "its win would show a gift dialog with no gift";
    // Play clears the flag, so a true value found when the calendar opens again can only belong to
    // this deal.
    EXPECT_FALSE(settings.isGameWon);
    EXPECT_TRUE(settings.isCalendarGame);
    EXPECT_TRUE(world->LastOpened(kGameForm));
    auto& controller = GameSolitaireService::Instance();
    const int id = CalendarForm::ChallengeId(today.Day(), today.Month(), today.Year());
    // An assertion rather than an expectation, because the next check dereferences the pointer.
    ASSERT_NE(controller.ChallengeDeckInfo, nullptr) << "the shipped table covers today " << id;
    EXPECT_EQ(controller.ChallengeDeckInfo->Id(), id);
    EXPECT_EQ(settings.calendarGameDay, today.Day());

    // The deal is won; the calendar opens again.
    settings.isGameWon = true;
    // The day to mark comes from the state Play left in the settings; the flag set above stands in
    // for actually winning the deal.
    auto& again = Open();
    EXPECT_EQ(CalendarIOManager::Instance().GetDayMedal(today.Day(), today.Month(), today.Year()), 1);
    // The extra 0.2 s lands inside the crown's animation, so track 0 has something to report.
    world->Wait(CalendarForm::kCrownDelay + 0.2f);
    const auto* crown = again.Owner().At("CtnEffect/SkeletonHuangguan").Need<SkeletonAnimation>().Current(0);
    ASSERT_NE(crown, nullptr) << "the first won day of a month plays the crown";
    EXPECT_EQ(crown->animation, "hg");
    world->Wait(0.4f);
    world->SavePng("calendar-crown-540x960.png");
    // Together with the two waits before, this reaches delay + crown time + board growth + 0.3 s
    // after opening, by which time the crown is hidden and the medal stands in its cell.
    world->Wait(CalendarForm::kCrownTime - 0.4f + CalendarForm::kBoardGrow + 0.1f);
    EXPECT_FALSE(again.Owner().At("CtnEffect/SkeletonHuangguan").ActiveSelf());
    EXPECT_TRUE(again.Cell(TodayCell(again))->ShowsMedal());
    EXPECT_EQ(MatchSettings().GetString("DailyChallenged", "x"), "");
    // The data folder started empty, so today is the only won day: "1/30" in a month of 30 days.
    EXPECT_EQ(again.Owner().At("Content/DailyContent/Progress/Count").Need<Text>().Value(),
              Format("1/{0}", CalendarIOManager::DaysInMonth(today.Month(), today.Year())));
    world->SavePng("calendar-won-540x960.png");
    const CalendarInfoData ranking = again.OnRanking(true);
    EXPECT_EQ(ranking.Earn, 1);
    EXPECT_EQ(ranking.Total, CalendarIOManager::DaysInMonth(today.Month(), today.Year()));
    EXPECT_EQ(ranking.NeedToNext, 6) << "seven won days make the first medal";

    // Play on home afterwards is a chapter game again, not the challenge.
    auto& home = world->OpenLayout("Modules/Home/Templates/HomeForm").Need<HomeForm>();
    // The request recorded when the daily deal was played would satisfy the next check by itself,
    // so the list is emptied first.
    world->opened.clear();
    home.OnBtnPlay();
    EXPECT_TRUE(world->LastOpened(kGameForm));
    EXPECT_FALSE(settings.isCalendarGame) << "the next chapter game is an ordinary deal";
}

// The medals belong to exact counts, not to thresholds: 10 gives the first medal, while 11 falls
// back to the crown. The row with 20 and complete shows that the count of 20 is decided before
// completeness. CrownAnimation is static, so no world is needed.
TEST(CalendarCrown, AWinPlaysAMedalAtTenAndTwentyDaysAndForTheWholeMonthElseTheCrown) {
    const struct {
        int won;
        bool complete;
        int track;
        const char* animation;
    } cases[] = {{1, false, 0, "hg"},         {10, false, 1, "jiangpai_1"}, {20, false, 2, "jiangpai_2"},
                 {30, true, 3, "jiangpai_3"}, {11, false, 0, "hg"},         {20, true, 2, "jiangpai_2"}};
    for (const auto& c : cases) {
        const auto [track, animation] = CalendarForm::CrownAnimation(c.won, c.complete);
        EXPECT_EQ(track, c.track) << c.won;
        EXPECT_EQ(animation, c.animation) << c.won;
    }
}

}  // namespace
}  // namespace sol::game::test
