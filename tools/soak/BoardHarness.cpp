#include "BoardHarness.h"

#include <unistd.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "base/File.h"
#include "engine/anim/Register.h"
#include "engine/render/AtlasLibrary.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "engine/scene/LayoutLibrary.h"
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
#include "game/cards/CardTable.h"
#include "game/data/CFCardSkinInfo.h"
#include "game/data/CFChallengeDecksInfo.h"
#include "game/data/CFDecksInfo.h"
#include "game/data/CFUIFormInfo.h"
#include "game/forms/Register.h"
#include "game/forms/UIExtension.h"
#include "game/match/ContinueManager.h"
#include "game/match/GameSettingManager.h"
#include "game/match/GameSettings.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/SettingsStore.h"
#include "services/datatable/DataTableComponent.h"
#include "services/event/EventComponent.h"
#include "services/localization/LocalizationComponent.h"
#include "services/resource/ResourceComponent.h"
#include "services/setting/SettingComponent.h"
#include "services/ui/UIComponent.h"

namespace sol::soak {
namespace {

const std::filesystem::path kSource = SOLITAIRE_SOURCE_CONTENT;

/// Runs the shell's per-frame services, as the game's entry does.
class ServicePump : public Component {
public:
    EventComponent* events = nullptr;
    ResourceComponent* resources = nullptr;
    UIComponent* ui = nullptr;

protected:
    void Update() override {
        const float dt = Time().delta;
        resources->Update();
        ui->Update(dt, dt);
        events->Update();
    }
};

}  // namespace

BoardHarness::BoardHarness(std::filesystem::path content, PixelSize size) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    AppOptions options;
    options.title = "soak";
    options.windowSize = size;
    options.hiddenWindow = true;
    options.contentFolder = content;
    options.clock = &mClock;
    mApp = std::make_unique<App>(options);
    RegisterSceneComponents();
    RegisterUiComponents();
    RegisterAnimComponents();
    RegisterFrameworkUiComponents();
    game::RegisterBoardComponents();
    game::RegisterFormComponents();
    RegisterComponent<ServicePump>("ServicePump");
    UIScreen::SetNotchQuery([] { return false; });
    for (const char* atlas : {"Game/Atlas/Game_Pokers", "Common/Atlas/Common_Common", "Common/Atlas/Common_Menu"})
        mApp->Atlases().Add(
            SpriteAtlas::Load(content / "Assets/GameMain/QXResources/Modules" / (std::string(atlas) + ".spriteatlas")));

    mDir = std::filesystem::temp_directory_path() / ("solitaire_soak_" + std::to_string(::getpid()));
    std::filesystem::create_directories(mDir);
    mSettings =
        std::make_unique<SettingComponent>(std::make_unique<DefaultSettingHelper>((mDir / "AppSettings.dat").string()));
    mEvents = std::make_unique<EventComponent>();
    mResources = std::make_unique<ResourceComponent>(*mEvents);
    mResources->SetReadOnlyPath(content.string());
    mResources->RegisterLoader<Texture>(
        [](const std::string& path, const std::string&) { return Texture::Load(path); });
    mTables = std::make_unique<DataTableComponent>(*mEvents, *mResources);
    mLocalization = std::make_unique<LocalizationComponent>(*mEvents, *mResources);
    const auto words = nlohmann::json::parse(File::Read((kSource / "texts/Default/English.json").string()));
    for (const auto& [key, value] : words.items())
        mLocalization->AddRawString(key, value.get<std::string>());
    mLocalization->SetLanguage(Language::English);
    GameEntryBase::Setting = mSettings.get();
    GameEntryBase::Event = mEvents.get();
    GameEntryBase::Resource = mResources.get();
    GameEntryBase::DataTable = mTables.get();
    GameEntryBase::Localization = mLocalization.get();
    const auto tables = kSource / "tables";
    mTables->CreateDataTable<game::CFDecksInfo>().ParseText(File::Read((tables / "DecksInfo.txt").string()), nullptr);
    mTables->CreateDataTable<game::CFChallengeDecksInfo>().ParseText(
        File::Read((tables / "ChallengeDecksInfo.txt").string()), nullptr);
    mTables->CreateDataTable<game::CFCardSkinInfo>().ParseText(File::Read((tables / "CardSkinInfo.txt").string()),
                                                               nullptr);
    mTables->CreateDataTable<game::CFUIFormInfo>().ParseText(File::Read((tables / "UIFormInfo.txt").string()), nullptr);

    auto& c = Controller();
    c.Services = &mServices;
    c.GameTimers = &mApp->GetScene().GetTimers();
    game::GameSettingManager::Instance().Get();
    game::MatchSettings().SetBool("Setting.AutoCollect", true);
    game::ContinueManager::Instance().StartNewGame();

    mCanvas = &mApp->GetScene().Create("Canvas");
    mCanvas->Add<Canvas>();
    auto& scaler = mCanvas->Add<CanvasScaler>();
    scaler.SetReferenceResolution(game::CardTable::kCanvas);
    const Vec2 pixels{static_cast<float>(size.width), static_cast<float>(size.height)};
    scaler.SetScreenSize(pixels);
    scaler.SetMatch(game::GameSolitaireScreen::MatchWidthOrHeight(pixels, pixels.x > pixels.y));
    mUi = std::make_unique<UIComponent>(*mCanvas, mApp->Layouts(), *mEvents);
    GameEntryBase::UI = mUi.get();
    for (auto [group, depth] : {std::pair{"First", 1}, std::pair{"Second", 2}, std::pair{"Third", 3}})
        mUi->AddUIGroup(group, depth);
    for (auto* group : mCanvas->Children())
        group->Add<UGuiGroupHelper>().SetDepth(
            mUi->GroupDepth(group->Name().substr(std::string("UI Group - ").size())));
    auto& pump = mCanvas->Add<ServicePump>();
    pump.events = mEvents.get();
    pump.resources = mResources.get();
    pump.ui = mUi.get();
}

BoardHarness::~BoardHarness() {
    auto& c = Controller();
    c.GameForm = nullptr;
    c.GameFormHelper = nullptr;
    c.Services = nullptr;
    c.GameTimers = nullptr;
    game::UIExtension::Init();
    mApp.reset();
    GameEntryBase::Init();
    std::error_code ignored;
    std::filesystem::remove_all(mDir, ignored);
}

game::GameSolitaireService& BoardHarness::Controller() const { return game::GameSolitaireService::Instance(); }

bool BoardHarness::Open(int dealId, bool drawOne) {
    game::MatchSettings().SetInt("DeckId", dealId);
    mSettings->SetBool("Setting.IsOneCardSet", drawOne);
    if (!game::UIExtension::OpenUIForm(*mUi, game::UIFormId::GameSolitaireForm)) return false;
    for (int i = 0; i < 120 && !mScreen; ++i) {
        Frame();
        mScreen = mCanvas->FindInChildren<game::GameSolitaireScreen>(true);
    }
    if (!mScreen) return false;
    mForm = &mScreen->Owner();
    mTable = mScreen->Table();
    auto& c = Controller();
    for (int i = 0; i < 900 && (c.GameState != game::PlayState::Start || mTable->IsDealing()); ++i)
        Frame();
    return mTable && c.GameState == game::PlayState::Start;
}

void BoardHarness::Frame(int fps) {
    mClock.Advance(1.0 / fps);
    mApp->RunFrame();
}

}  // namespace sol::soak
