#include "TableFixture.h"

#include <unistd.h>
#include <fstream>
#include <sstream>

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

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

std::string DealA() {
    std::string text;
    for (int id = 1; id <= rules::CARD_COUNT; ++id)
        text += (id > 1 ? "," : "") + std::to_string(id);
    return text;
}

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
    mDir = std::filesystem::temp_directory_path() / ("cards_tests_" + std::to_string(::getpid()));
    std::filesystem::create_directories(mDir);
    mSettings =
        std::make_unique<SettingComponent>(std::make_unique<DefaultSettingHelper>((mDir / "AppSettings.dat").string()));
    GameEntryBase::Setting = mSettings.get();
    GameEntryBase::Event = &mEvents;
    mResources = std::make_unique<ResourceComponent>(mEvents);
    mTables = std::make_unique<DataTableComponent>(mEvents, *mResources);
    GameEntryBase::DataTable = mTables.get();
    const std::string tables = SOLITAIRE_TABLES;
    mTables->CreateDataTable<CFDecksInfo>().ParseText(ReadFile(tables + "/DecksInfo.txt"), nullptr);
    mTables->CreateDataTable<CFChallengeDecksInfo>().ParseText(ReadFile(tables + "/ChallengeDecksInfo.txt"), nullptr);
    mTables->CreateDataTable<CFCardSkinInfo>().ParseText(ReadFile(tables + "/CardSkinInfo.txt"), nullptr);
    mTables->CreateDataTable<CFAnimationGroupInfo>().ParseText(ReadFile(tables + "/AnimationGroupInfo.txt"), nullptr);
    mTables->CreateDataTable<CFAnimationInfo>().ParseText(ReadFile(tables + "/AnimationInfo.txt"), nullptr);
    c.GameForm = &form;
    c.Services = &services;
    c.GameTimers = &scene.GetTimers();
    GameSettingManager::Instance().Get();
    ContinueManager::Instance().StartNewGame();
    Object& tableObject = canvas.CreateChild("Table");
    tableObject.Add<LayoutRect>().Stretch();
    table = &tableObject.Add<CardTable>();
    Step();
}

TableTest::~TableTest() {
    c.DeckInfo = c.DevDeckInfo = nullptr;
    c.ChallengeDeckInfo = nullptr;
    c.GameForm = nullptr;
    c.GameFormHelper = nullptr;
    c.Services = nullptr;
    c.GameTimers = nullptr;
    GameEntryBase::Setting = nullptr;
    GameEntryBase::Event = nullptr;
    GameEntryBase::DataTable = nullptr;
    std::error_code ignored;
    std::filesystem::remove_all(mDir, ignored);
}

void TableTest::Deal(const std::string& deal, bool drawOne) {
    // The deal as a deck row of its own, the unfinished deal the next game continues.
    const std::string row = "\t" + std::to_string(kDealId) + "\t" + deal + "\t1\t7\t\n";
    mTables->CreateDataTable<CFDecksInfo>().ParseText(row, nullptr);
    MatchSettings().SetInt("DeckId", kDealId);
    MatchSettings().SetBool("Setting.AutoCollect", false);
    mSettings->SetBool("Setting.IsOneCardSet", drawOne);
    GameSettings::Instance().isOneCardSet = drawOne;
    c.SaveSettingState();
    c.OnNewGame();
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
        Step(static_cast<int>(rules::CommandsManager::kFramesPerStep) + 2);
        for (int i = 0; i < 600 && table->IsBusy(); ++i)
            Step();
    }
}

Vec2 TableTest::PointOf(int id) {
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
    for (const auto& card : table->List(pileId))
        if (!card.isRoot) ids.push_back(card.Id);
    return ids;
}

void TableTest::ExpectConsistent() {
    std::vector<int> seen(rules::CARD_COUNT + 1, 0);
    std::vector<int> piles{rules::DECK_PIVOT, rules::WASTE_HOLDER};
    piles.insert(piles.end(), rules::THRON_PIVOT_IDS.begin(), rules::THRON_PIVOT_IDS.end());
    piles.insert(piles.end(), rules::COMMUNITY_PIVOT_IDS.begin(), rules::COMMUNITY_PIVOT_IDS.end());
    for (int pile : piles) {
        Object* holder = table->Holder(pile);
        ASSERT_TRUE(holder);
        const auto listing = table->List(pile);
        ASSERT_EQ(listing.size(), holder->ChildCount() + 1) << pile;
        for (size_t i = 1; i < listing.size(); ++i) {
            const auto& card = listing[i];
            ASSERT_TRUE(rules::IsCardId(card.Id));
            ++seen[card.Id];
            EXPECT_EQ(holder->Child(i - 1).Get<CardItem>()->Id, card.Id) << "child order is pile order";
            EXPECT_EQ(card.PreId, listing[i - 1].Id);
            EXPECT_EQ(listing[i - 1].NextId, card.Id);
            EXPECT_EQ(card.RootId, pile);
        }
        EXPECT_EQ(listing.back().NextId, 0);
    }
    for (int id = 1; id <= rules::CARD_COUNT; ++id)
        EXPECT_EQ(seen[id], 1) << "card " << id;
    // The model: the same piles in the same order, with the view's faces.
    auto* model = c.MainSolitaire();
    ASSERT_TRUE(model);
    auto ids = [](const rules::Conteiner& pile) {
        std::vector<int> out;
        for (const auto& card : pile.Element())
            out.push_back(card.Id());
        return out;
    };
    size_t deckCards = 0;
    for (const auto& pile : model->GetData().Holder()) {
        if (pile.Id() == rules::DECK_PIVOT) {
            // The model keeps stock and waste in one pile.
            deckCards = pile.Element().size();
            continue;
        }
        if (!table->Holder(pile.Id())) continue;
        EXPECT_EQ(ids(pile), Pile(pile.Id())) << "pile " << pile.Id();
        for (const auto& card : pile.Element())
            EXPECT_EQ(card.IsOpened(), table->Find(card.Id())->isOppened) << "face of " << card.Id();
    }
    EXPECT_EQ(deckCards, Pile(rules::DECK_PIVOT).size() + Pile(rules::WASTE_HOLDER).size());
}

}  // namespace sol::game::test
