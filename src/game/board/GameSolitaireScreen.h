#pragma once
/// The game screen form: the board's widgets over the card table. It looks its controls up in
/// the board layout, wires them to the board's logic, feeds that logic a frame and the primary
/// pointer each update, and shows what the logic asks for. The bottom menu's, the status bar's
/// and the wand buttons' resting places are read again from the layout's pose at every
/// orientation or hand switch, so that a rotation never slides them back to an old place.
#include <functional>
#include <memory>
#include <vector>

#include "base/Vec.h"
#include "engine/scene/Handle.h"
#include "game/board/BoardView.h"
#include "game/board/GameBoard.h"
#include "game/forms/UGuiForm.h"
#include "game/match/GameSolitaireService.h"

namespace sol {
class Image;
class Tween;
class QXEventArgs;
class Text;
class CanvasGroup;
class CanvasScaler;
class Button;
class SkeletonAnimation;
class PointerInput;
class UiSystem;
}  // namespace sol

namespace sol::game {

class CardTable;
class CardItem;
class ClipAnimation;
struct RoleContent;

class GameSolitaireScreen : public UGuiForm, public BoardView {
public:
    GameSolitaireScreen();

    void OnInit(const Value& userData) override;
    void OnOpen(const Value& userData) override;
    void OnClose(bool isShutdown, const Value& userData) override;
    void OnOrientationChanged(int orientation) override;

    GameBoard& Board() { return mBoard; }
    /// A tablet-shaped screen: taller than wide under 1.6 : 1, or wider than tall over 0.6.
    static bool IsPad(Vec2 screen);
    /// The canvas scaler's width-or-height match for an orientation.
    static float MatchWidthOrHeight(Vec2 screen, bool landscape);
    /// Reads the resting places of the bottom menu, the status bar and the wands from the pose
    /// of the current orientation and hand.
    void TakeBasePositions();
    Vec3 BottomBase() const { return mBottomBasePosition; }
    /// The status bar's resting place.
    Vec3 TopBase() const { return mTopBasePosition; }
    Vec3 MagicBase() const { return mMagicBasePosition; }
    Vec3 RefreshBase() const { return mRefreshBasePosition; }
    /// Starts the hand layout: a moment later the wand buttons take the hand of the options,
    /// the places are read again, and the bottom controls slide in from their hidden start.
    void StartHandLayout();
    /// How long the hand layout waits before it runs, seconds.
    static constexpr float kHandLayoutWait = 0.05f;
    /// The wand icon of a wand button ("Btn/Image"): where it is, its local scale and size.
    Vec3 GetSkinUiPosition(SkillType type) const;
    Vec3 GetSkinUiLocalScale(SkillType type) const;
    Vec2 GetSkinUiSize(SkillType type) const;
    /// Where the guide points at the hint and the undo button: the icon's place, moved right
    /// by the icon's width.
    Vec3 GetHintBtnPosition() const;
    Vec3 GetUndoBtnPosition() const;
    /// The card table this screen frames.
    CardTable* Table() const;
    /// How often the stock counter looked for the stock again: only in ticks after something
    /// that may have moved either, or changed the stock's cards.
    int StockFollows() const { return mStockFollows; }
    /// How often the screen asked whether the stock or the counter moved: only in ticks after
    /// something in the scene changed.
    int StockLooks() const { return mStockLooks; }
    /// How often the screen looked up its tree for the canvas whose size it watches: only in
    /// ticks after the tree or its components changed.
    int ScalerLookups() const { return mScalerLookups; }
    /// The table picture for the current play: the pinned or current role's (a staged level
    /// by the tagged cards uncovered), or the pinned or played gift's.
    void SetBg(int randomId);
    /// Whether the background is a staged level; never in a gift game.
    bool IsRemoveLevel() const override;
    /// After the last role, with no picture pinned: cross-fades to a random earlier role's
    /// picture (a daily challenge starting). Otherwise nothing.
    void RandomBg() override;
    void ResetVideo() override { PlayVideo(""); }
    /// The whole screen shown or hidden.
    void ShowSolitaire() { Owner().SetActive(true); }
    void HideSolitaire() { Owner().SetActive(false); }
    /// Loads one role's picture into img: a moving role's still under its video, a staged
    /// level's picture by the tagged cards uncovered, else the role's picture.
    void SetBgFrame(Image& img, const RoleContent& roleInfo);
    /// Where the wand effect's origin lies from a card, by the effect's and the card's world
    /// scales and sizes: x = a w + 30, y = 30 - b c - a h.
    Vec3 MagicOffsetSize(const CardItem& cardFrom) const;
    /// Where the wand's art hovers over a card while its animation plays: a little above the
    /// card's middle.
    Vec3 WandArtPosition(const CardItem& card) const;
    /// The finger that taps the stock, once the screen has taken its template (a moment
    /// after opening); null before.
    Object* FingerAniObj() const { return mFingerAniObj; }
    void PlayFingerAni() override;
    /// Asks for the next role's pack in the background when a chapter is played, the device
    /// is online, the role is near and its pack is not here yet. Runs a while after opening.
    void DownLoadChapterPack();
    /// The video object plays the role's or the gift's moving picture over its still.
    bool IsVideoShown() const;
    const std::string& VideoPath() const { return mVideoPath; }

