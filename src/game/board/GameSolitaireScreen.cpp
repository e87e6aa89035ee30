#include "game/board/GameSolitaireScreen.h"

#include <algorithm>

#include "base/Format.h"
#include "base/Log.h"
#include "base/Random.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/Tweens.h"
#include "engine/anim/UiTweens.h"
#include "engine/input/PointerInput.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXConfigComponent.h"
#include "framework/core/QXNotification.h"
#include "framework/platform/PlatformComponentBase.h"
#include "framework/ui/UIExtensionBase.h"
#include "framework/ui/UIOrientation.h"
#include "framework/widgets/VideoPlayerControl.h"
#include "game/board/TaskNode.h"
#include "game/cards/CardItem.h"
#include "game/cards/CardTable.h"
#include "game/cards/GameSolitaireHelper.h"
#include "game/forms/ClipAnimation.h"
#include "game/match/GameSettings.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/MatchServices.h"
#include "game/match/SettingsStore.h"
#include "game/profile/PlayerManager.h"
#include "game/shell/Constant.h"
#include "rules/commands/CommandsManager.h"
#include "services/localization/LocalizationComponent.h"

namespace sol::game {

namespace Note = Constant::Notification;

namespace {
/// The task row: the gap between chips, the first chip's offset, the room the text may take,
/// the margin of its backing and when the row is laid out after a rebuild.
constexpr float kChipGap = TaskBar::kChipGap, kRowStart = TaskBar::kRowStart, kTaskTextMax = 360, kTaskBackMargin = 16,
                kTaskLayoutDelay = 0.2f;
/// The task row's height from the status bar's middle: under a limit's counter, and alone.
constexpr float kRowUnderLimit = -60, kRowAlone = 0;
/// The status bar comes in: the fade, the wait before it rises and the rise, seconds; and the
/// wait of a bar shown again in place.
constexpr float kTopFade = 0.5f, kTopRiseWait = 1.5f, kTopRise = 0.99f, kTopInPlaceWait = 0.3f;
/// Where the bar waits before rising: this far above the middle of the screen.
constexpr float kTopStartAboveMiddle = 90;
/// The status bar's size in a wide window, where the columns start close under it.
constexpr float kWideBarScale = 0.75f;
/// Where the animal stands in a role's picture, and where a wide window shows it, each as a
/// share of the height from the top.
constexpr float kRoleFromTop = 0.6f, kWideRoleAt = 0.62f;
/// When the screen takes its effect templates after opening, and the removed-column one.
constexpr float kTemplatesDelay = 0.2f;
/// The next role's pack: fetched this long after opening, when it is no further ahead of the
/// current role than the reach; the first role without a pack in the game, by default.
constexpr float kChapterPackDelay = 5.0f;
constexpr int kPackReach = 20, kFirstPackToFetch = 3;
constexpr const char* kRemoveColumnAni = "Templates/RemoveColumnAni";
constexpr const char* kTaskCompleteAni = "Templates/TaskCompleteAni";
constexpr const char* kTaskCompleteLoop = "Loop";
constexpr const char* kFingerAni = "Templates/FingerAni";
constexpr const char* kNewPlaySkeleton = "Templates/NewPlaySkeleton";
constexpr const char* kFingerNode = "Center/SafeArea/FingerNode";
constexpr const char* kNewGameAni = "Bottom/Buttons/BtnNew/ani";
constexpr const char* kVideoObj = "VedioObj";
/// The finger's tap, and the wand effect's art: where it hangs from the effect's origin.
constexpr const char* kFingerTap = "Tap_1";
}  // namespace

GameSolitaireScreen::GameSolitaireScreen() : mBoard(*this) {}

void GameSolitaireScreen::OnInit(const Value& userData) {
    UGuiForm::OnInit(userData);
    Object& root = Owner();
    mCtnButton = &root.At("Bottom/Buttons");
    mCtnStatus = &root.At("Top/StatusBar");
    mCtnMagic = &root.At("Bottom/MagicWand");
    mCtnRefresh = &root.At("Bottom/RefreshWand");
    mBtnUndo = &root.At("Bottom/Buttons/BtnUndo");
    mAutoMask = &root.At("AutoMask");
    mBtnAutoComplete = &root.At("Bottom/BtnAutoComplete");
    mWifi = &root.At("Bottom/Wifi");
    mBtnSkip = &root.At("Center/SafeArea/Dance Container/BtnSkip");
    mMagicWandEff = &root.At("Center/SafeArea/EffSpin");
    // The wand's skeleton hangs under the effect's origin, over the card it works on; its end
    // of "wait_1" makes the magic move.
    if (auto* skeleton = mMagicWandEff->FindInChildren<SkeletonAnimation>(true)) {
        mSkeletonMagicWand = Handle<SkeletonAnimation>(skeleton);
        skeleton->OnComplete().Add([alive = Handle<GameSolitaireScreen>(this)](const TrackEntry& entry) {
            if (GameSolitaireScreen* screen = alive.Get()) screen->mBoard.SkeletonComplate(entry.animation);
        });
    }
    mTaskStepText = &root.At("Top/StatusBar/Task1/TaskStep/TextStep");
    mTaskTimeText = &root.At("Top/StatusBar/Task1/TaskTime/Text_time");
    mStockHaveText = &root.At("Center/SafeArea/Stock (Deck)/Image/Text_have");
    mTxtMagicNum = &root.At("Bottom/MagicWand/Btn/RedPoint/Text");
    mTxtRefreshNum = &root.At("Bottom/RefreshWand/Btn/RedPoint/Text");
    mStockCounter = &root.At("Center/SafeArea/Stock (Deck)");
    mPhoto = &root.At("BgImage/Photo");
    mTableObject = &root.At("Center/SafeArea/Table");
    mActivityBase = root.Find("Top/ActivityBase");
    mActivityFlyText = root.Find("Top/ActivityBase/ActivityFlyText");
    mTask1 = &root.At("Top/StatusBar/Task1");
    mTask2 = &root.At("Top/StatusBar/Task2");
    mTaskText = &mTask2->At("TextTask");
    mTaskParent = &mTask2->At("TaskParent");
    mTaskBack = &mTask2->At("Back");
    mTaskCell = &mTask2->At("TaskCell");
    mTaskCell->SetActive(false);
    mTask1Home = mTask1->Need<LayoutRect>().AnchoredPosition();
    mTask1->SetActive(false);
    mTask2->SetActive(false);
    mBoard.InitMenuOpen(mCtnButton->ActiveSelf());

    AddButtonListener("BgImage", [this] { mBoard.OnBgClick(); });
    AddButtonListener("Bottom/BtnAutoComplete", [this] { mBoard.OnBtnAutoComplete(); });
    AddButtonListener("Bottom/Buttons/BtnSetting", [this] { mBoard.OnBtnSetting(); });
    AddButtonListener("Bottom/Buttons/BtnRetry", [this] { mBoard.OnBtnRetry(); });
    AddButtonListener("Bottom/Buttons/BtnNew", [this] { mBoard.OnBtnNew(); });
    AddButtonListener("Bottom/Buttons/BtnHint", [this] { mBoard.OnBtnHint(); });
    AddButtonListener("Bottom/Buttons/BtnUndo", [this] { mBoard.OnBtnUndo(); });
    AddButtonListener("Bottom/MagicWand/Btn", [this] { mBoard.OnBtnMagic(); });
    AddButtonListener("Bottom/RefreshWand/Btn", [this] { mBoard.OnBtnRefreshWand(); });
    AddButtonListener("Center/SafeArea/Dance Container/BtnSkip", [this] { mBoard.OnBtnSkip(); });
    AddButtonListener("Top/BtnDaily", [this] { mBoard.OnBtnDaily(); });
    // The developer panel is for builds that log everything; players never see its button.
    const bool showAllLog = GameEntryBase::QXConfig && GameEntryBase::QXConfig->CustomBool("ShowAllLog");
    root.At("Top/BtnDev").SetActive(showAllLog);
    AddButtonListener("Top/BtnDev", [this, showAllLog] { mBoard.OnDev(showAllLog); });
    TakeBasePositions();
    // The first opening finds the bottom controls at their hidden start, as every later one
    // does, rather than shown in place until its slide begins.
    SetAniPosAfterRememberPos();
    // The hint test group is read, and logged, once per screen.
    if (auto* host = GameSolitaireService::Instance().Services) host->AbHintValue(true);
    mRemoveColumnAniObj = nullptr;
    mFingerAniObj = nullptr;
    mTaskCompleteAniObj = root.Find(kTaskCompleteAni);
    if (mTaskCompleteAniObj) mTaskCompleteAniObj->SetActive(false);
    mTaskEffParticle = root.Find("Top/E_win");
    // The video background plays through its own player on the video object.
    root.At(kVideoObj).GetOrAdd<Solitaire::VideoPlayerControl>();
    // The poses' switch calls back after every pose it applies; the hand layout waits long
    // enough for the pose instead, so the call back has nothing to do.
    Need<UIOrientation>().SetCallBreak(OrientationCallBreak);
    mClipAni = Handle<ClipAnimation>(root.Get<ClipAnimation>());
    if (ClipAnimation* clip = mClipAni.Get())
        clip->SetAnimationCallback([alive = Handle<GameSolitaireScreen>(this)] {
            if (GameSolitaireScreen* screen = alive.Get()) screen->OnCloseClipActionEnd();
        });
}

void GameSolitaireScreen::OnOpen(const Value& userData) {
    // All in this frame; what takes time waits in its routine or timer.
    UGuiForm::OnOpen(userData);
    if (auto* group = GetCanvasGroup()) group->SetAlpha(1);
    if (ClipAnimation* clip = mClipAni.Get()) clip->PlayOpenAni();
    mBoard.Register();
    // Taps made while the screen was closed were not on the board.
    SeeThePointer();
    PlayVideo("");
    mBoard.UpdateSkillNum(false);
    StartRoutine(TurnAtOpening());
    SetBg(0);
    StartRoutine(ChangeLeftRightHand());
    // The wand option holds from the first frame; the slide in a moment applies it again.
    ApplyWandOption();
    mBoard.Open();
    // The day's free wand is the shop's: the game's entry checks it when the framework
    // reports this opening, for the board knows nothing of the shop.
    if (!mSubscribed) {
        QXNotification::AddNotification(Note::EID_GAME_UI, EventHandler::Of(this, &GameSolitaireScreen::OnGameUiEvent));
        mSubscribed = true;
    }
    // The animation templates are taken a moment after opening: the finger and the
    // removed-column effect once per screen, the new-game spark at every opening.
    Tweens::Delay(Owner().GetScene(), kTemplatesDelay, [alive = Handle<GameSolitaireScreen>(this)] {
        if (GameSolitaireScreen* screen = alive.Get()) screen->LoadAnimationTemplates();
    });
    mBoard.ReadDrawMode();
    // A while into the deal the next role's pack is fetched, so that it is there when the
    // role comes up. Closing the screen does not call it off.
    GetScene().GetTimers().Once(kChapterPackDelay, [alive = Handle<GameSolitaireScreen>(this)] {
        if (GameSolitaireScreen* screen = alive.Get()) screen->DownLoadChapterPack();
    });
    // The timed command player runs its steps on frames of the engine's count that are
    // multiples of ten; this screen calls it once a frame while it is open.
    rules::CommandsManager::Instance().SetFrameCounter([alive = Handle<GameSolitaireScreen>(this)]() -> std::int64_t {
        const GameSolitaireScreen* screen = alive.Get();
        return screen ? static_cast<std::int64_t>(screen->Time().frame) : 0;
    });
}

void GameSolitaireScreen::SeeThePointer() {
    if (!mPointer) return;
    mPressesSeen = mPointer->Presses();
    mReleasesSeen = mPointer->Releases();
}

Routine GameSolitaireScreen::TurnAtOpening() {
    Handle<GameSolitaireScreen> self(this);
    co_await WaitFixedStep();
    if (self) self->OnOrientationChanged(static_cast<int>(self->Need<UIOrientation>().GetOrientation()));
}

Routine GameSolitaireScreen::ChangeLeftRightHand() {
    Handle<GameSolitaireScreen> self(this);
    // Long enough for a pose switch started with it, which waits one fixed step.
    co_await Wait(kHandLayoutWait);
    if (self) self->LayOutHand();
}

void GameSolitaireScreen::LayOutHand() {
    auto& switcher = Need<UIOrientation>();
    const bool leftHand = GameSettings::Instance().isHandSet;
    if (leftHand)
        switcher.DoLeft();
    else
        switcher.DoRight();
    TakeBasePositions();
    // The task row stands on one line in a wide window and on two in a tall one.
    LayoutTaskBar();
    if (CardTable* table = Table())
        table->SetLayout(switcher.GetOrientation() == sol::Orientation::LANDSCAPE, leftHand);
    // Every opening, turn and hand change slides the bottom menu and the wands in from their
    // hidden start, even after the complete offer put them away.
    SetAniPosAfterRememberPos();
    mBoard.VisibleButtonsAction(true);
}

void GameSolitaireScreen::DownLoadChapterPack() {
    auto& player = PlayerManager::Instance();
    const auto* platform = dynamic_cast<const PlatformComponentBase*>(GameEntryBase::Platform);
    const bool unreachable = platform && platform->GetNetWorkState() == EnumNetWorkState::No;
    if (PlayerManager::IsEditorResourceMode() || unreachable || player.GamePlayType() != Constant::GameType::Main)
        return;
    const int current = MatchSettings().GetInt(Constant::Setting::HomeCurRoleId, 1);
    const int next = MatchSettings().GetInt(Constant::Setting::MainLevelCurNeedDownCacheId, kFirstPackToFetch);
    if (next - current > kPackReach || !PlayerManager::FindRole(next)) return;
    if (player.IsResExist(player.GetSmallPhotoBg(next))) return;
    player.SilentDownLoad({{next, player.GetDownLoadResourceGroup(next)}});
}

void GameSolitaireScreen::LoadAnimationTemplates() {
    Object& root = Owner();
    if (!mFingerAniObj)
        if (Object* finger = root.Find(kFingerAni); finger && root.Find(kFingerNode)) {
            Object& copy = finger->Clone(&root.At(kFingerNode));
            copy.SetLocalPosition({0, 0, 0});
            copy.SetLocalScale({1, 1, 1});
            copy.SetActive(false);
            mFingerAniObj = &copy;
            if (auto* skeleton = copy.Get<SkeletonAnimation>())
                skeleton->OnComplete().Add([alive = Handle<GameSolitaireScreen>(this)](const TrackEntry&) {
                    if (GameSolitaireScreen* screen = alive.Get()) screen->OnFingerAniComplete();
                });
        }
    if (Object* ani = root.Find(kNewGameAni)) {
        if (Object* old = ani->Find("skeletonAni")) old->Destroy();
        if (Object* spark = root.Find(kNewPlaySkeleton)) {
            Object& copy = spark->Clone(ani);
            copy.SetName("skeletonAni");
            copy.SetLocalPosition({0, 0, 0});
            copy.SetLocalScale({1, 1, 1});
            copy.SetActive(true);
        }
    }
    if (!mRemoveColumnAniObj)
        if (Object* effect = root.Find(kRemoveColumnAni)) {
            effect->SetActive(false);
            mRemoveColumnAniObj = effect;
        }
}

void GameSolitaireScreen::PlayFingerAni() {
    if (!mFingerAniObj || mFingerAniObj->ActiveSelf()) return;
    Object* node = Owner().Find(kFingerNode);
    if (!node || !mStockCounter) return;
    // Over the stock, which the counter follows wherever the table lays it.
    node->SetWorldPosition(mStockCounter->WorldPosition());
    mFingerAniObj->SetActive(true);
    auto* skeleton = mFingerAniObj->Get<SkeletonAnimation>();
    // Without its animation the finger would stay up for good: it goes at once.
    if (!skeleton || !skeleton->SetAnimation(0, kFingerTap, false)) OnFingerAniComplete();
}

void GameSolitaireScreen::OnFingerAniComplete() {
    if (mFingerAniObj) mFingerAniObj->SetActive(false);
}

void GameSolitaireScreen::OnClose(bool isShutdown, const Value& userData) {
    // A closed screen is no longer the controller's board: the next deal opens one again.
    auto& controller = GameSolitaireService::Instance();
    if (controller.GameForm == &mBoard) controller.GameForm = nullptr;
    UGuiForm::OnClose(isShutdown, userData);
    if (mSubscribed) {
        QXNotification::RemoveNotification(Note::EID_GAME_UI,
                                           EventHandler::Of(this, &GameSolitaireScreen::OnGameUiEvent));
        mSubscribed = false;
    }
}

void GameSolitaireScreen::OnGameUiEvent(const void*, QXEventArgs& e) {
    const std::string& type = e.EventType();
    if (type == Note::LoadDeckDone) {
        mBoard.RefreshUndo();
    } else if (type == Note::UPDATE_SKILLS_NUM) {
        mBoard.UpdateSkillNum(true);
    } else if (type == Note::LEFT_RIGHT_HAND_CHANGE) {
        StartRoutine(ChangeLeftRightHand());
    } else if (type == Note::AUTO_COLLECT) {
        if (CardTable* table = Table()) table->ResetAutoCollectStatue();
    } else if (type == Note::MAGIC_CHANGE) {
        ApplyWandOption();
    } else if (type == Note::GameSolitaireFormClose) {
        PlayCloseAni();
    } else if (type == Note::BACKGROUND_CHANGE) {
        SetBg(0);
    } else if (type == Note::ChangeLanguage) {
        mBoard.InitTask();
        mBoard.ShowTopNoAni();
    } else if (type == Note::CARD_BACK_CHANGE || type == Note::CARD_SKIN_CHANGE) {
        if (CardTable* table = Table()) table->UpdateCards();
    }
}

void GameSolitaireScreen::PlayCloseAni() {
    // A request while the clip plays is ignored by the clip; without one the screen closes now.
    if (ClipAnimation* clip = mClipAni.Get())
        clip->PlayCloseAni();
    else
        OnCloseClipActionEnd();
}

void GameSolitaireScreen::OnCloseClipActionEnd() {
    if (!IsOpen()) return;
    // The next opening slides the bottom controls in again from their hidden start.
    SetAniPosAfterRememberPos();
    Close(true);
}

bool GameSolitaireScreen::ShowWands() const {
    // Without a settings store the option has its default: the wands show.
    return !GameEntryBase::Setting || MatchSettings().GetBool(Constant::Setting::Magic, true);
}

void GameSolitaireScreen::ApplyWandOption() {
    // Hidden wands stay hidden while the bottom menu is out of sight.
    const bool shown = ShowWands() && mCtnButton->ActiveSelf();
    mCtnMagic->SetActive(shown);
    mCtnRefresh->SetActive(shown);
}

namespace {
Object& SkinIcon(Object* magic, Object* refresh, SkillType type) {
    return (type == SkillType::MagicWand ? magic : refresh)->At("Btn/Image");
}
Vec3 RightOfIcon(const Object& icon) { return icon.WorldPosition() + Vec3{icon.Need<LayoutRect>().Size().x, 0, 0}; }
}  // namespace

Vec3 GameSolitaireScreen::GetSkinUiPosition(SkillType type) const {
    return SkinIcon(mCtnMagic, mCtnRefresh, type).WorldPosition();
}
Vec3 GameSolitaireScreen::GetSkinUiLocalScale(SkillType type) const {
    return SkinIcon(mCtnMagic, mCtnRefresh, type).LocalScale();
}
Vec2 GameSolitaireScreen::GetSkinUiSize(SkillType type) const {
    return SkinIcon(mCtnMagic, mCtnRefresh, type).Need<LayoutRect>().Size();
}
Vec3 GameSolitaireScreen::GetHintBtnPosition() const { return RightOfIcon(mCtnButton->At("BtnHint/Image")); }
Vec3 GameSolitaireScreen::GetUndoBtnPosition() const { return RightOfIcon(mCtnButton->At("BtnUndo/Image")); }

CardTable* GameSolitaireScreen::Table() const {
    if (!mTableObject) return nullptr;
    // Components come and go only with a new component version; the object is the form's own.
    if (const std::uint64_t components = Owner().GetScene().ComponentVersion(); components != mTableComponents) {
        mTable = mTableObject->Get<CardTable>();
        mTableComponents = components;
    }
    return mTable;
}

bool GameSolitaireScreen::IsPad(Vec2 screen) {
    if (screen.x <= 0 || screen.y <= 0) return false;
    const float r = screen.y / screen.x;
    return (screen.y > screen.x && r < 1.6f) || (screen.x > screen.y && r > 0.6f);
}

float GameSolitaireScreen::MatchWidthOrHeight(Vec2 screen, bool landscape) {
    constexpr float kPadLandscapeMatch = 0.55f;
    if (landscape) return IsPad(screen) ? kPadLandscapeMatch : 1.0f - screen.y / screen.x;
    return IsPad(screen) ? 1.0f : 0.0f;
}

void GameSolitaireScreen::OnOrientationChanged(int orientation) {
    UGuiForm::OnOrientationChanged(orientation);
    if (auto* scaler = Owner().FindInParents<CanvasScaler>()) {
        const bool landscape = orientation == static_cast<int>(sol::Orientation::LANDSCAPE);
        if (landscape || orientation == static_cast<int>(sol::Orientation::PORTRAIT)) {
            const Vec2 screen = scaler->ScreenSize();
            const float match = MatchWidthOrHeight(screen, landscape);
            if (landscape)
                Log::Debug(">>> Screen  matchWidthOrHeight " + ShortestText(match) + "   / " +
                           std::to_string(static_cast<int>(screen.y)) + " ," +
                           std::to_string(static_cast<int>(screen.x)));
            scaler->SetMatch(match);
        }
    }
    auto& switcher = Need<UIOrientation>();
    const bool landscape = orientation == static_cast<int>(sol::Orientation::LANDSCAPE);
    if (landscape || orientation == static_cast<int>(sol::Orientation::PORTRAIT)) {
        // The piles take the new shape at once rather than wait for the hand layout, so that
        // no card stands outside the window while the controls wait to slide in.
        if (CardTable* table = Table()) table->SetLayout(landscape, GameSettings::Instance().isHandSet);
    }
    if (landscape) {
        GameSolitaireService::Instance().FormOrientation = game::Orientation::LANDSCAPE;
        if (CardTable* table = Table()) table->UpdateOriginationCardOffset();
        StartRoutine(switcher.OnLandscape());
    } else if (orientation == static_cast<int>(sol::Orientation::PORTRAIT)) {
        GameSolitaireService::Instance().FormOrientation = game::Orientation::PORTRAIT;
        if (CardTable* table = Table()) table->UpdateOriginationCardOffset();
        StartRoutine(switcher.OnPortrait());
        if (auto* host = GameSolitaireService::Instance().Services) host->ShowBanner();
    }
    // Any value lays the hand out again, and the menu slides in.
    StartRoutine(ChangeLeftRightHand());
}

void GameSolitaireScreen::StartHandLayout() { StartRoutine(ChangeLeftRightHand()); }

void GameSolitaireScreen::TakeBasePositions() {
    // Read from the pose itself, never from the live controls, which may be hidden or sliding.
    auto& switcher = Need<UIOrientation>();
    const std::string pose =
        switcher.GetOrientation() == sol::Orientation::LANDSCAPE ? UIOrientation::LANDSCAPE : UIOrientation::PORTRAIT;
    const std::string hand =
        switcher.GetLeftRightHand() == LeftRightHand::Left ? UIOrientation::LEFT : UIOrientation::RIGHT;
    Object& root = Owner();
    mBottomBasePosition = root.At(pose + "/Bottom/Buttons").WorldPosition();
    mTopBasePosition = root.At(pose + "/Top/StatusBar").WorldPosition();
    mMagicBasePosition = root.At(pose + "/" + hand + "/Bottom/MagicWand").WorldPosition();
    mRefreshBasePosition = root.At(pose + "/" + hand + "/Bottom/RefreshWand").WorldPosition();
}

void GameSolitaireScreen::WatchScreen() {
    // A new window shape is a rotation for every open form.
    const Scene& scene = Owner().GetScene();
    CanvasScaler* scaler = mScaler;
    if (!scaler || scene.StructureVersion() != mScalerStructure || scene.ComponentVersion() != mScalerComponents) {
        ++mScalerLookups;
        scaler = Owner().FindInParents<CanvasScaler>();
        mScaler = scaler;
        mScalerStructure = scene.StructureVersion();
        mScalerComponents = scene.ComponentVersion();
    }
    if (!scaler) return;
    const Vec2 screen = scaler->ScreenSize();
    if (screen == mLastScreen || screen.x <= 0 || screen.y <= 0) return;
    mLastScreen = screen;
    const auto orientation = screen.x < screen.y ? sol::Orientation::PORTRAIT : sol::Orientation::LANDSCAPE;
    if (GameEntryBase::Event)
        QXNotification::Push(this, kUiChannel, "Orientation", Value(static_cast<int>(orientation)));
    else  // no framework to deliver it (a bare scene): the screen turns itself
        OnOrientationChanged(static_cast<int>(orientation));
}

void GameSolitaireScreen::Update() {
    WatchScreen();
    if (!mPointer) {
        mPointer = &PointerInput::Of(Owner().GetScene());
        SeeThePointer();
    }
    // Counted rather than read from the pointer's state, so that a tap that comes and goes
    // between two ticks restarts the idle times too.
    const std::uint64_t presses = mPointer->Presses(), releases = mPointer->Releases();
    bool pressed = presses != mPressesSeen;
    const bool released = releases != mReleasesSeen;
    // A release and a press again since the last tick: the release counts in this one and the
    // press in the next, so that the touch ends down as the pointer is.
    if (pressed && released && mPointer->IsPressed())
        pressed = false;
    else
        mPressesSeen = presses;
    mReleasesSeen = releases;
    mBoard.Update(Time().delta, pressed, released);
    PlayColumnFlashes(Time().delta);
    FollowTable();
    FitBackground();
    // Glyphs follow the window's scale a frame or more after a turn; the text that the row
    // was measured for is measured again, or it no longer fits the room it was given.
    if (!mUi) mUi = Owner().GetScene().FindSystem<UiSystem>();
    if (mUi && mUi->Glyphs())
        if (const std::uint64_t shaped = mUi->Glyphs()->Version(); shaped != mTaskShaped) {
            mTaskShaped = shaped;
            LayoutTaskBar();
        }
}

void GameSolitaireScreen::FollowTable() {
    // A tick in which nothing was marked changed moved nothing: the table and both trees are
    // as they were at the last look (a table added or taken away changes the tree).
    const Scene& scene = Owner().GetScene();
    if (mFollowedTable && scene.ChangeSerial() == mFollowedAt) return;
    CardTable* table = Table();
    if (!table || !mStockCounter) return;
    // Looked at again only when the stock or the counter may have moved, or the tree changed
    // (the stock's cards too): at rest, and while an ornament elsewhere moves, the ticks pass
    // it by.
    ++mStockLooks;
    if (table == mFollowedTable && !scene.MovedSince(table->StockHitArea(), mFollowedAt) &&
        !scene.MovedSince(table->Stacks(), mFollowedAt) && !scene.MovedSince(*mStockCounter, mFollowedAt)) {
        mFollowedAt = scene.ChangeSerial();
        return;
    }
    ++mStockFollows;
    const Vec3 at = table->StockHitArea().WorldPosition();
    if (mStockCounter->WorldPosition() != at) mStockCounter->SetWorldPosition(at);
    // The counter follows the stock whoever moves its cards (draws, undos, wands, sweeps).
    if (const int cards = table->GetDeckHideContainerCount(); cards != mShownStock) mBoard.UpdateStockHaveText();
    const float scale = table->Stacks().LocalScale().x;
    if (mStockCounter->LocalScale().x != scale) mStockCounter->SetLocalScale({scale, scale, 1});
    mFollowedTable = table;
    mFollowedAt = scene.ChangeSerial();
}

void GameSolitaireScreen::FitBackground() {
    // The picture covers the whole screen and keeps its shape: the longer side is cropped.
    constexpr Vec2 kPictureSize{720, 1280};
    LayoutRect* rect = Owner().Rect();
    if (!mPhoto || !rect) return;
    // A size changes only with a change marked in the scene, and never with a move alone: a
    // tick in which nothing changed, or only something else moved, fits nothing again.
    const Scene& scene = Owner().GetScene();
    const std::uint64_t serial = scene.ChangeSerial();
    const bool same = serial == mFittedAt || !scene.MovedSince(Owner(), mFittedAt);
    mFittedAt = serial;
    if (same) return;
    const Vec2 size = rect->Size();
    if (size == mFittedFor) return;
    mFittedFor = size;
    const float cover = std::max(size.x / kPictureSize.x, size.y / kPictureSize.y);
    const Vec2 shown = kPictureSize * cover;
    auto& photo = mPhoto->Need<LayoutRect>();
    photo.SetSizeDelta(shown);
    // Upright, the middle of the picture shows. Wide, only a band of it shows, and the
    // middle of the band would put the animal, which stands in the lower middle of its
    // poster, behind the bottom bar: the band moves down the picture, so that the animal
    // stands between the columns' first cards and the bar.
    float y = 0;
    if (size.x > size.y) {
        const float slack = (shown.y - size.y) * 0.5f;
        y = std::clamp((0.5f - kWideRoleAt) * size.y + (kRoleFromTop - 0.5f) * shown.y, -slack, slack);
    }
    photo.SetAnchoredPosition({0, y});
    if (Object* overlay = Owner().Find("BgImage/TempBgImage")) overlay->Need<LayoutRect>().SetAnchoredPosition({0, y});
}

void GameSolitaireScreen::SetBg(int randomId) {
    // The video goes unless the new background plays one: taken down only afterwards, the
    // same moving picture plays on from deal to deal rather than start over.
    mVideoAsked = false;
    ShowBackground(randomId);
    if (!mVideoAsked) PlayVideo("");
}

void GameSolitaireScreen::ShowBackground(int randomId) {
    if (!mPhoto) return;
    auto& player = PlayerManager::Instance();
    if (player.GamePlayType() == Constant::GameType::Main) {
        int roleId = MatchSettings().GetInt(Constant::Setting::GameBgKey, 0);
        if (roleId <= 0) {
            roleId = MatchSettings().GetInt(Constant::Setting::HomeCurRoleId, 1);
            // After the last role every deal shows an earlier one (the first, when it is the
            // only one).
            if (!PlayerManager::FindRole(roleId + 1))
                roleId = randomId > 0 ? randomId : Random::Shared().Range(1, std::max(2, roleId));
        }
        const RoleContent* role = PlayerManager::FindRole(roleId);
        if (!role) return;
        SetBgFrame(mPhoto->Need<Image>(), *role);
    } else if (player.GamePlayType() == Constant::GameType::ThemeActivity) {
        // A gift game is never a staged level.
        mIsRemoveLevel = false;
        const int pinned = MatchSettings().GetInt(Constant::Setting::GameGiftBgKey, 0);
        const int giftId = pinned > 0 ? pinned : player.CurPassGameId();
        if (giftId <= 0) return;
        const GiftContent* gift = PlayerManager::FindGift(giftId);
        if (!gift) return;
        mWifi->SetActive(false);
        if (gift->GiftType == Constant::GiftType::Pic) {
            LoadBg(mPhoto->Need<Image>(), player.GetGiftBgResPath(giftId));
        } else if (pinned <= 0) {
            // A moving gift plays over its still. The album pins pictures only.
            LoadBg(mPhoto->Need<Image>(), player.GetGiftSmallPhotoResPath(giftId));
            PlayVideo(player.GetGiftBgResPath(giftId));
        }
    }
}

void GameSolitaireScreen::SetBgFrame(Image& img, const RoleContent& roleInfo) {
    auto& player = PlayerManager::Instance();
    mIsRemoveLevel = false;
    mBRolePhotoId = roleInfo.Id;
    mWifi->SetActive(false);
    constexpr int kStagedLevel = 3, kVideoLevel = 2;
    if (player.IsB() && roleInfo.BLevelType == kVideoLevel) {
        PlayVideo(player.GetPicBg(roleInfo.Id, ""));
        LoadBg(img, player.GetSmallPhotoBg(roleInfo.Id));  // the still under the moving picture
        return;
    }
    if (player.IsB() && roleInfo.BLevelType == kStagedLevel) {
        mIsRemoveLevel = true;
        const CardTable* table = Table();
        const int uncovered = table ? table->GetRemoveLevelCompleteCardsCount() : 0;
        LoadBg(img, player.GetPicBg(roleInfo.Id, uncovered == 1 ? "_b" : uncovered == 2 ? "_c" : "_a"));
        return;
    }
    LoadBg(img, player.GetPicBg(roleInfo.Id, ""));
}

void GameSolitaireScreen::LoadBg(Image& img, const std::string& path) {
    auto& player = PlayerManager::Instance();
    const bool table = mPhoto && &img == mPhoto->Get<Image>();
    // The table picture loads only when it changes; a picture not there leaves the last one.
    if (path.empty() || (table && path == mBgPath) || !player.IsResExist(path)) return;
    if (table) mBgPath = path;
    // The picture object waits hidden for its first picture, which never shows as a blank.
    Handle<Object> shown(&img.Owner());
    UIExtensionBase::ImageLoadAsset(img, path, [shown] {
        if (shown) shown->SetActive(true);
    });
}

void GameSolitaireScreen::PlayVideo(const std::string& path) {
    Object* video = Owner().Find(kVideoObj);
    if (!video) return;
    auto* control = video->Get<Solitaire::VideoPlayerControl>();
    if (!path.empty()) mVideoAsked = true;
    if (path.empty() || !control || !PlayerManager::Instance().IsResExist(path)) {
        if (video->ActiveSelf()) video->SetActive(false);
        mVideoPath.clear();
        return;
    }
    // The same moving picture plays on from deal to deal.
    if (video->ActiveSelf() && path == mVideoPath) return;
    mVideoPath = path;
    video->SetActive(true);
    control->SetData(path, false, {});
}

bool GameSolitaireScreen::IsRemoveLevel() const {
    return PlayerManager::Instance().GamePlayType() != Constant::GameType::ThemeActivity && mIsRemoveLevel;
}

bool GameSolitaireScreen::IsVideoShown() const {
    const Object* video = Owner().Find(kVideoObj);
    return video && video->ActiveSelf();
}

void GameSolitaireScreen::RandomBg() {
    constexpr float kCrossFade = 1.0f;
    if (MatchSettings().GetInt(Constant::Setting::GameBgKey, 0) != 0) return;
    const int current = MatchSettings().GetInt(Constant::Setting::HomeCurRoleId, 1);
    if (PlayerManager::FindRole(current + 1)) return;
    const int roleId = Random::Shared().Range(1, std::max(2, current));
    // The picture shown now lies over the new one and fades away; before the first picture
    // has loaded there is nothing to fade from.
    Object* overlay = Owner().Find("BgImage/TempBgImage");
    if (overlay && mPhoto && mPhoto->ActiveSelf()) {
        auto& image = overlay->Need<Image>();
        image.SetSprite(mPhoto->Need<Image>().GetSprite());
        image.SetColor(Color{1, 1, 1, 1});
        overlay->Need<LayoutRect>().SetSizeDelta(mPhoto->Need<LayoutRect>().SizeDelta());
        overlay->SetActive(true);
        overlay->SetAsLastSibling();
    } else {
        overlay = nullptr;
    }
    SetBg(roleId);
    if (!overlay) return;
    Handle<Object> fading(overlay);
    Tweens::Float(overlay->GetScene(), 1, 0, kCrossFade, [fading](float a) {
        if (fading) fading->Need<Image>().SetAlpha(a);
    }).SetTarget(*overlay);
    Tweens::Delay(overlay->GetScene(), kCrossFade, [fading] {
        if (!fading) return;
        fading->Need<Image>().SetColor(Color{1, 1, 1, 1});
        fading->SetActive(false);
    });
}

bool GameSolitaireScreen::StockCanClick() const {
    const CardTable* table = Table();
    return table ? table->DeckCanClick() : mStockCanClick;
}

void GameSolitaireScreen::SetStockCanClick(bool canClick) {
    mStockCanClick = canClick;
    if (CardTable* table = Table()) table->SetDeckCanClick(canClick);
}

void GameSolitaireScreen::AutoMoveCardUpdate() {
    if (CardTable* table = Table()) table->AutoMoveCardUpdate();
}

bool GameSolitaireScreen::IsAutoMoveActive() const {
    const CardTable* table = Table();
    return table && table->IsActiveAutoMove();
}

int GameSolitaireScreen::MagicWandCount() const {
    auto* host = GameSolitaireService::Instance().Services;
    return host ? host->MagicWandCount() : 0;
}

int GameSolitaireScreen::RefreshWandCount() const {
    auto* host = GameSolitaireService::Instance().Services;
    return host ? host->RefreshWandCount() : 0;
}

void GameSolitaireScreen::SetText(Object* at, const std::string& text) {
    if (at) at->Need<Text>().SetValue(text);
}

void GameSolitaireScreen::QuickFinishHint() {
    if (auto* table = GameSolitaireService::Instance().GameFormHelper) table->QuickFinishHint();
}
void GameSolitaireScreen::ShowStepText(int steps) { SetText(mTaskStepText, std::to_string(steps)); }
void GameSolitaireScreen::ShowTimeText(int seconds) { SetText(mTaskTimeText, std::to_string(seconds)); }
void GameSolitaireScreen::ShowStockCount(int cards) {
    mShownStock = cards;
    SetText(mStockHaveText, std::to_string(cards));
}

void GameSolitaireScreen::ShowUndo(bool interactable, float alpha) {
    if (!mBtnUndo) return;
    mBtnUndo->Need<Button>().SetInteractable(interactable);
    mBtnUndo->Need<CanvasGroup>().SetAlpha(alpha);
}

void GameSolitaireScreen::ShowSkillCounts(const std::string& magic, const std::string& refresh, bool animate) {
    if (!animate) {
        SetText(mTxtMagicNum, magic);
        SetText(mTxtRefreshNum, refresh);
        return;
    }
    BounceBadge(mCtnMagic, mTxtMagicNum, magic, kMagicBadgeGrowth);
    BounceBadge(mCtnRefresh, mTxtRefreshNum, refresh, kRefreshBadgeGrowth);
}

void GameSolitaireScreen::BounceBadge(Object* container, Object* text, const std::string& value, float growth) {
    if (!container || !text) return;
    Object* badge = container->Find("Btn/RedPoint");
    if (!badge) return SetText(text, value);
    // A bounce still running ends first, at its rest and with its text, so that the badge
    // never drifts and the newer count is compared with what shows.
    Tweens::Kill(*badge, true);
    if (text->Need<Text>().Value() == value) return;
    const Vec3 rest = badge->LocalPosition();
    const Vec3 size = badge->LocalScale();
    auto& bounce = Tweens::NewSequence(badge->GetScene());
    bounce.SetTarget(*badge);
    bounce.Append(Tweens::LocalMoveY(*badge, rest.y + kBadgeHop, kBadgeLeg))
        .Append(Tweens::LocalMoveY(*badge, rest.y, kBadgeLeg))
        .Append(Tweens::Scale(*badge, size + Vec3{growth, growth, growth}, kBadgeLeg))
        .Append(Tweens::Scale(*badge, size, kBadgeLeg))
        .AppendCallback([alive = Handle<Object>(text), value] {
            if (Object* shown = alive.Get()) SetText(shown, value);
        });
}

void GameSolitaireScreen::BounceHintButton() {
    Object* icon = mCtnButton ? mCtnButton->Find("BtnHint/Image") : nullptr;
    if (!icon) return;
    if (mHintBtnBasePosition == Vec3{}) mHintBtnBasePosition = icon->LocalPosition();
    // A new cue does not stop one still running: both end at the icon's resting place.
    auto& hops = Tweens::NewSequence(icon->GetScene());
    hops.SetTarget(*icon);
    hops.Append(Tweens::LocalMoveY(*icon, mHintBtnBasePosition.y + kHintHop, kHintHopLeg))
        .Append(Tweens::LocalMoveY(*icon, mHintBtnBasePosition.y, kHintHopLeg))
        .SetLoops(kHintHops, LoopType::Restart);
}

void GameSolitaireScreen::PushGuide(const std::string& type) {
    QXNotification::Push(this, Note::EID_GUIDE_UI, type, Value());
}

void GameSolitaireScreen::SlideBottom(bool visible) { ShowBottom(visible, nullptr); }

void GameSolitaireScreen::ShowBottom(bool visible, std::function<void()> done) {
    isBottomAni = true;
    Object* wands[] = {mCtnMagic, mCtnRefresh};
    const Vec3 wandBase[] = {mMagicBasePosition, mRefreshBasePosition};
    auto onMenuMoved = [alive = Handle<GameSolitaireScreen>(this), visible, done = std::move(done)] {
        GameSolitaireScreen* screen = alive.Get();
        if (!screen) return;
        screen->isBottomAni = false;
        if (visible) return;
        for (Object* o : {screen->mCtnButton, screen->mCtnMagic, screen->mCtnRefresh})
            o->SetActive(false);
        if (done) done();
    };
    if (visible) {
        mCtnButton->SetActive(true);
        for (Object* o : wands)
            o->SetActive(ShowWands());
        for (Object* o : {mCtnButton, mCtnMagic, mCtnRefresh})
            Tweens::Kill(*o);
        if (const auto* scaler = Owner().FindInParents<CanvasScaler>())
            Log::Debug(">>> Screen.height/2 " + std::to_string(static_cast<int>(scaler->ScreenSize().y) / 2));
        BottomFade(true);
        for (int i = 0; i < 2; ++i)
            Tweens::Move(*wands[i], wandBase[i], kWandsIn).SetEase(Ease::OutQuad).SetTarget(*wands[i]);
        Tweens::Move(*mCtnButton, mBottomBasePosition, kMenuIn)
            .SetEase(Ease::OutQuad)
            .SetTarget(*mCtnButton)
            .OnComplete(std::move(onMenuMoved));
        return;
    }
    for (Object* o : {mCtnButton, mCtnMagic, mCtnRefresh})
        Tweens::Kill(*o);
    BottomFade(false);
    // The wands leave towards the edge they sit on.
    const float aside = HiddenAside();
    for (int i = 0; i < 2; ++i)
        Tweens::Move(*wands[i], wandBase[i] + Vec3{aside, 0, 0}, kWandsOut).SetEase(Ease::InQuad).SetTarget(*wands[i]);
    Tweens::Move(*mCtnButton, mBottomBasePosition - Vec3{0, kHiddenDrop, 0}, kMenuOut)
        .SetEase(Ease::InQuad)
        .SetTarget(*mCtnButton)
        .OnComplete(std::move(onMenuMoved));
}

void GameSolitaireScreen::BottomFade(bool visible) {
    const float from = visible ? 0.0f : 1.0f, to = visible ? 1.0f : 0.0f;
    for (Object* o : {mCtnMagic, mCtnRefresh, mCtnButton}) {
        auto& group = o->GetOrAdd<CanvasGroup>();
        group.SetAlpha(from);
        Tweens::Fade(group, to, o == mCtnButton ? kMenuFade : kWandsFade).SetEase(Ease::Linear).SetTarget(*o);
    }
    Log::Debug(std::string("BottomFade   ") + (visible ? "True" : "False"));
}

float GameSolitaireScreen::HiddenAside() const {
    return Need<UIOrientation>().GetLeftRightHand() == LeftRightHand::Right ? kHiddenAside : -kHiddenAside;
}

void GameSolitaireScreen::SetAniPosAfterRememberPos() {
    const float aside = HiddenAside();
    // A slide still running would carry the controls off their start.
    for (Object* o : {mCtnButton, mCtnMagic, mCtnRefresh})
        Tweens::Kill(*o);
    auto hidden = [](Vec3 base, Vec3 by) { return Vec3{base.x + by.x, base.y + by.y, 0}; };
    mCtnMagic->SetWorldPosition(hidden(mMagicBasePosition, {aside, 0, 0}));
    mCtnRefresh->SetWorldPosition(hidden(mRefreshBasePosition, {aside, 0, 0}));
    mCtnButton->SetWorldPosition(hidden(mBottomBasePosition, {0, -kHiddenDrop, 0}));
    for (Object* o : {mCtnButton, mCtnMagic, mCtnRefresh})
        o->GetOrAdd<CanvasGroup>().SetAlpha(0);
}

void GameSolitaireScreen::ShowCompleteButton(bool visible) {
    auto& group = mBtnAutoComplete->GetOrAdd<CanvasGroup>();
    Tweens::Kill(*mBtnAutoComplete);
    if (Tween* linger = mCompleteLinger.Get()) linger->Kill();
    mCompleteLinger = {};
    if (visible) {
        mBtnAutoComplete->SetActive(true);
        group.SetAlpha(0);
        Tweens::Fade(group, 1, kCompleteFade).SetEase(Ease::Linear).SetTarget(*mBtnAutoComplete);
        return;
    }
    // Fading out, it stays, and still takes a tap, until it goes a moment later.
    group.SetAlpha(1);
    Tweens::Fade(group, 0, kCompleteFade).SetEase(Ease::Linear).SetTarget(*mBtnAutoComplete);
    mCompleteLinger =
        Handle<Tween>(&Tweens::Delay(GetScene(), kCompleteLinger, [alive = Handle<Object>(mBtnAutoComplete)] {
            if (Object* button = alive.Get()) button->SetActive(false);
        }));
}

void GameSolitaireScreen::DropCompleteButton() {
    Tweens::Kill(*mBtnAutoComplete);
    if (Tween* linger = mCompleteLinger.Get()) linger->Kill();
    mCompleteLinger = {};
    mBtnAutoComplete->SetActive(false);
}

void GameSolitaireScreen::ShowSkipButton(bool visible) {
    Tweens::Kill(*mBtnSkip);
    if (!visible) {
        mBtnSkip->SetActive(false);
        return;
    }
    mBtnSkip->SetActive(true);
    mBtnSkip->SetLocalScale({0, 0, 1});
    mBtnSkip->GetOrAdd<CanvasGroup>().SetAlpha(1);
    Tweens::Scale(*mBtnSkip, 1.0f, kSkipGrow).SetEase(Ease::OutBack).SetTarget(*mBtnSkip);
}

Vec3 GameSolitaireScreen::ActivityPosition() const { return mActivityBase ? mActivityBase->WorldPosition() : Vec3{}; }

void GameSolitaireScreen::ShowActivityFlyNum(int num) {
    if (!mActivityFlyText) return;
    constexpr float kRise = 150, kGrowth = 1.5f, kLeg = 0.5f, kLinger = 2.0f;
    mActivityFlyText->SetActive(false);
    Object& text = mActivityFlyText->Clone(mActivityFlyText->Parent());
    text.SetActive(true);
    text.SetLocalPosition({0, 0, 0});
    text.SetLocalScale({1, 1, 1});
    SetText(&text, "+" + std::to_string(num));
    auto& group = text.GetOrAdd<CanvasGroup>();
    group.SetAlpha(1);
    Handle<Object> handle(&text);
    auto& sequence = Tweens::NewSequence(text.GetScene());
    sequence.SetTarget(text);
    sequence.Append(Tweens::LocalMoveY(text, kRise, kLeg)).Join(Tweens::Scale(text, kGrowth, kLeg));
    // The fade runs beside the wait, which ends the count 2 s after it has risen.
    sequence.AppendCallback([handle] {
        if (!handle) return;
        Tweens::Float(handle->GetScene(), 1, 0, kLeg, [handle](float a) {
            if (handle) handle->Need<CanvasGroup>().SetAlpha(a);
        }).SetTarget(*handle);
    });
    sequence.AppendInterval(kLinger);
    sequence.AppendCallback([handle] {
        if (handle) handle->Destroy();
    });
}
void GameSolitaireScreen::ShowAutoMask(bool visible) { mAutoMask->SetActive(visible); }
Vec3 GameSolitaireScreen::MagicOffsetSize(const CardItem& cardFrom) const {
    const float a = mMagicWandEff->WorldScale().y;
    const Vec2 size = mMagicWandEff->Need<LayoutRect>().Size();
    const float b = cardFrom.Owner().WorldScale().y;
    const float c = cardFrom.Owner().Need<LayoutRect>().Size().y;
    constexpr float kMargin = 30;
    return {a * size.x + kMargin, kMargin - b * c - a * size.y, 0};
}

Vec3 GameSolitaireScreen::WandArtPosition(const CardItem& card) const {
    return card.Owner().WorldPosition() + Vec3{0, card.Owner().WorldScale().y * CardTable::kCardSize.y * 0.3f, 0};
}

void GameSolitaireScreen::PlayWandEffect(int cardId) {
    // The effect's origin lies off the card by the wand's offset; its art hangs from there
    // over the card, a little above its face, for the length of the wand's animation.
    CardTable* table = Table();
    CardItem* card = table ? table->Item(cardId) : nullptr;
    if (card) {
        const Vec3 at = card->Owner().WorldPosition();
        mMagicWandEff->SetWorldPosition(at - MagicOffsetSize(*card));
        const Vec3 over = WandArtPosition(*card);
        for (Object* art : mMagicWandEff->Children())
            art->SetWorldPosition(over);
        card->ShowHintEffect(true, false);
    }
    mMagicWandEff->SetActive(true);
    mMagicWandEff->SetAsLastSibling();
    mWandCard = cardId;
    SkeletonAnimation* skeleton = mSkeletonMagicWand.Get();
    if (skeleton && skeleton->SetAnimation(0, board::kWandAnimation, false)) return;
    // Without its animation the wand would hang over the card for good: it is done in the
    // next frame, never inside the table's call.
    Tweens::Delay(GetScene(), 0, [alive = Handle<GameSolitaireScreen>(this)] {
        if (GameSolitaireScreen* screen = alive.Get()) screen->mBoard.SkeletonComplate(board::kWandAnimation);
    });
}

void GameSolitaireScreen::FlyMagic(Vec3 from, int cardId, std::function<void()> done) {
    if (!mImageMagic) mImageMagic = Handle<Object>(Owner().Find("Center/SafeArea/Effect/ImageMagic"));
    CardTable* table = Table();
    CardItem* card = table ? table->Item(cardId) : nullptr;
    Object* picture = mImageMagic.Get();
    if (Tween* earlier = mMagicFlight.Get()) earlier->Kill();
    mMagicFlight = {};
    if (!picture || !card) {
        // Nothing to fly, or nowhere to fly to: the wand goes on after the same time.
        if (picture) picture->SetActive(false);
        mMagicFlight = Handle<Tween>(&Tweens::Delay(GetScene(), kMagicFlightEnd, std::move(done)));
        return;
    }
    picture->SetActive(true);
    picture->SetAsLastSibling();
    picture->SetWorldPosition(from);
    picture->SetLocalScale({1, 1, 1});
    // It lands where the wand's art will hover over the card, at the effect's size, so that
    // the wand seems to take over from it.
    const Vec3 target = WandArtPosition(*card);
    const float scale = mMagicWandEff->WorldScale().y / std::max(picture->Parent()->WorldScale().y, 1e-6f);
    auto& flight = Tweens::NewSequence(GetScene());
    flight.SetTarget(*picture);
    flight.AppendInterval(kMagicFlightWait)
        .Append(Tweens::Move(*picture, target, kMagicFlightMove))
        .Join(Tweens::Scale(*picture, scale, kMagicFlightMove))
        .AppendInterval(kMagicFlightEnd - kMagicFlightWait - kMagicFlightMove)
        .AppendCallback([alive = mImageMagic, done = std::move(done)] {
            if (Object* shown = alive.Get()) shown->SetActive(false);
            if (done) done();
        });
    mMagicFlight = Handle<Tween>(&flight);
}

void GameSolitaireScreen::HideWandEffect() {
    mMagicWandEff->SetActive(false);
    if (CardTable* table = Table())
        if (CardItem* card = table->Item(mWandCard)) card->ShowHintEffect(false, true);
    mWandCard = 0;
}
std::string GameSolitaireScreen::Localized(const std::string& key) const {
    return GameEntryBase::Localization ? GameEntryBase::Localization->GetString(key) : key;
}

void GameSolitaireScreen::ShowTaskBar(const TaskBarContent& bar) {
    if (!mCtnStatus || !mTaskCell) return;
    mCtnStatus->SetActive(true);
    HideTop(nullptr);
    for (auto& handle : mTaskList)
        if (handle) handle->Destroy();
    mTaskList.clear();

    const bool limit = bar.showSteps || bar.showTime;
    mTask1->SetActive(limit);
    mTask1->At("TaskStep").SetActive(bar.showSteps);
    mTask1->At("TaskTime").SetActive(bar.showTime);
    if (bar.showSteps) ShowStepText(bar.counter);
    if (bar.showTime) ShowTimeText(bar.counter);
    mTask2->SetActive(true);
    mTaskHasLimit = limit;

    // The limit's words lead a task's text; a limit alone says it in its counter only. The
    // texts carry no separator of their own, so a space keeps the two from running together.
    std::string text;
    if (!bar.taskKey.empty()) {
        if (!bar.limitKey.empty()) text = Format(Localized(bar.limitKey), bar.limitValue) + " ";
        text += Localized(bar.taskKey);
    }
    SetText(mTaskText, text);
    for (const TaskChip& chip : bar.chips) {
        Object& cell = mTaskCell->Clone(mTaskParent);
        cell.SetActive(true);
        cell.SetLocalScale({1, 1, 1});
        const std::string column = chip.showColumn ? Format(Localized("Game.RemoveColumnNums"), chip.key) : "";
        cell.GetOrAdd<TaskNode>().Init(chip, column);
        mTaskList.emplace_back(&cell);
    }
    Log::Debug("InitTask   " + text);

    const int build = ++mTaskBuild;
    Handle<Object> alive(&Owner());
    Tweens::Delay(Owner().GetScene(), kTaskLayoutDelay, [this, alive, build] {
        if (!alive || build != mTaskBuild) return;
        LayoutTaskBar();
        // Hidden until the deal is dealt, or the language change shows it again.
        mCtnStatus->SetActive(false);
    });
}

void GameSolitaireScreen::LayoutTaskBar() {
    if (!mTask2 || !mTask2->ActiveSelf()) return;
    // Chips sit end to end: a column chip is as wide as its label, and a fixed step by each
    // chip's own width would let a wider one overlap the next.
    float x = kRowStart;
    float rowEnd = 0;
    for (auto& handle : mTaskList) {
        if (!handle) continue;
        const float width = handle->Need<TaskNode>().GetWidth();
        handle->Need<LayoutRect>().SetAnchoredPosition({x, 0});
        rowEnd = x + width;
        x += width + kChipGap;
    }
    auto& text = mTaskText->Need<Text>();
    const float textWidth = std::min(text.PreferredSize().x, kTaskTextMax);
    auto& textRect = mTaskText->Need<LayoutRect>();
    textRect.SetSizeDelta({textWidth, textRect.SizeDelta().y});
    mTaskParent->Need<LayoutRect>().SetAnchoredPosition({textWidth, 0});
    const float total = textWidth + rowEnd;
    auto& row = mTask2->Need<LayoutRect>();
    auto& counter = mTask1->Need<LayoutRect>();
    const bool wide = Need<UIOrientation>().GetOrientation() == sol::Orientation::LANDSCAPE;
    if (wide) {
        // Wide, the columns start close under the top: the counter and the row share one
        // line, a little smaller, centred together.
        const float counterWidth = mTaskHasLimit ? counter.SizeDelta().x + kTaskBackMargin * 2 : 0;
        const float left = -(counterWidth + total) * 0.5f;
        counter.SetAnchoredPosition({left + counter.SizeDelta().x * 0.5f, kRowAlone});
        row.SetAnchoredPosition({left + counterWidth, kRowAlone});
        mCtnStatus->SetLocalScale({kWideBarScale, kWideBarScale, 1});
    } else {
        // Tall, the row stands under the counter, or in the bar's middle without a limit.
        counter.SetAnchoredPosition(mTask1Home);
        row.SetAnchoredPosition({-total * 0.5f, mTaskHasLimit ? kRowUnderLimit : kRowAlone});
        mCtnStatus->SetLocalScale({1, 1, 1});
    }
    auto& back = mTaskBack->Need<LayoutRect>();
    back.SetSizeDelta({total + 2 * kTaskBackMargin, back.SizeDelta().y});
    back.SetAnchoredPosition({-kTaskBackMargin, 0});
    mTaskBack->SetActive(total > 0);
}

void GameSolitaireScreen::HideTop(std::function<void()> done) {
    // A rise or fade still running from the last deal would carry the bar off its start. The
    // bar goes to its start at once: it is transparent there, so a move would show nothing.
    Tweens::Kill(*mCtnStatus);
    auto& group = mCtnStatus->Need<CanvasGroup>();
    group.SetAlpha(0);
    const LayoutRect* rect = Owner().Rect();
    const float height = rect ? rect->Size().y : 0;
    Vec3 start = mTopBasePosition;
    start.y = mTopBasePosition.y - height * 0.5f + kTopStartAboveMiddle;
    mCtnStatus->SetWorldPosition(start);
    if (done) done();
}

void GameSolitaireScreen::HideTaskBar() {
    if (mCtnStatus) mCtnStatus->Need<CanvasGroup>().SetAlpha(0);
}

void GameSolitaireScreen::ShowTaskBarTop(bool animate) {
    if (!mCtnStatus) return;
    Object& bar = *mCtnStatus;
    Handle<Object> alive(&bar);
    if (!animate) {
        // In place: at its resting place in the pose, which its layout offsets give.
        Tweens::Delay(bar.GetScene(), kTopInPlaceWait, [this, alive] {
            if (!alive) return;
            alive->SetActive(true);
            alive->Need<CanvasGroup>().SetAlpha(1);
            alive->SetWorldPosition(mTopBasePosition);
        });
        return;
    }
    bar.SetActive(true);
    Tweens::Fade(bar.Need<CanvasGroup>(), 1, kTopFade).SetTarget(bar);
    auto& rise = Tweens::NewSequence(bar.GetScene());
    rise.SetTarget(bar);
    rise.AppendInterval(kTopRiseWait);
    rise.Append(Tweens::Move(bar, mTopBasePosition, kTopRise));
}

void GameSolitaireScreen::PlayColumnBases(const std::vector<int>& columns) {
    CardTable* table = Table();
    if (!table) return;
    for (int number : columns) {
        if (number < 1 || number > 7) continue;
        Object& base = table->ColumnBase(number - 1);
        if (base.ActiveSelf()) return;
        // The base fades in under the column's cards and glows there until the flash ends.
        base.SetActive(true);
        auto& glow = base.Need<Image>();
        glow.SetAlpha(0);
        Handle<Object> lit(&base);
        Tweens::Float(base.GetScene(), 0, 1, kColumnShowSeconds * 0.25f, [lit](float a) {
            if (lit) lit->Need<Image>().SetAlpha(a);
        }).SetTarget(base);
        if (!mRemoveColumnAniObj) return;
        Object& effect = mRemoveColumnAniObj->Clone(&base);
        effect.SetActive(true);
        if (auto* rect = effect.Get<LayoutRect>()) rect->SetAnchoredPosition({0, 0});
        effect.SetLocalPosition({0, 0, 0});
        effect.SetLocalScale({1, 1, 1});
        for (auto* particles : effect.FindAllInChildren<ParticleSystem>()) {
            particles->SetSortingOrder(CardTable::DrawOrderOf(effect) + CardTable::kEffectSortingOrder);
            particles->Play();
        }
        // The spray is a burst of particles, with no end of its own to wait for: the flash
        // lasts a set time.
        mColumnFlashes.push_back({lit, Handle<Object>(&effect), kColumnShowSeconds});
    }
}

void GameSolitaireScreen::PlayColumnFlashes(float dt) {
    for (auto it = mColumnFlashes.begin(); it != mColumnFlashes.end();) {
        it->left -= dt;
        if (it->left > 0 && it->base && it->effect) {
            ++it;
            continue;
        }
        if (it->base) it->base->SetActive(false);
        if (it->effect) it->effect->Destroy();
        it = mColumnFlashes.erase(it);
    }
}

void GameSolitaireScreen::ShowTaskMet(int key, bool met) {
    bool burst = false;
    for (auto& handle : mTaskList) {
        if (!handle) continue;
        auto& node = handle->Need<TaskNode>();
        if (node.GetRealKeyId() != key) continue;
        if (!met) {
            node.HideMask();
            continue;
        }
        node.ShowMask();
        burst = true;
    }
    if (!burst || !mTaskEffParticle) return;
    // The burst starts over from its beginning and goes a while after its last star.
    mTaskEffParticle->SetActive(true);
    for (auto* particles : mTaskEffParticle->FindAllInChildren<ParticleSystem>(true)) {
        // Over the cards, which draw above the screen's own canvas.
        particles->SetSortingOrder(CardTable::DrawOrderOf(*mTaskEffParticle) + CardTable::kEffectSortingOrder);
        particles->Stop(true);
        particles->Play();
    }
    if (Tween* end = mTaskBurstEnd.Get()) end->Kill();
    mTaskBurstEnd = Handle<Tween>(&Tweens::Delay(GetScene(), kTaskBurst, [alive = Handle<Object>(mTaskEffParticle)] {
        if (Object* effect = alive.Get()) effect->SetActive(false);
    }));
}

void GameSolitaireScreen::PlayTaskCardHighlight(int cardId) {
    CardTable* table = Table();
    CardItem* card = table ? table->Item(cardId) : nullptr;
    if (!card || !mTaskCompleteAniObj) return;
    Object& highlight = mTaskCompleteAniObj->Clone(&card->Owner());
    highlight.SetActive(true);
    if (auto* rect = highlight.Get<LayoutRect>()) rect->SetAnchoredPosition({0, 0});
    highlight.SetLocalPosition({0, 0, 0});
    highlight.SetLocalScale({1, 1, 1});
    if (auto* skeleton = highlight.Get<SkeletonAnimation>()) skeleton->SetAnimation(0, kTaskCompleteLoop, false);
    // The card view is pooled: its highlight goes after a moment, never to show on a later deal.
    Tweens::Delay(GetScene(), kTaskCardHighlight, [alive = Handle<Object>(&highlight)] {
        if (Object* shown = alive.Get()) shown->Destroy();
    }).SetTarget(highlight);
}

std::vector<Object*> GameSolitaireScreen::TaskChips() const {
    std::vector<Object*> chips;
    for (const auto& handle : mTaskList)
        if (handle) chips.push_back(handle.Get());
    return chips;
}

bool GameSolitaireScreen::IsShown() const { return Owner().ActiveInHierarchy(); }

}  // namespace sol::game
