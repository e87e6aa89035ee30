/*
 * Puts the real game screen up in a stepped app so that board tests can deal a known pack, act
 * through pointer events and read the piles back. The constructor builds the driver, then the
 * stage on its app, and fills the singletons the board reads. Open must come before the helpers
 * that use the screen, form or table, because it finds those pointers. Time passes only as frames
 * are stepped, so helpers that act on the board step some themselves. Positions are worked out in
 * canvas units and turned into window pixels for the pointer.
 */
#include "ScreenFixture.h"

#include <unistd.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "base/File.h"
#include "engine/anim/Register.h"
#include "engine/input/PointerInput.h"
#include "engine/render/AtlasLibrary.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "engine/scene/LayoutLibrary.h"
#include "engine/scene/Object.h"
#include "engine/scene/Register.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Register.h"
#include "framework/core/GameEntryBase.h"
#include "framework/ui/Register.h"
#include "framework/ui/UGuiGroupHelper.h"
#include "framework/ui/UIScreen.h"
#include "game/board/Register.h"
#include "game/data/CFCardSkinInfo.h"
#include "game/data/CFChallengeDecksInfo.h"
#include "game/data/CFDecksInfo.h"
#include "game/data/CFUIFormInfo.h"
#include "game/forms/Register.h"
#include "game/forms/UIExtension.h"
#include "game/match/ContinueManager.h"
#include "game/match/GameSettingManager.h"
#include "game/match/GameSettings.h"
#include "game/match/SettingsStore.h"
#include "game/profile/PlayerManager.h"
#include "rules/Data.h"

