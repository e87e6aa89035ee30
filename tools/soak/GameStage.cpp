/*
 * Builds the global state the game reads, takes it down again, and offers a consistency check of
 * the card table. GameStores creates the services, points the GameEntryBase globals at them and
 * loads the data tables; GameStage then adds localization and the form system in the app's scene.
 * The globals and the controller hold borrowed pointers and are shared by the whole process, so a
 * second live instance would redirect the first one's game. Once frames run, ServicePump drives
 * resources, forms and events from the canvas object. TableFault needs neither class: it only
 * reads the table and controller it is given.
 */
#include "GameStage.h"

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "base/File.h"
#include "engine/anim/Register.h"
#include "engine/app/App.h"
#include "engine/render/AtlasLibrary.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Register.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Register.h"
#include "framework/core/GameEntryBase.h"
#include "framework/ui/Register.h"
#include "framework/ui/UGuiGroupHelper.h"
#include "framework/ui/UIScreen.h"
#include "game/board/GameSolitaireScreen.h"
#include "game/board/Register.h"
#include "game/cards/CardItem.h"
#include "game/cards/CardTable.h"
#include "game/data/CFAnimationGroupInfo.h"
#include "game/data/CFAnimationInfo.h"
#include "game/data/CFCardBackInfo.h"
#include "game/data/CFCardSkinInfo.h"
#include "game/data/CFChallengeDecksInfo.h"
#include "game/data/CFDecksInfo.h"
#include "game/data/CFUIFormInfo.h"
#include "game/forms/Register.h"
#include "game/match/ContinueManager.h"
#include "game/match/GameSettingManager.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/SettingsStore.h"
#include "rules/Data.h"
#include "services/datatable/DataTableComponent.h"
#include "services/event/EventComponent.h"
#include "services/localization/LocalizationComponent.h"
#include "services/resource/ResourceComponent.h"
#include "services/setting/SettingComponent.h"
#include "services/ui/UIComponent.h"

