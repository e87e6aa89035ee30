/*
 * Drives a panel of test tools: typed numbers add gold, start a chosen deck or play a card
 * animation, and three lists pick the background, card face and card back. OnInit attaches the
 * handlers once, and OnOpen then reads the saved choices and sets the list sizes. A tap on a list
 * item moves the selection mark, saves the id and sends a notification. Typed input passes through
 * Field, Number and usually RowOf, and a failure at any of these steps leaves the button without
 * effect.
 */
#include "game/options/DevForm.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>

#include "base/Format.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXNotification.h"
#include "framework/platform/PlatformComponentBase.h"
#include "framework/widgets/ScrollList.h"
#include "game/data/CFAnimationGroupInfo.h"
#include "game/data/CFBgEffectInfo.h"
#include "game/data/CFCardBackInfo.h"
#include "game/data/CFCardSkinInfo.h"
#include "game/data/CFDecksInfo.h"
#include "game/dialogs/DialogServices.h"
#include "game/match/ContinueManager.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/SettingsStore.h"
#include "game/profile/PlayerManager.h"
#include "game/remote/RemoteManager.h"
#include "game/shell/Constant.h"
#include "game/shop/ShopPayManager.h"
#include "services/datatable/DataTableComponent.h"

namespace sol::game {

namespace {
// Prefix of the paths that Find resolves from the form's root; it ends in a slash, so container
// names are appended directly.
constexpr const char* kContent = "Center/Scroll View/Viewport/Content/";
namespace Note = Constant::Notification;
namespace Key = Constant::Setting;

// Null stands for a missing component, a missing table or an id outside the int range. The range
// is tested before the cast, which would otherwise turn 4294967297 into 1 and find the wrong row.
template <class Row>
const Row* RowOf(long long id) {
    auto* tables = GameEntryBase::DataTable;
    auto* table = tables ? tables->GetDataTable<Row>() : nullptr;
    if (!table || id < INT32_MIN || id > INT32_MAX) return nullptr;
    return table->GetDataRow(static_cast<int>(id));
}

void Push(std::string_view name) { QXNotification::Push(nullptr, Note::EID_GAME_UI, name); }

// Serves both the list size and the rendering, so an index means the same row in both as long as
// the table is unchanged. Rows whose id is not above DevForm::kPickerFirstId are left out.
template <class Row>
std::vector<const Row*> PickerRows() {
    std::vector<const Row*> rows;
    auto* tables = GameEntryBase::DataTable;
    if (auto* table = tables ? tables->GetDataTable<Row>() : nullptr)
        for (const Row* row : table->GetAllDataRows())
            if (row->Id() > DevForm::kPickerFirstId) rows.push_back(row);
    return rows;
}

// Counts all rows without the id filter of PickerRows, because the face list derives its ids from
// the position instead.
int CardSkinCount() {
    auto* tables = GameEntryBase::DataTable;
    auto* table = tables ? tables->GetDataTable<CFCardSkinInfo>() : nullptr;
    return table ? static_cast<int>(table->GetAllDataRows().size()) : 0;
}

ScrollList* List(const Object& root, const char* name) {
    Object* list = root.Find(std::string(kContent) + "CtnTheme/" + name);
    return list ? list->Get<ScrollList>() : nullptr;
}

void ShowMark(Object& item, bool shown) {
    if (Object* mark = item.Find("ImgSelect")) mark->SetActive(shown);
}

// Clears earlier handlers first, because the same item can be rendered again for another row;
// without that, one tap would also select the old row.
void Bind(Object& item, Component& owner, std::function<void()> click) {
    if (auto* button = item.Get<Button>()) {
        button->OnClick().Clear();
        button->OnClick().Add(owner, std::move(click));
    }
}

// The card used as the sample in the previews of the card faces.
constexpr int kHearts = 1, kKing = 12;
constexpr const char* kPokers = "Game_Pokers/";
}  // namespace

// Accepts only a whole decimal number: "-5" is valid, while an empty text, "12a", " 12", "+12" and
// a value beyond long long give no result. Comparing stop with the end is what rejects trailing
// characters.
std::optional<long long> DevForm::Number(const std::string& text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, fault] = std::from_chars(text.data(), end, value);
    if (text.empty() || fault != std::errc() || stop != end) return std::nullopt;
    return value;
}