namespace sol::game::test {
namespace {
constexpr int kDealId = 5000;

const std::filesystem::path kContent = SOLITAIRE_BUILT_CONTENT;

// Static because the content source hands out its address and outlives one fixture; the
// constructor resets it, so a test's change to the role does not reach the next test.
RoleContent gRole;
}  // namespace

RoleContent& ScreenTest::TableRole() { return gRole; }

void ScreenServices::OpenUIForm(int formId, const Value&) { forms.push_back(formId); }

std::string ScreenTest::DealA() {
    std::string text;
    for (int id = 1; id <= rules::CARD_COUNT; ++id)
        text += (id > 1 ? "," : "") + std::to_string(id);
    return text;
}

std::string ScreenTest::DealW() {
    // Holds each id from 1 to 52 exactly once, which an edit must preserve.
    return "14,27,1,2,15,40,3,16,41,28,30,4,17,42,29,19,44,31,5,18,43,46,33,7,20,45,32,6,21,8,34,47,22,9,35,48,"
           "23,10,36,49,24,11,37,50,25,12,38,51,26,13,39,52";
}

ScreenTest::ScreenTest(ScreenOptions o)
    : options(o),
      driver(std::make_unique<sol::test::Driver>(sol::test::DriverOptions{.content = kContent, .size = o.size})),
      c(GameSolitaireService::Instance()) {
    mStage =
        std::make_unique<soak::GameStage>(driver->GetApp(), "board_tests", kContent, SOLITAIRE_SOURCE_CONTENT, o.size);
    canvas = &mStage->Canvas();
    // The table picture: the first role of the first chapter, as the profile would name it.
    gRole = RoleContent{};
    gRole.Id = 1;
    // With one name in each slot, the picture is the same whichever slot is picked.
    for (auto& name : gRole.BgPic)
        name = "forest_fox";
    PlayerContentSource source;
    // Only role 1 exists; id 2 gives null, which is how a test gets past the last role.
    source.FindRole = [](int id) { return id == 1 ? &gRole : nullptr; };
    source.HasLocalAsset = [](const std::string&) { return true; };
    PlayerManager::SetContentSource(std::move(source));
    // The controller is a singleton that outlives the test, so each fixture points it at its own
    // services.
    c.Services = &services;
    // Written for each test, since the settings are shared and an earlier test may have left the
    // other hand chosen.
    GameSettings::Instance().isHandSet = o.leftHand;
    MatchSettings().SetBool("Setting.AutoCollect", o.autoCollect);
}

ScreenTest::~ScreenTest() {
    UIExtension::Init();
    driver.reset();
    mStage.reset();
}

void ScreenTest::Open(const std::string& deal, const std::string& tasks, const std::string& values) {
    // The deal as a deck row of its own, the unfinished deal the next game continues.
    mStage->UseDeal(kDealId, deal, tasks, values);
    // Set before the form opens, so the draw mode is in the settings when the deal starts.
    mStage->Settings().SetBool("Setting.IsOneCardSet", options.drawOne);
    ASSERT_TRUE(UIExtension::OpenUIForm(mStage->Ui(), UIFormId::GameSolitaireForm).has_value());
    ASSERT_TRUE(driver->StepUntil([&] { return canvas->FindInChildren<GameSolitaireScreen>(true) != nullptr; }));
    screen = canvas->FindInChildren<GameSolitaireScreen>(true);
    form = &screen->Owner();
    table = screen->Table();
    ASSERT_TRUE(table);
    ASSERT_TRUE(driver->StepUntil([&] { return c.GameState == PlayState::Start && !table->IsDealing(); }, 900));
    Settle();
}

void ScreenTest::OpenAgain() {
    // Does not wait: the caller steps the frames itself and can watch what happens in each one.
    ASSERT_TRUE(UIExtension::OpenUIForm(mStage->Ui(), UIFormId::GameSolitaireForm).has_value());
}

// Runs three rounds because one motion ending may set off another. The twelve frames first let
// work that begins a little later get going before the table is asked whether it is busy. The
// 900-frame cap ends a round without failing the test.
void ScreenTest::Settle() {
    for (int round = 0; round < 3; ++round) {
        Step(12);
        for (int i = 0; i < 900 && (table->IsBusy() || table->IsActiveAutoMove()); ++i)
            Step();
    }
}

Vec2 ScreenTest::PixelOf(int id) {
    Object* object = table->CardObject(id);
    // An id without a card object may name a pile, so an empty pile can be a target too.
    if (!object) object = table->Holder(id);
    EXPECT_TRUE(object) << id;
    if (!object) return {};
    const float scale = table->Stacks().LocalScale().y;
    const Vec3 p = object->WorldPosition();
    // Aims near the card's top edge rather than its middle, since cards fanned over it cover the
    // lower part. The offset shrinks with the stacks' scale: at 0.5, the 18 units count as 9.
    return driver->GetApp().CanvasToScreen({p.x, p.y + (CardTable::kCardSize.y / 2 - 18) * scale});
}

Vec2 ScreenTest::PixelOfObject(const std::string& path) {
    // The mean of two opposite corners is the centre wherever the pivot lies: (10,20) and (30,60)
    // give (20,40).
    const auto corners = form->At(path).Need<LayoutRect>().WorldCorners();
    return driver->GetApp().CanvasToScreen((corners[0].XY() + corners[2].XY()) * 0.5f);
}

void ScreenTest::TapStock() {
    const Vec3 p = table->StockHitArea().WorldPosition();
    driver->TapAt(driver->GetApp().CanvasToScreen(p.XY()));
    // The stock answers again once its short cooldown has passed.
    Step(14);
}

void ScreenTest::Drag(int id, Vec2 byUnits) {
    const Vec2 from = PixelOf(id);
    auto& app = driver->GetApp();
    const Vec2 fromUnits = app.ScreenToCanvas(from);
    driver->PostPointer(HostEventKind::PointerDown, from);
    Step();
    constexpr int kMoves = 8;
    Vec2 at = from;
    for (int k = 1; k <= kMoves; ++k) {
        // Each point is measured from the start, so rounding does not add up; a drag of 80 units
        // passes 10, 20 and so on to 80, one frame apart.
        at = app.CanvasToScreen(fromUnits + byUnits * (static_cast<float>(k) / kMoves));
        driver->PostPointer(HostEventKind::PointerMove, at);
        Step();
    }
    driver->PostPointer(HostEventKind::PointerUp, at);
    Step();
}

void ScreenTest::DragOnto(int id, int targetId) {
    auto& app = driver->GetApp();
    const Vec2 by = app.ScreenToCanvas(PixelOf(targetId)) - app.ScreenToCanvas(PixelOf(id));
    const float scale = table->Stacks().LocalScale().y;
    // Lands one open gap below the target, where the next card of a fan lies.
    Drag(id, by + Vec2{0, -CardTable::kOpenGap * scale});
}

void ScreenTest::Resize(PixelSize size) {
    // The window takes its new size before the event is posted, as the event itself is given only
    // its kind.
    ResizeWindow(driver->GetApp(), size);
    HostEvent resized;
    resized.kind = HostEventKind::Resized;
    driver->Post(resized);
    Step(30);
}

int ScreenTest::PileOf(int id) {
    const auto card = table->Find(id);
    // Gives 0 for an id the table does not know.
    return card ? card->RootId : 0;
}

std::vector<int> ScreenTest::Pile(int pileId) {
    std::vector<int> ids;
    // Root entries stand for the pile itself; leaving them out makes the size a count of cards.
    for (const auto& card : table->List(pileId))
        if (!card.isRoot) ids.push_back(card.Id);
    return ids;
}

bool ScreenTest::IsOpen(int id) {
    const auto card = table->Find(id);
    return card && card->isOppened;
}

void ScreenTest::ExpectConsistent(bool faces) { EXPECT_EQ(soak::TableFault(*table, c, faces), ""); }

bool ScreenTest::TakesTap(int id) {
    Object* card = table->CardObject(id);
    if (!card) return false;
    const Vec2 at = driver->GetApp().ScreenToCanvas(PixelOf(id));
    // A card covered at that point fails here, because the hit belongs to whatever lies on top.
    Graphic* hit = PointerInput::Of(driver->GetScene()).Raycast(driver->GetScene(), at);
    return hit && &hit->Owner() == card;
}

void ScreenTest::ExpectOnScreen() {
    const auto frame = canvas->Rect()->WorldCorners();
    auto inside = [&](const LayoutRect& rect) {
        const auto corners = rect.WorldCorners();
        // One unit of slack absorbs rounding: with the frame's left edge at 0, a corner at -0.5
        // passes and one at -2 fails.
        constexpr float kSlack = 1;
        return corners[0].x >= frame[0].x - kSlack && corners[0].y >= frame[0].y - kSlack &&
               corners[2].x <= frame[2].x + kSlack && corners[2].y <= frame[2].y + kSlack;
    };
    for (int id = 1; id <= rules::CARD_COUNT; ++id)
        if (Object* card = table->CardObject(id)) {
            EXPECT_TRUE(inside(card->Need<LayoutRect>())) << "card " << id;
        }
    for (const char* path : {"Bottom/Buttons/BtnUndo", "Bottom/Buttons/BtnSetting", "Bottom/MagicWand",
                             "Bottom/RefreshWand", "Top/BtnDaily"})
        EXPECT_TRUE(inside(form->At(path).Need<LayoutRect>())) << path;
}

void ScreenTest::Picture(const std::string& name) {
    // Does nothing unless BOARD_PNG names a folder, so ordinary runs write no pictures.
    if (const char* folder = std::getenv("BOARD_PNG")) driver->SavePng(std::filesystem::path(folder) / (name + ".png"));
}

}  // namespace sol::game::test
