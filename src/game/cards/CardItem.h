#pragma once
/// One card view or pile holder on the table: its identity, the face it shows, its links in
/// the pile, and its motion (flights to its slot, flips and shakes). The card table owns the
/// objects; a card's object is a child of its holder's, and child order is pile order.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/shell/Constant.h"

namespace sol {
class Image;
class LayoutRect;
}  // namespace sol

namespace sol::game {

class CardTable;

/// A marker for templates: it does nothing.
class CardHasChild : public Component {};

class CardItem : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler {
public:
    /// Motion advances by this much each frame, whatever the frame rate, and takes one more
    /// step in a frame that fell behind, so a slow frame does not make a card jump.
    static constexpr float kStep = 1.0f / 60.0f;

    int Id = 0;
    int Suit = -1;
    int Rank = -1;
    bool isRoot = false;
    /// The holder of the pile the card lies in (its own id for a holder).
    int RootId = 0;
    int PreId = 0;
    int NextId = 0;
    /// The face up the card shows now, and the one it is turning to (what the rules read).
    bool isOpen = false;
    bool turnOpen = false;
    /// Whether the card reports drags to the table; its frame follows the finger either way.
    bool draggable = true;
    /// A press on the card is open and has not become a drag: lifting the finger, wherever,
    /// is a tap.
    bool pressedIn = false;
    /// Whether the cards on it go along when it moves (false for the magic card).
    bool isMoveAllChild = true;
    /// The gap to the next card of the pile, in canvas units.
    float Spacing = 0;
    /// A holder's zone number for the debug queries: the stock 0, the waste 1, the
    /// foundations 2 to 5, the columns 6 to 12.
    int debugZoneIndex = 0;
    /// A holder whose cards lie as the waste fan (the stock and the waste).
    bool isDeck = false;
    /// A foundation's holder, and a column's.
    bool isFoundation = false;
    bool isTableu = false;
    /// The object's name when the view was made; ResetName brings it back when the view's
    /// template asks for that.
    std::string oriName;
    bool mNeedChangeName = false;
    /// Scratch of the refresh wand's flights: where the card lay before its pile gathered.
    Vec3 TempSavePosition{};
    bool TempChangeLock = false;

    // ---- What the card is and where it lies.
    bool King() const { return Rank == 13; }
    bool Ace() const { return Rank == 1; }
    bool isRedSuit() const { return Suit == 1 || Suit == 3; }
    bool isBlackSuit() const { return Suit == 0 || Suit == 2; }
    bool hasChildCard() const { return NextId > 0; }
    /// Whether its pile is a foundation.
    bool CardInFoundationStack() const { return RootId >= -104 && RootId <= -101; }
    /// Forgets its pile: no holder, nothing below or above.
    void ReSetCard() { RootId = PreId = NextId = 0; }
    /// Only a face-up card answers a tap; a card turning up counts as one already.
    bool clickable() const { return turnOpen; }
    /// The step from this card to the one lying on it, closed or open, as the card template
    /// gives it; the table squeezes a long column's steps itself.
    static float OffSetChildCard(int length, bool close) {
        (void)length;
        return close ? Constant::SolitaireHelper::RangeBetweenCloseCard
                     : Constant::SolitaireHelper::RangeBetweenOpenCard;
    }
    /// The view of the holder of its pile, or null while it lies in no pile. The pile is kept
    /// as its holder's id (RootId), which is what the rules and the match record read.
    CardItem* getRootCard() const;
    /// The view's own rectangle.
    LayoutRect& rect() const;
    /// Readies the view for a deal: who it is, the face it shows, no links, its name
    /// ("Card id: 12"), its special-gold mark and its back. adjustScale is not used.
    void initCard(int id, bool isOpen, int suit, int rank, bool adjustScale = false);
    /// Gives the object back its first name, when the view's template asks for that.
    void ResetName();
    /// The table that hears the card's gestures; a view bound already keeps its table.
    void attachListener(CardTable& listener);
    /// The cards lying on it, by their links, bottom first, itself first with useSelf.
    std::vector<CardItem*> getChildCardsWithSelfList(bool useSelf) const;
    /// The top card of its pile above it, or itself when nothing lies on it.
    CardItem* getChildestLastCard();
    /// The shown card views nested under this view's object, depth first, without itself:
    /// on a holder its pile from the bottom, on a card the cards nested on it. Empty when
    /// nothing lies on it by its links.
    std::vector<CardItem*> getChildCardsList() const;
    /// Nests the cards lying on it, each under the one below it, where they are in the world,
    /// so that they move with it.
    void AddAllNextCardForAni();
    /// Puts the cards lying on it back under its holder, where they are in the world.
    void CompleteAniResetAllNextCardParent();

