/*
 * Builds a world in which the game's dialogs run on their real layouts, with a match, tables,
 * English texts and a scripted platform. The constructor wires it from the bottom up: components
 * and tables, then localization and UI, then the platform, and last the managers and Dialogs,
 * whose callbacks lead back into this object. Tests act through Open, Tap and Wait, which run
 * frames, and answer through AdResult, PayResult and Answer. What the dialogs request gathers in
 * lists such as calls, sounds and confirms. The scene belongs to a Driver when a window is wanted,
 * and otherwise to the fixture.
 */
#include "DialogFixture.h"

#include <cmath>

#include "base/File.h"
#include "engine/anim/Register.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Register.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Register.h"
#include "engine/ui/Text.h"
#include "framework/core/GameEntryBase.h"
#include "framework/platform/PlatformInterface.h"
#include "framework/ui/Register.h"
#include "framework/ui/UGuiGroupHelper.h"
#include "framework/ui/UIScreen.h"
#include "framework/widgets/Register.h"
#include "game/analytics/AnalysisEventManager.h"
#include "game/data/CFAnimationGroupInfo.h"
#include "game/data/CFBgEffectInfo.h"
#include "game/data/CFCardBackInfo.h"
#include "game/data/CFChapterRole.h"
#include "game/data/CFGiftInfo.h"
#include "game/data/CFLanguageInfo.h"
#include "game/data/CFShopInfo.h"
#include "game/data/CFUIFormInfo.h"
#include "game/dialogs/Register.h"
#include "game/forms/Register.h"
#include "game/forms/UIExtension.h"
#include "game/options/Register.h"
#include "game/profile/PlayerManager.h"
#include "game/remote/RemoteManager.h"
#include "game/shop/Register.h"
#include "game/shop/ShopPayManager.h"

namespace sol::game::test {

namespace {
// One step is a sixtieth of a second; Wait turns seconds into frames with it.
constexpr float kFrame = 1.0f / 60;

/// Records what reaches the platform side; advertisements are ready while the test says so.
class ScriptedBridge : public PlatformInterface {
public:
    ScriptedBridge(BridgeHost& host, DialogFixture& fixture)
        : PlatformInterface(host, DesktopBridgeConfig{}), mFixture(fixture) {}
    bool CheckAd(AdsType, std::string_view) override { return mFixture.adReady; }
    bool CheckConfigAd(const AdParam&) override { return mFixture.adReady; }
    // Calls are kept as one line of text, so type 4 at place sp_004 reads ShowConfigAd 4 sp_004.
    // Nothing is answered here; the test sends the result itself with AdResult.
    void ShowConfigAd(const AdParam& param) override {
        mFixture.calls.push_back("ShowConfigAd " + std::to_string(param.mType) + " " + param.mCpPlaceId);
    }
    void CloseAd(AdsType kind) override {
        mFixture.calls.push_back("CloseAd " + std::to_string(static_cast<int>(kind)));
    }
    void ToPay(int productId, int) override {
        mFixture.calls.push_back("ToPay " + std::to_string(productId));
        // Remembered so that PayResult can answer for the product asked for last.
        mFixture.lastPayId = productId;
    }
    void OnTrack(std::string_view name, std::string_view json) override {
        mFixture.calls.push_back("track " + std::string(name) + " " + std::string(json));
    }
    // Left out of the record, so user properties never stand between a test and the last call it
    // looks for.
    void OnUserProperty(std::string_view, std::string_view) override {}
    void CustomMethod(std::string_view action, std::string_view text) override {
        mFixture.calls.push_back(std::string(action) + " " + std::string(text));
    }

private:
    DialogFixture& mFixture;
};

// Wraps the pairs in the list form the remote configuration is stored in. Values go in as text, so
// the pair a and 1 becomes an entry whose mValue is the string 1 and not a number.
std::string ConfigText(const std::vector<std::pair<std::string, std::string>>& entries) {
    Value list = Value::MakeList();
    for (const auto& [key, text] : entries) {
        Value entry = Value::MakeMap();
        entry["mKey"] = key;
        entry["mValue"] = text;
        list.Push(entry);
    }
    Value whole = Value::MakeMap();
    whole["mType"] = 0;
    whole["mValue"] = list;
    return whole.Dump();
}

// Fills one table from its text file. The data table component must already exist, as nothing in
// the fixture's own setup creates it.
template <class Row>
void Load(const char* table) {
    GameEntryBase::DataTable->CreateDataTable<Row>().ParseText(
        File::Read(std::string(SOLITAIRE_TABLES) + "/" + table + ".txt"), nullptr);
}
}  // namespace

// Reads the remote values from the game's start scene, so that tests run on the shipped settings.
// Each value is dumped back to text because ConfigText takes strings.
std::vector<std::pair<std::string, std::string>> DialogFixture::ShippedRemote() {
    const Value scene = Value::Parse(File::Read(SOLITAIRE_START_SCENE));
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& [key, value] : scene.At("Custom").At("RemoteConfig").AsMap())
        entries.emplace_back(key, value.Dump());
    return entries;
}

