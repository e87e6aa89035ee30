// The option screens and the shop through their layouts: switches that act at once, the
// confirmed change of scoring from home, the language, the statistics, the shop's video row
// and remove-ads purchase, the feedback forms and the developer panel.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "DialogFixture.h"
#include "base/File.h"
#include "engine/input/PointerInput.h"
#include "engine/net/WebClient.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/core/QXNotification.h"
#include "game/data/CFDecksInfo.h"
#include "game/data/CFLanguageInfo.h"
#include "game/forms/Animator.h"
#include "game/match/GameSettings.h"
#include "game/match/SettingsStore.h"
#include "game/match/StatisticsManager.h"
#include "game/options/FreeBackForm.h"
#include "game/options/LanguageForm.h"
#include "game/profile/PlayerManager.h"
#include "game/shell/Constant.h"
#include "game/shop/ShopPayManager.h"
#include "game/shop/ShopingForm.h"
#include "game/shop/ShopingItem.h"
#include "services/datatable/DataTableComponent.h"
#include "support/LoopbackMail.h"

namespace sol::game::test {
namespace {

namespace fs = std::filesystem;
// Each test opens option or shop forms in a fresh fixture, finds their objects by layout path and
// acts through taps or directly on a control. It then compares up to three places: what the form
// shows, what the settings or managers hold, and what the fixture or a Heard listener recorded.
// Notifications arrive as frames advance, so a Frames or Wait stands between an action and the
// count of its notifications. Several tests open a form again or reload a value, to show that the
// state comes from the store and not from the form.
constexpr const char* kRows = "Center/Content/ScrollView/Viewport/Content/";

/// Counts the game-UI notifications by name.
struct Heard {
    // The handler is initialised before this body runs, although it is declared last. It captures
    // this, so a listener has to stay the object it was built as; a copy's handler would still
    // write to the first one.
    Heard() { QXNotification::AddNotification(Constant::Notification::EID_GAME_UI, handler); }
    // Unregisters while the members still exist, so that no later notification reaches a destroyed
    // list.
    ~Heard() { QXNotification::RemoveNotification(Constant::Notification::EID_GAME_UI, handler); }
    int Count(std::string_view name) const { return static_cast<int>(std::count(names.begin(), names.end(), name)); }
    std::vector<std::string> names;
    EventHandler handler = EventHandler::Named(this, "heard", [this](const void*, GameEventArgs& e) {
        // The cast to a reference throws when the event is of another type, so an unexpected event
        // shows up as a failure and not as a missing name.
        names.push_back(dynamic_cast<QXEventArgs&>(e).EventType());
    });
};

/// The one-line messages among the forms opened since the last take.
std::vector<std::string> Tips(DialogFixture& f) {
    // Taking the record empties it, so the other forms in it are dropped too and a second call in
    // a row returns nothing.
    std::vector<std::string> tips;
    for (auto& opened : f.TakeOpened())
        if (opened.rfind("10003", 0) == 0) tips.push_back(opened);
    return tips;
}

bool IsOn(DialogFixture& f, const std::string& row) {
    // The settings form must be open, because its object is used without a check.
    return f.Form(FormId::GameSettingForm)->Owner().At(kRows + row + "/Toggle").Need<Toggle>().IsOn();
}

TEST(Settings, StoredDefaultsShowAndEverySwitchActsAtOnce) {
    DialogFixture f;
    f.Open(FormId::GameSettingForm);
    EXPECT_FALSE(IsOn(f, "ThreeCard"));
    EXPECT_TRUE(IsOn(f, "Sound"));
    EXPECT_TRUE(IsOn(f, "Magic"));
    EXPECT_TRUE(IsOn(f, "QuickCollect"));
    // Filling the switches from the store must not count as the player changing them.
    EXPECT_TRUE(Tips(f).empty()) << "filling shows no tip";
    // Built after the form has opened, so the counts below cover the taps alone.
    Heard heard;
    auto& settings = MatchSettings();
    f.Tap(FormId::GameSettingForm, kRows + std::string("Sound/Toggle"));
    // The stored value is the inverse of the switch: sound on means not muted, so switching it off
    // stores true.
    EXPECT_TRUE(settings.GetBool(Constant::Setting::SoundMuted));
    f.Tap(FormId::GameSettingForm, kRows + std::string("Magic/Toggle"));
    // The default passed is the opposite of the expected value, so the check holds only if false
    // was really stored. The reads of AutoCollect and IsOneCardSet below work the same way.
    EXPECT_FALSE(settings.GetBool(Constant::Setting::Magic, true));
    f.Tap(FormId::GameSettingForm, kRows + std::string("QuickCollect/Toggle"));
    EXPECT_FALSE(settings.GetBool(Constant::Setting::AutoCollect, true));
    f.Tap(FormId::GameSettingForm, kRows + std::string("LeftHand/Toggle"));
    EXPECT_TRUE(GameSettings::Instance().isHandSet);
    // The draw mode is stored at once and the controller takes it at the next deal.
    f.Tap(FormId::GameSettingForm, kRows + std::string("ThreeCard/Toggle"));
    EXPECT_FALSE(settings.GetBool(Constant::Setting::IsOneCardSet, true));
    f.Frames(2);
    EXPECT_EQ(heard.Count(Constant::Notification::MAGIC_CHANGE), 1);
    EXPECT_EQ(heard.Count(Constant::Notification::AUTO_COLLECT), 1);
    EXPECT_EQ(heard.Count(Constant::Notification::LEFT_RIGHT_HAND_CHANGE), 1);
    const auto tips = Tips(f);
    // Five switches were tapped, one message each, in the order of the taps, so the first belongs
    // to the sound.
    ASSERT_EQ(tips.size(), 5u);
    EXPECT_EQ(tips[0], "10003 \"" + f.En("Setting.SoundTurnOff") + "\"");
    // The deal is given the stored mode, and only then does the running game's setting follow:
    // three-card on means one-card false.
    f.m.NewGame(settings.GetBool(Constant::Setting::IsOneCardSet, true));
    EXPECT_FALSE(GameSettings::Instance().isOneCardSet);

    // Opened again, the switches show what is stored, with no tip.
    f.Tap(FormId::GameSettingForm, "Center/Top/BtnClose");
    f.Wait(0.5f);
    f.Open(FormId::GameSettingForm);
    EXPECT_FALSE(IsOn(f, "Sound"));
    EXPECT_TRUE(Tips(f).empty());
}

TEST(Settings, ConfirmingVegasFromHomeKeepsTheChoiceAndStaysHomeWithNoDeal) {
    DialogFixture f;
    Heard heard;
    f.Open(FormId::GameSettingForm);
    f.Tap(FormId::GameSettingForm, kRows + std::string("Vegars/BtnToggle"));
    ASSERT_EQ(f.confirms.size(), 1u);
    EXPECT_EQ(f.confirms.back().MessageKey, "Setting.VagasDeal");
    // The switch already shows the new choice while the question is open, so a refusal has to put
    // it back, as the next test checks.
    EXPECT_TRUE(IsOn(f, "Vegars"));
    f.Answer(true);
    f.Wait(2);
    const auto& options = GameSettings::Instance();
    // Choosing Vegas also turns on its cumulative form and turns standard scoring off, so the
    // three flags are checked together.
    EXPECT_TRUE(options.isVegasSet);
    EXPECT_TRUE(options.isCumulativeVegasSet);
    EXPECT_FALSE(options.isStandardSet);
    EXPECT_FALSE(f.IsOpen(FormId::GameSettingForm));
    EXPECT_EQ(heard.Count(Constant::Notification::ShowHome), 1);
    EXPECT_EQ(heard.Count(Constant::Notification::BackHome), 1);
    EXPECT_TRUE(std::none_of(f.calls.begin(), f.calls.end(), [](auto& c) { return c.find("cp_003") != c.npos; }));
    // This test never deals a game itself, so a deck here could only come from the confirmation.
    EXPECT_EQ(f.m.c.DeckInfo, nullptr) << "no deal onto a closed board";
}

TEST(Settings, CancellingTheConfirmPutsTheSwitchBack) {
    DialogFixture f;
    f.Open(FormId::GameSettingForm);
    f.Tap(FormId::GameSettingForm, kRows + std::string("Vegars/BtnToggle"));
    f.Answer(false);
    // Read with no frame in between: the switch and the scoring must be back as soon as the answer
    // is given.
    EXPECT_FALSE(IsOn(f, "Vegars"));
    EXPECT_FALSE(GameSettings::Instance().isVegasSet);
}

TEST(Settings, AHeldRowFillsItsHighlightFromUnderTheFingerAndLettingGoClearsIt) {
    DialogFixture f;
    f.Open(FormId::GameSettingForm);
    f.Wait(0.5f);  // the panel has grown to its size
    Object& button = f.Form(FormId::GameSettingForm)->Owner().At(kRows + std::string("NoAds/Button"));
    Object& glow = button.At("imgAni");
    const Vec3 centre = button.WorldPosition();
    // Pressed 150 units to the side of the centre, so a highlight that simply stays in the middle
    // of the row fails the check below.
    const Vec2 at{centre.x + 150, centre.y};
    auto& input = PointerInput::Of(f.scene);
    input.Press(f.scene, at);
    f.Frames(1);
    EXPECT_NEAR(glow.WorldPosition().x, at.x, 1) << "under the finger";
    EXPECT_NEAR(glow.LocalPosition().y, 0, 0.01f);
    EXPECT_FALSE(glow.ActiveSelf()) << "a short press shows nothing";
    // At 0.9 s the highlight is visible but still growing. Filling therefore began before 0.9 s,
    // and its 1.2 s are over by 2.1 s at the latest, so the next check, at about 2.4 s, is past
    // the end.
    f.Wait(0.9f);
    ASSERT_TRUE(glow.ActiveSelf());
    const float growing = glow.Rect()->SizeDelta().x;
    EXPECT_GT(growing, 0);
    EXPECT_LT(growing, 2600);
    f.Wait(1.5f);
    EXPECT_FLOAT_EQ(glow.Rect()->SizeDelta().x, 2600) << "full after 1.2 s of filling";
    EXPECT_FLOAT_EQ(glow.Rect()->SizeDelta().y, 150);
    input.Release(f.scene, at);
    f.Frames(1);
    EXPECT_FALSE(glow.ActiveSelf());
    // Position and size both return to their resting values, so nothing of this press is left for
    // the next one.
    EXPECT_EQ(glow.LocalPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(glow.Rect()->SizeDelta(), (Vec2{1300, 150}));
}

TEST(Language, APickRewritesTheOpenFormsAndIsStoredForTheNextStart) {
    DialogFixture f;
    Dialogs::Services();
    DialogServices services = Dialogs::Services();
    services.SetLanguage = [&f](const std::string& name) {
        // What the framework does: the dictionary of the language, then "Language" to every form.
        f.localization->RemoveAllRawStrings();
        const Value texts = Value::Parse(File::Read(std::string(SOLITAIRE_TEXTS) + "/Default/" + name + ".json"));
        for (const auto& [key, value] : texts.AsMap())
            f.localization->AddRawString(key, value.AsText());
        f.localization->SetLanguage(*ParseLanguage(name));
        // Sent last, because the forms read their texts again on this message and need the new
        // dictionary complete by then.
        QXNotification::Push(nullptr, 90000, "Language");
    };
    Dialogs::Install(services);
    f.Open(FormId::GameSettingForm);
    EXPECT_EQ(f.TextAt(FormId::GameSettingForm, "Center/Top/Title"), "Settings");
    f.Open(FormId::LanguageForm);
    auto& form = f.Need<LanguageForm>(FormId::LanguageForm);
    EXPECT_EQ(form.Selected(), 0) << "English with nothing stored";
    // Every row reads in the palette: ink on the chosen row's cream mark, cream on the others.
    const Color ink{0x10 / 255.0f, 0x26 / 255.0f, 0x2e / 255.0f, 1}, cream{1, 0xfa / 255.0f, 0xf0 / 255.0f, 1};
    // The order of the table rows is also the order of the form's rows: Selected returns such an
    // index and OnClick takes one.
    const auto rows = GameEntryBase::DataTable->GetDataTable<CFLanguageInfo>()->GetAllDataRows();
    int rowsSeen = 0;
    for (Text* label : f.Form(FormId::LanguageForm)->Owner().FindAllInChildren<Text>(false)) {
        // Only non-empty texts on objects named "Text" count as row labels; titles and unused rows
        // are passed over.
        if (label->Owner().Name() != "Text" || label->Value().empty()) continue;
        ++rowsSeen;
        const Color want = label->Value() == rows[form.Selected()]->Name() ? ink : cream;
        EXPECT_FALSE(sol::test::Differs(label->GetColor(), want, 0.01f)) << label->Value();
    }
    // Guards the loop above, which would pass without checking anything if the filter matched no
    // label.
    EXPECT_GT(rowsSeen, 1);
    const auto german = std::find_if(rows.begin(), rows.end(), [](auto* r) { return r->Language() == "German"; });
    ASSERT_NE(german, rows.end());
    // The pick goes to the form by index and skips hit testing, so it does not depend on the row
    // being in view.
    form.OnClick(static_cast<int>(german - rows.begin()));
    f.Frames(2);
    EXPECT_EQ(MatchSettings().GetString(Constant::Setting::Language), "German");
    // The settings form has been open underneath all along, so its new title shows that forms
    // already open are rewritten too.
    EXPECT_EQ(f.TextAt(FormId::GameSettingForm, "Center/Top/Title"), "Einstellungen");
    // The listener starts after the pick, so the single notification counted below belongs to
    // closing the form.
    Heard heard;
    f.Tap(FormId::LanguageForm, "Center/BtnClose");
    f.Wait(0.5f);
    EXPECT_EQ(heard.Count(Constant::Notification::ChangeLanguage), 1);
    f.Open(FormId::LanguageForm);
    // The reopened form has to find its row from the stored language name.
    EXPECT_EQ(f.Need<LanguageForm>(FormId::LanguageForm).Selected(), german - rows.begin());
}

TEST(Statistics, ThreeGamesAndOneWinShowThreeAndOneWithItsRateAndCanBeCleared) {
    DialogFixture f;
    auto& stats = StatisticsManager::Instance();
    for (int i = 0; i < 3; ++i)
        stats.UpdateStats(0, StatsType::gamesPlayed, 1);
    stats.UpdateStats(0, StatsType::gamesWon, 1);
    f.Open(FormId::StaticForm);
    f.Tap(FormId::StaticForm, "Center/Tabs/Toggle3");
    EXPECT_EQ(f.TextAt(FormId::StaticForm, "Center/Summary/Played/Value"), "3");
    // One win in three games is 33.3 percent, shown without decimals.
    EXPECT_EQ(f.TextAt(FormId::StaticForm, "Center/Summary/Won/Value"), "1(33%)");
    EXPECT_EQ(f.TextAt(FormId::StaticForm, "Center/Rows/Row1/Key"), f.En("Statistics.OutMagicWand"));
    f.Tap(FormId::StaticForm, "Center/BtnReset");
    // The tap on reset only asks; the numbers are cleared once the question is answered with yes.
    ASSERT_EQ(f.confirms.size(), 1u);
    f.Answer(true);
    EXPECT_EQ(f.TextAt(FormId::StaticForm, "Center/Summary/Played/Value"), "0");
    // With no games played the rate must still come out as 0 percent, so the empty case needs its
    // own handling instead of a division by zero.
    EXPECT_EQ(f.TextAt(FormId::StaticForm, "Center/Summary/Won/Value"), "0(0%)");
}

TEST(Statistics, VegasGamesAreLeftOutOfEveryTabAndTheScreenSaysSo) {
    DialogFixture f;
    auto& stats = StatisticsManager::Instance();
    // Three draw-one games scored the standard way, then two draw-three Vegas games.
    for (int i = 0; i < 3; ++i)
        stats.UpdateStats(0, StatsType::gamesPlayed, 1);
    // Index 3 holds the draw-three Vegas games and index 0 the draw-one standard ones.
    for (int i = 0; i < 2; ++i)
        stats.UpdateStats(3, StatsType::gamesPlayed, 1);
    f.Open(FormId::StaticForm);
    const std::string played = "Center/Summary/Played/Value";
    // If the two Vegas games leaked in, the second tab would show 2 instead of 0 and the third 5
    // instead of 3.
    for (const auto& [tab, games] : {std::pair{"Center/Tabs/Toggle1", "3"}, std::pair{"Center/Tabs/Toggle2", "0"},
                                     std::pair{"Center/Tabs/Toggle3", "3"}}) {
        f.Tap(FormId::StaticForm, tab);
        EXPECT_EQ(f.TextAt(FormId::StaticForm, played), games) << tab;
    }
    Object* note = f.Form(FormId::StaticForm)->Owner().Find("Center/Note");
    ASSERT_TRUE(note) << "nothing on the screen says which games it counts";
    EXPECT_TRUE(note->ActiveInHierarchy());
    EXPECT_EQ(f.TextAt(FormId::StaticForm, "Center/Note"), f.En("Statistics.StandardOnly"));
}

TEST(Statistics, TheNumbersPlayInAtEachOpeningAndFlashAtATabChangeThenRest) {
    DialogFixture f;
    // Looks the form up at each use, because the cases close and reopen it and a kept reference
    // could belong to the closed one.
    auto root = [&]() -> Object& { return f.Form(FormId::StaticForm)->Owner(); };
    auto alpha = [&](const char* path) { return root().At(path).Need<CanvasGroup>().Alpha(); };
    // One way of starting the animation, with what must be true right after it: the layer that
    // plays, its state, and the weights, where the playing layer has 1 and the other 0.
    struct Case {
        const char* what;
        std::function<void()> start;
        const char* layer;
        const char* state;
        float seconds;  // the clip's length
        float enterWeight, changeWeight;
    };
    // The returned function keeps its own copy of the tab pointer, which refers to a string
    // literal, so it can run after this call has ended.
    auto tap = [&](const char* tab) { return [&f, tab] { f.Tap(FormId::StaticForm, tab); }; };
    const Case cases[] = {
        {"opening", [&] { f.Open(FormId::StaticForm); }, "EnterAni", "StaticForm_Enter", 0.4f, 1, 0},
        {"tab two", tap("Center/Tabs/Toggle2"), "ChangeAni", "StaticForm_1For3", 0.3f, 0, 1},
        {"tab three", tap("Center/Tabs/Toggle3"), "ChangeAni", "StaticForm_1For3", 0.3f, 0, 1},
        {"opening again",
         [&] {
             f.Tap(FormId::StaticForm, "Center/BtnClose");
             f.Wait(0.5f);
             ASSERT_FALSE(f.IsOpen(FormId::StaticForm));
             f.Open(FormId::StaticForm);
         },
         "EnterAni", "StaticForm_Enter", 0.4f, 1, 0},
    };
    for (const Case& c : cases) {
        c.start();
        auto& animator = root().Need<Animator>();
        EXPECT_EQ(animator.PlayingState(c.layer), c.state) << c.what;
        EXPECT_EQ(animator.GetLayerWeight("EnterAni"), c.enterWeight) << c.what;
        EXPECT_EQ(animator.GetLayerWeight("ChangeAni"), c.changeWeight) << c.what;
        // Catches numbers that appear whole for a moment before they fade in.
        EXPECT_LT(alpha("Center/Rows"), 0.5f) << c.what << ": the rows start faint";
        // Frame by frame to the clip's end: the tap or the opening took two frames of it.
        int frames = 2;
        float last = alpha("Center/Rows");
        // The limit of 120 frames ends the loop if the clip never finishes; the frame count below
        // then fails instead of the test hanging.
        while (!animator.PlayingState(c.layer).empty() && frames < 120) {
            f.Frames(1);
            ++frames;
            // The opacity may rise or hold but never drop, so a flicker in the middle of the clip
            // is a failure.
            EXPECT_GE(alpha("Center/Rows"), last) << c.what << " frame " << frames;
            last = alpha("Center/Rows");
        }
        // At 60 frames a second the opening clip of 0.4 s takes 24 frames and the tab clip of 0.3
        // s takes 18, give or take 2.
        EXPECT_NEAR(frames, c.seconds * 60, 2) << c.what;
        EXPECT_EQ(alpha("Center/Rows"), 1) << c.what;
        EXPECT_EQ(alpha("Center/Summary"), 1) << c.what;
        EXPECT_EQ(root().At("Center/Rows").LocalScale(), Vec3(1, 1, 1)) << c.what;
        // Ten more frames after the clip has ended, to see that the rows do not fall back to their
        // faint start.
        f.Frames(10);
        EXPECT_EQ(alpha("Center/Rows"), 1) << c.what << ": at rest";
    }
    // A tab chosen while the numbers still come in takes over; they rest whole all the same.
    f.Tap(FormId::StaticForm, "Center/BtnClose");
    f.Wait(0.5f);
    f.Open(FormId::StaticForm);
    // Two frames of opening and these four make about 0.1 s, so the 0.4 s opening clip is still
    // running when the tab is tapped.
    f.Frames(4);
    f.Tap(FormId::StaticForm, "Center/Tabs/Toggle1");
    // Longer than either clip, so whichever one is playing has ended.
    f.Wait(0.6f);
    EXPECT_EQ(alpha("Center/Rows"), 1);
    EXPECT_EQ(alpha("Center/Summary"), 1);
    EXPECT_EQ(root().At("Center/Rows").LocalScale(), Vec3(1, 1, 1));
}

TEST(Shop, FiveVideosPayFiveAwardsThenTheRowCountsDownAlsoWhenOpenedAgain) {
    DialogFixture f;
    auto& player = PlayerManager::Instance();
    constexpr const char* kVideo = "Center/ScrollView/Viewport/Content/ShopingItem1/BtnAd";
    f.Open(FormId::ShopingForm);
    // Each pass goes the full way: tap, request, answer, reward form, payment, close. The reward
    // form must be gone before the next pass, or it would lie over the shop's button.
    for (int view = 1; view <= 5; ++view) {
        f.Tap(FormId::ShopingForm, kVideo);
        ASSERT_EQ(f.calls.back(), "ShowConfigAd 4 shop_free_gold") << view;
        f.AdResult(AdsType::AT_RewardVideo, "shop_free_gold", CallBackStatus::CALL_SUCCESS);
        f.Frames(2);
        ASSERT_TRUE(f.IsOpen(FormId::RewardForm));
        EXPECT_EQ(f.TextAt(FormId::RewardForm, "Center/AwardNum"), "60");
        f.Wait(0.3f);
        // The gold is there before the reward form's button is tapped, and it grows by exactly 60
        // a view, to 300 after the fifth; a doubled payment would show at once.
        EXPECT_EQ(player.Gold(), 60 * view);
        f.Tap(FormId::RewardForm, "Center/BtnOk");
        f.Wait(3);
        ASSERT_FALSE(f.IsOpen(FormId::RewardForm));
    }
    const std::string cd = "Center/ScrollView/Viewport/Content/ShopingItem1/BtnAd/TextTimeCd";
    EXPECT_EQ(f.TextAt(FormId::ShopingForm, cd), "00:10:00");
    // Cleared so that an empty record proves the tap made no request.
    f.calls.clear();
    f.Tap(FormId::ShopingForm, kVideo);
    EXPECT_TRUE(f.calls.empty()) << "no video while the row cools down";
    f.Tap(FormId::ShopingForm, "Top/BtnClose");
    f.Wait(0.5f);

    // Drawn anew from the stored state, as after a restart.
    f.nowMillis += 60'000;
    f.Open(FormId::ShopingForm);
    EXPECT_EQ(f.TextAt(FormId::ShopingForm, cd), "00:09:00");
    f.nowMillis += 540'000;
    f.Frames(2);
    EXPECT_EQ(f.TextAt(FormId::ShopingForm, cd), "");
    // The stored count of views starts again from 0 when the countdown ends, so the row offers
    // videos once more.
    EXPECT_EQ(MatchSettings().GetInt(Constant::Setting::HourAdFreeTimes), 0);
    f.Tap(FormId::ShopingForm, kVideo);
    EXPECT_EQ(f.calls.back(), "ShowConfigAd 4 shop_free_gold");
}

TEST(Shop, RemovingTheAdsIsKeptForTheNextStartAndAdsStayAwayAfterIt) {
    DialogFixture f;
    // The product list comes before the shop opens, so the row has a price to show.
    f.Products({1, 1001, 1002, 1003, 1004});
    f.Open(FormId::ShopingForm);
    EXPECT_EQ(f.TextAt(FormId::ShopingForm, "Center/ScrollView/Viewport/Content/ShopingItem6/BtnBuy/TextPrice"),
              "€1.99");
    f.Tap(FormId::ShopingForm, "Center/ScrollView/Viewport/Content/ShopingItem6/BtnBuy");
    EXPECT_EQ(f.calls.back(), "ToPay 1");
    // The result carries the product of the latest purchase, so it has to follow the tap that
    // started it.
    f.PayResult(CallBackStatus::CALL_SUCCESS);
    f.Frames(2);
    EXPECT_EQ(MatchSettings().GetInt(Constant::Setting::PayNoAd), 1);
    auto& shop = ShopPayManager::Instance();
    shop.IsNoAd = false;  // a new start reads it back from the store
    shop.LoadNoAd();
    EXPECT_TRUE(shop.IsNoAd);
    f.Open(FormId::SubForm);
    // The second form takes the same flag into account and shows the paid text on its button.
    EXPECT_EQ(f.TextAt(FormId::SubForm, "Center/BtnPay/Text"), f.En("Game.Payed"));
}

TEST(Feedback, TheMailFormChecksItsFieldsAndDeliversToTheLoopbackServer) {
    DialogFixture f;
    // The process id in the name keeps test runs at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("dialog_mail_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        // Server and client live in this inner block, so both are gone before the directory is
        // removed at the end.
        sol::test::LoopbackMail server(SOLITAIRE_MAIL_SERVER, dir);
        ASSERT_TRUE(server.Ready());

        WebClient client;
        // Makes the client accept the loopback server's own certificate, which the encrypted
        // connection is checked against.
        client.SetCertificateAuthorities(server.Certificate());
        f.m.c.MailClient = &client;
        // The last entry maps the mail host's name to the loopback address, so the message stays
        // on this machine.
        f.m.c.Mail = {
            "game@example.com", "hunter2-secret", "support@example.com", "example.com", {{"example.com", "127.0.0.1"}}};
        f.Open(FormId::QuestionForm);
        auto& form = f.Form(FormId::QuestionForm)->Owner();
        auto& message = form.At("Center/Content/InputMessage").Need<InputField>();
        auto& email = form.At("Center/Content/InputEmail").Need<InputField>();
        struct Case {
            const char *message, *email, *fault;
        };
        // The cases follow the order of the checks: the message comes first, then a missing
        // address, then its shape. Nothing before the @ and no @ at all are both refused, while
        // the short p@x further down is accepted.
        for (const Case& c :
             {Case{"", "", "Freeback.NoMessage"}, Case{"hello", "", "Freeback.NoEmail"},
              Case{"hello", "@example.com", "Freeback.ErrorEmail"}, Case{"hello", "player", "Freeback.ErrorEmail"}}) {
            message.SetText(c.message);
            email.SetText(c.email);
            f.TakeOpened();
            f.Tap(FormId::QuestionForm, "Center/Content/BaseButton");
            // The record was emptied just before the tap, so exactly one message and no other form
            // may have opened.
            EXPECT_EQ(f.TakeOpened(), std::vector<std::string>{"10003 \"" + f.En(c.fault) + "\""}) << c.fault;
            EXPECT_TRUE(f.IsOpen(FormId::QuestionForm));
        }
        message.SetText("The stock froze");
        email.SetText("p@x");
        f.Tap(FormId::QuestionForm, "Center/Content/BaseButton");
        // The form closes at the tap and does not wait for delivery, which goes on in the client.
        EXPECT_FALSE(f.IsOpen(FormId::QuestionForm));
        // The transfer moves forward only through Poll, so the test has to drive it. The sleeps
        // limit the wait to about 6 s, after which the checks on the server's lines fail.
        for (int i = 0; i < 3000 && client.Pending() > 0; ++i) {
            client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // The controller holds a plain pointer to a client that ends with this block, so it is
        // cleared first.
        f.m.c.MailClient = nullptr;
        const std::string lines = server.Lines();
        EXPECT_NE(lines.find("MAIL tls=True from=game@example.com to=support@example.com"), std::string::npos) << lines;
        EXPECT_NE(lines.find("The stock froze"), std::string::npos) << lines;
        EXPECT_NE(lines.find("p@x"), std::string::npos) << lines;
    }
    fs::remove_all(dir);
}

TEST(Feedback, TheReasonsFormGathersTheChoicesAndSendsNothing) {
    DialogFixture f;
    f.Open(FormId::FreeBackForm);
    auto& root = f.Form(FormId::FreeBackForm)->Owner();
    const std::string content = "Center/Scroll View/Viewport/Content/";
    root.At(content + "Content/Toggle2").Need<Toggle>().SetIsOn(true);
    root.At(content + "Content/Toggle7").Need<Toggle>().SetIsOn(true);
    root.At(content + "InputField").Need<InputField>().SetText("slow");
    auto& form = f.Need<FreeBackForm>(FormId::FreeBackForm);
    // Emptied before the form is sent, so that the check at the end covers just this step.
    f.calls.clear();
    f.Tap(FormId::FreeBackForm, content + "BtnOk");
    // Each chosen toggle gives an entry marked "selected" and the typed text goes under its own
    // key; toggles left off give no entry at all.
    const std::map<std::string, std::string> expected{
        {"FreeBackBad", "selected"}, {"FreeBackFunction", "selected"}, {"FreeBackOther", "slow"}};
    EXPECT_EQ(form.Choices(), expected);
    EXPECT_TRUE(f.calls.empty()) << "nothing leaves the device";
}

TEST(Developer, GivesGoldForcesADealAndPlaysTheDanceBeforeTheWinScreen) {
    DialogFixture f;
    f.m.NewGame();
    int danced = 0;
    DialogServices services = Dialogs::Services();
    // Calls the end function at once, so the win screen follows without a real animation to wait
    // for.
    services.PlayCardDance = [&danced](int, std::function<void()> ended) {
        ++danced;
        ended();
    };
    Dialogs::Install(services);
    // Writes into the entry field of the named box. The panel must be open, because the form is
    // looked up at each call.
    auto field = [&f](const std::string& box, const std::string& text) {
        f.Form(FormId::DevForm)
            ->Owner()
            .At("Center/Scroll View/Viewport/Content/" + box + "/InputField")
            .Need<InputField>()
            .SetText(text);
    };
    const std::string c = "Center/Scroll View/Viewport/Content/";
    f.Open(FormId::DevForm);
    // An empty entry and "12x" must leave the gold alone, so a number with a trailing letter is
    // refused as a whole and not read as 12. The last one is larger than an int can hold and stops
    // at the maximum.
    for (const char* text : {"", "12x", "99999999999999"}) {
        const int before = PlayerManager::Instance().Gold();
        field("CtnGold", text);
        f.Tap(FormId::DevForm, c + "CtnGold/BtnOk");
        if (std::string(text) == "99999999999999")
            EXPECT_EQ(PlayerManager::Instance().Gold(), std::numeric_limits<int>::max()) << "a large entry saturates";
        else
            EXPECT_EQ(PlayerManager::Instance().Gold(), before) << text;
    }
    // The gold stands at the maximum here, so it is taken back to 0; adding 500 on top could not
    // be checked.
    PlayerManager::Instance().AddGold(-PlayerManager::Instance().Gold());
    field("CtnGold", "500");
    f.Tap(FormId::DevForm, c + "CtnGold/BtnOk");
    EXPECT_EQ(PlayerManager::Instance().Gold(), 500);

    field("CtnDeck", "424242");  // no such row: nothing happens
    f.Tap(FormId::DevForm, c + "CtnDeck/BtnOk");
    EXPECT_TRUE(f.IsOpen(FormId::DevForm));
    // Taken from the loaded table, so the id is certain to exist whatever rows the table holds.
    const int deck = GameEntryBase::DataTable->GetDataTable<CFDecksInfo>()->GetAllDataRows().back()->Id();
    field("CtnDeck", std::to_string(deck));
    f.Tap(FormId::DevForm, c + "CtnDeck/BtnOk");
    // The tap only notes the wanted deck; the deal itself happens when the commands run, and only
    // then does the deck id change.
    EXPECT_EQ(f.m.c.DevDeckInfo->Id(), deck);
    f.m.RunCommands();
    EXPECT_EQ(f.m.c.GetDeckId(), deck) << "the next deal is the forced one";
    f.Wait(0.5f);

    f.Open(FormId::DevForm);
    field("CtnAni", "1");
    f.Tap(FormId::DevForm, c + "CtnAni/BtnOk");
    f.Frames(3);
    EXPECT_EQ(danced, 1);
    EXPECT_TRUE(f.IsOpen(FormId::GameWinForm));
}

TEST(Developer, ThePickersStoreTheChosenSkinAndTellTheBoard) {
    DialogFixture f;
    f.m.NewGame();
    f.Open(FormId::DevForm);
    Object& root = f.Form(FormId::DevForm)->Owner();
    const std::string theme = "Center/Scroll View/Viewport/Content/CtnTheme/";
    // The panel never shows its pickers itself; a layout that offers them turns them on.
    for (const char* list : {"BgScrollView", "CardBgScrollView", "CardScrollView"})
        root.At(theme + list).SetActive(true);
    f.Frames(3);
    // Starts listening once the lists are visible, so the counts cover only the three picks.
    Heard heard;
    f.Tap(FormId::DevForm, theme + "CardBgScrollView/Content/1");
    f.Tap(FormId::DevForm, theme + "BgScrollView/Content/0");
    f.Tap(FormId::DevForm, theme + "CardScrollView/Content/1");
    f.Frames(2);
    auto& settings = MatchSettings();
    // The path names an item by its position from 0, while the store keeps the skin's own id: item
    // 1 of the card backs is 102, item 0 of the backgrounds is 101 and item 1 of the card faces is
    // 2.
    EXPECT_EQ(settings.GetInt(Constant::Setting::GameCardBackSkinKey), 102);
    EXPECT_EQ(settings.GetInt(Constant::Setting::GameBgKey), 101);
    EXPECT_EQ(settings.GetInt(Constant::Setting::GameCardSkinKey), 2);
    EXPECT_TRUE(root.At(theme + "CardBgScrollView/Content/1/ImgSelect").ActiveSelf());
    // Exactly one notification for each pick: none would leave the board with the old skin, and
    // two would make it change twice.
    for (auto name : {Constant::Notification::CARD_BACK_CHANGE, Constant::Notification::BACKGROUND_CHANGE,
                      Constant::Notification::CARD_SKIN_CHANGE})
        EXPECT_EQ(heard.Count(name), 1) << name;
}

}  // namespace
}  // namespace sol::game::test