    // BoardView.
    bool StockCanClick() const override;
    void SetStockCanClick(bool canClick) override;
    void AutoMoveCardUpdate() override;
    bool IsAutoMoveActive() const override;
    void QuickFinishHint() override;
    void ShowStepText(int steps) override;
    void ShowTimeText(int seconds) override;
    void ShowStockCount(int cards) override;
    void ShowUndo(bool interactable, float alpha) override;
    void ShowSkillCounts(const std::string& magic, const std::string& refresh, bool animate) override;
    void BounceHintButton() override;
    void SlideBottom(bool visible) override;
    void ShowCompleteButton(bool visible) override;
    void DropCompleteButton() override;
    void ShowSkipButton(bool visible) override;
    void ShowAutoMask(bool visible) override;
    void PlayWandEffect(int cardId) override;
    void HideWandEffect() override;
    void FlyMagic(Vec3 from, int cardId, std::function<void()> done) override;
    /// The magic picture's flight from a dialog: it waits, moves onto the card, and hides at
    /// the end, seconds from its start.
    static constexpr float kMagicFlightWait = 0.5f, kMagicFlightMove = 0.5f, kMagicFlightEnd = 1.5f;
    void PushGuide(const std::string& type) override;
    int MagicWandCount() const override;
    int RefreshWandCount() const override;
    bool ShowWands() const override;
    bool IsShown() const override;
    Vec3 ActivityPosition() const override;
    void ShowActivityFlyNum(int num) override;
    Object* FormRoot() const override { return &const_cast<GameSolitaireScreen*>(this)->Owner(); }
    void ShowTaskBar(const TaskBarContent& bar) override;
    void ShowTaskMet(int key, bool met) override;
    void HideTaskBar() override;
    void ShowTaskBarTop(bool animate) override;
    void PlayColumnBases(const std::vector<int>& columns) override;
    void PlayTaskCardHighlight(int cardId) override;
    /// How long a task card's highlight stays, and the task burst, seconds.
    static constexpr float kTaskCardHighlight = 2.5f, kTaskBurst = 2.2f;
    /// How long a column base's flash shows, seconds.
    static constexpr float kColumnShowSeconds = 1.2f;
    /// The removed-column effect that each flash copies, once the screen has taken it from its
    /// layout (a moment after opening); null before.
    Object* RemoveColumnAniObj() const { return mRemoveColumnAniObj; }
    /// The chips of the task row, in creation order.
    std::vector<Object*> TaskChips() const;
    /// The bottom menu and the wands slide and fade, seconds: in, out, and the fades.
    static constexpr float kWandsIn = 0.4f, kMenuIn = 0.33f, kWandsOut = 0.8f, kMenuOut = 0.66f, kWandsFade = 0.36f,
                           kMenuFade = 0.297f;
    /// Where the hidden controls wait: the menu this far below its place, the wands this far
    /// aside, away from the hand that plays.
    static constexpr float kHiddenDrop = 500, kHiddenAside = 800;
    /// A bottom-menu slide is running, from its start until the menu's own move ends.
    bool IsBottomAni() const { return isBottomAni; }
    /// The complete button's fades, and how long it stays, tappable, once it fades out.
    static constexpr float kCompleteFade = 0.297f, kCompleteLinger = 1.0f;
    /// The skip button grows from nothing in this time.
    static constexpr float kSkipGrow = 0.4f;
    /// A changed wand badge hops this far up and grows by this much, each leg taking kBadgeLeg.
    static constexpr float kBadgeHop = 20, kMagicBadgeGrowth = 0.2f, kRefreshBadgeGrowth = 0.3f, kBadgeLeg = 0.1f;
    /// The hint icon's idle cue: this high, up and down in kHintHopLeg each, kHintHops times.
    static constexpr float kHintHop = 10, kHintHopLeg = 0.5f;
    static constexpr int kHintHops = 3;

protected:
    void Update() override;

private:
    static void SetText(Object* at, const std::string& text);
    std::string Localized(const std::string& key) const;
    /// Puts the chips side by side after the task text and centres the row.
    void LayoutTaskBar();
    /// Puts the status bar at its hidden start, transparent, then runs done.
    void HideTop(std::function<void()> done);
    Routine TurnAtOpening();
    Routine ChangeLeftRightHand();
    void LayOutHand();
    /// The pose switch's call back: the hand layout waits for the pose by itself.
    static void OrientationCallBreak() {}
    /// How far aside the hidden wands wait: towards the edge of the hand the switch holds.
    float HiddenAside() const;
    /// Shows the wand buttons with the bottom menu, unless the wand option is off.
    void ApplyWandOption();
    /// Keeps the stock counter on the stock and the picture covering the screen.
    void FollowTable();
    void FitBackground();
    void WatchScreen();
    /// The framework's UI channel, where "Orientation" reaches every open form.
    static constexpr int kUiChannel = 90000;
    /// The bottom menu and the wands slide in or out; done runs once a hide has ended.
    void ShowBottom(bool visible, std::function<void()> done);
    void BottomFade(bool visible);
    /// Puts the bottom controls at their hidden start, transparent, ready to slide in.
    void SetAniPosAfterRememberPos();
    /// Bounces a wand badge and writes its new text when the bounce ends.
    void BounceBadge(Object* container, Object* text, const std::string& value, float growth);
    bool isBottomAni = false;
    Vec3 mHintBtnBasePosition{};
    Handle<Tween> mCompleteLinger;
    /// Ends the column flashes whose time is up: the base goes, the effect's copy with it.
    void PlayColumnFlashes(float dt);
    struct ColumnFlash {
        Handle<Object> base, effect;
        float left = 0;
    };
    std::vector<ColumnFlash> mColumnFlashes;
    Object* mRemoveColumnAniObj = nullptr;
    /// The highlight template of a task card, and the burst of a task met.
    Object* mTaskCompleteAniObj = nullptr;
    Object* mTaskEffParticle = nullptr;
    Handle<Tween> mTaskBurstEnd;
    Object* mFingerAniObj = nullptr;
    /// Takes the finger, the new-game spark and the removed-column effect from the screen's
    /// templates; a template that is not there leaves its animation out.
    void LoadAnimationTemplates();
    void OnFingerAniComplete();
    /// Shows the video object playing path over the still; an empty path hides it.
    void PlayVideo(const std::string& path);
    /// Loads the background of the play type; SetBg takes the video down after it unless this
    /// played one.
    void ShowBackground(int randomId);
    bool mVideoAsked = false;
    /// Loads a picture into img; the table picture only when it changes.
    void LoadBg(Image& img, const std::string& path);
    std::string mVideoPath;
    /// The game's notifications (channel 10002) while the screen is open.
    void OnGameUiEvent(const void* sender, QXEventArgs& e);
    /// Plays the close clip; its end closes the screen. A second request while it plays is
    /// ignored.
    void PlayCloseAni();
    /// The close clip has ended: the bottom controls go to their hidden start and the screen
    /// closes at once.
    void OnCloseClipActionEnd();
    /// The open and close clips of the screen's layout.
    Handle<ClipAnimation> mClipAni;
    bool mSubscribed = false;