// Exactly one of driver and ownScene is set, and scene refers to whichever it is. Members are
// initialised in the order the class declares them, so driver has to be declared before ownScene,
// and both before scene and canvas.
DialogFixture::DialogFixture(DialogOptions options)
    : m(options.deckRows),
      driver(options.window ? std::make_unique<sol::test::Driver>(
                                  sol::test::DriverOptions{.content = SOLITAIRE_BUILT_CONTENT, .size = options.size})
                            : nullptr),
      ownScene(driver ? nullptr : std::make_unique<Scene>()),
      scene(driver ? driver->GetScene() : *ownScene),
      canvas(scene.Create("Canvas")) {
    // Registered before any form opens. Board components are not among these, so a test that opens
    // a board form registers them itself.
    RegisterSceneComponents();
    RegisterUiComponents();
    RegisterAnimComponents();
    RegisterFrameworkUiComponents();
    RegisterFrameworkWidgetComponents();
    RegisterFormComponents();
    RegisterDialogComponents();
    RegisterOptionComponents();
    RegisterShopComponents();

    const Vec2 screen{static_cast<float>(options.size.width), static_cast<float>(options.size.height)};
    auto& scaler = canvas.Add<CanvasScaler>();
    canvas.Add<Canvas>();
    scaler.SetReferenceResolution({1080, 1920});
    // The game screen's match for the window's shape.
    scaler.SetMatch(screen.x > screen.y ? 0.4375f : 0.0f);
    // Without a window the screen equals the reference resolution, so the scale is one and the
    // requested size only affects the match chosen above.
    scaler.SetScreenSize(driver ? screen : Vec2{1080, 1920});
    UIScreen::SetSize(driver ? screen : Vec2{1080, 1920});
    // Fixed to no notch, so layouts do not depend on the machine that runs the tests.
    UIScreen::SetNotchQuery([] { return false; });
    if (driver) {
        // Atlases are loaded only when there is a window to draw in; without one the dialogs run
        // with none added here.
        const std::filesystem::path modules =
            std::filesystem::path(SOLITAIRE_BUILT_CONTENT) / "Assets/GameMain/QXResources/Modules";
        for (const char* atlas : {"Common/Atlas/Common_Common", "Common/Atlas/Common_Setting",
                                  "Common/Atlas/Common_Menu", "Game/Atlas/Game_Pokers", "Home/Atlas/Home_Home"})
            driver->GetApp().Atlases().Add(SpriteAtlas::Load(modules / (std::string(atlas) + ".spriteatlas")));
    }

    // The tables the dialogs read, beside the match's deck tables.
    Load<CFUIFormInfo>("UIFormInfo");
    Load<CFChapterRole>("ChapterRole");
    Load<CFShopInfo>("ShopInfo");
    Load<CFLanguageInfo>("LanguageInfo");
    Load<CFGiftInfo>("GiftInfo");
    Load<CFAnimationGroupInfo>("AnimationGroupInfo");
    Load<CFBgEffectInfo>("BgEffectInfo");
    Load<CFCardBackInfo>("CardBackInfo");
    // The source hands out pointers, so the roles live in a static map, whose entries stay in
    // place when others are added. The fields are copied from the table again at each call.
    PlayerManager::SetContentSource({[](int id) -> const RoleContent* {
                                         static std::map<int, RoleContent> roles;
                                         auto* row =
                                             GameEntryBase::DataTable->GetDataTable<CFChapterRole>()->GetDataRow(id);
                                         // Checked before the map is touched, so an unknown id
                                         // returns null and leaves no empty role behind.
                                         if (!row) return nullptr;
                                         auto& role = roles[id];
                                         role.Id = id;
                                         role.NeedStar = row->NeedStar();
                                         role.BLevelType = row->BLevelType();
                                         role.PhotoPic[0] = row->PhotoPicA();
                                         return &role;
                                     },
                                     {},
                                     {},
                                     {},
                                     {}});

    // Created first, because the localization component is given a reference to it.
    resources = std::make_unique<ResourceComponent>(*GameEntryBase::Event);
    localization = std::make_unique<LocalizationComponent>(*GameEntryBase::Event, *resources);
    const Value english = Value::Parse(File::Read(std::string(SOLITAIRE_TEXTS) + "/Default/English.json"));
    for (const auto& [key, value] : english.AsMap())
        localization->AddRawString(key, value.AsText());
    GameEntryBase::Localization = localization.get();

    ui = std::make_unique<UIComponent>(canvas, layouts, *GameEntryBase::Event);
    ui->AddUIGroup("First", 1);
    ui->AddUIGroup("Second", 2);
    ui->AddUIGroup("Third", 3);
    // Takes every child of the canvas for a UI group, so nothing else may be placed there before
    // this loop. Cutting the 11 characters of the prefix from UI Group - First leaves First, the
    // name GroupDepth is asked for.
    for (auto* group : canvas.Children())
        group->Add<UGuiGroupHelper>().SetDepth(ui->GroupDepth(group->Name().substr(std::string("UI Group - ").size())));
    GameEntryBase::UI = ui.get();

    // An empty options.remote stands for the shipped values. A test that gives even one entry
    // replaces the whole set; nothing is merged.
    config.CustomDic().Set("RemoteConfig",
                           QXGroup(QXGroup::DataType::String, "RemoteConfig",
                                   ConfigText(options.remote.empty() ? ShippedRemote() : options.remote)));
    GameEntryBase::QXConfig = &config;
    PlatformEnvironment environment;
    // The clock is read through the fixture at every call. The platform, the remote and shop
    // managers and the dialogs share it, so a test that changes nowMillis moves the time for all
    // of them.
    environment.NowMillis = [this] { return nowMillis; };
    platform = std::make_unique<PlatformComponentBase>(
        scene.GetTimers(), environment, [this](auto& host) { return std::make_unique<ScriptedBridge>(host, *this); });
    analytics = AnalyticsBase::Create(*platform);

    Timers* timers = &scene.GetTimers();
    // The match runs on the scene's timers, so its delays pass as Frames steps the scene.
    m.c.GameTimers = timers;
    // The one way to a form for the dialogs and both managers, so every request is recorded. Form
    // 12 without data is noted as 12, and with the number 0 as 12 0. The 0 returned for a message
    // is a value and not an empty optional, so the caller sees it as opened.
    auto open = [this](int formId, const Value& userData) -> std::optional<int> {
        opened.push_back(userData.IsNull() ? std::to_string(formId) : std::to_string(formId) + " " + userData.Dump());
        // One-line messages are recorded, not shown: they would cover the dialog under test.
        if (formId == FormId::MsgDialog) return 0;
        return UIExtension::OpenUIForm(*ui, formId, userData);
    };
    RemoteManager::Install(
        {platform.get(), timers, [open](int id, const Value& data) { open(id, data); }, [this] { return nowMillis; }});
    AnalysisEventManager::Install({analytics.get(), [] { return PlayerManager::Instance().Gold(); }, {}, {}});
    ShopPayManager::Install({[](int n) { PlayerManager::Instance().AddMagicWandCount(n); },
                             [](int n) { PlayerManager::Instance().AddRefreshWandCount(n); },
                             [open](int id, const Value& data) { open(id, data); },
                             {},
                             [this] { return nowMillis; }});

    // Starts from the framework's own services and then replaces those a test has to watch or
    // control. Install takes the finished set, so the replacements must come before it.
    DialogServices services = Dialogs::FromFramework(platform.get(), analytics.get(), timers);
    services.OpenUIForm = open;
    services.PlaySound = [this](int id) { sounds.push_back(id); };
    // Only stores the question. Its callback waits until the test calls Answer, so a dialog can be
    // checked while the question is pending.
    services.Confirm = [this](ConfirmRequest request) { confirms.push_back(std::move(request)); };
    services.Quit = [this] { quit = true; };
    services.NowMillis = [this] { return nowMillis; };
    services.AppVersion = "1.0.0";
    Dialogs::Install(std::move(services));
    Frames(1);
}

