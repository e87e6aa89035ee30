/*
 * Runs the home screen around one number, mRoleId, the current role, which is read from the
 * settings on opening and on each return. RefreshChapter either shows the last role's whole
 * picture or drops the old cards and, after a delay, lets InitPageView clone, fill and place new
 * ones; after a second delay the pager turns to the current card. Loads, blurs and timers finish
 * later and hold handles, so they can find their target gone. Each tick sizes are fitted again if
 * something changed, and the play button is nudged. A tap that leads to a deal or a photo screen
 * sets mClickType, then calls HideHome, which opens it.
 */
#include "game/home/HomeForm.h"

#include <algorithm>

#include "base/Format.h"
#include "base/Log.h"
#include "engine/anim/Clip.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/Tweens.h"
#include "engine/anim/UiTweens.h"
#include "engine/render/Texture.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXConstant.h"
#include "framework/core/QXNotification.h"
#include "framework/ui/Orientation.h"
#include "framework/ui/UIExtensionBase.h"
#include "framework/util/QXTimeUtils.h"
#include "framework/widgets/GaussianBlur.h"
#include "game/collection/CollectionLinks.h"
#include "game/collection/FormRoute.h"
#include "game/collection/PictureLoad.h"
#include "game/data/CFChapterRole.h"
#include "game/forms/SPageScale.h"
#include "game/forms/UIExtension.h"
#include "game/home/HomeCell.h"
#include "game/match/GameSettings.h"
#include "game/match/SettingsStore.h"
#include "game/profile/ChapterManager.h"
#include "game/profile/PlayerManager.h"
#include "game/shell/Constant.h"
#include "game/shell/UpdateResourceEventArgs.h"
#include "services/datatable/DataTableComponent.h"
#include "services/event/EventComponent.h"
#include "services/localization/LocalizationComponent.h"
#include "services/resource/ResourceComponent.h"

namespace sol::game {
namespace {

namespace Note = Constant::Notification;
// The settings key behind mRoleId. The stored value is the one that counts: OnOpen, BackHome and
// ShowHome all read it again, with 1 when nothing is stored.
constexpr std::string_view kCurRoleKey = Constant::Setting::HomeCurRoleId;
constexpr std::string_view kPointerKey = Constant::Setting::MainLevelCurNeedDownCacheId;
// Stands in when the settings hold no pointer. SilentFetchChapter stops before the pointer, so
// from a chapter that begins at role 1 the value 3 fetches roles 1 and 2.
constexpr int kDefaultPointer = 3;
constexpr int kChapterGame = 1;
constexpr const char* kPlaceholder = "Home_Home/ui_Home_icon_4";
constexpr const char* kLotteryIdle = "Center/Buttom/BtnPassion/Idle";
constexpr const char* kPlayClip = "BtnPlay";
/// Dates of collected roles: year.month.day.
constexpr int kDateFormat = 1;
constexpr float kShakeSeconds = 2;
/// The shape of a role's big picture.
constexpr Vec2 kBgSize{1080, 1920};
constexpr int kShakeVibrato = 10;
/// B content kinds that carry a badge.
constexpr int kBVideo = 2, kBStaged = 3;

// Takes null, so callers can pass what a handle gives without a check of their own.
void Show(Object* o, bool shown) {
    if (o) o->SetActive(shown);
}

}  // namespace

// ---- Set-up.

void HomeForm::OnInit(const Value& userData) {
    // The base is set up before anything is looked up or any listener added.
    UGuiForm::OnInit(userData);
    sHome = Handle<HomeForm>(this);
    Object& root = Owner();
    // Objects are looked up by their path in the layout, so renaming a node there means changing
    // its path here too. The handles are checked again wherever they are used.
    auto find = [&](const char* path) { return Handle<Object>(root.Find(path)); };
    mContent = find("Center/Scroll View/Viewport/Content");
    mBg = find("bg");
    mFullImage = find("Center/FullImage");
    mScrollView = find("Center/Scroll View");
    mBtnPlayAni = find("Center/Buttom/BtnPlay/Image");
    mBtnPlay = find("Center/Buttom/BtnPlay");
    mBtnNext = find("Center/Buttom/BtnNext");
    mBtnBack = find("Center/Buttom/BtnBack");
    mBtnSeting = find("Top/BtnSeting");
    mBtnThemeActivity = find("Center/Buttom/BtnPassion");
    if (Object* scroll = mScrollView.Get()) mPageScale = Handle<SPageScale>(scroll->Get<SPageScale>());
    // The pager reports the page in the middle, and RefreshButtons then picks which one of Next,
    // Play and Back is shown.
    if (auto* pager = mPageScale.Get()) pager->OnPageChanged = [this](int page) { RefreshButtons(page); };
    // The template stays inactive and is never a card itself; InitPageView switches on each clone.
    if (Object* templ = cellObj.Get()) templ->SetActive(false);

    AddButtonListener("Center/Buttom/BtnPlay", [this] { OnBtnPlay(); });
    AddButtonListener("Center/Buttom/BtnNext", [this] { OnBtnNext(); });
    AddButtonListener("Center/Buttom/BtnBack", [this] { OnBtnBack(); });
    AddButtonListener("Top/BtnSeting", [this] { OnBtnSeting(); });
    AddButtonListener("Center/Buttom/BtnPassion", [this] { OnBtnThemeActivity(); });
    AddButtonListener("Top/BtnCalendar", [this] { OnBtnCalendar(); });
    AddButtonListener("Center/Buttom/BtnAlbum", [this] { OnBtnAlbum(); });
    AddButtonListener("Center/FullImage", [this] {
        // The whole collection is done: the picture opens the last role's photo screen.
        mselectRole = RoleCount();
        mClickType = ClickEnetr::PhotoShopFormClick;
        HideHome();
    });
    // The flag keeps a further OnInit from adding the same handler twice, which would have each
    // notification handled two times.
    if (!mSubscribed) {
        // For the life of the process: the screen is never destroyed while the game runs.
        QXNotification::AddNotification(Note::EID_GAME_UI, EventHandler::Of(this, &HomeForm::OnGameUiEvent));
        mSubscribed = true;
    }
}

void HomeForm::OnOpen(const Value& userData) {
    UGuiForm::OnOpen(userData);
    auto& store = MatchSettings();
    mRoleId = store.GetInt(kCurRoleKey, 1);
    // Keeps the role within the table and writes the result back, so that later readers of the key
    // agree. With 12 roles, a stored 13 becomes 12. An empty or absent table gives a count of 0
    // and leaves the stored value alone.
    if (const int count = RoleCount(); count > 0 && mRoleId >= count) {
        mRoleId = count;
        store.SetInt(kCurRoleKey, mRoleId);
    }
    Show(mFullImage.Get(), false);
    RunHomeOpeningCalls();
    SetVisible(true);
    // Needs mRoleId settled above, since the title, the background and the cards all follow from
    // it.
    RefreshChapter();
    // No sender: the timer may outlive the screen, and the loading layer reads none.
    GetScene().GetTimers().Once(kCloseLoadingDelay, [] {
        if (GameEntryBase::Event)
            GameEntryBase::Event->Fire(nullptr, UpdateResourceEventArgs::Create(UpdateResourceEventType::CloseLoading));
    });
    RefreshLotteryAnimation();
}

void HomeForm::OnClose(bool isShutdown, const Value& userData) {
    // A build still waiting for its delay is dropped, so that no cards are made on a closed
    // screen.
    GetScene().GetTimers().Cancel(mPendingLayout);
    GetScene().GetTimers().Cancel(mPendingPage);
    UGuiForm::OnClose(isShutdown, userData);
}

void HomeForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // Comes before the early return below: a turn of the window has to be told even while Play is
    // hidden or the nudges are off.
    TellTurns();
    Object* play = mBtnPlay.Get();
    // The countdown stands still while Play cannot be seen and goes on from the same value when it
    // is back. HideHome clears mNeedCd and ShowHome sets it again.
    if (!mNeedCd || !play || !play->ActiveInHierarchy()) return;
    mAniCd -= elapseSeconds;
    if (mAniCd >= 0) return;
    mAniCd = mAniTime;
    NudgePlay();
}