    GameBoard mBoard;
    bool mStockCanClick = true;
    /// The pointer's presses and releases that the board has been told of.
    std::uint64_t mPressesSeen = 0, mReleasesSeen = 0;
    void SeeThePointer();
    // The scene's systems live as long as the scene: looked up once rather than every tick.
    PointerInput* mPointer = nullptr;
    UiSystem* mUi = nullptr;
    Object* mCtnButton = nullptr;
    Object* mCtnStatus = nullptr;
    Object* mCtnMagic = nullptr;
    Object* mCtnRefresh = nullptr;
    Object* mBtnUndo = nullptr;
    Object* mAutoMask = nullptr;
    Object* mBtnAutoComplete = nullptr;
    /// The network mark, hidden whenever a background is set.
    Object* mWifi = nullptr;
    Object* mBtnSkip = nullptr;
    Object* mMagicWandEff = nullptr;
    Object* mTask1 = nullptr;
    Object* mTask2 = nullptr;
    Object* mTaskText = nullptr;
    Object* mTaskParent = nullptr;
    Object* mTaskBack = nullptr;
    Object* mTaskCell = nullptr;
    std::vector<Handle<Object>> mTaskList;
    /// The counter's place in the layout.
    Vec2 mTask1Home{};
    bool mTaskHasLimit = false;
    /// Counts the bar's rebuilds, so that a late layout step of an older one does nothing.
    int mTaskBuild = 0;
    std::uint64_t mTaskShaped = 0;  // the glyphs' version the task row was measured with
    Object* mTaskStepText = nullptr;
    Object* mTaskTimeText = nullptr;
    Object* mStockHaveText = nullptr;
    Object* mTxtMagicNum = nullptr;
    Object* mTxtRefreshNum = nullptr;
    Object* mStockCounter = nullptr;
    Object* mPhoto = nullptr;
    Object* mTableObject = nullptr;
    // The table component of mTableObject and the scene's component version when it was
    // found: the board asks for it several times a tick.
    mutable CardTable* mTable = nullptr;
    mutable std::uint64_t mTableComponents = 0;
    /// The activity's counter and the template of its rising "+num".
    Object* mActivityBase = nullptr;
    Object* mActivityFlyText = nullptr;
    Vec2 mFittedFor{}, mLastScreen{};
    std::uint64_t mFittedAt = 0;  // the scene's change serial when the photo was last fitted
    int mShownStock = -1;
    const CardTable* mFollowedTable = nullptr;
    std::uint64_t mFollowedAt = 0;  // the scene's change serial when the counter last followed
    int mStockFollows = 0, mStockLooks = 0;
    // The canvas whose size the screen watches for turns, and the scene's versions when it
    // was found: a walk up the tree every tick would cost the board at rest more than all
    // else it does. Components are freed only with a new component version, so while both
    // versions stand the canvas is held as it was found, with no look-up of a handle.
    CanvasScaler* mScaler = nullptr;
    std::uint64_t mScalerStructure = 0, mScalerComponents = 0;
    int mScalerLookups = 0;
    std::string mBgPath;
    bool mIsRemoveLevel = false;
    int mBRolePhotoId = 0;
    /// The card the magic wand works on, and the wand's skeleton.
    int mWandCard = 0;
    Handle<SkeletonAnimation> mSkeletonMagicWand;
    Handle<Object> mImageMagic;
    Handle<Tween> mMagicFlight;
    Vec3 mBottomBasePosition{}, mTopBasePosition{}, mMagicBasePosition{}, mRefreshBasePosition{};
};

}  // namespace sol::game