void DevForm::OnInit(const Value& userData) {
    DialogForm::OnInit(userData);
    const std::string c = kContent;
    // The lists start hidden. Their render handlers are attached here, ahead of the child counts
    // that OnOpen sets.
    for (const char* list : {"CtnTheme/BgScrollView", "CtnTheme/CardScrollView", "CtnTheme/CardBgScrollView"})
        if (Object* o = Owner().Find(c + list)) o->SetActive(false);
    if (auto* list = List(Owner(), "BgScrollView"))
        list->onItemRender.Add(*this, [this](int index, Object& item) { ItemRenderBg(index, item); });
    if (auto* list = List(Owner(), "CardScrollView"))
        list->onItemRender.Add(*this, [this](int index, Object& item) { ItemRenderIcon(index, item); });
    if (auto* list = List(Owner(), "CardBgScrollView"))
        list->onItemRender.Add(*this, [this](int index, Object& item) { ItemRenderBack(index, item); });
    AddButtonListener("Center/BtnClose", [this] { OnBtnClose(); });
    AddButtonListener(c + "CtnGold/BtnOk", [this] { OnBtnAddGold(); });
    AddButtonListener(c + "CtnDeck/BtnOk", [this] { OnBtnDeck(); });
    AddButtonListener(c + "CtnAni/BtnOk", [this] { OnBtnAni(); });
    AddButtonListener(c + "CtnAutoOne/BtnCheck", [this] { OnBtnAutoOne(); });
    AddButtonListener(c + "CtnInsDebug/BtnCheck", [this] { OnBtnInsDebug(); });
    AddButtonListener(c + "CtnAddSkill/BtnCheck", [this] { OnBtnAddSkill(); });
    AddButtonListener(c + "CtnAddSkillDaily/BtnCheck", [this] { OnBtnDaily(); });
}

// A missing field reads as empty text, which Number rejects, so callers need no separate check.
std::string DevForm::Field(const char* container) const {
    Object* field = Owner().Find(std::string(kContent) + container + "/InputField");
    auto* input = field ? field->Get<InputField>() : nullptr;
    return input ? input->GetText() : std::string();
}

// The saved choices are read before the child counts are set, since the render handlers compare
// each item with them to place the mark.
void DevForm::OnOpen(const Value& userData) {
    DialogForm::OnOpen(userData);
    auto& settings = MatchSettings();
    mBgIndex = settings.GetInt(Key::GameBgKey, 0);
    mCardIndex = settings.GetInt(Key::GameCardSkinKey, 3);
    mCardBackIndex = settings.GetInt(Key::GameCardBackSkinKey, 0);
    if (auto* list = List(Owner(), "BgScrollView"))
        list->SetChildCount(static_cast<int>(PickerRows<CFBgEffectInfo>().size()));
    if (auto* list = List(Owner(), "CardScrollView")) list->SetChildCount(CardSkinCount());
    if (auto* list = List(Owner(), "CardBgScrollView"))
        list->SetChildCount(static_cast<int>(PickerRows<CFCardBackInfo>().size()));
    SetText(std::string(kContent) + "CtnDeck/TxtDeck",
            "当前游戏牌组:" + std::to_string(GameSolitaireService::Instance().GetDeckId()));
    PlayOpenAni();
}

void DevForm::OnBtnClose() {
    Dialogs::Sound(Constant::SoundId::ClickClose);
    PlayCloseAni();
}

void DevForm::OnBtnAddGold() {
    const auto amount = Number(Field("CtnGold"));
    if (!amount) return;
    // The profile holds gold inside the int range whatever is typed here.
    auto& player = PlayerManager::Instance();
    // The sum is held at zero or more, and the profile gets the difference: with 100 gold and -500
    // typed, the target is 0 and -100 is added.
    const int target = std::max(0, AddGoldSaturating(player.Gold(), *amount));
    player.AddGold(target - player.Gold());
    Push(Note::RefreshSolitaireGold);
}