void HomeForm::NudgePlay() {
    if (Object* ani = mBtnPlayAni.Get())
        if (auto* player = ani->Get<AnimationPlayer>()) player->Play(kPlayClip);
}

void HomeForm::LateUpdate() {
    // Sizes change only with a change marked in the scene, and never with a move alone: a tick
    // with none (home at rest, or lying under the board for a whole deal), or in which only
    // something else moved, fits nothing again.
    const Scene& scene = Owner().GetScene();
    // The serial is taken before the fitting. Changes the fitting itself makes may bring one more
    // look on the next tick, but FitBackground and FitContent compare sizes and return, so it does
    // not go on for ever.
    const std::uint64_t serial = scene.ChangeSerial();
    const bool same = serial == mFittedAt || !scene.MovedSince(Owner(), mFittedAt);
    mFittedAt = serial;
    // The card count is compared apart from the scene's changes, so that a list just cleared or
    // filled is always noticed.
    if (same && mCellList.size() == static_cast<std::size_t>(mFittedCount)) return;
    FitBackground();
    FitContent();
}

void HomeForm::FitContent() {
    // The pages lie evenly from 0 to 1 of the scroll range, so the range is one step a page
    // and the first card stands half a view in: each page then brings its card to the middle,
    // in any width of window.
    Object* content = mContent.Get();
    Object* scroll = mScrollView.Get();
    if (!content || !content->Rect() || !scroll || !scroll->Rect()) return;
    // Takes the width the view has now, which follows the window, and not a fixed design width.
    const float view = scroll->Rect()->Size().x;
    const int count = static_cast<int>(mCellList.size());
    // Nothing is placed again for the same width and count. A rebuild with as many cards as before
    // still gets through: the list is empty during the layout delay, LateUpdate records a count of
    // 0 then, and the new cards differ from that.
    if (view == mFittedView && count == mFittedCount) return;
    mFittedView = view;
    mFittedCount = count;
    // With a view of 1080 and three cards the content is 1080 + 2 * 750 = 2580 wide, which leaves
    // a scroll range of 1500. The cards stand at 540, 1290 and 2040, and pages 0, 1 and 2 scroll
    // by 0, 750 and 1500, each bringing its card to 540 in the view. An empty list counts as no
    // steps, not as minus one.
    content->Rect()->SetSizeDelta(
        {view + static_cast<float>(std::max(count - 1, 0)) * kPageStep, content->Rect()->SizeDelta().y});
    for (int i = 0; i < count; ++i)
        if (Object* card = mCellList[static_cast<std::size_t>(i)].Get(); card && card->Rect())
            card->Rect()->SetAnchoredPosition({view / 2 + static_cast<float>(i) * kPageStep, 0});
}

