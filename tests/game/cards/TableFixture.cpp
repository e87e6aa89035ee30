#include "TableFixture.h"

#include "services/event/EventComponent.h"
#include "services/setting/SettingComponent.h"

#include <unistd.h>
#include <fstream>
#include <sstream>

#include "base/Log.h"
#include "engine/render/AtlasLibrary.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "framework/core/GameEntryBase.h"
#include "game/data/CFAnimationGroupInfo.h"
#include "game/data/CFAnimationInfo.h"
#include "game/data/CFCardSkinInfo.h"
#include "game/data/CFChallengeDecksInfo.h"
#include "game/data/CFDecksInfo.h"
#include "game/match/ContinueManager.h"
#include "game/match/GameSettingManager.h"
#include "game/match/GameSettings.h"
#include "game/match/SettingsStore.h"
#include "rules/Data.h"
#include "rules/commands/CommandsManager.h"

namespace sol::game::test {
namespace {
constexpr int kDealId = 5000;

}  // namespace

LogLines::LogLines(std::string fragment) : mFragment(std::move(fragment)) {
    // The sink captures this, so it must be removed before the object goes.
    mSink = Log::AddSink([this](LogLevel, std::string_view line) {
        if (line.find(mFragment) != std::string_view::npos) ++count;
    });
}

LogLines::~LogLines() { Log::RemoveSink(mSink); }

std::string DealA() {
    std::string text;
    for (int id = 1; id <= rules::CARD_COUNT; ++id)
        text += (id > 1 ? "," : "") + std::to_string(id);
    return text;
}

// The scene reference binds to the driver's scene or to the fixture's own, so both owners must be
// declared before it; input and canvas in turn need the scene.
TableTest::TableTest(bool withWindow)
    : driver(withWindow
                 ? std::make_unique<sol::test::Driver>(sol::test::DriverOptions{.content = SOLITAIRE_BUILT_CONTENT})
                 : nullptr),
      ownScene(withWindow ? nullptr : std::make_unique<Scene>()),
      scene(driver ? driver->GetScene() : *ownScene),
      input(PointerInput::Of(scene)),
      canvas(scene.Create("Canvas")),
      c(GameSolitaireService::Instance()) {
    auto& scaler = canvas.Add<CanvasScaler>();
    canvas.Add<Canvas>();
    scaler.SetReferenceResolution(CardTable::kCanvas);
    scaler.SetScreenSize(driver ? Vec2{540, 960} : CardTable::kCanvas);
    if (driver) {
        const std::filesystem::path atlases = std::filesystem::path(SOLITAIRE_BUILT_CONTENT) /
                                              "Assets/GameMain/QXResources/Modules/Game/Atlas/Game_Pokers.spriteatlas";
        driver->GetApp().Atlases().Add(SpriteAtlas::Load(atlases));
    }
    mStores = std::make_unique<soak::GameStores>("cards_tests", SOLITAIRE_TABLES);
    // The controller is a shared instance, so each fixture points it at its own form, services and
    // timers before the table exists.
    c.GameForm = &form;
    c.Services = &services;
    c.GameTimers = &scene.GetTimers();
    Object& tableObject = canvas.CreateChild("Table");
    tableObject.Add<LayoutRect>().Stretch();
    table = &tableObject.Add<CardTable>();
    Step();
}

TableTest::~TableTest() {
    // The table goes before the stores it reads.
    if (ownScene) ownScene.reset();
    // With a window the table lives in the driver's scene. The resets are explicit because mStores
    // is declared last and would otherwise be destroyed first.
    driver.reset();
    mStores.reset();
}

void TableTest::StartDeal(const std::string& deal, bool drawOne) {
    // The deal as a deck row of its own, the unfinished deal the next game continues.
    mStores->UseDeal(kDealId, deal);
    MatchSettings().SetBool("Setting.AutoCollect", false);
    // The choice goes into both the stored setting and the live one, so the two agree when the
    // game starts.
    mStores->Settings().SetBool("Setting.IsOneCardSet", drawOne);
    GameSettings::Instance().isOneCardSet = drawOne;
    c.SaveSettingState();
    c.OnNewGame();
}

void TableTest::Deal(const std::string& deal, bool drawOne) {
    StartDeal(deal, drawOne);
    // At most 600 frames, ten seconds of play, so a stuck deal fails the check below instead of
    // hanging. That check leaves only this helper; the calling test runs on.
    for (int i = 0; i < 600 && (table->IsDealing() || c.GameState != PlayState::Start); ++i)
        Step();
    ASSERT_EQ(c.GameState, PlayState::Start);
    Settle();
}

void TableTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        if (driver)
            driver->Step();
        else
            scene.Step(1.0f / 60.0f);
        rules::CommandsManager::Instance().OnUpdate();
        // The board opens the stock again after a short cooldown; these tests tap it slowly.
        table->SetDeckCanClick(true);
    }
}

void TableTest::Settle() {
    // The command player steps every few frames; let it run dry, then let every card land.
    for (int round = 0; round < 3; ++round) {
        // Two frames more than one command step takes. The rounds repeat because landing cards may
        // be followed by further commands.
        Step(static_cast<int>(rules::CommandsManager::kFramesPerStep) + 2);
        for (int i = 0; i < 600 && table->IsBusy(); ++i)
            Step();
    }
}

Vec2 TableTest::PointOf(int id) {
    // An id without a card object is tried as a holder, so empty piles can be pressed too.
    Object* object = table->CardObject(id);
    if (!object) object = table->Holder(id);
    EXPECT_TRUE(object) << id;
    if (!object) return {};
    // A little below the top edge: the part of a card that shows when others lie on it.
    const Vec3 p = object->WorldPosition();
    return {p.x, p.y + CardTable::kCardSize.y / 2 - 20};
}

void TableTest::TapAt(Vec2 at) {
    input.Press(scene, at);
    Step();
    input.Release(scene, at);
    Step();
}

void TableTest::TapStock() {
    const Vec3 p = table->StockHitArea().WorldPosition();
    TapAt({p.x, p.y});
}

void TableTest::Drag(int id, Vec2 by) {
    // Taken once, before the press, because the card may move during the drag. With an offset of
    // 60 the moves land at 10, 20 and so on up to 60.
    const Vec2 from = PointOf(id);
    input.Press(scene, from);
    Step();
    constexpr int kMoves = 6;
    for (int k = 1; k <= kMoves; ++k) {
        input.Move(scene, from + by * (static_cast<float>(k) / kMoves));
        Step();
    }
    input.Release(scene, from + by);
    Step();
}

int TableTest::PileOf(int id) {
    const auto card = table->Find(id);
    return card ? card->RootId : 0;
}

std::vector<int> TableTest::Pile(int pileId) {
    std::vector<int> ids;
    // The list also carries the holder's own entry, which is skipped.
    for (const auto& card : table->List(pileId))
        if (!card.isRoot) ids.push_back(card.Id);
    return ids;
}

void TableTest::DeliverNotifications() { mStores->Events().Update(); }

void TableTest::ExpectConsistent() { EXPECT_EQ(soak::TableFault(*table, c, true), ""); }

}  // namespace sol::game::test
