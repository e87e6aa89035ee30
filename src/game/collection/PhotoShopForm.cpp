/*
 * Builds the album from the role table: tabs for the chapters, and below them cards for the roles
 * of the chosen one. The player's current role splits the ids into collected, current and locked,
 * and both drawing and tapping a card compare against it. OnToggelChoose is the way into a
 * chapter: it updates the tabs and progress, stores the chapter and rebuilds the cards. A finished
 * download rebuilds the cards again, so that new pictures replace placeholders. The menu form at
 * the end only leads to the albums.
 */
#include "game/collection/PhotoShopForm.h"

#include "base/Format.h"
#include "engine/anim/Tweens.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXNotification.h"
#include "framework/ui/UIExtensionBase.h"
#include "framework/widgets/GaussianBlur.h"
#include "game/collection/FormRoute.h"
#include "game/dialogs/DialogServices.h"
#include "game/match/SettingsStore.h"
#include "game/profile/ChapterManager.h"
#include "game/profile/PlayerManager.h"
#include "game/shell/Constant.h"
#include "services/localization/LocalizationComponent.h"

namespace sol::game {
namespace {

namespace Note = Constant::Notification;
// Width of one tab in the strip. Three tabs make it 750 wide, with centres at 125, 375 and 625.
constexpr float kTabStep = 250;
// The BLevelType values that earn a tag on a B player's card: the first shows the video mark, the
// second the hot mark.
constexpr int kBVideo = 2, kBStaged = 3;
constexpr const char* kPlaceholder = "Home_Home/ui_Home_icon_4";
constexpr Color kTabOn{0.5647059f, 0.2f, 0, 1}, kTabOff{0.9254902f, 0.8f, 1, 1};
/// Cells of a chapter: two columns, a fixed step apart.
constexpr float kCellStepX = 460, kCellStepY = 680;

// Without a localization component the key itself is returned, so labels show the key instead of
// crashing.
std::string Localized(const std::string& key) {
    return GameEntryBase::Localization ? GameEntryBase::Localization->GetString(key) : key;
}

void Show(Object* o, bool shown) {
    if (o) o->SetActive(shown);
}

// An unknown role counts as chapter 1, which keeps the chapter index valid when the form is opened
// with a bad id.
int ChapterOf(int roleId) {
    const RoleContent* role = PlayerManager::FindRole(roleId);
    return role ? role->ChapterId : 1;
}

/// The roles of a chapter in id order; ids run from 1 without gaps.
std::vector<const RoleContent*> RolesOf(int chapterId) {
    std::vector<const RoleContent*> roles;
    // The walk ends at the first id that is not found, so a gap in the ids would hide all later
    // roles, here and in LastRoleId.
    for (int id = 1; const RoleContent* role = PlayerManager::FindRole(id); ++id)
        if (role->ChapterId == chapterId) roles.push_back(role);
    return roles;
}

int LastRoleId() {
    int id = 0;
    while (PlayerManager::FindRole(id + 1))
        ++id;
    return id;
}

}  // namespace

// Relies on the last role belonging to the highest chapter. With no roles at all the last id is 0,
// and the fallback in ChapterOf still gives one chapter.
int PhotoShopForm::ChapterCount() const { return ChapterOf(LastRoleId()); }

void PhotoShopForm::OnInit(const Value& userData) {
    UGuiForm::OnInit(userData);
    AddButtonListener("Content/Top/BtnClose", [this] { OnBtnClose(); });
    mClips.Find(Owner(), [this] { Close(true); });
}

// Two roles are kept apart here: the one passed in only picks the chapter to open on, while the
// saved home role decides what is collected. The tabs must exist before OnToggelChoose runs,
// because it colours and scrolls them.
void PhotoShopForm::OnOpen(const Value& userData) {
    UGuiForm::OnOpen(userData);
    mCurRole = userData.IsInt() ? static_cast<int>(userData.AsInt()) : 1;
    mRoleId = MatchSettings().GetInt(Constant::Setting::HomeCurRoleId, 1);
    mCurChapterId = ChapterOf(mCurRole);
    QXNotification::AddNotification(Note::EID_GAME_UI, EventHandler::Of(this, &PhotoShopForm::OnGameUiEvent));
    InitTitleScrollView();
    OnToggelChoose(mCurChapterId - 1);
    mClips.PlayOpen();
}

void PhotoShopForm::OnClose(bool isShutdown, const Value& userData) {
    QXNotification::RemoveNotification(Note::EID_GAME_UI, EventHandler::Of(this, &PhotoShopForm::OnGameUiEvent));
    UGuiForm::OnClose(isShutdown, userData);
}

void PhotoShopForm::OnGameUiEvent(const void*, QXEventArgs& e) {
    // The tabs and the progress text depend on roles and not on downloaded files, so the cards
    // alone are rebuilt.
    if (e.EventType() == Note::DownLoadPackageResSuccess) refreshCells(mCurChapterId);
}

// Runs on each opening, so the old tabs are destroyed first. The list is cleared before the layout
// check, which leaves no stale handles when the strip or template is not found.
void PhotoShopForm::InitTitleScrollView() {
    Object* strip = Owner().Find("Content/Tabs/Strip");
    Object* templ = Owner().Find("Content/Tabs/Template");
    for (auto& tab : mToggles)
        if (Object* o = tab.Get()) o->Destroy();
    mToggles.clear();
    if (!strip || !templ) return;
    const int count = ChapterCount();
    if (strip->Rect()) strip->Rect()->SetSizeDelta({static_cast<float>(count) * kTabStep, 100});
    for (int i = 0; i < count; ++i) {
        Object& tab = templ->Clone(strip);
        tab.SetName("Tab" + std::to_string(i));
        tab.SetActive(true);
        tab.SetLocalScale({1, 1, 1});
        if (tab.Rect()) tab.Rect()->SetAnchoredPosition({static_cast<float>(i) * kTabStep + kTabStep / 2, 0});
        if (auto* button = tab.Get<Button>()) button->OnClick().Add([this, i] { OnToggelChoose(i); });
        mToggles.emplace_back(&tab);
    }
}

// Tab indexes start at 0 and chapter ids at 1, hence the added one. The chapter is stored so that
// a later download event redraws the one on screen.
void PhotoShopForm::OnToggelChoose(int index) {
    RefreshToggleLab(index);
    mCurChapterId = index + 1;
    refreshCells(index + 1);
}

void PhotoShopForm::RefreshToggleLab(int index) {
    for (std::size_t i = 0; i < mToggles.size(); ++i) {
        Object* tab = mToggles[i].Get();
        if (!tab) continue;
        const bool on = static_cast<int>(i) == index;
        if (Object* label = tab->Find("Label"))
            if (auto* text = label->Get<Text>()) {
                text->SetValue(Format(Localized("Photo.Chapter"), static_cast<int>(i) + 1));
                text->SetColor(on ? kTabOn : kTabOff);
            }
        // The chosen chapter's label is dark brown, which reads on cream and not on the gifts' teal.
        if (auto* image = tab->Get<Image>())
            image->SetSpriteName(on ? "GiftPhoto/Album-Tab-On" : "GiftPhoto/Gift-Tab-Off");
    }
    // The strip scrolls so that a tab from the fifth on stays in view; a finger moves it too.
    if (Object* tabs = Owner().Find("Content/Tabs"))
        if (auto* scroll = tabs->Get<ScrollView>()) {
            // The first four tabs keep the strip at its start. With ten tabs, index 4 scrolls to
            // 5/10 = 0.5 and index 9 to 1; the lower bound of 1 on the divisor avoids dividing by
            // zero when there are no tabs.
            const float normal = index < 4 ? 0.0f
                                           : static_cast<float>(index + 1) /
                                                 static_cast<float>(std::max<std::size_t>(mToggles.size(), 1));
            scroll->SetNormalizedPosition({std::min(normal, 1.0f), 0});
        }
    // Progress counts the roles before the current one. If this chapter holds roles 9 to 16 and
    // the player is at 12, it reads 3/8; an earlier chapter reads 8/8 and a later one 0/8.
    const auto roles = RolesOf(index + 1);
    const int current = ChapterOf(mRoleId);
    int done = 0;
    if (current > index + 1)
        done = static_cast<int>(roles.size());
    else if (current == index + 1 && !roles.empty())
        done = mRoleId - roles.front()->Id;
    if (Object* progress = Owner().Find("Content/Progress"))
        if (auto* text = progress->Get<Text>()) text->SetValue(Format("{0}/{1}", done, static_cast<int>(roles.size())));
}

void PhotoShopForm::refreshCells(int chapterId) {
    Object* grid = Owner().Find("Content/List/Grid");
    Object* templ = Owner().Find("Templates/Cell");
    for (auto& cell : mCells)
        if (Object* o = cell.Get()) o->Destroy();
    mCells.clear();
    if (!grid || !templ) return;
    const auto roles = RolesOf(chapterId);
    for (std::size_t i = 0; i < roles.size(); ++i) {
        Object& card = templ->Clone(grid);
        card.SetName("Cell " + std::to_string(roles[i]->Id));
        card.SetActive(true);
        const std::size_t column = i % 2;
        const std::size_t row = i / 2;
        // Cards sit around the grid's anchor: the first is at (-230, 340), the second at (230,
        // 340), and the third starts the next row at (-230, -340).
        const float x = (static_cast<float>(column) - 0.5f) * kCellStepX;
        const float y = (0.5f - static_cast<float>(row)) * kCellStepY;
        if (card.Rect()) card.Rect()->SetAnchoredPosition({x, y});
        mCells.emplace_back(&card);
        if (auto* cell = card.Get<PhotoCell>()) ItemRender(*cell, roles[i]->Id);
    }
}

// Cards replaced by refreshCells may still be on their way out, so those being destroyed are
// skipped and callers get only usable cells.
std::vector<PhotoCell*> PhotoShopForm::Cells() const {
    std::vector<PhotoCell*> cells;
    for (const auto& handle : mCells)
        if (Object* o = handle.Get(); o && !o->IsDestroying())
            if (auto* cell = o->Get<PhotoCell>()) cells.push_back(cell);
    return cells;
}

// Draws a card in one of three states by comparing its id with mRoleId. All state marks are hidden
// first, so each branch only has to switch on its own, whatever the template had visible.
void PhotoShopForm::ItemRender(PhotoCell& cell, int roleId) {
    auto& player = PlayerManager::Instance();
    const RoleContent* role = PlayerManager::FindRole(roleId);
    cell.RoleId = roleId;
    Show(cell.mImgUnLockBox.Get(), false);
    Show(cell.mHaveT.Get(), false);
    Show(cell.mTagObj.Get(), false);
    Show(cell.mImgPlay.Get(), false);
    if (player.IsB() && role) {
        Show(cell.mImgVideo.Get(), false);
        Show(cell.mImgHot.Get(), false);
        if (role->BLevelType == kBVideo) Show(cell.mTagObj.Get(), true), Show(cell.mImgVideo.Get(), true);
        if (role->BLevelType == kBStaged) Show(cell.mTagObj.Get(), true), Show(cell.mImgHot.Get(), true);
    }
    Image* photo = cell.mImgPic.Get() ? cell.mImgPic->Get<Image>() : nullptr;
    const std::string path = player.GetSmallPhotoBg(roleId);
    // Checked before loading, because a picture whose pack has not been downloaded gets the
    // placeholder instead.
    const bool present = player.IsResExist(path);
    if (roleId < mRoleId) {
        Show(cell.mHaveT.Get(), true);
        if (photo) {
            if (present)
                UIExtensionBase::ImageLoadAsset(*photo, path, [] {});
            else
                photo->SetSpriteName(kPlaceholder);
        }
    } else if (roleId == mRoleId) {
        Show(cell.mHaveT.Get(), true);
        Show(cell.mImgPlay.Get(), true);
        const auto record = ChapterManager::Instance().GetChapterRoleDataById(roleId);
        const int stars = record ? record->CollectStar : 0;
        // The play mark goes once the role's star goal is reached: with a goal of 30 it stays at
        // 29 and disappears at 30. A goal of 0 never hides it.
        if (role && role->NeedStar > 0 && stars >= role->NeedStar) Show(cell.mImgPlay.Get(), false);
        if (Object* text = cell.mTextProgress.Get())
            if (auto* label = text->Get<Text>()) label->SetValue(Format(Localized("Home.Level"), mRoleId));
        if (photo) {
            // The blur works on the loaded picture, so it waits for the callback. The card may
            // have been rebuilt by then, which is why a handle is captured and tested.
            if (present)
                UIExtensionBase::ImageLoadAsset(*photo, path, [image = Handle<Image>(photo)] {
                    if (Image* loaded = image.Get())
                        if (auto* blur = loaded->Owner().Get<GaussianBlur>()) blur->RenderImageInSteps();
                });
            else
                photo->SetSpriteName(kPlaceholder);
        }
    } else {
        Show(cell.mImgUnLockBox.Get(), true);
    }
    if (Object* area = cell.mBgT.Get())
        if (auto* button = area->Get<Button>()) {
            // Clearing first keeps one listener per card, so rendering the same cell again does
            // not make a tap fire twice.
            button->OnClick().Clear();
            button->OnClick().Add([this, roleId] { OnCellClick(roleId); });
        }
}

// The checks run in order: a locked role only shakes its lock, a downloaded one opens something at
// once, and what remains starts a download. Later steps can therefore assume that the role is
// collected or current.
void PhotoShopForm::OnCellClick(int roleId) {
    auto& player = PlayerManager::Instance();
    if (roleId > mRoleId) {
        for (PhotoCell* cell : Cells()) {
            if (cell->RoleId != roleId) continue;
            if (Object* lock = cell->mImgLockTs.Get()) {
                // Ends a shake that is still running, so quick taps do not pile up offsets on the
                // lock.
                Tweens::Kill(*lock, true);
                Tweens::ShakePosition(*lock, 2, {20, 0, 0}, 10, true);
            }
        }
        return;
    }
    // The current role's picture is not opened even when it is on disk; the player gets a message
    // to keep playing.
    if (player.IsResExist(player.GetSmallPhotoBg(roleId))) {
        if (roleId == mRoleId)
            FormRoute::Open(UIFormId::MsgDialog, Value(Localized("Game.KeepPlaying")));
        else
            FormRoute::Open(UIFormId::PhotoShowForm, Value(roleId));
        return;
    }
    if (PlayerManager::IsEditorResourceMode()) return;
    const std::string group = player.GetDownLoadResourceGroup(roleId);
    player.HandDownLoadRolePack(roleId, group);
    // An update form left from another card is told to close before one is opened for this group.
    if (FormRoute::IsOpen(UIFormId::GameUpdateResForm))
        QXNotification::Push(this, Note::EID_GAME_UI, Note::GameUpdateResFormClose);
    // The form receives a list, even though a single group is requested here.
    Value groups = Value::MakeList();
    groups.Push(Value(group));
    FormRoute::Open(UIFormId::GameUpdateResForm, groups);
}

void PhotoShopForm::OnBtnClose() {
    Dialogs::Sound(Constant::SoundId::ClickClose);
    // Home comes back under the album while the album plays out.
    QXNotification::Push(this, Note::EID_GAME_UI, Note::ShowHome);
    mClips.PlayClose();
}

void PhotoMenuForm::OnInit(const Value& userData) {
    UGuiForm::OnInit(userData);
    // The role is read at the tap and not at init, so the album opens on the chapter the player
    // has reached by then.
    AddButtonListener("Center/BtnPhoto", [] {
        FormRoute::Open(UIFormId::PhotoShopForm, Value(MatchSettings().GetInt(Constant::Setting::HomeCurRoleId, 1)));
    });
    AddButtonListener("Center/BtnGiftPhone", [] { FormRoute::Open(UIFormId::GiftPhotoForm, Value(0)); });
    AddButtonListener("Center/BtnClose", [this] {
        Dialogs::Sound(Constant::SoundId::ClickClose);
        mClips.PlayClose();
    });
    mClips.Find(Owner(), [this] { Close(true); });
}

void PhotoMenuForm::OnOpen(const Value& userData) {
    UGuiForm::OnOpen(userData);
    mClips.PlayOpen();
}

}  // namespace sol::game