void HomeForm::TellTurns() {
    // Looked for until it is found, then kept in the handle.
    if (!mScaler) mScaler = Owner().FindInParents<CanvasScaler>();
    auto* scaler = mScaler.Get();
    if (!scaler) return;
    const Vec2 screen = scaler->ScreenSize();
    // A size of zero on either side is not taken as a shape and is not remembered.
    if (screen == mLastScreen || screen.x <= 0 || screen.y <= 0) return;
    const bool first = mLastScreen == Vec2{};
    // Remembered before the checks that follow. A turn that happens while the board is up is
    // thereby used up, and home does not tell it a second time after the board has closed.
    mLastScreen = screen;
    // Forms open in the shape of the window they open in; only a later turn is news.
    if (first || !GameEntryBase::UI || !GameEntryBase::Event) return;
    // The board tells the forms itself while it is up, and sets its canvas match first.
    auto* board = UIExtension::GetUIForm(*GameEntryBase::UI, UIFormId::GameSolitaireForm);
    if (board && board->IsOpen() && board->Owner().ActiveInHierarchy()) return;
    // A square window counts as landscape. Any change of size is pushed, even one that keeps the
    // orientation: 1080 by 1920 turned to 1920 by 1080 sends LANDSCAPE, and widening it further
    // sends LANDSCAPE again.
    const auto orientation = screen.x < screen.y ? sol::Orientation::PORTRAIT : sol::Orientation::LANDSCAPE;
    QXNotification::Push(this, QXConstant::Notification::EID_UI_BASE, QXConstant::Notification::ORIENTATION,
                         Value(static_cast<int>(orientation)));
}

// ---- Notifications.

void HomeForm::OnGameUiEvent(const void*, QXEventArgs& e) {
    const std::string& type = e.EventType();
    if (type == Note::BackHome) {
        // The text names the form the player comes from; without a text it is empty and BackHome
        // skips the unlock check.
        BackHome(e.UserData().IsText() ? e.UserData().AsText() : std::string());
    } else if (type == Note::ShowHome) {
        ShowHome();
    } else if (type == Note::ChangeLanguage) {
        RefreshChapter();
    } else if (type == Note::DownLoadPackageResSuccess) {
        // The text is the name of the resource group that arrived. Only the cards whose role
        // belongs to it are filled again, now with their photo in place of the placeholder.
        if (e.UserData().IsText()) RefreshCellsOfGroup(e.UserData().AsText());
    } else if (type == Note::FreatureUnLock) {
        RefreshLotteryAnimation();
    } else if (type == Note::RefreshSolitaireGold) {
        RefreshGold();
    }
}

// ---- The chapter.

const CFChapterRole* HomeForm::Role(int id) const {
    // Gives null both without a table and for an id that is not in it. RefreshChapter relies on
    // the latter to learn that there is no role after the last.
    auto* table = GameEntryBase::DataTable ? GameEntryBase::DataTable->GetDataTable<CFChapterRole>() : nullptr;
    return table ? table->GetDataRow(id) : nullptr;
}

int HomeForm::RoleCount() const {
    auto* table = GameEntryBase::DataTable ? GameEntryBase::DataTable->GetDataTable<CFChapterRole>() : nullptr;
    return table ? static_cast<int>(table->GetAllDataRows().size()) : 0;
}

std::vector<const CFChapterRole*> HomeForm::ChapterRoles(int chapterId) const {
    auto* table = GameEntryBase::DataTable ? GameEntryBase::DataTable->GetDataTable<CFChapterRole>() : nullptr;
    if (!table) return {};
    return table->GetDataRows([chapterId](const CFChapterRole& row) { return row.ChapterId() == chapterId; });
}

std::string HomeForm::Localized(const std::string& key) const {
    // Without the localization service the key itself is shown.
    return GameEntryBase::Localization ? GameEntryBase::Localization->GetString(key) : key;
}

// Leaves out cards that are being destroyed. As long as every card carries a HomeCell, a place in
// this list is also the role's place in its chapter, and BackHome, RefreshCellsOfGroup and
// OnCellClick count on that.
std::vector<HomeCell*> HomeForm::Cells() const {
    std::vector<HomeCell*> cells;
    for (const auto& handle : mCellList)
        if (Object* o = handle.Get(); o && !o->IsDestroying())
            if (auto* cell = o->Get<HomeCell>()) cells.push_back(cell);
    return cells;
}