namespace sol::soak {
namespace {

/// Runs the shell's per-frame services, as the game's entry does.
class ServicePump : public Component {
public:
    // Borrowed pointers that Update uses without a null check, so all three must be set before the
    // first frame after the pump is added.
    EventComponent* events = nullptr;
    ResourceComponent* resources = nullptr;
    UIComponent* ui = nullptr;

protected:
    void Update() override {
        const float dt = Time().delta;
        // The forms read the window's shape from the screen facts, as in the game.
        if (auto* scaler = Owner().Get<CanvasScaler>(); scaler && scaler->ScreenSize().x > 0)
            UIScreen::SetSize(scaler->ScreenSize());
        resources->Update();
        ui->Update(dt, dt);
        events->Update();
    }
};

template <class Row>
void Load(DataTableComponent& tables, const std::filesystem::path& file) {
    tables.CreateDataTable<Row>().ParseText(File::Read(file.string()), nullptr);
}

}  // namespace

GameStores::GameStores(const std::string& name, const std::filesystem::path& tables, const std::string& deckRows) {
    // The process id keeps parallel runs apart: name "soak" in process 4242 gives the folder
    // "soak_4242". Two instances with the same name in one process would share it.
    mDir = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(mDir);
    mSettings =
        std::make_unique<SettingComponent>(std::make_unique<DefaultSettingHelper>((mDir / "AppSettings.dat").string()));
    // Events come first because resources and tables keep to this order of need: each is built
    // from the ones before it. The members are declared in the same order, so destruction runs
    // backwards and a service goes before those it was built from.
    mEvents = std::make_unique<EventComponent>();
    mResources = std::make_unique<ResourceComponent>(*mEvents);
    mTables = std::make_unique<DataTableComponent>(*mEvents, *mResources);
    GameEntryBase::Setting = mSettings.get();
    GameEntryBase::Event = mEvents.get();
    GameEntryBase::Resource = mResources.get();
    GameEntryBase::DataTable = mTables.get();
    if (deckRows.empty())
        Load<game::CFDecksInfo>(*mTables, tables / "DecksInfo.txt");
    else
        mTables->CreateDataTable<game::CFDecksInfo>().ParseText(deckRows, nullptr);
    Load<game::CFChallengeDecksInfo>(*mTables, tables / "ChallengeDecksInfo.txt");
    Load<game::CFCardSkinInfo>(*mTables, tables / "CardSkinInfo.txt");
    Load<game::CFCardBackInfo>(*mTables, tables / "CardBackInfo.txt");
    Load<game::CFUIFormInfo>(*mTables, tables / "UIFormInfo.txt");
    Load<game::CFAnimationGroupInfo>(*mTables, tables / "AnimationGroupInfo.txt");
    Load<game::CFAnimationInfo>(*mTables, tables / "AnimationInfo.txt");
    // These singletons outlive this object, so they are called only now that the globals point at
    // this instance's settings and tables.
    game::GameSettingManager::Instance().Get();
    game::ContinueManager::Instance().StartNewGame();
}

// Runs before the stores themselves are destroyed, but after GameStage's own members are gone, so
// nothing here may use the form system or the localization.
GameStores::~GameStores() {
    // The rows die with these tables; nothing of this game may reach the next one.
    auto& c = Controller();
    c.DeckInfo = c.DevDeckInfo = nullptr;
    c.ChallengeDeckInfo = nullptr;
    c.DevAniInfo = nullptr;
    c.GameForm = nullptr;
    c.GameFormHelper = nullptr;
    c.Services = nullptr;
    c.GameTimers = nullptr;
    GameEntryBase::Init();
    // The overload taking an error code reports a failed delete there instead of throwing a
    // filesystem error out of a destructor; a folder that can't be removed is simply left behind.
    std::error_code ignored;
    std::filesystem::remove_all(mDir, ignored);
}

game::GameSolitaireService& GameStores::Controller() const { return game::GameSolitaireService::Instance(); }

// Builds one tab-separated row with an empty first column: id 7 and deal "3,1,2" with the defaults
// give "\t7\t3,1,2\t1\t7\t\n". The same id goes into the DeckId setting, which is what ties the
// setting to the row.
void GameStores::UseDeal(int id, const std::string& deal, const std::string& tasks, const std::string& values) {
    const std::string row = "\t" + std::to_string(id) + "\t" + deal + "\t1\t" + tasks + "\t" + values + "\n";
    mTables->CreateDataTable<game::CFDecksInfo>().ParseText(row, nullptr);
    game::MatchSettings().SetInt("DeckId", id);
}

// The base constructor has finished before this body starts, so Events(), Resources() and the
// globals are ready. The scene owns the canvas and the timers used here, so the app must outlive
// the stage.
GameStage::GameStage(App& app, const std::string& name, const std::filesystem::path& builtContent,
                     const std::filesystem::path& sourceContent, PixelSize size)
    : GameStores(name, sourceContent / "tables") {
    RegisterSceneComponents();
    RegisterUiComponents();
    RegisterAnimComponents();
    RegisterFrameworkUiComponents();
    game::RegisterBoardComponents();
    game::RegisterFormComponents();
    RegisterComponent<ServicePump>("ServicePump");
    UIScreen::SetNotchQuery([] { return false; });
    for (const char* atlas : {"Game/Atlas/Game_Pokers", "Common/Atlas/Common_Common", "Common/Atlas/Common_Menu"})
        app.Atlases().Add(SpriteAtlas::Load(builtContent / "Assets/GameMain/QXResources/Modules" /
                                            (std::string(atlas) + ".spriteatlas")));
    Resources().SetReadOnlyPath(builtContent.string());
    // Pictures load as textures, as the game's entry has them load.
    Resources().RegisterLoader<Texture>(
        [](const std::string& path, const std::string&) { return Texture::Load(path); });
    mLocalization = std::make_unique<LocalizationComponent>(Events(), Resources());
    // The file must be one flat object of strings: malformed JSON or a value that isn't a string
    // throws and ends the construction.
    const auto words = nlohmann::json::parse(File::Read((sourceContent / "texts/Default/English.json").string()));
    for (const auto& [key, value] : words.items())
        mLocalization->AddRawString(key, value.get<std::string>());
    mLocalization->SetLanguage(Language::English);
    GameEntryBase::Localization = mLocalization.get();
    Controller().GameTimers = &app.GetScene().GetTimers();

    mCanvas = &app.GetScene().Create("Canvas");
    mUi = std::make_unique<UIComponent>(*mCanvas, app.Layouts(), Events());
    GameEntryBase::UI = mUi.get();
    for (auto [group, depth] : {std::pair{"First", 1}, std::pair{"Second", 2}, std::pair{"Third", 3}})
        mUi->AddUIGroup(group, depth);
    // So far the canvas has only the group objects as children. Cutting the prefix turns "UI Group
    // - Second" into "Second", the name its depth is looked up by. A child with a name shorter
    // than the prefix would make substr throw, so other children must be added after this loop.
    for (auto* group : mCanvas->Children())
        group->Add<UGuiGroupHelper>().SetDepth(
            mUi->GroupDepth(group->Name().substr(std::string("UI Group - ").size())));
    auto& pump = mCanvas->Add<ServicePump>();
    pump.events = &Events();
    pump.resources = &Resources();
    pump.ui = mUi.get();
    mCanvas->Add<sol::Canvas>();
    auto& scaler = mCanvas->Add<CanvasScaler>();
    scaler.SetReferenceResolution(game::CardTable::kCanvas);
    // The size is set here as well as in the pump, so that a form opened before the first frame
    // already reads the right shape. A 720 by 405 window counts as landscape; a square one counts
    // as portrait.
    const Vec2 pixels{static_cast<float>(size.width), static_cast<float>(size.height)};
    scaler.SetScreenSize(pixels);
    UIScreen::SetSize(pixels);
    scaler.SetMatch(game::GameSolitaireScreen::MatchWidthOrHeight(pixels, pixels.x > pixels.y));
}

// Defined here, where the types behind the unique_ptrs are complete. The form system is destroyed
// first, then the localization, and then the base's events and resources that both were built
// from.
GameStage::~GameStage() = default;

// Checks the view by itself first, then against the model. The order matters: the later steps rely
// on what the earlier ones have proved.
std::string TableFault(const game::CardTable& table, const game::GameSolitaireService& controller, bool faces) {
    std::vector<int> seen(rules::CARD_COUNT + 1, 0);
    std::vector<int> piles{rules::DECK_PIVOT, rules::WASTE_HOLDER};
    piles.insert(piles.end(), rules::THRON_PIVOT_IDS.begin(), rules::THRON_PIVOT_IDS.end());
    piles.insert(piles.end(), rules::COMMUNITY_PIVOT_IDS.begin(), rules::COMMUNITY_PIVOT_IDS.end());
    auto viewIds = [&](int pile) {
        std::vector<int> ids;
        for (const auto& card : table.List(pile))
            if (!card.isRoot) ids.push_back(card.Id);
        return ids;
    };
    for (int pile : piles) {
        const std::string where = "pile " + std::to_string(pile);
        const auto listing = table.List(pile);
        Object* holder = table.Holder(pile);
        // A listing starts with the pile's root entry, so five cards make six entries over five
        // children. Passing this also proves the listing isn't empty, which back() below needs.
        if (!holder || listing.size() != holder->ChildCount() + 1) return where + " lists other cards than it holds";
        for (size_t i = 1; i < listing.size(); ++i) {
            const auto& card = listing[i];
            // Must come before the count, since the id is used as an index into seen.
            if (!rules::IsCardId(card.Id)) return "a stranger in " + where;
            ++seen[card.Id];
            // Entry i pairs with child i - 1 because of the root. For root, 12, 30, the step i = 2
            // wants child 1 to be card 30, 30 to point back to 12 and 12 to point on to 30.
            const auto* child = holder->Child(i - 1).Get<game::CardItem>();
            if (!child || child->Id != card.Id || card.PreId != listing[i - 1].Id || listing[i - 1].NextId != card.Id ||
                card.RootId != pile)
                return "links of " + std::to_string(card.Id) + " differ from the child order";
            if (rules::IsFoundationId(pile) && (card.Rank != static_cast<int>(i) || card.Suit != listing[1].Suit))
                return "foundation " + std::to_string(pile) + " out of order";
        }
        // A next id of 0 ends the chain; in an empty pile the last entry is the root, which must
        // then link to nothing.
        if (listing.back().NextId != 0) return "the top of " + where + " links on";
    }
    for (int id = 1; id <= rules::CARD_COUNT; ++id)
        if (seen[id] != 1) return "card " + std::to_string(id) + " lies in " + std::to_string(seen[id]) + " piles";
    const auto* model = controller.MainSolitaire();
    if (!model) return "no model";
    size_t deckCards = 0;
    for (const auto& pile : model->GetData().Holder()) {
        if (pile.Id() == rules::DECK_PIVOT) {
            deckCards = pile.Element().size();  // the model keeps stock and waste in one pile
            continue;
        }
        // Model piles that have no holder on the table are not compared.
        if (!table.Holder(pile.Id())) continue;
        std::vector<int> ids;
        for (const auto& card : pile.Element())
            ids.push_back(card.Id());
        if (const auto shown = viewIds(pile.Id()); ids != shown) {
            // Both orders, bottom card first: which card went astray is most of finding why.
            auto list = [](const std::vector<int>& cards) {
                std::string text;
                for (int id : cards)
                    text += " " + std::to_string(id);
                return text;
            };
            return "the model's pile " + std::to_string(pile.Id()) + " differs: model" + list(ids) + ", view" +
                   list(shown);
        }
        if (!faces) continue;
        // Find's result is used unchecked because the ids were just shown to match the view's
        // pile. Stock and waste never get here, so their faces are not compared.
        for (const auto& card : pile.Element())
            if (card.IsOpened() != table.Find(card.Id())->isOppened)
                return "the model's face of " + std::to_string(card.Id()) + " differs";
    }
    // Only the number is compared: 20 cards in the stock and 4 in the waste match 24 in the model,
    // whatever their order.
    if (deckCards != viewIds(rules::DECK_PIVOT).size() + viewIds(rules::WASTE_HOLDER).size())
        return "the model's stock differs";
    return "";
}

}  // namespace sol::soak
