// The dialogs, the options, the shop and the analytics in the game as it starts: each road is
// walked from home through the real buttons, over the desktop stand-in of the platform side,
// whose video overlay the test closes as a player would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

#include "RunningForms.h"
#include "StartFixture.h"
#include "base/File.h"
#include "engine/net/WebClient.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXNotification.h"
#include "framework/platform/PlatformInterface.h"
#include "framework/widgets/ScrollList.h"
#include "game/board/GameSolitaireScreen.h"
#include "game/cards/CardTable.h"
#include "game/data/CFChapterRole.h"
#include "game/data/CFDecksInfo.h"
#include "game/data/CFLanguageInfo.h"
#include "game/dialogs/DialogServices.h"
#include "game/forms/UGuiForm.h"
#include "game/forms/UIFormId.h"
#include "game/match/GameDataManager.h"
#include "game/match/GameSettings.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/SettingsStore.h"
#include "game/match/StatisticsManager.h"
#include "game/platform/GamePlatform.h"
#include "game/profile/PlayerManager.h"
#include "game/shell/Constant.h"
#include "rules/Ids.h"
#include "services/datatable/DataTableComponent.h"
#include "services/localization/LocalizationComponent.h"
#include "services/sound/SoundComponent.h"
#include "services/webrequest/WebRequestComponent.h"
#include "support/LoopbackMail.h"
#include "tour/play/SolutionPlay.h"