void HomeForm::RefreshChapter() {
    RefreshLotteryButton();
    RefreshGold();
    auto& chapters = ChapterManager::Instance();
    auto record = chapters.GetChapterRoleDataById(mRoleId);
    const bool collected = record && record->CollectTime > 0;
    // The end of the collection needs both: the current role has a collect time and the table has
    // no row with the next id. A collected role with a successor goes on to the cards below.
    if (collected && !Role(mRoleId + 1)) {
        // Every role is collected: the last picture, whole, and Play for more games.
        mFullPicture = true;
        Show(mScrollView.Get(), false);
        Show(mBtnNext.Get(), false);
        Show(mBtnBack.Get(), false);
        Show(mBtnPlay.Get(), true);
        if (Object* full = mFullImage.Get()) {
            full->SetActive(true);
            if (Object* picture = full->Find("Picture"))
                if (auto* image = picture->Get<Image>())
                    LoadPicture(*image, PlayerManager::Instance().GetPicBg(mRoleId, ""));
        }
        RefreshBackground();
        RefreshTitle();
        return;
    }
    // Undoes what the branch above switched, since the table may have grown by further roles since
    // then.
    mFullPicture = false;
    Show(mFullImage.Get(), false);
    Show(mScrollView.Get(), true);
    if (collected) {
        // A role collected while away: completing it again with no stars moves the current role on.
        chapters.AddChapterRoleStar(mRoleId, 0);
        // The role is read again after that call, so the title, the background and the cards below
        // are built for the stored role and not for the one just completed.
        mRoleId = MatchSettings().GetInt(kCurRoleKey, 1);
    }
    // The cards are built anew and load their pictures anew: the blurred copies of the old
    // ones are kept until the new cards have theirs, so that a picture blurred already is
    // not blurred again.
    mKeptPhotos.clear();
    // Has to come before the cards are destroyed, because the photos are reached through them.
    // Sharing the sprites here keeps them alive after their cards are gone.
    for (HomeCell* cell : Cells())
        if (Image* photo = cell->Photo(); photo && photo->GetSprite()) mKeptPhotos.push_back(photo->GetSprite());
    for (auto& handle : mCellList)
        if (Object* o = handle.Get()) o->Destroy();
    mCellList.clear();
    // The pager is off from here until InitPageView has run, so it does not work on a row that has
    // no cards.
    if (auto* pager = mPageScale.Get()) pager->SetEnabled(false);
    RefreshTitle();
    RefreshBackground();
    // A second build inside the delay replaces the first: the cards are laid out once.
    auto& timers = GetScene().GetTimers();
    // Both steps are cancelled, the layout and the page turn that follows it. A page turn left
    // over from the earlier build would otherwise run against the new one.
    timers.Cancel(mPendingLayout);
    timers.Cancel(mPendingPage);
    mPendingLayout = timers.Once(kLayoutDelay, [self = Handle<HomeForm>(this)] {
        HomeForm* form = self.Get();
        if (!form) return;
        form->mPendingLayout = {};
        form->InitPageView();
        if (auto* pager = form->mPageScale.Get()) pager->SetEnabled(true);
    });
}

void HomeForm::InitPageView() {
    ++mLayoutCount;
    const CFChapterRole* current = Role(mRoleId);
    // An unknown role falls back to chapter 1, so there is still a row to show if that chapter has
    // roles.
    mChapterId = current ? current->ChapterId() : 1;
    const auto roles = ChapterRoles(mChapterId);
    Object* content = mContent.Get();
    Object* templ = cellObj.Get();
    if (roles.empty() || !content || !templ) return;
    mBeginIndex = roles.front()->Id();
    // The current role's place in the row, counted from 0. It must be known before any card is
    // filled, since FillCell compares with it: in a chapter of roles 4, 5 and 6 with role 5
    // current it is 1.
    mNowIndex = 0;
    for (std::size_t i = 0; i < roles.size(); ++i)
        if (roles[i]->Id() == mRoleId) mNowIndex = static_cast<int>(i);

    for (std::size_t i = 0; i < roles.size(); ++i) {
        Object& card = templ->Clone(content);
        card.SetName("Cell " + std::to_string(roles[i]->Id()));
        card.SetActive(true);
        const float scale = static_cast<int>(i) == mNowIndex ? kCurrentScale : kOtherScale;
        card.SetLocalScale({scale, scale, 1});
        // The card goes into the list before it is filled, and FitContent later places the cards
        // by their order here.
        mCellList.emplace_back(&card);
        if (auto* cell = card.Get<HomeCell>()) FillCell(*cell, roles[i]->Id(), static_cast<int>(i));
        if (auto* button = card.Get<Button>()) {
            // The tap carries the place in the row, not the role; OnCellClick looks the role up
            // when the tap comes.
            const int index = static_cast<int>(i);
            button->OnClick().Add([this, index] { OnCellClick(index); });
        }
    }
    // Called at once and not left to LateUpdate, so that the cards have their places and the
    // content its width before the pager is switched on.
    FitContent();
    RefreshButtons(mNowIndex);
    // The page is turned one more delay later, when the row stands. Clearing unused assets also
    // waits for this moment, as does the silent fetch.
    mPendingPage = GetScene().GetTimers().Once(kLayoutDelay, [self = Handle<HomeForm>(this)] {
        HomeForm* form = self.Get();
        if (!form) return;
        form->mPendingPage = {};
        if (auto* p = form->mPageScale.Get()) p->pageTo(form->mNowIndex);
        // The cards of the chapter before are gone: what only they held can go.
        if (GameEntryBase::Resource) GameEntryBase::Resource->UnloadUnusedAssets();
        form->SilentFetchChapter();
    });
}