    // ---- Its look.
    /// Squeezes the card sideways (value 1 is its own width).
    void SetScale(float value);
    /// Turns the view about the vertical axis, in degrees.
    void SetYRotation(float value);
    /// Shows or hides the back.
    void ShowBack(bool visible);
    /// The lift of a card that has turned: its scale goes to the controller's shadow scale
    /// (with turn) or back to 1 over the controller's shadow time, and its shadow shows.
    void OpenCardShadow(bool turn);
    /// Draws the back chosen in the options ("ui_Back_box_4" on a card with the remove-level
    /// tag), then the face. A holder has no back.
    void UpdateCardBack();
    /// Draws the face again.
    void UpdateCardsImage();
    /// Whether the activity marks this card with special gold.
    bool IsShowSpeGold() const;
    /// A new copy of the special-gold mark under parent, for its flight; null without a mark.
    Object* CloneSpeGold(Object* parent) const;
    /// Whether the face or the back takes the pointer; switching sets both.
    bool allowClick() const;
    void allowClick(bool allow);
    /// The opacity of the whole card, when it has a canvas group.
    void SetAlpha(float alpha);
    /// The draw order of its own canvas; a card has none, and then it is 0.
    int GetSortingOrder() const;
    void SetSortingOrder(int order);
    void QuickHintHide() { ShowHintEffect(false); }

    void Bind(CardTable& table, Image& baseImage);
    /// The image that takes the card's taps; the face and back show on a child above the
    /// card's shadow.
    Image& BaseImage() const { return *mBaseImage; }
    /// The image that shows the face, or the base image on a card without one.
    Image& FaceImage() const;
    /// The image that shows the back, or null on a view without one (a holder).
    Image* BackImg() const;
    Image& BaseImg() const { return *mBaseImage; }

    /// Shows the face (or the back) at once and ends any flip.
    void openCard(bool open);
    /// Turns the card over in the given seconds; the face changes half way. During a flip
    /// this only changes the face it ends on.
    void Flip(bool open, float seconds);
    bool IsFlipping() const { return mFlipLeft > 0; }
    /// Turns the card over in the table's flip time.
    void openCardAnim(bool open);
    /// Takes the face it will show without showing it: the next flip's midpoint shows it.
    void openCardAndWaitTurn(bool open) { turnOpen = open; }
    /// The magic card: turns face up and reports its move towards toCard to the table.
    void FlyAndOpenCard(CardItem& toCard);

    /// Flies from where it is to a local position in its parent, then runs onArrived. The
    /// card goes at an even pace and lands once it is within the controller's landing
    /// distance of its slot.
    void Move(Vec3 to, float seconds, std::function<void()> onArrived = nullptr);
    bool IsMoving() const { return mFlying; }
    /// Lands at once where the flight was going (its callback runs).
    void QuickFinishMove();
    /// Puts the card where it is going without a flight (and ends any flight without its callback).
    void Place(Vec3 at);
    Vec3 Slot() const { return mSlot; }

    /// Shakes from side to side about its slot, out by amount and back, three times and a
    /// half, in six steps of stepSeconds; a flying card does not shake.
    void Shake(float stepSeconds, float amount);
    /// The refusal shake in the controller's time and amount, with its sound; a second one
    /// while it shakes is ignored.
    void Shake();
    bool IsShaking() const { return mShakeLeft > 0; }
    /// How many ticks ran the card's motion: none while it lies still.
    int Updates() const { return mUpdates; }
    /// Drops any motion without running callbacks.
    void StopMotion();

    /// The nudge: slides the card to this local position over the controller's nudge time.
    /// A nudge asked for during a flight waits for the landing; a flight asked for during a
    /// nudge waits for the nudge to end. Ignored while the card is dragged.
    void DistanceMove(Vec2 offset);
    /// Ends a nudge at once and puts the card back where the nudge began.
    void StopDistanceMove();
    bool IsNudging() const { return mNudgeLength > 0; }
    void SetLocation(Vec3 location);