namespace sol::game::test {
namespace {

namespace fs = std::filesystem;

/// The developer panel shows with full logging.
constexpr const char* kDeveloper = R"({"Custom":{"ShowAllLog":true}})";
constexpr int kLotteryMainForm = static_cast<int>(UIFormId::LotteryMainForm);
constexpr const char* kRows = "Center/Content/ScrollView/Viewport/Content/";
constexpr const char* kDev = "Center/Scroll View/Viewport/Content/";
constexpr const char* kWinAd = "Center/ImgBg/Btn/Btn1/BtnAd";
constexpr const char* kWinClaim = "Center/ImgBg/Btn/Btn2/BtnClaim";
constexpr const char* kShopVideo = "Center/ScrollView/Viewport/Content/ShopingItem1/BtnAd";
/// The shop's video row between ten minutes and one second before it offers videos again; the
/// count runs on the wall clock, also while the game is not running.
const std::regex kCountingDown("00:(10:00|0[0-9]:[0-5][0-9])");
constexpr const char* kShopVideoCountdown = "Center/ScrollView/Viewport/Content/ShopingItem1/BtnAd/TextTimeCd";

// A pile's list can also hold root entries, which are not playing cards. They are left out, so a
// pile with nothing but its root counts as 0.
size_t CardsOn(const CardTable& table, int pile) {
    size_t n = 0;
    for (const auto& card : table.List(pile))
        n += !card.isRoot;
    return n;
}

// The form must be open and the path must lead to an object with a Text, counted from the form's
// root, because nothing is checked here.
std::string TextOf(int formId, const std::string& path) {
    return FormOf(formId)->Owner().At(path).Need<Text>().Value();
}

// ---- Roads the tests share.

/// A row of the settings' list brought into the viewport by dragging the list, as a finger does.
void BringIntoView(Start& start, const std::string& row) {
    Object& form = FormOf(FormId::GameSettingForm)->Owner();
    Object& viewport = form.At("Center/Content/ScrollView/Viewport");
    for (int i = 0; i < 10; ++i) {
        // The corners run from the bottom left clockwise, so [0].y is the lower edge and [2].y the
        // upper one. They and the row's centre are measured again on each pass, since the last
        // drag moved the list.
        const auto corners = viewport.Rect()->WorldCorners();
        const float y = CentreOf(form.At(kRows + row)).y;
        // Less than half a row: the first row stands whole at the top of a list at rest.
        constexpr float kMargin = 60;
        if (y > corners[0].y + kMargin && y < corners[2].y - kMargin) return;
        // A row too low needs the list pulled up, one too high needs it pulled down. With a
        // viewport from -400 to 400 the accepted band is -340 to 340; a row at -500 pulled by 420
        // lands near -80, inside it. The pause afterwards lets the list come to rest before it is
        // measured again.
        start.Drive().Drag(viewport.Path(), {0, y < corners[0].y + kMargin ? 420.0f : -420.0f});
        start.Run(0.8f);
    }
    ADD_FAILURE() << row << " does not come into view";
}

// A failed ASSERT in these helpers returns from the helper only. The test goes on, so after one
// real failure further ones from later steps may follow in the output.
void OpenSettingsFromTheBoard(Start& start) {
    TapOn(start, FormId::GameSolitaireForm, "Bottom/Buttons/BtnSetting");
    ASSERT_TRUE(start.Until([] { return IsOpen(FormId::GameSettingForm); }, 3));
    start.Run(1);
}

void CloseSettings(Start& start) {
    TapOn(start, FormId::GameSettingForm, "Center/Top/BtnClose");
    ASSERT_TRUE(start.Until([] { return !IsOpen(FormId::GameSettingForm); }, 3));
    start.Run(0.5f);
}

/// The two-button question is answered.
void Answer(Start& start, bool ok) {
    // The question is awaited here, so callers can answer right after the tap that raises it. The
    // helper returns once the question has closed, but what the answer sets off may still be
    // running.
    ASSERT_TRUE(start.Until([] { return IsOpen(FormId::MsgForm); }, 3)) << "a question";
    start.Run(1);
    TapOn(start, FormId::MsgForm, ok ? "Center/Content/BtnOk" : "Center/Content/BtnCancel");
    ASSERT_TRUE(start.Until([] { return !IsOpen(FormId::MsgForm); }, 3));
}

void TapTheStock(Start& start) {
    CardTable& table = *Board().Table();
    TapObject(start, table.StockHitArea());
    // Cards in flight would spoil both the next tap and a count of the piles, so the table has to
    // come to rest first. The result of this wait is not asserted: a table still busy after three
    // seconds shows up in the caller's own checks.
    start.Until([&] { return !table.IsBusy(); }, 3);
    start.Run(0.3f);
}

/// The menu's way home, with the question that a started deal asks.
void LeaveForHome(Start& start, bool asked) {
    TapOn(start, FormId::GameSolitaireForm, "Bottom/Buttons/BtnNew");
    ASSERT_TRUE(start.Until([] { return IsOpen(FormId::GameMenuForm); }, 3));
    start.Run(1);
    TapOn(start, FormId::GameMenuForm, "Center/BtnBackHome");
    // The caller must know whether the question comes, because Answer fails if none appears within
    // three seconds. In this file every call follows a tap on the stock, so the deal has begun and
    // asked is true.
    if (asked) Answer(start, true);
    ASSERT_TRUE(start.Until([] { return !IsOpen(FormId::GameSolitaireForm) && IsOpen(FormId::HomeForm); }, 5))
        << "home";
}

/// Home's Play for a deal after the first: the day's wand, when it comes, flies to the board first.
void PlayAgain(Start& start) {
    PlayFromHome(start);
    // The daily reward may or may not come, so this wait is a condition and not an assertion;
    // without the reward it simply uses up its 1.5 seconds. If it does come, it has to be gone
    // before the caller taps the board.
    if (start.Until([] { return IsOpen(FormId::DailyRewardForm); }, 1.5f)) {
        start.Run(1);
        TapOn(start, FormId::DailyRewardForm, "Center/BtnUse");
        ASSERT_TRUE(start.Until([] { return !IsOpen(FormId::DailyRewardForm); }, 5));
    }
    start.Run(0.5f);
}

/// The role dialog's way back home.
void LeaveTheRoleDialog(Start& start) {
    // A message dialog may still lie over the role dialog and would take the tap meant for the
    // button, so it has to be gone first.
    ASSERT_TRUE(start.Until([] { return !IsOpen(FormId::MsgDialog); }, 5));
    TapOn(start, FormId::CongratulationsForm, "Center/Btn_Ani/Btn_Text");
    ASSERT_TRUE(start.Until([] { return !IsOpen(FormId::CongratulationsForm) && IsOpen(FormId::HomeForm); }, 5));
    start.Run(1);
}

/// The developer panel's field filled through the keyboard, and its OK tapped.
void DeveloperEntry(Start& start, const std::string& box, const std::string& text) {
    // The panel is opened only if it is not showing already, so several entries can follow one
    // another. Opening it needs the board on screen and a start with full logging.
    if (!IsOpen(FormId::DevForm)) {
        TapOn(start, FormId::GameSolitaireForm, "Top/BtnDev");
        ASSERT_TRUE(start.Until([] { return IsOpen(FormId::DevForm); }, 3)) << "the panel opens with full logging";
        start.Run(1);
    }
    TapOn(start, FormId::DevForm, kDev + box + "/InputField");
    start.Drive().Type(text);
    // One step runs between typing and OK, so the field has handled the keys before its value is
    // used.
    start.Drive().Step();
    TapOn(start, FormId::DevForm, kDev + box + "/BtnOk");
}

/// The developer panel's card dance, which ends in the win screen.
void DanceToTheWin(Start& start) {
    DeveloperEntry(start, "CtnAni", "1");
    // The 120 seconds are an upper limit: the wait ends as soon as the win screen opens.
    ASSERT_TRUE(start.Until([] { return IsOpen(FormId::GameWinForm); }, 120)) << "the win screen follows the dance";
    start.Run(1);
}

/// The claim goes home and the role dialog opens there.
void ClaimTheWin(Start& start) {
    TapOn(start, FormId::GameWinForm, kWinClaim);
    ASSERT_TRUE(start.Until([] { return IsOpen(FormId::CongratulationsForm); }, 10)) << "the role dialog";
    start.Run(1);
}

// ---- A second run of this program over the same data folder.

constexpr const char* kPhaseVariable = "SOLITAIRE_DIALOG_ROAD_PHASE";
constexpr const char* kDataVariable = "SOLITAIRE_DIALOG_ROAD_DATA";

/// The run this process is, when the test runs itself again; empty for the first.
std::string Phase() {
    const char* phase = std::getenv(kPhaseVariable);
    return phase ? phase : "";
}

// Call this only in a run that has a phase. RunPhases sets both variables together; in the first
// run this one is normally unset, and a path must not be built from the null pointer that getenv
// then returns.
fs::path SharedData() { return std::getenv(kDataVariable); }

/// Runs this same test in a new process for each phase in turn, over one data folder, since one
/// process can start the game only once; each phase must pass.
void RunPhases(const std::vector<std::string>& phases) {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // Suite and test name joined by a dot form the filter that makes the new process run this one
    // test, for example DialogRoad.SomeRoad.
    const std::string name = std::string(info->test_suite_name()) + "." + info->name();
    const auto data = FreshFolder("road-restart");
    // On Linux this link points to the running program itself, so the child is the same build
    // wherever it was started from.
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    for (const auto& phase : phases) {
        const std::string log = (data / (phase + ".log")).string();
        // The shell reads the two leading assignments as environment for this one command. The
        // paths are quoted and may hold spaces; the phase is not quoted, so it must be a plain
        // word. Output and errors both go to the phase's log.
        const std::string command = std::string(kDataVariable) + "='" + data.string() + "' " + kPhaseVariable + "=" +
                                    phase + " '" + self + "' --gtest_filter=" + name + " > '" + log + "' 2>&1";
        // A failed check in the child gives a non-zero exit, and its log becomes the message here.
        // The return also skips the later phases, which build on the data of this one, and the
        // removal below, so the folder and its logs stay behind for inspection.
        ASSERT_EQ(std::system(command.c_str()), 0) << phase << ":\n" << File::TryRead(log).value_or("");
    }
    fs::remove_all(data);
}

// ---- The roads.

TEST(DialogRoad, AStepLimitOfThreeCountsDownToTheFailureAndContinueAfterTheVideoGivesItAgain) {
    // A deal with a limit of three steps: the deck table read as text, one row's limit changed.
    const fs::path content = CopyOfContent();
    const fs::path table = content / "Assets/GameMain/QXResources/DataTables/Txt/DecksInfo.txt";
    std::string rows = File::Read(table.string());
    // The newline and tab before 31 pin the match to the start of a row, so 131 does not match.
    // Group 1 holds all that stands before the limit, to be written back unchanged. The assertion
    // matters because a replace without a match would quietly leave the table as it was.
    const std::regex row31("(\n\t31\t[^\t]*\t1\t1,7\t)420\\|");
    ASSERT_TRUE(std::regex_search(rows, row31));
    // In the replacement $01 is group 1 in its two-digit form and the 3 after it is plain text.
    // Written as $13 it would mean group 13. The row's "420|" becomes "3|", and the columns before
    // it stay the same.
    File::Write(table.string(), std::regex_replace(rows, row31, "$013|"));
    StartOptions options = Options(R"({"LoadType":"Text","Custom":{"ShowAllLog":true}})");
    options.content = content.string();
    {
        // The game lives in this inner block so that it is shut down before the copied content it
        // reads is deleted.
        Start start(options);
        ASSERT_TRUE(start.RunToHome());
        PlayFirstDeal(start);
        auto& controller = GameSolitaireService::Instance();
        DeveloperEntry(start, "CtnDeck", "31");
        ASSERT_TRUE(start.Until(
            [&] {
                // The new deck id alone is not enough: the table must exist, the dealing must be
                // over and play must have started, or the taps below would come too early.
                return controller.GetDeckId() == 31 && Board().Table() && !Board().Table()->IsDealing() &&
                       controller.GameState == PlayState::Start;
            },
            kDealSeconds))
            << "the forced deal";
        start.Run(1);
        const std::string steps = "Top/StatusBar/Task1/TaskStep/TextStep";
        EXPECT_EQ(TextOf(FormId::GameSolitaireForm, steps), "3");
        TapTheStock(start);
        EXPECT_EQ(TextOf(FormId::GameSolitaireForm, steps), "2") << "the limit counts down";
        TapTheStock(start);
        TapTheStock(start);
        ASSERT_TRUE(start.Until([] { return IsOpen(FormId::GameFailForm); }, 3)) << "the third step fails the deal";
        start.Run(1);
        CardTable& cards = *Board().Table();
        // The piles are counted while the deal stands failed. The same numbers after the video
        // show that the player goes on with the same cards and is not dealt new ones.
        const size_t stock = CardsOn(cards, rules::DECK_PIVOT), waste = CardsOn(cards, rules::WASTE_HOLDER);
        EXPECT_EQ(waste, 3u);

        TapOn(start, FormId::GameFailForm, "Center/Btn/BtnAd");
        EXPECT_TRUE(start.Until([] { return IsOpen(FormId::AdLoadingForm); }, 1)) << "the wait covers the screen";
        WatchTheVideo(start);
        ASSERT_TRUE(start.Until([] { return !IsOpen(FormId::GameFailForm) && !IsOpen(FormId::AdLoadingForm); }, 3));
        EXPECT_EQ(controller.GameState, PlayState::Start);
        // The limit returns because the moves go back to 0: no moves read as 3 left, and one tap
        // later the text says 2, just as after the deal.
        EXPECT_EQ(GameDataManager::Instance().Moves, 0);
        EXPECT_EQ(TextOf(FormId::GameSolitaireForm, steps), "3") << "the whole limit again";
        EXPECT_EQ(CardsOn(cards, rules::DECK_PIVOT), stock) << "the cards stay where they were";
        EXPECT_EQ(CardsOn(cards, rules::WASTE_HOLDER), waste);
        TapTheStock(start);
        EXPECT_EQ(TextOf(FormId::GameSolitaireForm, steps), "2") << "and count down again";
    }
    fs::remove_all(content);
}

TEST(DialogRoad, WithNoWandAnd130GoldTheBoardsWandButtonSellsOneForAHundredAndFliesACard) {
    Start start;
    ASSERT_TRUE(start.RunToHome());
    PlayFirstDeal(start);
    auto& player = PlayerManager::Instance();
    // Both amounts are set by difference, so the test does not depend on what a new player owns:
    // with 20 gold, 110 are added. The total of exactly 130 leaves 30 after the price of 100.
    player.MinusMagicWandCount(player.MagicWandCount());
    player.AddGold(130 - player.Gold());
    CardTable& table = *Board().Table();
    auto onFoundations = [&] {
        size_t n = 0;
        // The foundations are summed because it does not matter which of them takes the card. They
        // start at 0, so a later sum of 1 means that exactly one card flew up.
        for (int pile : rules::THRON_PIVOT_IDS)
            n += CardsOn(table, pile);
        return n;
    };
    ASSERT_EQ(onFoundations(), 0u);
    TapOn(start, FormId::GameSolitaireForm, "Bottom/MagicWand/Btn");
    ASSERT_TRUE(start.Until([] { return IsOpen(FormId::GameCanNotPlayedForm); }, 3)) << "the wand offer";
    start.Run(1);
    Object& offer = FormOf(FormId::GameCanNotPlayedForm)->Owner();
    // The two buttons stand for two ways to use a wand. With none in stock and enough gold, only
    // the one that shows the price may be visible.
    EXPECT_TRUE(offer.At("Center/BtnUseGold").ActiveSelf());
    EXPECT_FALSE(offer.At("Center/BtnUse").ActiveSelf());
    EXPECT_EQ(TextOf(FormId::GameCanNotPlayedForm, "Center/BtnUseGold/Text"), "x100");
    TapOn(start, FormId::GameCanNotPlayedForm, "Center/BtnUseGold");
    EXPECT_EQ(player.Gold(), 30);
    ASSERT_TRUE(start.Until([&] { return onFoundations() == 1 && !table.IsBusy(); }, 5)) << "a card flies up";
    EXPECT_EQ(player.MagicWandCount(), 0) << "the bought wand is spent on it";
    ASSERT_TRUE(start.Until([] { return !IsOpen(FormId::GameCanNotPlayedForm); }, 3));
    EXPECT_EQ(GameSolitaireService::Instance().GameState, PlayState::Start);
}

TEST(DialogRoad, AWinPaysTheMultiplierOnlyOnceTheVideoIsClosedAndTheThirdWinAsksForARating) {
    Start start(Options(kDeveloper));
    ASSERT_TRUE(start.RunToHome());
    PlayFirstDeal(start);
    // Two wins are behind this player: this one is the third.
    MatchSettings().SetInt(Constant::Setting::GameWinNum, 2);
    // The gold is noted before the dance, so the later checks measure what this win pays, whatever
    // the player had before.
    const int gold = PlayerManager::Instance().Gold();
    DanceToTheWin(start);
    EXPECT_EQ(PlayerManager::Instance().Gold(), gold + 20);
    ASSERT_TRUE(start.Until([] { return IsOpen(FormId::RatingForm); }, 3)) << "the third win asks for a rating";
    start.Run(1);
    TapOn(start, FormId::RatingForm, "Center/Title/BtnClose");
    ASSERT_TRUE(start.Until([] { return !IsOpen(FormId::RatingForm); }, 3));
    start.Run(0.5f);

    TapOn(start, FormId::GameWinForm, kWinAd);
    // The test waits for the overlay itself, since the video starts some time after the tap. Until
    // the overlay is closed the gold must stay at the base award.
    ASSERT_TRUE(start.Until([] { return VideoOverlay() != nullptr; }, 3));
    start.Run(2);
    EXPECT_EQ(PlayerManager::Instance().Gold(), gold + 20) << "nothing more while the video plays";
    const auto* role = GameEntryBase::DataTable->GetDataTable<CFChapterRole>()->GetDataRow(1);
    WatchTheVideo(start);
    start.Run(0.5f);
    const int paid = PlayerManager::Instance().Gold() - gold;
    const auto& multipliers = role->DoubleL();
    // Here the arrow stops wherever it happens to be, so any multiplier of the role is accepted.
    // The division drops a remainder, for example 70 / 20 gives 3, and the check for a multiple of
    // 20 below catches that case.
    EXPECT_NE(std::find(multipliers.begin(), multipliers.end(), paid / 20), multipliers.end())
        << paid << " is 20 times one of the arrow's multipliers";
    EXPECT_GT(paid, 20);
    EXPECT_EQ(paid % 20, 0);
    ASSERT_TRUE(start.Until([] { return IsOpen(FormId::CongratulationsForm); }, 10)) << "the paid win goes home";
    EXPECT_FALSE(IsOpen(FormId::GameSolitaireForm));
}

TEST(DialogRoad, EverySwitchActsAtOnceAndTheDrawModeAndScoringWithTheNextDeal) {
    Start start;
    ASSERT_TRUE(start.RunToHome());
    PlayFirstDeal(start);
    OpenSettingsFromTheBoard(start);
    Object& settings = FormOf(FormId::GameSettingForm)->Owner();
    auto flip = [&](const std::string& row) {
        BringIntoView(start, row);
        TapObject(start, settings.At(kRows + row + "/Toggle"));
        // The switch's tip covers the screen for a moment.
        start.Run(0.3f);
        // The pause before this gives the tip time to appear; without it the wait could succeed
        // before the tip has opened. The tip must then be gone, because it would take the next
        // tap.
        ASSERT_TRUE(start.Until([] { return !IsOpen(FormId::MsgDialog); }, 5));
    };

    flip("Sound");
    EXPECT_TRUE(GameEntryBase::Sound->IsMuted("Sound")) << "the sounds go quiet at once";
    EXPECT_TRUE(MatchSettings().GetBool(Constant::Setting::SoundMuted));
    const float wandX = Board().Owner().At("Bottom/MagicWand").WorldPosition().x;
    flip("LeftHand");
    start.Run(0.5f);
    EXPECT_TRUE(GameSettings::Instance().isHandSet);
    // The product is negative only if the two positions have different signs, for example 400
    // before and -400 after. So the wands have crossed the middle, wherever exactly they stand.
    EXPECT_LT(Board().Owner().At("Bottom/MagicWand").WorldPosition().x * wandX, 0) << "the wands change sides";
    flip("AutoHint");
    // The setting is compared with the switch and not with a fixed value, so the check holds
    // whichever way the switch stood before.
    EXPECT_EQ(GameSettings::Instance().isAutoHintSet,
              settings.At(kRows + std::string("AutoHint/Toggle")).Need<Toggle>().IsOn());
    flip("QuickCollect");
    // The second argument is the value returned when nothing is stored. With true as that
    // fallback, a false result proves that the switch really wrote its new state.
    EXPECT_FALSE(MatchSettings().GetBool(Constant::Setting::AutoCollect, true));
    flip("Magic");
    EXPECT_FALSE(Board().Owner().At("Bottom/MagicWand").ActiveSelf()) << "the wands leave the board at once";
    flip("Magic");
    EXPECT_TRUE(Board().Owner().At("Bottom/MagicWand").ActiveSelf());

    // Three cards a turn, from the next deal on: this one still turns one.
    flip("ThreeCard");
    EXPECT_FALSE(MatchSettings().GetBool(Constant::Setting::IsOneCardSet, true));
    CloseSettings(start);
    TapTheStock(start);
    // The setting is already stored, but the running deal must still turn one card. The next deal,
    // reached through home, then turns three with the same tap.
    EXPECT_EQ(CardsOn(*Board().Table(), rules::WASTE_HOLDER), 1u) << "the deal in play keeps its draw";
    LeaveForHome(start, true);
    PlayAgain(start);
    TapTheStock(start);
    EXPECT_EQ(CardsOn(*Board().Table(), rules::WASTE_HOLDER), 3u) << "the next deal turns three";

    // Vegas scoring asks first, then deals anew with the Vegas stake.
    OpenSettingsFromTheBoard(start);
    BringIntoView(start, "Vegars");
    TapOn(start, FormId::GameSettingForm, kRows + std::string("Vegars/BtnToggle"));
    Answer(start, true);
    auto& controller = GameSolitaireService::Instance();
    ASSERT_TRUE(start.Until(
        [&] {
            // The Moves check tells the new deal from the old one, which looks the same otherwise:
            // the old deal already had a stock tap behind it and the new one has none.
            return !IsOpen(FormId::GameSettingForm) && Board().Table() && !Board().Table()->IsDealing() &&
                   controller.GameState == PlayState::Start && GameDataManager::Instance().Moves == 0;
        },
        kDealSeconds))
        << "a new deal";
    EXPECT_TRUE(GameSettings::Instance().isVegasSet);
    EXPECT_FALSE(GameSettings::Instance().isStandardSet);
    // The same number is the index into the statistics below, where this kind of game has been
    // counted once.
    EXPECT_EQ(GameDataManager::Instance().GetSolitaireType(), 3) << "a Vegas game of three a turn";
    TapTheStock(start);
    EXPECT_EQ(CardsOn(*Board().Table(), rules::WASTE_HOLDER), 3u);
    EXPECT_EQ(StatisticsManager::Instance().Data().gamesPlayedData[3], 1) << "counted among the Vegas games";
}

TEST(DialogRoad, ALanguagePickRewritesTheOpenFormsAndIsTheLanguageOfTheNextStart) {
    // A run with a phase plays its part and returns; only the first run, without one, reaches
    // RunPhases at the end. This keeps a child from starting children of its own.
    if (Phase() == "pick") {
        Start start(Options(std::nullopt, SharedData()));
        ASSERT_TRUE(start.RunToHome());
        PlayFirstDeal(start);
        OpenSettingsFromTheBoard(start);
        EXPECT_EQ(TextOf(FormId::GameSettingForm, "Center/Top/Title"), "Settings");
        BringIntoView(start, "Language");
        TapOn(start, FormId::GameSettingForm, kRows + std::string("Language/Button"));
        ASSERT_TRUE(start.Until([] { return IsOpen(FormId::LanguageForm); }, 3));
        start.Run(1);
        const auto rows = GameEntryBase::DataTable->GetDataTable<CFLanguageInfo>()->GetAllDataRows();
        // The language is looked up by its key, while the list shows its display name. The row's
        // Name() links the two and is what the search below compares with the visible text.
        const auto german = std::find_if(rows.begin(), rows.end(), [](auto* r) { return r->Language() == "German"; });
        ASSERT_NE(german, rows.end());
        auto* list = FormOf(FormId::LanguageForm)->Owner().FindInChildren<ScrollList>();
        ASSERT_NE(list, nullptr);
        Object* item = nullptr;
        // Entries without an object or out of sight are passed over, since a tap on them could not
        // land. The list is not scrolled, so German has to be among the rows it shows on opening.
        for (const auto& view : list->Items())
            if (Object* o = view.Get(); o && o->ActiveInHierarchy())
                if (auto* text = o->Find("Text"); text && text->Need<Text>().Value() == (*german)->Name()) item = o;
        ASSERT_NE(item, nullptr) << "German is in the list";
        TapObject(start, *item);
        start.Run(0.5f);
        // The settings and the board were open before the pick and are not opened again, so the
        // new words prove that texts already on screen are rewritten.
        EXPECT_EQ(TextOf(FormId::GameSettingForm, "Center/Top/Title"), "Einstellungen") << "the form below follows";
        EXPECT_EQ(TextOf(FormId::GameSolitaireForm, "Bottom/Buttons/BtnHint/Label"), "Tipp") << "and the board";
        TapOn(start, FormId::LanguageForm, "Center/BtnClose");
        start.Run(5);  // the store writes itself a moment after a change
        return;
    }
    if (Phase() == "again") {
        Start start(Options(std::nullopt, SharedData()));
        ASSERT_TRUE(start.RunToHome());
        ASSERT_TRUE(start.Until([] { return IsOpen(FormId::HomeForm); }, kDealSeconds));
        start.Run(1);
        EXPECT_EQ(MatchSettings().GetString(Constant::Setting::Language), "German");
        EXPECT_EQ(TextOf(FormId::HomeForm, "Center/Buttom/BtnPlay/Image/Text"),
                  GameEntryBase::Localization->GetString("Home.Play"));
        // The comparison above would hold in any language, since both sides come from the same
        // source. This fixed German word shows which language was loaded.
        EXPECT_EQ(GameEntryBase::Localization->GetString("Game.Hint"), "Tipp");
        return;
    }
    RunPhases({"pick", "again"});
}

TEST(DialogRoad, FiveShopVideosPayFiveAwardsThenTheRowCountsDownAlsoAfterARestart) {
    if (Phase() == "watch") {
        Start start(Options(kDeveloper, SharedData()));
        ASSERT_TRUE(start.RunToHome());
        PlayFirstDeal(start);
        DanceToTheWin(start);
        // The win screen's gold counter leads to the shop.
        TapOn(start, FormId::GameWinForm, "Top/Gold/BtnAdd");
        ASSERT_TRUE(start.Until([] { return IsOpen(FormId::ShopingForm); }, 3));
        start.Run(1);
        auto& player = PlayerManager::Instance();
        for (int video = 1; video <= 5; ++video) {
            SCOPED_TRACE(video);
            const int gold = player.Gold();
            TapOn(start, FormId::ShopingForm, kShopVideo);
            // The award comes only after the overlay has closed, and the reward dialog has to go
            // before the next round, because it covers the shop's button. Each round adds 60, so
            // five bring 300.
            WatchTheVideo(start);
            ASSERT_TRUE(start.Until([] { return IsOpen(FormId::RewardForm); }, 3)) << "the award shows";
            start.Run(1);
            EXPECT_EQ(player.Gold(), gold + 60);
            TapOn(start, FormId::RewardForm, "Center/BtnOk");
            ASSERT_TRUE(start.Until([] { return !IsOpen(FormId::RewardForm); }, 5));
            start.Run(0.5f);
        }
        const std::string countdown = TextOf(FormId::ShopingForm, kShopVideoCountdown);
        EXPECT_TRUE(std::regex_match(countdown, kCountingDown)) << countdown;
        // The two runs share nothing but the data folder, so the countdown reaches the second run
        // as a file in it.
        File::Write((SharedData() / "countdown.txt").string(), countdown);
        const int gold = player.Gold();
        TapOn(start, FormId::ShopingForm, kShopVideo);
        start.Run(1);
        // The tap still goes to the video button while the row counts down. It must open no
        // overlay and change no gold.
        EXPECT_EQ(VideoOverlay(), nullptr) << "no sixth video";
        EXPECT_EQ(player.Gold(), gold);
        start.Run(5);  // the store writes itself a moment after a change
        return;
    }
    if (Phase() == "again") {
        Start start(Options(std::nullopt, SharedData()));
        ASSERT_TRUE(start.RunToHome());
        ASSERT_TRUE(start.Until([] { return IsOpen(FormId::HomeForm); }, kDealSeconds));
        start.Run(1);
        // The shop is opened directly here. This run starts without the developer panel, so there
        // is no quick win whose gold counter would lead to it.
        Dialogs::Open(FormId::ShopingForm);
        ASSERT_TRUE(start.Until([] { return IsOpen(FormId::ShopingForm); }, 3));
        start.Run(1);
        const std::string countdown = TextOf(FormId::ShopingForm, kShopVideoCountdown);
        EXPECT_TRUE(std::regex_match(countdown, kCountingDown)) << "the row still counts down: '" << countdown << "'";
        // Comparing the texts works as a comparison of times, because every part has two digits:
        // "00:09:41" sorts before "00:09:55". A count that started afresh at "00:10:00" would sort
        // after the saved one.
        EXPECT_LE(countdown, File::Read((SharedData() / "countdown.txt").string())) << "from where it was";
        const int gold = PlayerManager::Instance().Gold();
        TapOn(start, FormId::ShopingForm, kShopVideo);
        start.Run(1);
        EXPECT_EQ(VideoOverlay(), nullptr) << "no video until the count ends";
        EXPECT_EQ(PlayerManager::Instance().Gold(), gold);
        return;
    }
    RunPhases({"watch", "again"});
}

TEST(DialogRoad, AfterThreeGamesAndOneWinTheStatisticsShowThreeAndOneWithItsRateAndCanBeCleared) {
    Start start;
    ASSERT_TRUE(start.RunToHome());
    // Two games started and left, then the same deal won at the third.
    PlayFirstDeal(start);
    TapTheStock(start);
    LeaveForHome(start, true);
    PlayAgain(start);
    TapTheStock(start);
    LeaveForHome(start, true);
    PlayAgain(start);
    // The solver gets start.Until as its way to wait, so the game keeps running under this test's
    // own Start while the moves are made.
    ASSERT_EQ(play::PlayDealToWin([&](const std::function<bool()>& condition, float seconds) {
                  return start.Until(condition, seconds);
              }),
              "");
    ASSERT_TRUE(start.Until([] { return IsOpen(FormId::GameWinForm); }, 240)) << "a win";
    start.Run(2);
    ClaimTheWin(start);
    LeaveTheRoleDialog(start);
    // The list holds the forms asked for since the start, so this looks back over all three games,
    // the win and the way home.
    for (const auto& form : start.formsRequested)
        EXPECT_EQ(form.find("GameGuideForm"), std::string::npos) << "nothing on the road opens the guide overlay";

    TapOn(start, FormId::HomeForm, "Top/BtnSeting");
    ASSERT_TRUE(start.Until([] { return IsOpen(FormId::GameSettingForm); }, 3));
    start.Run(1);
    BringIntoView(start, "Statics");
    TapOn(start, FormId::GameSettingForm, kRows + std::string("Statics/Button"));
    ASSERT_TRUE(start.Until([] { return IsOpen(FormId::StaticForm); }, 3));
    start.Run(1);
    EXPECT_EQ(TextOf(FormId::StaticForm, "Center/Summary/Played/Value"), "3");
    // One win in three games is 33.3 percent, shown as a whole number. The two deals left early
    // count as played but not as won.
    EXPECT_EQ(TextOf(FormId::StaticForm, "Center/Summary/Won/Value"), "1(33%)");
    TapOn(start, FormId::StaticForm, "Center/BtnReset");
    Answer(start, true);
    start.Run(0.5f);
    EXPECT_EQ(TextOf(FormId::StaticForm, "Center/Summary/Played/Value"), "0");
    // After the reset no game is left to divide by, and the rate must then read 0%.
    EXPECT_EQ(TextOf(FormId::StaticForm, "Center/Summary/Won/Value"), "0(0%)");
}

TEST(DialogRoad, TheSettingsMailFormDeliversTheFeedbackToALoopbackServer) {
    const fs::path dir = FreshFolder("road-mail");
    sol::test::LoopbackMail server(SOLITAIRE_MAIL_SERVER, dir);
    ASSERT_TRUE(server.Ready());
    // The sender and the recipient given here appear again in the server's log lines checked at
    // the end, so the two places have to be changed together.
    Start start(Options(R"({"Custom":{"FeedbackMailSender":"game@example.com","FeedbackMailPassword":"hunter2-secret",
        "FeedbackMailRecipient":"support@example.com","FeedbackMailDomain":"example.com",
        "FeedbackMailHosts":"example.com|127.0.0.1"}})"));
    ASSERT_TRUE(start.RunToHome());
    ASSERT_TRUE(start.Until([] { return IsOpen(FormId::HomeForm); }, kDealSeconds));
    start.Run(1);
    // The test's own certificate stands in for a public authority.
    GameEntryBase::WebRequest->Client().SetCertificateAuthorities(server.Certificate());
    TapOn(start, FormId::HomeForm, "Top/BtnSeting");
    ASSERT_TRUE(start.Until([] { return IsOpen(FormId::GameSettingForm); }, 3));
    start.Run(1);
    BringIntoView(start, "Question");
    TapOn(start, FormId::GameSettingForm, kRows + std::string("Question/Button"));
    ASSERT_TRUE(start.Until([] { return IsOpen(FormId::QuestionForm); }, 3)) << "the mail form";
    start.Run(1);
    TapOn(start, FormId::QuestionForm, "Center/Content/InputMessage");
    start.Drive().Type("The stock froze after an undo");
    // This tap moves the keyboard from the message to the address field; without it the address
    // would be typed into the message.
    TapOn(start, FormId::QuestionForm, "Center/Content/InputEmail");
    start.Drive().Type("player@example.org");
    start.Drive().Step();
    TapOn(start, FormId::QuestionForm, "Center/Content/BaseButton");
    ASSERT_TRUE(start.Until([] { return !IsOpen(FormId::QuestionForm); }, 3)) << "the form closes with thanks";
    // The form closes before the mail is delivered, so the test waits for the body to appear in
    // the server's log. By then the login and envelope lines checked below have been written,
    // because in a mail session they come before the body.
    EXPECT_TRUE(start.Until([&] { return server.Lines().find("BODY") != std::string::npos; }, 20))
        << "the mail arrives: " << server.Lines();
    const std::string lines = server.Lines();
    EXPECT_NE(lines.find("AUTH tls=True user=game@example.com ok=True"), std::string::npos) << lines;
    EXPECT_NE(lines.find("MAIL tls=True from=game@example.com to=support@example.com"), std::string::npos) << lines;
    EXPECT_NE(lines.find("The stock froze after an undo"), std::string::npos) << lines;
    EXPECT_NE(lines.find("player@example.org"), std::string::npos) << lines;
    fs::remove_all(dir);
}

TEST(DialogRoad, TheDeveloperPanelGivesGoldForcesTheNextDealsAndPlaysTheCardDance) {
    Start start(Options(kDeveloper));
    ASSERT_TRUE(start.RunToHome());
    PlayFirstDeal(start);
    auto& player = PlayerManager::Instance();
    const int gold = player.Gold();
    DeveloperEntry(start, "CtnGold", "500");
    start.Run(0.5f);
    EXPECT_EQ(player.Gold(), gold + 500);
    // Gold leaves the panel open, so the next entry uses it as it stands. Forcing a deck closes
    // it, and the wait below checks for that as well.
    EXPECT_TRUE(IsOpen(FormId::DevForm)) << "the panel stays for more";

    // The last row of the table gives an id that surely exists, with no number fixed in the test.
    const int deck = GameEntryBase::DataTable->GetDataTable<CFDecksInfo>()->GetAllDataRows().back()->Id();
    DeveloperEntry(start, "CtnDeck", std::to_string(deck));
    auto& controller = GameSolitaireService::Instance();
    ASSERT_TRUE(start.Until([&] { return !IsOpen(FormId::DevForm) && controller.GetDeckId() == deck; }, 5))
        << "a new deal of the forced row";
    ASSERT_TRUE(start.Until([&] { return !Board().Table()->IsDealing() && controller.GameState == PlayState::Start; },
                            kDealSeconds));
    TapTheStock(start);
    LeaveForHome(start, true);
    PlayAgain(start);
    // The forced deck is not used up by one deal: going home and playing again must bring the same
    // id.
    EXPECT_EQ(controller.GetDeckId(), deck) << "and the next deal too";

    // The dance moves the cards off their places and ends in the win screen.
    CardTable& table = *Board().Table();
    // The position is taken before the dance is asked for, so any later difference comes from the
    // dance. One card is enough to show that it has begun.
    const Vec3 before = table.CardObject(1)->WorldPosition();
    DeveloperEntry(start, "CtnAni", "1");
    EXPECT_TRUE(start.Until([&] { return table.CardObject(1)->WorldPosition() != before; }, 5)) << "the cards dance";
    EXPECT_EQ(controller.GameState, PlayState::Success);
    ASSERT_TRUE(start.Until([] { return IsOpen(FormId::GameWinForm); }, 120));
}

/// The desktop stand-in, which in addition writes down every event and user property that the
/// game hands the platform side.
class RecordingBridge : public PlatformInterface {
public:
    using PlatformInterface::PlatformInterface;
    // Each call becomes one line of kind, name and parameters, parted by single spaces. The checks
    // compare whole lines, so the order of the parameters and the spacing count too. Nothing is
    // passed on to the base class.
    void OnTrack(std::string_view name, std::string_view json) override {
        Heard().push_back("track " + std::string(name) + " " + std::string(json));
    }
    void OnUserProperty(std::string_view kind, std::string_view json) override {
        Heard().push_back("property " + std::string(kind) + " " + std::string(json));
    }
    // GamePlatform makes the bridge and the test holds no pointer to it, so the lines are kept in
    // one static list that can be read without the object.
    static std::vector<std::string>& Heard() {
        static std::vector<std::string> heard;
        return heard;
    }
};

/// Whether the bridge heard exactly this line since the last take, and forgets what it heard.
std::vector<std::string> TakeHeard() { return std::exchange(RecordingBridge::Heard(), {}); }
bool Heard(const std::vector<std::string>& heard, const std::string& line) {
    return std::find(heard.begin(), heard.end(), line) != heard.end();
}

TEST(DialogRoad, EachGameEventReachesThePlatformSideWithItsParameters) {
    // The maker has to be in place before Start, so that the game comes up with the recording
    // bridge and the first events are heard as well.
    GamePlatform::MakeBridgeWith([](BridgeHost& host, DesktopBridgeConfig config, AdOverlays* overlays) {
        return std::make_unique<RecordingBridge>(host, std::move(config), overlays);
    });
    Start start(Options(kDeveloper));
    ASSERT_TRUE(start.RunToHome());
    ASSERT_TRUE(start.Until([] { return IsOpen(FormId::HomeForm); }, kDealSeconds));
    start.Run(1);
    // Each take empties the list, so a check sees only what its own step sent and an event from an
    // earlier step cannot satisfy it.
    auto heard = TakeHeard();
    EXPECT_TRUE(Heard(heard, R"(property userSet {"gold":0})")) << "home tells the gold";

    PlayFirstDeal(start);
    auto& controller = GameSolitaireService::Instance();
    // The id goes into the expected lines as quoted text: deck 31 would give
    // {"game_id":"31","TrackType":7}.
    const std::string deck = std::to_string(controller.GetDeckId());
    heard = TakeHeard();
    EXPECT_TRUE(Heard(heard, R"(track game_start {"game_id":")" + deck + R"(","TrackType":7})"));
    EXPECT_TRUE(Heard(heard, R"(track level_start {"level_name":")" + deck + R"(","TrackType":7})"));

    TapTheStock(start);
    LeaveForHome(start, true);
    heard = TakeHeard();
    // Going home from a deal that has begun is reported as a lost game, so no failure screen is
    // needed for this event.
    EXPECT_TRUE(Heard(heard, R"(track game_fail {"game_id":")" + deck + R"(","TrackType":7})"));

    PlayAgain(start);
    DanceToTheWin(start);
    heard = TakeHeard();
    EXPECT_TRUE(Heard(
        heard, R"(track game_success {"game_id":")" + std::to_string(controller.GetDeckId()) + R"(","TrackType":7})"));
    ClaimTheWin(start);
    const std::string photo = PlayerManager::Instance().GetSmallPhotoName(1);
    heard = TakeHeard();
    EXPECT_TRUE(Heard(heard, R"(track Photo_get {"number":"1","ID":")" + photo + R"(","TrackType":7})"));
    TapOn(start, FormId::CongratulationsForm, "Center/Btn_Ani1/BtnSavePhoto");
    // The list was emptied just before the tap, so the first new line ends the wait. Saving the
    // photo takes no fixed time, hence a condition and not a pause.
    EXPECT_TRUE(start.Until([] { return !RecordingBridge::Heard().empty(); }, 5));
    heard = TakeHeard();
    EXPECT_TRUE(Heard(heard, R"(track Photo_download {"number":"1","ID":")" + photo + R"(","TrackType":7})"));
    LeaveTheRoleDialog(start);

    // Removing the advertisements from the settings.
    TapOn(start, FormId::HomeForm, "Top/BtnSeting");
    ASSERT_TRUE(start.Until([] { return IsOpen(FormId::GameSettingForm); }, 3));
    start.Run(1);
    BringIntoView(start, "NoAds");
    TapOn(start, FormId::GameSettingForm, kRows + std::string("NoAds/Button"));
    ASSERT_TRUE(start.Until([] { return IsOpen(FormId::SubForm); }, 3));
    start.Run(1);
    TapOn(start, FormId::SubForm, "Center/BtnPay");
    start.Run(0.5f);
    heard = TakeHeard();
    EXPECT_TRUE(Heard(heard, R"(track NoAD_buy {"source":"1","TrackType":7})"));

    // The gift lottery's free draw, which opens with the fifth role.
    MatchSettings().SetInt(Constant::Setting::HomeCurRoleId, 5);
    Dialogs::Open(kLotteryMainForm);
    ASSERT_TRUE(start.Until([] { return IsOpen(kLotteryMainForm); }, 3));
    start.Run(1);
    TapOn(start, kLotteryMainForm, "Center/Items/Item0/BtnOne");
    start.Run(1);
    heard = TakeHeard();
    EXPECT_TRUE(Heard(heard, R"(track Passion {"value":"0","source":"JPG","TrackType":7})"))
        << "a free draw of the pictures' pool: " << testing::PrintToString(heard);
    GamePlatform::MakeBridgeWith(nullptr);
}

TEST(DialogRoad, TheGuideOverlayOpenedByHandSaysTheStepOfTheTutorialAndHidesAnEmptyPanel) {
    Start start;
    ASSERT_TRUE(start.RunToHome());
    PlayFirstDeal(start);
    auto& controller = GameSolitaireService::Instance();
    controller.GuidNum = -1;  // no tutorial running
    Dialogs::Open(FormId::GameGuideForm);
    ASSERT_TRUE(start.Until([] { return IsOpen(FormId::GameGuideForm); }, 2));
    start.Run(1);
    Object& overlay = FormOf(FormId::GameGuideForm)->Owner();
    EXPECT_FALSE(overlay.At("Content/Bottom/background").ActiveInHierarchy()) << "nothing to say, no panel";

    controller.GuidNum = 6;  // the step on the stock
    // The step number is set first and the notices follow, because they are what tells the open
    // overlay to look again. The first is for the text, the second for the finger.
    QXNotification::Push(nullptr, Constant::Notification::EID_GUIDE_UI, Constant::Notification::ChangeGuideMsg);
    QXNotification::Push(nullptr, Constant::Notification::EID_GUIDE_UI, Constant::Notification::GuideFingerShow);
    start.Run(1);
    EXPECT_TRUE(overlay.At("Content/Bottom/background").ActiveInHierarchy());
    const std::string text = TextOf(FormId::GameGuideForm, "Content/Bottom/background/txtGuide");
    // Step 6 has the text with the number 3, so the two do not count alike. If the language had no
    // such text and the lookup gave back the key, both sides would still agree; the next check
    // rules that out.
    EXPECT_EQ(text, GameEntryBase::Localization->GetString("NewGuide.Desc3"));
    EXPECT_EQ(text.find("NewGuide"), std::string::npos) << "a text, not its key";
    EXPECT_TRUE(overlay.At("Content/Bottom/EffFingerSpin").ActiveInHierarchy());
    start.Drive().SavePng(fs::temp_directory_path() / "guide-overlay-540x960.png");
}

}  // namespace
}  // namespace sol::game::test