// The forms are closed first, while the services and global pointers they may use are still in
// place. The dialog services hold this object and the pointers lead to its members, so both are
// cleared before the members go.
DialogFixture::~DialogFixture() {
    ui->CloseAllLoadedUIForms();
    UIExtension::Init();
    Dialogs::Install({});
    GameEntryBase::UI = nullptr;
    GameEntryBase::Localization = nullptr;
    GameEntryBase::QXConfig = nullptr;
}

// Runs whole frames in a fixed order: the forms, then the event queue, then the scene. Events
// queued by a form are thus delivered before the scene steps in the same frame.
void DialogFixture::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        ui->Update(kFrame, kFrame);
        GameEntryBase::Event->Update();
        if (driver) {
            driver->Step();
        } else {
            mTime += kFrame;
            scene.Step(kFrame);
        }
    }
}

// Rounds to the nearest frame, so 0.5 seconds is 30 frames and 0.2 is 12. A plain cast could lose
// a frame when the division lands just below a whole number.
void DialogFixture::Wait(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

// Returns null when the dialog is refused, and also when no such form is found after two frames.
UGuiForm* DialogFixture::Open(int formId, const Value& userData) {
    if (!Dialogs::Open(formId, userData)) return nullptr;
    Frames(2);
    return Form(formId);
}

UGuiForm* DialogFixture::Form(int formId) const { return UIExtension::GetUIForm(*ui, formId); }

bool DialogFixture::IsOpen(int formId) const { return UIExtension::HasUIForm(*ui, formId); }

namespace {
// Corners 0 and 2 lie on a diagonal, so their mean is the middle: (100, 200) and (300, 260) give
// (200, 230). An object without a layout rectangle is aimed at by its position.
Vec2 Centre(Object& object) {
    if (LayoutRect* rect = object.Rect()) {
        const auto corners = rect->WorldCorners();
        return (corners[0].XY() + corners[2].XY()) * 0.5f;
    }
    return object.WorldPosition().XY();
}
}  // namespace

// Sends a real press and release to the middle of the object and does not call the button
// directly, so something lying over it takes the tap instead. TapReaches tells whether that is the
// case.
void DialogFixture::Tap(int formId, const std::string& path) {
    UGuiForm* form = Form(formId);
    if (!form) throw StateError("form " + std::to_string(formId) + " is not open");
    // Worked out once, so the release lands on the same point even if the press makes the layout
    // move.
    const Vec2 at = Centre(form->Owner().At(path));
    auto& input = PointerInput::Of(scene);
    input.Press(scene, at);
    Frames(1);
    input.Release(scene, at);
    Frames(1);
}

// Looks without pressing or running a frame. A hit on a child counts, since a label or picture
// inside a button is often the topmost graphic. A closed form gives false here, where Tap throws.
bool DialogFixture::TapReaches(int formId, const std::string& path) {
    UGuiForm* form = Form(formId);
    if (!form) return false;
    Object& target = form->Owner().At(path);
    Graphic* hit = PointerInput::Of(scene).Raycast(scene, Centre(target));
    return hit && (&hit->Owner() == &target || hit->Owner().IsChildOf(target));
}

// Delivers the result as a platform message in text form. No frame runs here, so the caller waits
// before checking what the dialog made of it.
void DialogFixture::AdResult(AdsType kind, const std::string& placeId, CallBackStatus status) {
    Value record = Value::MakeMap();
    record["mType"] = static_cast<int>(kind);
    record["mStatus"] = static_cast<int>(status);
    record["mPlaceId"] = placeId;
    platform->DeliverMessage("OnVideoAdReward", record.Dump());
}

// Answers the latest ToPay, so it belongs after a purchase was started; a later ToPay replaces the
// id it answers for.
void DialogFixture::PayResult(CallBackStatus status) {
    Value record = Value::MakeMap();
    record["mPayId"] = lastPayId;
    record["mStatus"] = static_cast<int>(status);
    platform->DeliverMessage("PaymentReturnData", record.Dump());
}

void DialogFixture::Products(const std::vector<int>& payIds) {
    QXPayList list;
    for (int id : payIds) {
        QXPayData entry;
        entry.mPayId = id;
        // The price comes from the last two digits of the id, so 600005 costs €5.99 and a test can
        // tell which product a label belongs to.
        entry.mPrice = "€" + std::to_string(id % 100) + ".99";
        entry.mType = QXPayType::InApp;
        list.mValue.push_back(entry);
    }
    ShopPayManager::Instance().ReceiveProductList(list);
}

std::string DialogFixture::TextAt(int formId, const std::string& path) const {
    UGuiForm* form = Form(formId);
    if (!form) throw StateError("form " + std::to_string(formId) + " is not open");
    return form->Owner().At(path).Need<Text>().Value();
}

// Answers the newest question first and throws when there is none, so a dialog that failed to ask
// is noticed.
void DialogFixture::Answer(bool ok) {
    if (confirms.empty()) throw StateError("no question was asked");
    // The request leaves the list before its callback runs, so the callback may ask another
    // question without disturbing this one.
    auto request = std::move(confirms.back());
    confirms.pop_back();
    if (request.Callback) request.Callback(ok);
    Frames(1);
}

// Does nothing without a window, so a test can call it in either mode. The two frames bring the
// picture up to date, and DIALOG_PNG_DIR, if set, replaces the test's temporary folder.
void DialogFixture::SavePng(const std::string& name) {
    if (!driver) return;
    Frames(2);
    const char* dir = std::getenv("DIALOG_PNG_DIR");
    driver->SavePng(std::filesystem::path(dir ? dir : testing::TempDir()) / (name + ".png"));
}

}  // namespace sol::game::test
