// A new player's whole career on the shipped content, in process and faster than real time:
// every role of every chapter collected by winning deals dealt from home and claimed on the
// win screen, a gift of each of the three kinds drawn in the lottery, and a daily challenge
// won. Each deal is dealt by home's Play button and ended by the controller's own win (its
// goals met), so the career's bookkeeping is what is tested here; the card play itself is
// the board's and the play under X's.
#include <gtest/gtest.h>

#include <set>

#include "GameChecks.h"
#include "framework/core/GameEntryBase.h"
#include "game/challenge/CalendarIOManager.h"
#include "game/data/CFChapterRole.h"
#include "game/data/CFUIFormInfo.h"
#include "game/forms/UGuiForm.h"
#include "game/forms/UIExtension.h"
#include "game/match/GameSettings.h"
#include "game/match/GameSolitaireService.h"
#include "game/profile/ChapterManager.h"
#include "game/profile/PlayerManager.h"
#include "services/datatable/DataTableComponent.h"

namespace sol::e2e {
namespace {

using game::UIFormId;

constexpr const char* kClaimButton = "Center/ImgBg/Btn/Btn2/BtnClaim";
constexpr const char* kRoleDialogClose = "Center/Btn_Ani/Btn_Text";
constexpr const char* kLotteryButton = "Center/Buttom/BtnPassion";
constexpr const char* kLotteryClose = "Top/BtnClose";
constexpr const char* kDrawClose = "Top/BtnClose";
constexpr const char* kCalendarButton = "Top/BtnCalendar";
constexpr const char* kChallengePlay = "Content/DailyContent/PlayButton";

bool Open(UIFormId id) { return GameEntryBase::UI && game::UIExtension::HasUIForm(*GameEntryBase::UI, id); }

bool Active(UIFormId id, const char* path) {
    auto* form = GameEntryBase::UI ? game::UIExtension::GetUIForm(*GameEntryBase::UI, id) : nullptr;
    Object* o = form ? form->Owner().Find(path) : nullptr;
    return o && o->ActiveInHierarchy();
}

/// The forms open now, by name, for messages.
std::string OpenForms() {
    std::string names;
    auto* table = GameEntryBase::DataTable->GetDataTable<game::CFUIFormInfo>();
    for (const auto* row : table->GetAllDataRows())
        if (game::UIExtension::HasUIForm(*GameEntryBase::UI, row->Id())) names += " " + row->AssetName();
    return names;
}

std::vector<int> Roles() {
    std::vector<int> ids;
    auto* table = GameEntryBase::DataTable->GetDataTable<game::CFChapterRole>();
    for (const auto* row : table->GetAllDataRows())
        ids.push_back(row->Id());
    return ids;
}

/// The dialogs that open over home on their own as the career goes (a feature unlocked, the
/// rating request, the daily reward, the guide) and the button a player answers each with.
struct HomeDialog {
    UIFormId id;
    const char* button;
};
constexpr HomeDialog kHomeDialogs[] = {{UIFormId::FeatureUnlockForm, "Center/UnLock/BtnUnLock"},
                                       {UIFormId::RatingForm, "Center/Title/BtnClose"},
                                       {UIFormId::DailyRewardForm, "Center/BtnClose"},
                                       {UIFormId::GuiderForm, "Center/BtnClose"}};

/// Answers every dialog that came up over home; the names of those still open.
void AnswerHomeDialogs(game::test::Start& start) {
    for (int round = 0; round < 6; ++round) {
        bool any = false;
        for (const auto& dialog : kHomeDialogs) {
            if (!Active(dialog.id, dialog.button)) continue;
            any = true;
            start.Drive().Wait(0.8f);
            TapInForm(start, static_cast<int>(dialog.id), dialog.button);
            start.Drive().StepUntil([&] { return !Open(dialog.id); }, 5 * 60);
        }
        if (!any) return;
        start.Drive().Wait(0.5f);
    }
}

/// Deals from home, wins, claims, and closes the role dialog that follows; the failure, or "".
std::string WinOneDeal(game::test::Start& start) {
    AnswerHomeDialogs(start);
    if (!DealFromHome(start)) {
        if (const char* folder = std::getenv("SOLITAIRE_CAREER_PICTURES"))
            start.Drive().SavePng(std::string(folder) + "/no-deal.png");
        return "home did not deal; state " +
               std::to_string(static_cast<int>(game::GameSolitaireService::Instance().GameState)) +
               ", open:" + OpenForms();
    }
    // A new player's how-to comes a moment after the cards are down; it is put away first, as a
    // player does before playing on.
    start.Drive().Wait(1.5f);
    AnswerHomeDialogs(start);
    game::GameSolitaireService::Instance().ConditionSuccsee();
    if (!start.Drive().StepUntil([] { return Active(UIFormId::GameWinForm, kClaimButton); }, 10 * 60))
        return "the win screen did not offer its claim";
    start.Drive().Wait(0.3f);
    if (!TapInForm(start, static_cast<int>(UIFormId::GameWinForm), kClaimButton)) return "no claim button";
    if (!start.Drive().StepUntil([] { return Active(UIFormId::CongratulationsForm, kRoleDialogClose); }, 15 * 60))
        return "the claim did not lead to the role dialog; open:" + OpenForms();
    start.Drive().Wait(0.3f);
    TapInForm(start, static_cast<int>(UIFormId::CongratulationsForm), kRoleDialogClose);
    if (!start.Drive().StepUntil([] { return !Open(UIFormId::CongratulationsForm) && Open(UIFormId::HomeForm); },
                                 10 * 60))
        return "the role dialog did not lead home";
    start.Drive().Wait(0.3f);
    return "";
}

TEST(Career, ANewPlayerCollectsEveryRoleAGiftOfEachKindAndWinsADailyChallenge) {
    game::test::Start start;
    ASSERT_TRUE(ReachHome(start));
    auto& chapters = game::ChapterManager::Instance();
    const std::vector<int> roles = Roles();
    ASSERT_EQ(roles.size(), 24u);
    int wins = 0;
    for (int id : roles) {
        for (int tries = 0; !chapters.IsChapterRoleCollected(id) && tries < 3; ++tries) {
            const std::string failure = WinOneDeal(start);
            ASSERT_EQ(failure, "") << "win " << wins + 1 << ", role " << id;
            ++wins;
        }
        ASSERT_TRUE(chapters.IsChapterRoleCollected(id)) << "role " << id << " after " << wins << " wins";
    }
    std::printf("%zu roles collected in %d wins\n", roles.size(), wins);

    // The lottery: the first draw of each of its three pools (pictures, animations, videos)
    // is free.
    AnswerHomeDialogs(start);
    ASSERT_TRUE(TapInForm(start, static_cast<int>(UIFormId::HomeForm), kLotteryButton)) << OpenForms();
    ASSERT_TRUE(start.Drive().StepUntil([] { return Open(UIFormId::LotteryMainForm); }, 5 * 60)) << OpenForms();
    start.Drive().Wait(1);
    auto& player = game::PlayerManager::Instance();
    for (int pool = 0; pool < 3; ++pool) {
        const int giftType = pool + 1;
        const std::string button = "Center/Items/Item" + std::to_string(pool) + "/BtnOne";
        ASSERT_TRUE(TapInForm(start, static_cast<int>(UIFormId::LotteryMainForm), button)) << button;
        ASSERT_TRUE(start.Drive().StepUntil([] { return Active(UIFormId::LotteryDrawForm, kDrawClose); }, 10 * 60))
            << "pool " << pool << ":" << OpenForms();
        start.Drive().Wait(2);
        TapInForm(start, static_cast<int>(UIFormId::LotteryDrawForm), kDrawClose);
        ASSERT_TRUE(start.Drive().StepUntil([] { return !Open(UIFormId::LotteryDrawForm); }, 5 * 60));
        EXPECT_EQ(player.GetDrawGiftCacheDataList(giftType).size(), 1u) << "gift type " << giftType;
        start.Drive().Wait(0.5f);
    }
    TapInForm(start, static_cast<int>(UIFormId::LotteryMainForm), kLotteryClose);
    ASSERT_TRUE(start.Drive().StepUntil([] { return !Open(UIFormId::LotteryMainForm); }, 5 * 60));
    ASSERT_TRUE(ReachHome(start));

    // Today's daily challenge, from the calendar.
    AnswerHomeDialogs(start);
    ASSERT_TRUE(TapInForm(start, static_cast<int>(UIFormId::HomeForm), kCalendarButton));
    ASSERT_TRUE(start.Drive().StepUntil([] { return Active(UIFormId::CalendarForm, kChallengePlay); }, 5 * 60))
        << OpenForms();
    start.Drive().Wait(1);
    ASSERT_TRUE(TapInForm(start, static_cast<int>(UIFormId::CalendarForm), kChallengePlay));
    auto& controller = game::GameSolitaireService::Instance();
    ASSERT_TRUE(start.Drive().StepUntil([&] { return controller.GameState == game::PlayState::Start; }, 15 * 60))
        << OpenForms();
    const auto& settings = game::GameSettings::Instance();
    ASSERT_TRUE(settings.isCalendarGame);
    const int day = settings.calendarGameDay, month = settings.calendarGameMonth, year = settings.calendarGameYear;
    controller.ConditionSuccsee();
    auto& calendar = game::CalendarIOManager::Instance();
    EXPECT_TRUE(start.Drive().StepUntil([&] { return day > 0 && calendar.LoadMonthRanking(month, year)[day - 1] != 0; },
                                        15 * 60))
        << "the won challenge of " << year << "-" << month << "-" << day << " is not marked; open:" << OpenForms();
}

}  // namespace
}  // namespace sol::e2e