    bool IsDragging() const { return mDragging; }
    /// The drag look: lifted (grown to the controller's drag scale, its shadow on and
    /// stretched under the `carried` cards that lie on it) or set down. Ignored while the
    /// card flies. The scale changes over the controller's drag-look time.
    void MoveDragCard(bool move, int carried = 0);
    bool IsLifted() const { return mLifted; }
    /// The shadow under the card while it is dragged.
    Object* DragShadow() const;

    /// The card's own shadow on the table, under its face.
    void ShowCardShadow();
    void HideCardShadow();
    bool IsCardShadowShown() const;

    /// The highlight frame round the card (the guide frame and the guide pulse switch it); a
    /// frame that hides takes its first size again, whatever hasChildSize says.
    void ShowHintEffect(bool show, bool hasChildSize = true);
    bool IsHintEffectShown() const;
    /// A holder's highlight frame lies beside it rather than on it: a holder's children are
    /// its pile's cards. Shown, it draws above the piles.
    void SetHintFrame(Object& frame);
    /// The stock hint on this card: its frame lights for the controller's hint interval
    /// while its ghost flies to the waste. Nothing while its frame shows already.
    void ShowHintInterval();
    /// Fades the view out over the controller's hint fade, then after a short rest makes it
    /// opaque again and runs done. A view without a canvas group does nothing at all.
    void FadeHide(std::function<void()> done);
    bool IsFading() const;
    /// The arrival on a pile: a card put up on a foundation lights its suit's effect, and
    /// during play sounds.
    void showSalute();
    /// The drag look is the flight component's; these are kept for the card template.
    void ShowDragEffect(bool isShow) { (void)isShow; }
    void RestPos() {}
    /// The tutorial's pulse: the highlight frame on and the card breathing between its size
    /// and a tenth more, each way taking half of cycleSeconds, until switched off or until a
    /// flight of the card lands while the tutorial runs. Switched off, the frame goes at once
    /// and the card eases back to its size over half a cycle. Without cycleSeconds, the
    /// controller's guide time is the cycle.
    void ShowGuideEffect(bool show);
    void ShowGuideEffect(bool show, float cycleSeconds);
    bool IsGuidePulsing() const { return mGuidePulse; }
    /// The activity's special-gold mark on the card's face.
    void ShowOrHideSpeGold(bool show);
    bool IsSpeGoldShown() const;
    Object* SpeGoldMark() const;

protected:
    void Update() override;
    // The view is its own touch handler and reports straight to its table, the one receiver
    // there is, so no second component must be kept bound to the same table: a press, its
    // lift as the tap, and the drag's three steps.
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

private:
    friend class CardTable;
    void Advance(float seconds);
    void ShowFace(bool open);
    void StopDragLook();
    bool TakesGestures() const;
    /// The highlight frame on the card and on the cards nested on it while a finger drags.
    void ShowDragFrame(bool show);
    /// Where the shake has the card this long after it began, from its slot.
    float ShakeOffset(float elapsed) const;

    /// The highlight frame: its own child on a card, the one beside it on a holder.
    Object* HintFrame() const;
    Handle<Object> mHintFrame;
    CardTable* mTable = nullptr;
    Image* mBaseImage = nullptr;
    Vec2 mHintBaseSize{};
    Handle<Tween> mHintFadeSequence, mHintEffectSeq;
    Handle<Tween> mHintFadeAlpha;  // the running fade's alpha, which goes with its sequence
    /// The guide pulse, or its ease back to the card's size.
    Handle<Tween> mGuidSeq;
    float mDebt = 0;
    int mUpdates = 0;
    // Flight.
    bool mFlying = false;
    Vec3 mFrom, mSlot;
    float mFlyTime = 0, mFlyLength = 0;
    std::function<void()> mOnArrived;
    // Flip.
    float mFlipLeft = 0, mFlipLength = 0;
    bool mFlipFaceShown = false;
    // Shake.
    float mShakeLeft = 0, mShakeLength = 0, mShakeAmount = 0;
    // Nudge, and a flight or nudge held back until the other ends.
    Vec3 mNudgeFrom, mNudgeTo, mNudgeStart;
    float mNudgeLeft = 0, mNudgeLength = 0;
    bool mFlightHeld = false;
    std::optional<Vec2> mNudgeHeld;
    // Drag.
    bool mDragging = false;
    bool mLifted = false;
    // The drag look's change of scale, from mScaleFrom to mScaleTo.
    float mScaleFrom = 1, mScaleTo = 1, mScaleLeft = 0, mScaleLength = 0;
    Vec2 mDragShadowBase{};
    bool mGuidePulse = false;
};

}  // namespace sol::game
