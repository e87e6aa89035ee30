// What the table shows besides the cards: the guide's frame and the tutorial's pulse, the
// special-gold token, the sweep light and the placing effect's hook, and how they look.
#include <cstdlib>

#include "TableFixture.h"
#include "base/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/LayoutRect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/PlatformSeam.h"
#include "framework/core/QXConfigComponent.h"
#include "game/cards/BeatEffect.h"
#include "game/cards/SaluteAnimator.h"
#include "game/data/CFAnimationGroupInfo.h"
#include "game/match/ConditonType.h"
#include "game/match/GameSettings.h"
#include "services/datatable/DataTableComponent.h"

namespace sol::game::test {
namespace {

constexpr int kCol5 = -109;  // deal A: 11 to 14 closed under 15

/// Opens the log gate as a debug build with the configuration component registered does,
/// and closes it again when it goes.
class LogGate : public PlatformSeam {
public:
    LogGate() {
        GameEntryBase::QXConfig = &mConfig;
        GameEntryBase::Platform = this;
    }
    ~LogGate() override {
        GameEntryBase::QXConfig = nullptr;
        GameEntryBase::Platform = nullptr;
    }
    void Open(bool open) { mDebug = open; }
    bool IsDebug() override { return mDebug; }
    void RecordCustomException(const std::string&, const std::string&, const std::string&) override {}

private:
    QXConfigComponent mConfig;
    bool mDebug = false;
};

TEST_F(TableTest, TheGuideFrameCoversACardOrAPileForFourSecondsFromItsFirstCall) {
    Deal(DealA());
    Object& frame = table->GuideFrame();
    table->GuideCard(10);
    EXPECT_TRUE(table->Item(10)->IsHintEffectShown());
    ASSERT_TRUE(frame.ActiveSelf());
    const Vec3 at = frame.WorldPosition(), card = table->CardObject(10)->WorldPosition();
    EXPECT_NEAR(at.x, card.x, 0.5f);
    EXPECT_NEAR(at.y, card.y, 0.5f);
    EXPECT_EQ(frame.Need<LayoutRect>().SizeDelta(), CardTable::kCardSize);
    EXPECT_EQ(frame.Get<Image>()->RaycastTarget(), false) << "the frame takes no taps";

    // A second call within the four seconds: the first call's wait still ends it.
    Step(120);
    table->GuideCard(10);
    Step(125);
    EXPECT_FALSE(frame.ActiveSelf());
    EXPECT_FALSE(table->Item(10)->IsHintEffectShown());

    // A holder: the frame reaches over its whole pile and each card's highlight shows.
    table->GuideCard(kCol5);
    EXPECT_EQ(table->GuidedCards(), (std::vector<int>{kCol5, 11, 12, 13, 14, 15}));
    for (int id : Pile(kCol5))
        EXPECT_TRUE(table->Item(id)->IsHintEffectShown()) << id;
    EXPECT_TRUE(table->Item(kCol5)->IsHintEffectShown()) << "the holder's own frame too";
    EXPECT_GT(frame.Need<LayoutRect>().SizeDelta().y, CardTable::kCardSize.y);
    // The next guide moves the highlight; StopGuide ends it all.
    table->GuideCard(6);
    EXPECT_FALSE(table->Item(15)->IsHintEffectShown());
    EXPECT_FALSE(table->Item(kCol5)->IsHintEffectShown());
    EXPECT_TRUE(table->Item(6)->IsHintEffectShown());
    table->StopGuide();
    EXPECT_FALSE(table->Item(6)->IsHintEffectShown());
    EXPECT_FALSE(frame.ActiveSelf());

    // The stock: a frame with no highlight, gone after four seconds.
    table->GuideStockDeck();
    EXPECT_TRUE(frame.ActiveSelf());
    EXPECT_TRUE(table->GuidedCards().empty());
    Step(245);
    EXPECT_FALSE(frame.ActiveSelf());
    ExpectConsistent();
}

TEST_F(TableTest, TheTutorialPulseBreathesUntilTheCardsFlightLandsDuringTheTutorial) {
    Deal(DealA());
    CardItem& card = *table->Item(1);
    table->GuideTutorialCard(1);
    EXPECT_TRUE(card.IsGuidePulsing());
    EXPECT_TRUE(card.IsHintEffectShown());
    float largest = 1;
    for (int i = 0; i < 30; ++i) {
        Step();
        largest = std::max(largest, card.Owner().LocalScale().y);
    }
    EXPECT_GT(largest, 1.05f);
    EXPECT_LE(largest, 1.1f + 1e-4f);
    // A flight outside the tutorial leaves it; one during the tutorial ends it.
    card.Move(card.Slot(), 0.1f);
    Settle();
    EXPECT_TRUE(card.IsGuidePulsing());
    c.IsGuiding = true;
    card.Move(card.Slot(), 0.1f);
    Settle();
    c.IsGuiding = false;
    EXPECT_FALSE(card.IsGuidePulsing());
    EXPECT_FALSE(card.IsHintEffectShown());
    Step(30);
    EXPECT_EQ(card.Owner().LocalScale().y, 1);
    // A missing view does nothing.
    table->GuideTutorialCard(999);
}

TEST_F(TableTest, ASpecialGoldCardsFirstTripUpSendsItsTokenToTheCounterAndCreditsOnce) {
    services.speGold = {1};
    Deal(DealA());
    EXPECT_TRUE(table->Item(1)->IsSpeGoldShown());
    EXPECT_FALSE(table->Item(3)->IsSpeGoldShown());
    Tap(1);  // the Ace of Spades goes up
    Step(2);
    EXPECT_EQ(PileOf(1), rules::THRON_PIVOT_IDS[0]);
    EXPECT_FALSE(table->Item(1)->IsSpeGoldShown());
    EXPECT_TRUE(services.speGold.empty());
    Object* token = table->Owner().Find("SpeGold 1");
    ASSERT_TRUE(token);
    EXPECT_EQ(services.credited, 0) << "credited when it lands";
    Step(60);  // half way: in the middle, grown
    EXPECT_GT(token->LocalScale().x, 1.5f);
    Step(75);
    EXPECT_FALSE(table->Owner().Find("SpeGold 1"));
    EXPECT_EQ(services.credited, 1);
    EXPECT_EQ(form.flyNums, std::vector<int>{1});
    ExpectConsistent();
}

TEST_F(TableTest, TheSweepLightRunsItsShaderValueOnceAfterASecond) {
    Object& effect = canvas.CreateChild("Beat");
    effect.SetActive(false);
    Object& light = effect.CreateChild("Light");
    auto& image = light.Add<Image>();
    // Its own values only: the sweep writes a number, the drawing is not under test here.
    image.SetMaterial(std::make_shared<Material>());
    auto& beat = effect.Add<BeatEffect>();
    beat.mater = Handle<Image>(&image);
    beat.OnPlay(3, 2);
    EXPECT_TRUE(effect.ActiveSelf());
    Step(57);
    EXPECT_FALSE(beat.IsStart);
    Step(18);  // 1.25 s
    ASSERT_TRUE(beat.IsStart);
    EXPECT_NEAR(image.GetMaterial()->GetFloat("_HeightRate"), -3, 0.5f);
    Step(30);
    EXPECT_FALSE(beat.IsStart);
    const float end = image.GetMaterial()->GetFloat("_HeightRate");
    EXPECT_NEAR(end, -6, 0.5f);
    Step(30);
    EXPECT_EQ(image.GetMaterial()->GetFloat("_HeightRate"), end) << "it sweeps once";
    beat.OnClose();
    EXPECT_FALSE(effect.ActiveSelf());
}

TEST_F(TableTest, ThePlacingEffectNotesItsSuitOnlyWithEffectsOn) {
    auto& salute = canvas.CreateChild("Salute").Add<SaluteAnimator>();
    LogGate gate;
    gate.Open(true);
    int lines = 0;
    const int sink = Log::AddSink([&](LogLevel, std::string_view line) {
        if (line.find("放牌粒子") != std::string_view::npos) ++lines;
    });
    GameSettings::Instance().isEffectSet = false;
    salute.Show(2);
    EXPECT_EQ(lines, 0);
    GameSettings::Instance().isEffectSet = true;
    salute.Show(2);
    EXPECT_EQ(lines, 1);
    Log::RemoveSink(sink);
}

TEST_F(TableTest, TheSwapsTheDancesAndThePlacingEffectsDebugLinesPassTheLogGate) {
    Deal(DealA());
    auto& salute = canvas.CreateChild("Salute").Add<SaluteAnimator>();
    GameSettings::Instance().isEffectSet = true;
    std::vector<std::string> lines;
    const int sink = Log::AddSink([&](LogLevel, std::string_view line) {
        for (const char* text :
             {">>>>> Change2Card Card id: 22  / Card id: 23", ">>>foundationStacks order  ", ">>> 放牌粒子"})
            if (line.find(text) != std::string_view::npos) lines.emplace_back(text);
    });
    LogGate gate;
    for (bool open : {false, true}) {
        gate.Open(open);
        lines.clear();
        table->CountTempCard();
        table->Change2Card(*table->Item(22), *table->Item(23));
        if (!open) {
            EXPECT_EQ(Pile(-111).front(), 23) << "the swap took place";
        }
        table->Change2Card(*table->Item(22), *table->Item(23));  // and back
        salute.Show(2);
        table->ShowDance(nullptr);
        table->StopDance(nullptr);
        Settle();
        // Closed, nothing is written; open, each swap, the effect and each of the four
        // foundations once.
        EXPECT_EQ(lines.size(), open ? 7u : 0u) << open;
    }
    Log::RemoveSink(sink);
}

TEST_F(DrawnTableTest, GuideFrameHighlightsSpecialGoldAndTheDanceDraw) {
    services.speGold = {15, 28};
    Deal(DealA());
    table->GuideCard(kCol5);
    table->GuideTutorialCard(10);
    Step(8);
    const char* folder = std::getenv("CARDS_PNG_DIR");
    if (folder) driver->SavePng(std::string(folder) + "/guide.png");
    EXPECT_GT(driver->FramesDrawn(), 0u);
    table->StopGuide();
    table->Item(10)->ShowGuideEffect(false);
    c.GameState = PlayState::Success;
    c.PlayCardDance(*GameEntryBase::DataTable->GetDataTable<CFAnimationGroupInfo>()->GetDataRow(2), nullptr);
    Step(200);
    if (folder) driver->SavePng(std::string(folder) + "/dance.png");
}

TEST_F(TableTest, ASuitsLightMovesOverItsFoundationAFixedStepAfterACardGoesUpADealOrARotation) {
    Deal(DealA());
    Tap(1);  // the Ace of Spades
    Settle();
    const int spadesPile = PileOf(1);
    ASSERT_TRUE(rules::IsFoundationId(spadesPile));
    Object* spades = table->FoundationEffect(0);
    auto placeOf = [](Object* o) { return o->Need<LayoutRect>().AnchoredPosition(); };
    EXPECT_EQ(placeOf(spades), placeOf(table->Holder(spadesPile)));

    // Asked again, the light waits for the next fixed step before it moves.
    spades->Need<LayoutRect>().SetAnchoredPosition({0, 0});
    table->SetEffectPosition();
    EXPECT_EQ(placeOf(spades), Vec2(0, 0)) << "not in the call";
    Step(3);
    EXPECT_EQ(placeOf(spades), placeOf(table->Holder(spadesPile)));

    // A rotation moves the foundations; the light follows without a burst.
    spades->Need<LayoutRect>().SetAnchoredPosition({0, 0});
    table->SetLayout(true, false);
    Step(3);
    EXPECT_EQ(placeOf(spades), placeOf(table->Holder(spadesPile)));
    // A light of a suit no foundation holds stays where it was.
    EXPECT_NE(placeOf(table->FoundationEffect(1)), placeOf(table->Holder(spadesPile)));

    // A burst plays the suit's light wherever it stands; another suit plays nothing.
    table->HideFoundationEffcts();
    table->PlayAEffectBySuit(1, false);
    EXPECT_TRUE(table->FoundationEffect(1)->ActiveSelf()) << "Hearts plays though none is up";
    table->PlayAEffectBySuit(7, false);
    for (int suit : {0, 2, 3})
        EXPECT_FALSE(table->FoundationEffect(suit)->ActiveSelf()) << suit;
}

TEST_F(TableTest, TheTableFlashesTheTaskColumnsAMoveLeavesOrJoinsAndPassesTheBarOptionsAtEachDeal) {
    auto& options = GameSettings::Instance();
    options.isMoveTimeSet = true;
    options.isCumulativeVegasSet = true;
    Deal(DealA());
    ASSERT_FALSE(form.bars.empty());
    EXPECT_EQ(form.bars.back(), (std::array<bool, 3>{true, true, true}));
    EXPECT_TRUE(form.columnFlashes.empty()) << "a deal without the task flashes nothing";
    EXPECT_EQ(form.loadingsClosed, 1) << "a new table closes the loading layer";

    // Columns 2 and 5 to clear: 15 leaves column 5 for 3 on column 2.
    c.mNeedCondition = {ConditonType::RemoveColumn};
    c.mRemoveColumnList = c.mRemoveColumnListOri = {2, 5};
    const Vec3 from = table->CardObject(15)->WorldPosition();
    const Vec3 to = table->CardObject(3)->WorldPosition();
    Drag(15, {to.x - from.x, to.y - from.y - CardTable::kOpenGap});
    Settle();
    ASSERT_EQ(PileOf(15), rules::COMMUNITY_PIVOT_IDS[1]);
    ASSERT_FALSE(form.columnFlashes.empty());
    EXPECT_EQ(form.columnFlashes.back(), (std::vector<int>{5, 2}));
    // A move between other piles flashes nothing.
    form.columnFlashes.clear();
    Tap(1);
    Settle();
    EXPECT_TRUE(form.columnFlashes.empty());

    // A restart deals the same table again: there is no loading layer to close.
    c.OnRestartGame();
    for (int i = 0; i < 600 && (table->IsDealing() || c.GameState != PlayState::Start); ++i)
        Step();
    Settle();
    EXPECT_EQ(form.loadingsClosed, 1);
}

}  // namespace
}  // namespace sol::game::test
