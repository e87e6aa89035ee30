/*
 * Builds the three gift album screens from the gift table and the player's drawn-gift records,
 * both reached through PlayerManager. Choosing a kind lists its themes, a row opens its theme with
 * the theme id as user data, and a card starts a game or opens the viewer with the gift id. The
 * mark kept by CurPassGameId ties the screens together: starting a gift's game sets it, and the
 * viewer opened for that same gift clears it and leads back to the theme on closing. Rows and
 * cards are template clones, destroyed and rebuilt at each refresh.
 */
#include "game/collection/GiftAlbum.h"

#include <algorithm>

#include "base/Format.h"
#include "base/Log.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXNotification.h"
#include "framework/widgets/VideoPlayerControl.h"
#include "game/collection/BackgroundPin.h"
#include "game/collection/CollectionLinks.h"
#include "game/collection/DownloadManager.h"
#include "game/collection/FormRoute.h"
#include "game/collection/PictureLoad.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/SettingsStore.h"
#include "game/profile/PlayerManager.h"
#include "game/shell/Constant.h"
#include "services/localization/LocalizationComponent.h"

namespace sol::game {
namespace {

namespace Note = Constant::Notification;
// Showing the pin and toggling it must use this same key, or the button would show the state of
// something else.
constexpr std::string_view kGiftBgKey = Constant::Setting::GameGiftBgKey;
// Indexed by tab, 0 to 2. A tab's gift kind is its index plus one, so this array and those below
// must keep the order of the GiftType numbers.
constexpr const char* kTabKeys[] = {"Photo.JPG", "Photo.GIF", "Photo.MP4"};
constexpr const char* kRowIcons[] = {"GiftPhoto/ui_Photo_icon_2", "GiftPhoto/ui_Photo_icon_3",
                                     "GiftPhoto/ui_Photo_icon_4"};
// Frames for a gift the player has drawn, whether its game is won or not; the next list is for
// gifts still locked.
constexpr const char* kDrawnBoxes[] = {"GiftPhoto/ui_Photo_box_2", "GiftPhoto/ui_Photo_box_6",
                                       "GiftPhoto/ui_Photo_box_10"};
constexpr const char* kLockedBoxes[] = {"GiftPhoto/ui_Photo_box_1", "GiftPhoto/ui_Photo_box_5",
                                        "GiftPhoto/ui_Photo_box_9"};
// Child names in the card template: a card carries all three faces and shows the one of its kind.
constexpr const char* kFaces[] = {"Jpg", "Gif", "Mp4"};
/// Tab labels: the chosen one cream, the others a muted teal that still reads on the dark tab.
constexpr Color kSelect{1, 1, 1, 1}, kDefault{0.62f, 0.70f, 0.72f, 1};
/// A theme's number in each tab's own colour: plum for pictures, wine for animations, rust for videos.
constexpr Color kLevelColours[] = {Color::Hex(0x691777), Color::Hex(0x7d195a), Color::Hex(0x7e220f)};
constexpr float kRowStep = 220;
constexpr float kCardStepX = 280, kCardStepY = 400;
/// The top edges of the row list and the card grid, from their centres.
constexpr float kListTop = 650, kGridTop = 800;
constexpr int kCardsPerRow = 3;

// Without a localization component the key itself serves as the text.
std::string Localized(const std::string& key) {
    return GameEntryBase::Localization ? GameEntryBase::Localization->GetString(key) : key;
}

std::string ThemeName(int theme) { return Localized("ThemeName_" + std::to_string(theme)); }

void SetText(Object* o, const std::string& text) {
    if (o)
        if (auto* label = o->Get<Text>()) label->SetValue(text);
}

void Show(Object* o, bool shown) {
    if (o) o->SetActive(shown);
}

/// Every gift row of a theme, whatever its kind or offer, in table order.
std::vector<const GiftContent*> ThemeGifts(int theme) {
    std::vector<const GiftContent*> gifts;
    // Probes the whole id range, so FindGift returning null is normal here. A gap past a kind's
    // hundredth id ends that kind: 600101 jumps to 700000 and the loop's increment lands on
    // 700001. Ids above the hundredth are therefore reached only while they run on without a gap.
    for (int id = PlayerManager::kFirstGiftId; id <= PlayerManager::kLastGiftId; ++id) {
        const GiftContent* gift = PlayerManager::FindGift(id);
        if (gift && gift->Theme == theme) gifts.push_back(gift);
        // The kinds' ids start at 600001, 700001 and 800001; skip the empty stretches.
        if (!gift && id % 100000 > 100) id = (id / 100000 + 1) * 100000;
    }
    return gifts;
}

// An object that is already gone gives a null handle and is skipped. The list is emptied too,
// because the refresh that follows appends to it.
void ClearChildren(std::vector<Handle<Object>>& made) {
    for (auto& handle : made)
        if (Object* o = handle.Get()) o->Destroy();
    made.clear();
}

}  // namespace

// ---- The themes of a kind.

void GiftPhotoForm::OnInit(const Value& userData) {
    UGuiForm::OnInit(userData);
    // The button only plays the closing clip; the call that really closes the form sits in the
    // callback handed to mClips.Find.
    AddButtonListener("Top/BtnClose", [this] { mClips.PlayClose(); });
    mClips.Find(Owner(), [this] { Close(true); });
    for (int i = 0; i < 3; ++i)
        AddButtonListener("Center/Tabs/Tab" + std::to_string(i), [this, i] { ChooseTab(i); });
}

void GiftPhotoForm::OnOpen(const Value& userData) {
    UGuiForm::OnOpen(userData);
    // The labels are looked up at each opening, not once in OnInit, so they follow the language in
    // force at that time.
    for (int i = 0; i < 3; ++i)
        SetText(Owner().Find("Center/Tabs/Tab" + std::to_string(i) + "/Label"), Localized(kTabKeys[i]));
    // The user data may name the first tab. Anything but an integer gives tab 0, and an integer is
    // clamped, so 7 opens tab 2 and the arrays are never indexed out of range.
    ChooseTab(userData.IsInt() ? std::clamp(static_cast<int>(userData.AsInt()), 0, 2) : 0);
    mClips.PlayOpen();
}

// The index must be 0 to 2, since it picks from the arrays unchecked. It is stored first because
// the rows built at the end read mCurIndex for their icon, colour and counts.
void GiftPhotoForm::ChooseTab(int index) {
    mCurIndex = index;
    SetText(Owner().Find("Top/Title"), Localized(kTabKeys[index]));
    for (int i = 0; i < 3; ++i) {
        Object* tab = Owner().Find("Center/Tabs/Tab" + std::to_string(i));
        if (!tab) continue;
        if (auto* image = tab->Get<Image>())
            image->SetSpriteName(i == index ? "GiftPhoto/Gift-Tab-On" : "GiftPhoto/Gift-Tab-Off");
        if (Object* label = tab->Find("Label"))
            if (auto* text = label->Get<Text>()) {
                text->SetColor(i == index ? kSelect : kDefault);
                text->SetFontSize(i == index ? 50.0f : 40.0f);
            }
    }
    mThemeList.clear();
    // A theme enters the list at its first offered gift, so gifts of themes 4, 4, 2, 4 give the
    // rows 4, 2. Row numbers are positions in this list, not theme ids.
    for (const GiftContent* gift : PlayerManager::Instance().GetDrawGiftCfDataList(index + 1))
        if (std::find(mThemeList.begin(), mThemeList.end(), gift->Theme) == mThemeList.end())
            mThemeList.push_back(gift->Theme);
    RefreshRows();
}

// The row must be a valid position in mThemeList, as it is not checked. A text such as 3/12 gives
// the drawn gifts of the current kind first, then the number of gifts ThemeGifts finds.
std::string GiftPhotoForm::RowProgress(int row) const {
    const int theme = mThemeList[static_cast<std::size_t>(row)];
    const auto drawn = PlayerManager::Instance().GetDrawGiftCacheDataListByTypeAndThemeId(mCurIndex + 1, theme);
    return Format("{0}/{1}", static_cast<int>(drawn.size()), static_cast<int>(ThemeGifts(theme).size()));
}

// One drawn gift that has not been played keeps the dot lit; a theme with nothing drawn shows
// none, because any_of is false for an empty list.
bool GiftPhotoForm::RowHasRed(int row) const {
    const int theme = mThemeList[static_cast<std::size_t>(row)];
    const auto drawn = PlayerManager::Instance().GetDrawGiftCacheDataListByTypeAndThemeId(mCurIndex + 1, theme);
    return std::any_of(drawn.begin(), drawn.end(), [](const GiftDrawData& d) { return !d.isPlayed; });
}

void GiftPhotoForm::RefreshRows() {
    // The old rows go before the lookups, so a missing list or template leaves the screen empty
    // instead of showing the rows of another tab.
    ClearChildren(mRows);
    Object* list = Owner().Find("Center/List");
    Object* templ = Owner().Find("Templates/Row");
    if (!list || !templ) return;
    for (std::size_t i = 0; i < mThemeList.size(); ++i) {
        const int theme = mThemeList[i];
        Object& row = templ->Clone(list);
        row.SetName("Row" + std::to_string(i));
        row.SetActive(true);
        // The first row's centre lies half a step under the top edge: 650 - 110 = 540, the next
        // one at 320, then 100.
        if (row.Rect())
            row.Rect()->SetAnchoredPosition({0, kListTop - kRowStep / 2 - static_cast<float>(i) * kRowStep});
        mRows.emplace_back(&row);
        if (Object* icon = row.Find("Icon"))
            if (auto* image = icon->Get<Image>()) image->SetSpriteName(kRowIcons[mCurIndex]);
        if (Object* level = row.Find("Level"))
            if (auto* text = level->Get<Text>()) {
                text->SetValue(std::to_string(i + 1));
                text->SetColor(kLevelColours[mCurIndex]);
            }
        SetText(row.Find("Name"), ThemeName(theme));
        SetText(row.Find("Progress"), RowProgress(static_cast<int>(i)));
        const auto drawn = PlayerManager::Instance().GetDrawGiftCacheDataListByTypeAndThemeId(mCurIndex + 1, theme);
        const float all = static_cast<float>(ThemeGifts(theme).size());
        // The slider takes a fraction, 3 of 12 giving 0.25, and the test on all keeps an empty
        // theme from dividing by zero. The value is set without notice because this is display,
        // not a move by the player.
        if (Object* bar = row.Find("Bar"))
            if (auto* slider = bar->Get<Slider>())
                slider->SetValueWithoutNotify(all > 0 ? static_cast<float>(drawn.size()) / all : 0);
        Show(row.Find("Red"), RowHasRed(static_cast<int>(i)));
        if (auto* button = row.Get<Button>()) {
            // Clearing first leaves this as the row's one listener. It holds the theme id by
            // value, so it does not depend on mThemeList, which ChooseTab rewrites.
            button->OnClick().Clear();
            button->OnClick().Add([theme] { FormRoute::Open(UIFormId::GiftThemePhotoForm, Value(theme)); });
        }
    }
}

// ---- The gifts of a theme.

GiftThemePhotoForm::CardState GiftThemePhotoForm::StateOf(int giftId) {
    // The state is worked out from the player's record at each call: no record is locked, a record
    // not yet played is drawn, a played one is unlocked. OnCardClick asks again at the tap, so a
    // card acts on the current state even when its looks are older.
    const auto drawn = PlayerManager::Instance().GetDrawGiftCacheDataById(giftId);
    if (!drawn) return CardState::Locked;
    return drawn->isPlayed ? CardState::Unlocked : CardState::Drawn;
}

void GiftThemePhotoForm::OnInit(const Value& userData) {
    UGuiForm::OnInit(userData);
    AddButtonListener("Top/BtnClose", [this] { mClips.PlayClose(); });
    mClips.Find(Owner(), [this] { Close(true); });
}

void GiftThemePhotoForm::OnOpen(const Value& userData) {
    UGuiForm::OnOpen(userData);
    // Without an integer in the user data the form falls back to theme 0.
    mThemeId = userData.IsInt() ? static_cast<int>(userData.AsInt()) : 0;
    // Holds the theme's gifts whether drawn or not, so locked ones keep their place and a card's
    // number does not shift as more gifts are drawn.
    mCfList.clear();
    for (const GiftContent* gift : ThemeGifts(mThemeId))
        mCfList.push_back(gift->Id);
    SetText(Owner().Find("Top/Title"), ThemeName(mThemeId));
    RefreshCards();
    mClips.PlayOpen();
}

void GiftThemePhotoForm::RefreshCards() {
    ClearChildren(mCards);
    Object* grid = Owner().Find("Center/Grid");
    Object* templ = Owner().Find("Templates/Card");
    if (!grid || !templ) return;
    auto& player = PlayerManager::Instance();
    for (std::size_t i = 0; i < mCfList.size(); ++i) {
        const int id = mCfList[i];
        const GiftContent* gift = PlayerManager::FindGift(id);
        Object& card = templ->Clone(grid);
        card.SetName("Card" + std::to_string(i));
        card.SetActive(true);
        // Cards run left to right, three to a row, with the middle column at x 0. Card 4 gets
        // column 1 and row 1, so it lands at x 0 and y 800 - 200 - 400 = 200.
        const auto column = i % kCardsPerRow;
        const auto row = i / kCardsPerRow;
        const float x = (static_cast<float>(column) - 1) * kCardStepX;
        const float y = kGridTop - kCardStepY / 2 - static_cast<float>(row) * kCardStepY;
        if (card.Rect()) card.Rect()->SetAnchoredPosition({x, y});
        mCards.emplace_back(&card);
        const CardState state = StateOf(id);
        // GiftType counts from 1 and the arrays from 0. An id without a gift row becomes -1, which
        // matches no face in the loop below.
        const int kind = gift ? gift->GiftType - 1 : -1;
        if (Object* play = card.Find("BtnPlay")) {
            play->SetActive(state == CardState::Drawn);
            if (auto* button = play->Get<Button>()) {
                button->OnClick().Clear();
                button->OnClick().Add([this, id] { PlayGift(id); });
            }
        }
        for (int k = 0; k < 3; ++k)
            Show(card.Find(kFaces[k]), k == kind);
        // A kind outside the arrays leaves a bare card, with every face hidden and no tap listener
        // added; going on would index past the sprite lists.
        if (kind < 0 || kind > 2) continue;
        if (auto* image = card.Get<Image>())
            image->SetSpriteName(state == CardState::Locked ? kLockedBoxes[kind] : kDrawnBoxes[kind]);
        Object* face = card.Find(kFaces[kind]);
        if (!face) continue;
        // The number is the position in the theme, at least two digits wide: the first card reads
        // 01, the twelfth 12.
        SetText(face->Find("IndexText"), Format("{0:D2}", static_cast<int>(i) + 1));
        // A locked gift shows none of these four, a drawn one its picture, tag and mask, an
        // unlocked one its picture, tag and heart.
        Show(face->Find("GirlMask"), state != CardState::Locked);
        Show(face->Find("ImgTag"), state != CardState::Locked);
        Show(face->Find("Mask"), state == CardState::Drawn);
        Show(face->Find("img_Heart"), state == CardState::Unlocked);
        if (Object* photo = face->Find("GirlMask/Gril"))
            if (auto* image = photo->Get<Image>()) LoadPicture(*image, player.GetGiftSmallPhotoResPath(id));
        if (auto* button = card.Get<Button>()) {
            button->OnClick().Clear();
            button->OnClick().Add([this, id] { OnCardClick(id); });
        }
    }
}

void GiftThemePhotoForm::OnCardClick(int giftId) {
    Log::Info("OnBtnItemClick  " + std::to_string(giftId));
    // A locked gift only brings up a message. A drawn one takes the same path as the card's play
    // button, and an unlocked one goes to the viewer with its id.
    switch (StateOf(giftId)) {
        case CardState::Locked: FormRoute::Open(UIFormId::MsgDialog, Value(Localized("GiftPhotoShow.NotGet"))); break;
        case CardState::Drawn: PlayGift(giftId); break;
        case CardState::Unlocked: FormRoute::Open(UIFormId::GiftPhotoShowForm, Value(giftId)); break;
    }
}

void GiftThemePhotoForm::PlayGift(int giftId) {
    Log::Info("OnBtnPlayClick  " + std::to_string(giftId));
    // This form leaves through its closing clip, while the other screens that could lie around the
    // game are closed directly, and only if they are open.
    mClips.PlayClose();
    for (UIFormId id : {UIFormId::GiftPhotoForm, UIFormId::LotteryMainForm, UIFormId::PhotoMenuForm})
        if (FormRoute::IsOpen(id)) FormRoute::Close(id);
    auto& player = PlayerManager::Instance();
    // The game type and the gift id are set before the game is started, so a new game begins with
    // both in place. The id is the mark the viewer later compares with its own gift.
    player.GamePlayType(Constant::GameType::ThemeActivity);
    player.CurPassGameId(giftId);
    // A game screen that is already up gets a new game in place instead of being opened a second
    // time.
    if (FormRoute::IsOpen(UIFormId::GameSolitaireForm))
        GameSolitaireService::Instance().GeneralNewGame();
    else
        FormRoute::Open(UIFormId::GameSolitaireForm);
}

// ---- The viewer of an unlocked gift.

void GiftPhotoShowForm::OnInit(const Value& userData) {
    UGuiForm::OnInit(userData);
    AddButtonListener("Center/Have/BtnPin", [this] { OnBtnPin(); });
    AddButtonListener("Center/Have/BtnSave", [this] { OnBtnSave(); });
    AddButtonListener("Center/BP/BtnPlay", [this] { OnBtnPlay(); });
    AddButtonListener("Top/BtnClose", [this] { OnBtnClose(); });
    mClips.Find(Owner(), [this] {
        // Back to the theme of the gift whose game was just won.
        const GiftContent* gift = PlayerManager::FindGift(mGiftId);
        // The gift and the flag are taken before Close, so nothing of the form is read afterwards.
        // A gift without a table row has no theme to go back to.
        const bool back = mBackToTheme;
        Close(true);
        if (back && gift) FormRoute::Open(UIFormId::GiftThemePhotoForm, Value(gift->Theme));
    });
}

void GiftPhotoShowForm::OnOpen(const Value& userData) {
    UGuiForm::OnOpen(userData);
    mGiftId = userData.IsInt() ? static_cast<int>(userData.AsInt()) : 0;
    auto& player = PlayerManager::Instance();
    // Only the gift whose game was just won leads back to its theme; the game of another
    // gift that is still running keeps its mark, or its win would unlock nothing.
    mBackToTheme = player.CurPassGameId() > 0 && player.CurPassGameId() == mGiftId;
    // Taking the mark down makes it count once: when the same gift is later opened from its
    // theme's cards, closing the viewer does not open the theme again.
    if (mBackToTheme) player.CurPassGameId(0);
    // Puts back what OnBtnPlay may have switched on in an earlier viewing, since the form can be
    // opened again.
    Show(Owner().Find("Center/VedioObj"), false);
    Show(Owner().Find("Center/Have/BtnPin"), false);
    Show(Owner().Find("Center/mask"), false);
    Show(Owner().Find("Center/Update"), false);
    const GiftContent* gift = PlayerManager::FindGift(mGiftId);
    const bool picture = gift && gift->GiftType == Constant::GiftType::Pic;
    Show(Owner().Find("Center/BP/BtnPlay"), !picture);
    // A picture is shown from its full file. The other kinds show their small photo as a still,
    // and the full file is used only when OnBtnPlay starts it.
    if (Object* bg = Owner().Find("Center/bg"))
        if (auto* image = bg->Get<Image>())
            LoadPicture(*image, picture ? player.GetGiftBgResPath(mGiftId) : player.GetGiftSmallPhotoResPath(mGiftId));
    Show(Owner().Find("Center/Have/BtnPin"), picture);
    // Runs after mGiftId is set, because the pin is drawn for that gift.
    RefreshPin();
    mClips.PlayOpen();
    HideBanner();
}

void GiftPhotoShowForm::OnClose(bool isShutdown, const Value& userData) {
    // Counterpart of the HideBanner in OnOpen. It sits here and not in OnBtnClose so that the
    // banner returns however the form is closed.
    RunBanner();
    UGuiForm::OnClose(isShutdown, userData);
}

void GiftPhotoShowForm::RefreshPin() {
    if (Object* pin = Owner().Find("Center/Have/BtnPin")) ShowBackgroundPin(*pin, kGiftBgKey, mGiftId);
}

void GiftPhotoShowForm::OnBtnPlay() {
    Show(Owner().Find("Center/BP/BtnPlay"), false);
    Object* video = Owner().Find("Center/VedioObj");
    Show(video, true);
    Show(Owner().Find("Center/mask"), true);
    // The mask stays up until the control calls back. The callback holds a handle, not this,
    // because it may come after the form is gone, and then Get gives null and nothing is touched.
    if (video)
        if (auto* control = video->Get<Solitaire::VideoPlayerControl>())
            control->SetData(PlayerManager::Instance().GetGiftBgResPath(mGiftId), false,
                             [self = Handle<GiftPhotoShowForm>(this)] {
                                 if (GiftPhotoShowForm* form = self.Get())
                                     Show(form->Owner().Find("Center/mask"), false);
                             });
}

void GiftPhotoShowForm::OnBtnPin() {
    // The setting changes first: RefreshPin draws the button from it, and the announcement should
    // reach listeners with the new value in place.
    ToggleBackgroundPin(kGiftBgKey, mGiftId);
    RefreshPin();
    AnnounceBackgroundChange(this);
}

void GiftPhotoShowForm::OnBtnSave() {
    const GiftContent* gift = PlayerManager::FindGift(mGiftId);
    // An id without a table row saves nothing. Only pictures take the photo path; animations are
    // saved the same way as videos.
    if (!gift) return;
    if (gift->GiftType == Constant::GiftType::Pic)
        DownloadManager::Instance().GiftSaveToPhoto(mGiftId);
    else
        DownloadManager::Instance().GiftSaveToVideo(mGiftId);
}

void GiftPhotoShowForm::OnBtnClose() { mClips.PlayClose(); }

}  // namespace sol::game