// The text is built before the restart, so its second part names the deck that is being left. The
// chosen row is stored in DevDeckInfo ahead of OnNewGamePressed, so that it is in place when the
// new game begins.
void DevForm::OnBtnDeck() {
    const auto id = Number(Field("CtnDeck"));
    const CFDecksInfo* row = id ? RowOf<CFDecksInfo>(*id) : nullptr;
    if (!row) return;
    auto& game = GameSolitaireService::Instance();
    SetText(std::string(kContent) + "CtnDeck/TxtDeck",
            "调试牌组:" + std::to_string(row->Id()) +
                ":  - 当前游戏牌组:" + (game.DeckInfo ? std::to_string(game.DeckInfo->Id()) : std::string()));
    game.DevDeckInfo = row;
    ContinueManager::Instance().ClearAllDataCard(true);
    game.OnNewGamePressed();
    OnBtnClose();
}

// Puts the game in the Success state and plays the group over the table. The complete button is
// hidden after a delay and again when the dance ends, just before the win form opens.
void DevForm::OnBtnAni() {
    const auto id = Number(Field("CtnAni"));
    const CFAnimationGroupInfo* row = id ? RowOf<CFAnimationGroupInfo>(*id) : nullptr;
    if (!row) return;
    GameSolitaireService::Instance().GameState = PlayState::Success;
    const auto& services = Dialogs::Services();
    // The callbacks capture nothing and fetch the services again, because this form is already
    // closing when they run.
    Dialogs::After(kHideButtonDelay, [] {
        if (const auto& hide = Dialogs::Services().HideCompleteButton) hide();
    });
    // The hook is optional; without it no win form opens, but the state change and the delayed
    // hiding still happen.
    if (services.PlayCardDance)
        services.PlayCardDance(row->Id(), [] {
            if (const auto& hide = Dialogs::Services().HideCompleteButton) hide();
            Dialogs::Open(FormId::GameWinForm);
        });
    OnBtnClose();
}

// The form begins to close first, then a single hint move is requested.
void DevForm::OnBtnAutoOne() {
    OnBtnClose();
    GameSolitaireService::Instance().AutoDoHintOnce();
}

void DevForm::OnBtnInsDebug() {
    // A test of the bridge itself, so the placement policy is left out on purpose.
    Dialogs::Platform().ShowConfigAd(AdsType::AT_Interstitial, Placement::WinClaim, {}, 0, 0, 0, 0);
}

// Both kinds of wand get the same gift, and the notification follows the change so that listeners
// can read the new counts.
void DevForm::OnBtnAddSkill() {
    auto& player = PlayerManager::Instance();
    player.AddRefreshWandCount(kSkillGift);
    player.AddMagicWandCount(kSkillGift);
    Push(Note::UPDATE_SKILLS_NUM);
    OnBtnClose();
}

void DevForm::OnBtnDaily() { ShopPayManager::Instance().CheckDailyReward(); }

// Unmarks the old item before marking the new one; in the other order, a tap on the item already
// selected would remove its mark. The handle is tested because the earlier item may no longer
// exist.
void DevForm::Select(Handle<Object>& previous, Object& item) {
    if (Object* old = previous.Get()) ShowMark(*old, false);
    ShowMark(item, true);
    previous = Handle<Object>(item);
}

// The click handler keeps the row id rather than the index, and a handle instead of a reference to
// the item, which may be gone by the time of the tap.
void DevForm::ItemRenderBg(int index, Object& item) {
    const auto rows = PickerRows<CFBgEffectInfo>();
    if (index < 0 || index >= static_cast<int>(rows.size())) return;
    const int id = rows[index]->Id();
    ShowMark(item, id == mBgIndex);
    // Remembers the item drawn with the mark, so that the first tap elsewhere can clear it.
    if (id == mBgIndex) mBgMark = Handle<Object>(item);
    Bind(item, *this, [this, id, at = Handle<Object>(item)] {
        if (Object* o = at.Get()) Select(mBgMark, *o);
        OnClickBg(id);
    });
}