void HomeForm::SilentFetchChapter() {
    // Nothing is downloaded in this mode; OnBtnPlay makes the same exception.
    if (PlayerManager::IsEditorResourceMode()) return;
    auto& player = PlayerManager::Instance();
    const int upTo = MatchSettings().GetInt(kPointerKey, kDefaultPointer);
    mOldUseDownloadDic.clear();
    // Walks the ids from the chapter's first role up to, but not including, the stored pointer.
    // Ids without a row and roles whose photo is already there are passed over; with a start of 4,
    // a pointer of 7 and photo 5 present, the groups of 4 and 6 are asked for.
    for (int id = mBeginIndex; id < upTo; ++id) {
        if (!Role(id)) continue;
        if (player.IsResExist(player.GetSmallPhotoBg(id))) continue;
        mOldUseDownloadDic[id] = player.GetDownLoadResourceGroup(id);
    }
    if (!mOldUseDownloadDic.empty()) player.SilentDownLoad(mOldUseDownloadDic);
}

// Exactly one of the three is shown. Next and Back both lead towards the current role: on a
// collected card the way is onward, on a locked one it is back, and on the current card Play takes
// their place.
void HomeForm::RefreshButtons(int index) {
    Show(mBtnNext.Get(), index < mNowIndex);
    Show(mBtnPlay.Get(), index == mNowIndex);
    Show(mBtnBack.Get(), index > mNowIndex);
    mCurIndex = index;
}

void HomeForm::FillCell(HomeCell& cell, int roleId, int index) {
    auto& player = PlayerManager::Instance();
    // The role decides first, then the place. With roles 4, 5 and 6 and role 5 current at place 1,
    // role 4 at place 0 is Collected and role 6 at place 2 is Locked. A caller must therefore set
    // mRoleId and mNowIndex before filling cards.
    const HomeCellState state = roleId == mRoleId   ? HomeCellState::Current
                                : index > mNowIndex ? HomeCellState::Locked
                                                    : HomeCellState::Collected;
    // Comes before all the rest, as the badge, the texts and the photo are filled in on top of the
    // reset card. That also makes it right to fill the same card again when its state or photo
    // changes.
    cell.Reset(roleId, state);
    // Locked roles show no badge, and neither do players outside B.
    if (const CFChapterRole* role = Role(roleId); role && player.IsB() && roleId <= mRoleId) {
        const bool hot = role->BLevelType() == kBStaged, video = role->BLevelType() == kBVideo;
        Show(cell.mTagObj.Get(), hot || video);
        Show(cell.mImgHot.Get(), hot);
        Show(cell.mImgVideo.Get(), video);
    }
    const std::string path = player.GetSmallPhotoBg(roleId);
    // Asked once and used for both the photo and the text on the current card, so the two agree.
    const bool present = player.IsResExist(path);
    Image* photo = cell.Photo();
    auto show = [&](bool blurred) {
        if (!photo) return;
        if (!present) {
            // Nothing is loaded and nothing is counted as due here. The card is filled again when
            // its group arrives.
            photo->SetSpriteName(kPlaceholder);
            photo->SetNativeSize();
            photo->Owner().SetLocalScale({kPlaceholderScale, kPlaceholderScale, 1});
            return;
        }
        // Set again for each photo, because the placeholder leaves the larger scale of 2.0 on the
        // same image.
        photo->Owner().SetLocalScale({kPhotoScale, kPhotoScale, 1});
        // Counted before the load starts, so that a load which finishes at once finds its own
        // count to take off.
        ++mPhotosDue;
        // Unlike the function around it, this can run after the card or the screen is gone, so it
        // holds handles and copies, not references to locals.
        auto arrived = [image = Handle<Image>(photo), blurred, home = Handle<HomeForm>(this)] {
            Image* loaded = image.Get();
            if (loaded) {
                // The photo is made at the size its card needs at this scale: never stretched.
                loaded->SetNativeSize();
                // A pass of the blur a frame: a card's first blur would take a frame's time.
                if (auto* blur = loaded->Owner().Get<GaussianBlur>(); blur && blurred) blur->RenderImageInSteps();
            }
            // The count goes down even if this card has been destroyed meanwhile. The kept photos
            // go with the last one due: with three loads, the first two arrivals bring the count
            // to 2 and 1, and the third lets them go.
            if (HomeForm* form = home.Get(); form && --form->mPhotosDue <= 0) {
                form->mPhotosDue = 0;
                form->mKeptPhotos.clear();
            }
        };
        UIExtensionBase::ImageLoadAsset(*photo, path, std::move(arrived));
    };
    switch (state) {
        case HomeCellState::Current:
            cell.SetText(cell.mProgressText, Format(Localized("Home.Level"), roleId));
            show(true);
            // The current role's photo is missing, so its card carries the network message along
            // with the placeholder.
            if (!present) cell.SetText(cell.mTextUnlock, Localized("Game.CheckNet"));
            break;
        case HomeCellState::Locked:
            show(true);
            cell.SetText(cell.mTextUnlock, Localized("Game.unLockPreRole"));
            break;
        case HomeCellState::Collected: {
            const auto record = ChapterManager::Instance().GetChapterRoleDataById(roleId);
            const std::int64_t time = record ? record->CollectTime : 0;
            cell.SetText(cell.mUnLockTimeText, QXTimeUtils::GetShowTime(time / 1000, kDateFormat));
            // Only a collected role is shown sharp; the other two states ask for the blur.
            show(false);
            break;
        }
    }
}