void DevForm::ItemRenderBack(int index, Object& item) {
    const auto rows = PickerRows<CFCardBackInfo>();
    if (index < 0 || index >= static_cast<int>(rows.size())) return;
    const int id = rows[index]->Id();
    ShowMark(item, id == mCardBackIndex);
    if (id == mCardBackIndex) mBackMark = Handle<Object>(item);
    // The sprite number is padded to three digits, so image 7 becomes Card-Back-BG-007.
    if (auto* image = item.Get<Image>())
        image->SetSpriteName(kPokers + Format("Card-Back-BG-{0:D3}", rows[index]->Image()));
    Bind(item, *this, [this, id, at = Handle<Object>(item)] {
        if (Object* o = at.Get()) Select(mBackMark, *o);
        OnClickBack(id);
    });
}

// Face ids start at 1 and follow the position: index 0 is face 1. The saved value is such an id,
// so it is compared with face and not with index.
void DevForm::ItemRenderIcon(int index, Object& item) {
    const int face = index + 1;
    ChangeSkin(item, face, face == mCardIndex);
    if (face == mCardIndex) mCardMark = Handle<Object>(item);
    Bind(item, *this, [this, face, at = Handle<Object>(item)] {
        if (Object* o = at.Get()) {
            Select(mCardMark, *o);
            // Draws the preview again with the mark on, so the item matches the face just chosen.
            ChangeSkin(*o, face, true);
        }
        OnClickIcon(face);
    });
}

// Hides every preview part before showing the ones it needs, because a reused item may still show
// the parts of the other layout.
void DevForm::ChangeSkin(Object& item, int faceId, bool mark) {
    static constexpr std::array<const char*, 8> kPreview = {"ImgIcon",     "ImgMain",   "ImgNum",    "SuitNumber1",
                                                            "SuitNumber2", "SuitIcon1", "SuitIcon2", "SuitMain"};
    for (const char* name : kPreview)
        if (Object* o = item.Find(name)) o->SetActive(false);
    ShowMark(item, mark);
    auto& game = GameSolitaireService::Instance();
    // Shows a part only if it has an image. The size is reset after the sprite is set, as it is
    // taken from the new sprite.
    auto set = [&item](const char* name, const std::string& sprite) {
        Object* o = item.Find(name);
        auto* image = o ? o->Get<Image>() : nullptr;
        if (!image) return;
        image->SetSpriteName(kPokers + sprite);
        image->SetNativeSize();
        o->SetActive(true);
    };
    const std::string number = game.GetThemeNumImage(kHearts, kKing, faceId);
    const std::string icon = game.GetThemeSuitIconImage(kHearts, faceId);
    const std::string main = game.GetThemeSuitMainImage(kHearts, kKing, faceId);
    // Old faces repeat the number and the small suit icon in two places each; the others use one
    // image for each of the three sprites.
    if (game.IsCardImageOld(faceId)) {
        for (const char* name : {"SuitNumber1", "SuitNumber2"})
            set(name, number);
        for (const char* name : {"SuitIcon1", "SuitIcon2"})
            set(name, icon);
        set("SuitMain", main);
    } else {
        set("ImgNum", number);
        set("ImgIcon", icon);
        set("ImgMain", main);
    }
}

// The id is saved before the notification goes out, so a listener that reads the setting gets the
// new background.
void DevForm::OnClickBg(int id) {
    Dialogs::Sound(Constant::SoundId::Click);
    mBgIndex = id;
    MatchSettings().SetInt(Key::GameBgKey, id);
    Push(Note::BACKGROUND_CHANGE);
}

// The id here is the face number counted from 1, as handed over by ItemRenderIcon.
void DevForm::OnClickIcon(int id) {
    Dialogs::Sound(Constant::SoundId::Click);
    mCardIndex = id;
    MatchSettings().SetInt(Key::GameCardSkinKey, id);
    Push(Note::CARD_SKIN_CHANGE);
}

// Stores the row id of the card back, not the image number used for its sprite.
void DevForm::OnClickBack(int id) {
    Dialogs::Sound(Constant::SoundId::Click);
    mCardBackIndex = id;
    MatchSettings().SetInt(Key::GameCardBackSkinKey, id);
    Push(Note::CARD_BACK_CHANGE);
}

}  // namespace sol::game