void HomeForm::RefreshCellsOfGroup(const std::string& group) {
    auto& player = PlayerManager::Instance();
    const auto cells = Cells();
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (player.GetDownLoadResourceGroup(cells[i]->RoleId()) == group)
            FillCell(*cells[i], cells[i]->RoleId(), static_cast<int>(i));
}

void HomeForm::RefreshTitle() {
    const auto roles = ChapterRoles(Role(mRoleId) ? Role(mRoleId)->ChapterId() : 1);
    // Counted from 1 for the player: role 5 in a chapter of roles 4, 5 and 6 is place 2 of 3. A
    // role that is not found is shown as place 1.
    int place = 1;
    for (std::size_t i = 0; i < roles.size(); ++i)
        if (roles[i]->Id() == mRoleId) place = static_cast<int>(i) + 1;
    const int chapter = Role(mRoleId) ? Role(mRoleId)->ChapterId() : 1;
    if (Object* o = Owner().Find("Center/Title/Chapter"))
        if (auto* text = o->Get<Text>())
            text->SetValue(Format(Localized("Home.Chapter"), chapter, place, static_cast<int>(roles.size())));
    if (Object* o = Owner().Find("Center/Title/Name"))
        if (auto* text = o->Get<Text>()) text->SetValue(Localized("Home.Habitat" + std::to_string(chapter)));
}

void HomeForm::RefreshBackground() {
    Object* bg = mBg.Get();
    Image* image = bg ? bg->Get<Image>() : nullptr;
    if (!image) return;
    auto& player = PlayerManager::Instance();
    const std::string path = player.GetPicBg(mRoleId, "");
    // A picture shown or on its way already is not loaded again. One that is not on the device
    // leaves mBgPath as it was, so a later call asks for it anew.
    if (path == mBgPath || !player.IsResExist(path)) return;
    mBgPath = path;
    if (!GameEntryBase::Resource) return;
    // The background shows what it showed (its colour, or the role before's picture) until
    // the new picture's blur, a pass a frame, is done.
    auto arrived = [image = Handle<Image>(image), home = Handle<HomeForm>(this)](std::shared_ptr<Texture> texture) {
        Image* loaded = image.Get();
        if (!loaded || !texture) return;
        if (HomeForm* form = home.Get()) form->mSharpPicture = texture;
        // The sprite has the texture's own size and a centred pivot. If the image carries a blur,
        // the sprite is handed to that first; without one it is set as it is.
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = texture;
        sprite->size = {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
        sprite->pivot = {0.5f, 0.5f};
        if (auto* blur = loaded->Owner().Get<GaussianBlur>())
            blur->RenderImageInSteps(std::move(sprite));
        else
            loaded->SetSprite(std::move(sprite));
    };
    GameEntryBase::Resource->LoadAsset<Texture>(path, std::move(arrived), [](const std::string&) {});
}

void HomeForm::FitBackground() {
    // The picture covers the whole window and keeps its shape: the longer side is cropped.
    Object* bg = mBg.Get();
    LayoutRect* rect = Owner().Rect();
    if (!bg || !bg->Rect() || !rect) return;
    const Vec2 size = rect->Size();
    if (size == mFittedSize) return;
    mFittedSize = size;
    // The larger of the two ratios covers both sides. A window of 1080 by 2400 gives 1 and 1.25,
    // so the picture becomes 1350 by 2400 and loses 270 of its width; the smaller ratio would
    // leave bars above and below.
    const float cover = std::max(size.x / kBgSize.x, size.y / kBgSize.y);
    bg->Rect()->SetSizeDelta(kBgSize * cover);
}

void HomeForm::RefreshGold() {
    if (Object* o = Owner().Find("Top/Gold/Text"))
        if (auto* text = o->Get<Text>()) text->SetValue(Format("{0:N0}", PlayerManager::Instance().Gold()));
}

void HomeForm::RefreshLotteryButton() {
    Object* button = mBtnThemeActivity.Get();
    if (!button) return;
    const HomeGiftSettings gift = ReadHomeGiftSettings();
    // Hidden by either setting: Stop above 0 hides it for everyone, Close above 0 only for players
    // without cached gifts. With Close at 1 and two gifts cached the button stays.
    bool shown = true;
    if (gift.Close > 0 && PlayerManager::Instance().GetDrawGiftCacheDataCount() == 0) shown = false;
    if (gift.Stop > 0) shown = false;
    button->SetActive(shown);
}

void HomeForm::RefreshLotteryAnimation() {
    // The lottery button wakes up once it opens: a lock until then.
    const bool open = mRoleId >= kLotteryFromRole;
    if (Object* lock = Owner().Find("Center/Buttom/BtnPassion/Lock")) lock->SetActive(!open);
    if (Object* idle = Owner().Find(kLotteryIdle))
        if (auto* skeleton = idle->Get<SkeletonAnimation>())
            skeleton->SetAnimation(0, open ? "Idle_1" : "Idle_2", true);
}

// ---- Coming back and going away.

void HomeForm::BackHome(const std::string& from) {
    // The role before the return is needed below: its record tells whether it was just collected,
    // and its chapter whether the row can stay.
    const int oldRole = mRoleId;
    mRoleId = MatchSettings().GetInt(kCurRoleKey, 1);
    const auto record = ChapterManager::Instance().GetChapterRoleDataById(oldRole);
    if (record && record->CollectTime > 0) {
        const CFChapterRole* before = Role(oldRole);
        const CFChapterRole* now = Role(mRoleId);
        const bool otherChapter = !before || !now || before->ChapterId() != now->ChapterId();
        // A full build is needed when the chapter changes, and also when the role is collected but
        // the current one has not moved on, which is how the end of the collection comes to show
        // the whole picture. Otherwise only two cards change and the row stays.
        if (otherChapter || mRoleId == oldRole) {
            RefreshChapter();
        } else {
            Log::Info("RefreshPageCell RefreshPageCell");
            const auto cells = Cells();
            for (std::size_t i = 0; i < cells.size(); ++i) {
                if (cells[i]->RoleId() != mRoleId) continue;
                // Set before the cards are filled, because FillCell reads it. Going from role 4 to
                // 5 in a row of 4, 5 and 6, it becomes 1: card 5 turns Current, and card 4 before
                // it, at place 0, turns Collected.
                mNowIndex = static_cast<int>(i);
                FillCell(*cells[i], mRoleId, mNowIndex);
                if (i > 0) FillCell(*cells[i - 1], cells[i - 1]->RoleId(), mNowIndex - 1);
            }
            RefreshTitle();
            // One page on, to the new current role: the collected card steps back as it grows.
            GetScene().GetTimers().Once(kLayoutDelay, [self = Handle<HomeForm>(this)] {
                if (HomeForm* form = self.Get())
                    if (auto* pager = form->mPageScale.Get()) pager->PageBack();
            });
        }
    }
    // Done on every return, whether or not a role was collected: the gold may have changed, and
    // the new role may open the lottery.
    RefreshGold();
    RefreshLotteryAnimation();
    const HomeGiftSettings gift = ReadHomeGiftSettings();
    if (from == "CongratulationsForm" && gift.Close == 0) {
        const auto& levels = gift.LockLevels;
        const bool b = PlayerManager::Instance().IsB();
        // The first level counts for every player, the second and third only for B. With levels 5,
        // 10 and 20, reaching role 10 opens the form for B players alone. The role compared is the
        // new current one.
        bool unlock = !levels.empty() && mRoleId == levels[0];
        for (std::size_t i = 1; b && i < 3 && i < levels.size(); ++i)
            unlock = unlock || mRoleId == levels[i];
        if (unlock) OpenForm(UIFormId::FeatureUnlockForm);
    }
}

void HomeForm::ShowHome() {
    Log::Info("ShowHome  ShowHome");
    // The full wait starts again, since the button is nudged at once below; the next nudge comes a
    // whole period later.
    mAniCd = mAniTime;
    mNeedCd = true;
    SetVisible(true);
    // Read before the build, as the role may have moved on while the screen was hidden.
    mRoleId = MatchSettings().GetInt(kCurRoleKey, 1);
    RefreshChapter();
    NudgePlay();
    MatchSettings().SaveInBackground();
}

void HomeForm::HideHome() {
    SetVisible(false);
    mNeedCd = false;
    // Taken and cleared before any form is opened, so that a later hide cannot open the same form
    // again. Callers that open their own form, such as the settings or the lottery, leave the type
    // at Null and only hide.
    const ClickEnetr click = mClickType;
    mClickType = ClickEnetr::Null;
    if (click == ClickEnetr::PhotoShopFormClick) OpenForm(UIFormId::PhotoShopForm, Value(mselectRole));
    if (click == ClickEnetr::GameFormClick) OpenForm(UIFormId::GameSolitaireForm);
}

void HomeForm::SetVisible(bool visible) {
    mVisible = visible;
    CanvasGroup* group = GetCanvasGroup();
    if (!group) return;
    // The open and close clips: the screen fades in and out, while taps reach it, or stop
    // reaching it, at once.
    group->SetBlocksRaycasts(visible);
    // A fade still running is stopped first. Hiding in the middle of a fade-in would otherwise
    // leave two fades pulling the alpha to 1 and to 0.
    Tweens::Kill(Owner());
    const float alpha = visible ? 1.0f : 0.0f;
    // The fade starts from the alpha reached so far, and none is made if it is already there.
    if (group->Alpha() != alpha) Tweens::Fade(*group, alpha, kClipSeconds).SetTarget(Owner());
}

void HomeForm::OpenForm(UIFormId formId, const Value& userData) { FormRoute::Open(formId, userData); }

void HomeForm::Message(const std::string& key, const std::string& argument) {
    const std::string text = argument.empty() ? Localized(key) : Format(Localized(key), argument);
    OpenForm(UIFormId::MsgDialog, Value(text));
}

// ---- Buttons.

void HomeForm::OnBtnPlay() {
    auto& player = PlayerManager::Instance();
    player.GamePlayType(kChapterGame);
    // A chapter deal is no daily challenge, whatever the calendar chose last.
    GameSettings::Instance().isCalendarGame = false;
    // The deal starts only with the current role's photo on the device. Without it the player's
    // tap asks for the role's group and shows the download form instead, and home stays visible.
    if (player.IsResExist(player.GetSmallPhotoBg(mRoleId))) {
        mClickType = ClickEnetr::GameFormClick;
        HideHome();
        return;
    }
    if (PlayerManager::IsEditorResourceMode()) return;
    const std::string group = player.GetDownLoadResourceGroup(mRoleId);
    player.HandDownLoadRolePack(mRoleId, group);
    // A download form left open from an earlier tap is told to close before a new one is opened
    // for this group.
    if (FormRoute::IsOpen(UIFormId::GameUpdateResForm))
        QXNotification::Push(this, Note::EID_GAME_UI, Note::GameUpdateResFormClose);
    Value groups = Value::MakeList();
    groups.Push(Value(group));
    OpenForm(UIFormId::GameUpdateResForm, groups);
}

void HomeForm::PlayFromHome() {
    // Goes through the home screen if there is one, so that it hides and the deal opens as after a
    // tap on Play. Without it the board is opened directly.
    if (HomeForm* home = sHome.Get()) {
        home->mClickType = ClickEnetr::GameFormClick;
        home->HideHome();
        return;
    }
    FormRoute::Open(UIFormId::GameSolitaireForm);
}

void HomeForm::OnBtnNext() {
    // Paging by hand puts off the next nudge by a full period, as a tap on a card does.
    mAniCd = mAniTime;
    if (auto* pager = mPageScale.Get()) pager->PageBack();
}

void HomeForm::OnBtnBack() {
    mAniCd = mAniTime;
    if (auto* pager = mPageScale.Get()) pager->PageFront();
}

void HomeForm::OnBtnSeting() {
    HideHome();
    OpenForm(UIFormId::GameSettingForm);
}

void HomeForm::OnBtnThemeActivity() {
    // Uses the same limit as RefreshLotteryAnimation, so the lock on the button and the answer to
    // a tap agree: role 4 gets the message naming level 5, role 5 gets the lottery.
    if (mRoleId >= kLotteryFromRole) {
        HideHome();
        OpenForm(UIFormId::LotteryMainForm);
        return;
    }
    Message("Feature.UnLockAtLevel", std::to_string(kLotteryFromRole));
}

// Home is not hidden for the calendar, unlike for the settings, the lottery and the album.
void HomeForm::OnBtnCalendar() { OpenForm(UIFormId::CalendarForm); }

void HomeForm::OnBtnAlbum() {
    // The photo menu offers the gift album beside the roles' once the gift album is open to
    // the player, as the in-game menu does; otherwise the roles' album opens at once.
    const HomeGiftSettings gift = ReadHomeGiftSettings();
    // The same rule that shows or hides the lottery button. With Close at 1 the menu needs at
    // least one cached gift; with Stop above 0 it is never offered.
    const bool gifts = (gift.Close <= 0 || PlayerManager::Instance().GetDrawGiftCacheDataCount() > 0) && gift.Stop <= 0;
    HideHome();
    if (gifts)
        OpenForm(UIFormId::PhotoMenuForm);
    else
        OpenForm(UIFormId::PhotoShopForm, Value(mRoleId));
}

void HomeForm::OnCellClick(int index) {
    mAniCd = mAniTime;
    const auto cells = Cells();
    // The place was fixed when the card was made, so it is checked against the cards there are
    // now.
    if (index < 0 || index >= static_cast<int>(cells.size())) return;
    HomeCell& cell = *cells[static_cast<std::size_t>(index)];
    // Compares with the role as it is now, not as it was when the card was built, so a card
    // unlocked by BackHome opens without a new listener. The current role's own card opens its
    // photo screen too.
    if (cell.RoleId() > mRoleId) {
        Message("Game.unLockPreRole");
        ShakeLock(cell);
        return;
    }
    mselectRole = cell.RoleId();
    mClickType = ClickEnetr::PhotoShopFormClick;
    HideHome();
}

void HomeForm::ShakeLock(HomeCell& cell) {
    Object* lockImage = cell.Owner().Find("lock/img_Lock");
    if (!lockImage) return;
    // A shake still running from an earlier tap is ended before the new one starts, so that quick
    // taps do not add up to two shakes on one lock.
    Tweens::Kill(*lockImage, true);
    Tweens::ShakePosition(*lockImage, kShakeSeconds, {20, 0, 0}, kShakeVibrato, true);
}

}  // namespace sol::game
