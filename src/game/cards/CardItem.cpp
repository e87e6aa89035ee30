#include "game/cards/CardItem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "base/Log.h"
#include "engine/anim/Tweens.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/cards/CardImage.h"
#include "game/cards/CardTable.h"
#include "game/data/CFCardBackInfo.h"
#include "game/match/GameSettings.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/MatchServices.h"
#include "game/match/SettingsStore.h"
#include "game/shell/Constant.h"
#include "rules/Card.h"
#include "services/datatable/DataTableComponent.h"

namespace sol::game {

std::vector<CardItem*> CardItem::getChildCardsWithSelfList(bool useSelf) const {
    std::vector<CardItem*> cards;
    if (useSelf) cards.push_back(const_cast<CardItem*>(this));
    // The walk ends at an id the table does not hold, or at one it has met already.
    for (int id = NextId; id > 0 && mTable && cards.size() <= 64;) {
        CardItem* next = mTable->Item(id);
        if (!next || std::find(cards.begin(), cards.end(), next) != cards.end() || next == this) break;
        cards.push_back(next);
        id = next->NextId;
    }
    return cards;
}

CardItem* CardItem::getChildestLastCard() {
    // By the links: every card stays its holder's child, so nothing lies nested under a card
    // and the links give on a holder the top card its children would.
    const auto above = getChildCardsWithSelfList(false);
    return above.empty() ? this : above.back();
}

std::vector<CardItem*> CardItem::getChildCardsList() const {
    std::vector<CardItem*> cards;
    if (NextId <= 0) return cards;
    for (CardItem* card : Owner().FindAllInChildren<CardItem>())
        if (card != this && !card->Owner().IsDestroying()) cards.push_back(card);
    return cards;
}

void CardItem::AddAllNextCardForAni() {
    CardItem* below = this;
    for (CardItem* next : getChildCardsWithSelfList(false)) {
        next->Owner().SetParent(below->Owner(), true);
        below = next;
    }
}

void CardItem::CompleteAniResetAllNextCardParent() {
    CardItem* holder = getRootCard();
    if (!holder) return;
    for (CardItem* next : getChildCardsWithSelfList(false))
        next->Owner().SetParent(holder->Owner(), true);
}

CardItem* CardItem::getRootCard() const {
    if (RootId == 0 || !mTable) return nullptr;
    return mTable->Item(RootId);
}

void CardItem::initCard(int id, bool open, int suit, int rank, bool) {
    Id = id;
    isOpen = turnOpen = open;
    Suit = suit;
    Rank = rank;
    PreId = NextId = 0;
    if (oriName.empty()) oriName = Owner().Name();
    if (!isRoot) openCard(open);
    Owner().SetName("Card id: " + std::to_string(id));
    if (Object* mark = SpeGoldMark()) {
        const bool shown = IsShowSpeGold();
        mark->SetActive(shown && isOpen);  // the mark lies on the face: a card's back shows none
        auto& c = GameSolitaireService::Instance();
        if (shown)
            if (const std::string name = c.Services->SpeGoldResName(); !name.empty())
                mark->Need<Image>().SetSpriteName("Game_Pokers/" + name);
    }
    UpdateCardBack();
}

void CardItem::ResetName() {
    if (mNeedChangeName && !oriName.empty()) Owner().SetName(oriName);
}

void CardItem::attachListener(CardTable& listener) {
    if (!mTable) mTable = &listener;
}

void CardItem::SetYRotation(float value) {
    Vec3 rotation = Owner().LocalRotation();
    rotation.y = value;
    Owner().SetLocalRotation(rotation);
}

Image* CardItem::BackImg() const {
    Object* back = Owner().Find(CardTable::kBackName);
    return back ? back->Get<Image>() : nullptr;
}

void CardItem::ShowBack(bool visible) {
    if (Object* back = Owner().Find(CardTable::kBackName)) back->SetActive(visible);
}

void CardItem::OpenCardShadow(bool turn) {
    const auto& c = GameSolitaireService::Instance();
    const float to = turn ? c.OpenShadowScale : 1.0f;
    if (c.OpenShadowAniInterval > 0 && Owner().ActiveInHierarchy() && Owner().LocalScale() != Vec3{to, to, 1})
        Tweens::Scale(Owner(), to, c.OpenShadowAniInterval);
    else
        Owner().SetLocalScale({to, to, 1});
    ShowCardShadow();
}

void CardItem::UpdateCardBack() {
    if (isRoot) {
        Log::Debug("Root card hasn't back image");
        return;
    }
    const bool tagged = mTable && mTable->IsRemoveLevelTag(Id);
    if (Image* back = BackImg(); back && GameEntryBase::DataTable && GameEntryBase::Setting) {
        const int chosen = MatchSettings().GetInt(Constant::Setting::GameCardBackSkinKey, 0);
        constexpr int kFirstBack = 100, kDefaultBack = 101;
        const auto* table = GameEntryBase::DataTable->GetDataTable<CFCardBackInfo>();
        // Every back draws the same picture; the tag of a remove level shows through it.
        if (table && table->GetDataRow(chosen >= kFirstBack ? chosen : kDefaultBack))
            back->SetSpriteName(tagged ? "Game_Pokers/ui_Back_box_4" : "Game_Pokers/ui_Back_box_3");
    }
    if (auto* face = Owner().Get<CardImage>())
        face->SetRemoveLevelTag(tagged);
    else
        UpdateCardsImage();
}

void CardItem::UpdateCardsImage() {
    if (auto* face = Owner().Get<CardImage>()) face->UpdateCardImage();
}

bool CardItem::IsShowSpeGold() const {
    const auto* services = GameSolitaireService::Instance().Services;
    return !isRoot && services && services->HasSpeGold(Id);
}

Object* CardItem::CloneSpeGold(Object* parent) const {
    Object* mark = SpeGoldMark();
    return mark ? &mark->Clone(parent) : nullptr;
}

bool CardItem::allowClick() const {
    const Image& face = FaceImage();
    const Image* back = BackImg();
    return (&face != mBaseImage && face.RaycastTarget()) || (back && back->RaycastTarget());
}

void CardItem::allowClick(bool allow) {
    // The base image keeps taking the card's input whatever this says, or the card would go
    // dead once a hint or a drag had switched its face off.
    if (Image& face = FaceImage(); &face != mBaseImage) face.SetRaycastTarget(allow);
    if (Image* back = BackImg()) back->SetRaycastTarget(allow);
}

void CardItem::FlyAndOpenCard(CardItem& toCard) {
    if (!mTable) {
        openCardAnim(true);
        return;
    }
    mTable->TurnCard(Id, true);
    mTable->ClickMagicCard(Id, toCard.Id);
}

void CardItem::openCardAnim(bool open) { Flip(open, CardTable::FlipSeconds()); }

// The base image is the card's own object and the face and back lie on it, so the object
// narrows with all three (its shadow and marks go along).
void CardItem::SetScale(float value) { Owner().SetLocalScale({value, 1, 1}); }

void CardItem::SetAlpha(float alpha) {
    if (auto* group = Owner().Get<CanvasGroup>()) group->SetAlpha(alpha);
}

int CardItem::GetSortingOrder() const {
    const auto* canvas = Owner().Get<Canvas>();
    return canvas ? canvas->SortingOrder() : 0;
}

void CardItem::SetSortingOrder(int order) {
    if (auto* canvas = Owner().Get<Canvas>()) canvas->SetSortingOrder(order);
}

void CardItem::Bind(CardTable& table, Image& baseImage) {
    mTable = &table;
    mBaseImage = &baseImage;
    // The base image takes input whatever else happens to the card, or it goes dead.
    mBaseImage->SetRaycastTarget(true);
}

void CardItem::openCard(bool open) {
    // Both flags, both ways: a card read as closed while it shows its face (or the reverse)
    // ends face down after two quick undos.
    isOpen = turnOpen = open;
    // A flip it ends leaves the card at its full width.
    mFlipLeft = 0;
    Owner().SetLocalScale({1, 1, 1});
    ShowFace(open);
    if (open && mTable && !isRoot) mTable->CardFaceShown(*this);
}

void CardItem::Flip(bool open, float seconds) {
    turnOpen = open;
    // A flip asked for while one runs only changes the face it ends on: the card goes on
    // turning from where it is, and past the middle it shows the new face at the next step.
    if (mFlipLeft > 0) return;
    if (seconds <= 0 || !Owner().ActiveInHierarchy()) {
        openCard(open);
        return;
    }
    mFlipLength = mFlipLeft = seconds;
    mFlipFaceShown = false;
    WakeUpdates();
}

Image& CardItem::FaceImage() const {
    if (Object* face = Owner().Find(CardTable::kFaceName))
        if (auto* image = face->Get<Image>()) return *image;
    return *mBaseImage;
}

void CardItem::Move(Vec3 to, float seconds, std::function<void()> onArrived) {
    // A shake left running would pull the card back to its old slot in mid-air.
    if (mShakeLeft > 0) {
        mShakeLeft = 0;
    }
    // A card that takes off sheds the drag look at once: it flies at its own size. Other
    // scales of the card (a turned card's lift, the tutorial's pulse) go on: stopped half way,
    // they would leave the card at a size between.
    StopDragLook();
    mSlot = to;
    // With no time to take there is nothing to step through: it lands now.
    if (seconds <= 0) {
        mFlying = false;
        Owner().SetLocalPosition(to);
        if (onArrived) onArrived();
        return;
    }
    mFrom = Owner().LocalPosition();
    mFlyTime = 0;
    mFlyLength = seconds;
    mOnArrived = std::move(onArrived);
    // A nudge under way finishes first; the flight then starts from where it left the card.
    mFlightHeld = mNudgeLength > 0;
    mFlying = !mFlightHeld;
    WakeUpdates();
}

void CardItem::QuickFinishMove() {
    if (!mFlying) return;
    mFlying = false;
    Owner().SetLocalPosition(mSlot);
    const std::optional<Vec2> held = std::exchange(mNudgeHeld, std::nullopt);
    // The tutorial's card has been played: its pulse has done its job.
    if (mGuidePulse && GameSolitaireService::Instance().IsGuiding) ShowGuideEffect(false);
    if (auto done = std::exchange(mOnArrived, nullptr)) done();
    // A nudge asked for in flight starts once the landing has been told, from the slot (or
    // waits again for a flight that the landing started).
    if (held) DistanceMove(*held);
}

void CardItem::Place(Vec3 at) {
    mFlying = mFlightHeld = false;
    mOnArrived = nullptr;
    mShakeLeft = 0;
    mNudgeLeft = mNudgeLength = 0;
    mNudgeHeld.reset();
    mSlot = at;
    Owner().SetLocalPosition(at);
}

void CardItem::Shake(float stepSeconds, float amount) {
    if (mFlying || mDragging || mShakeLeft > 0) return;
    constexpr int kSteps = 6;
    mShakeLength = mShakeLeft = stepSeconds * kSteps;
    mShakeAmount = amount;
    WakeUpdates();
}

void CardItem::Shake() {
    if (IsShaking()) return;
    const auto& c = GameSolitaireService::Instance();
    Shake(c.ShakeTime, c.ShakeAmount);
    // A card in flight or in the hand does not shake, and then makes no sound either.
    if (IsShaking() && c.Services) c.Services->PlaySound(Constant::SoundId::CanNotMove);
}

LayoutRect& CardItem::rect() const { return Owner().Need<LayoutRect>(); }

void CardItem::DistanceMove(Vec2 offset) {
    if (mDragging) return;
    if (mFlying) {
        mNudgeHeld = offset;
        return;
    }
    mNudgeStart = mNudgeFrom = Owner().LocalPosition();
    mNudgeTo = {offset.x, offset.y, 0};
    mNudgeLength = mNudgeLeft = GameSolitaireService::Instance().DistanceCardInterval;
    WakeUpdates();
    if (mNudgeLength <= 0) {
        mNudgeLength = mNudgeLeft = 0;
        Owner().SetLocalPosition(mNudgeTo);
    }
}

void CardItem::StopDistanceMove() {
    if (mNudgeLength <= 0) return;
    mNudgeLeft = mNudgeLength = 0;
    mFlightHeld = false;
    Owner().SetLocalPosition(mNudgeStart);
}

void CardItem::SetLocation(Vec3 location) { Owner().SetLocalPosition(location); }

void CardItem::StopMotion() {
    mFlying = mFlightHeld = false;
    mNudgeLeft = mNudgeLength = 0;
    mNudgeHeld.reset();
    mOnArrived = nullptr;
    mShakeLeft = 0;
    if (mFlipLeft > 0) openCard(turnOpen);
    mDragging = false;
    StopDragLook();
}

void CardItem::MoveDragCard(bool move, int carried) {
    if (mFlying) {
        Log::Debug(">>> lerpmove drag return");
        return;
    }
    const auto& c = GameSolitaireService::Instance();
    mLifted = move;
    mScaleFrom = Owner().LocalScale().y;
    mScaleTo = move ? c.DragShadowScale : 1.0f;
    mScaleLength = mScaleLeft = c.DragShadowAniInterval;
    WakeUpdates();
    if (mScaleLength <= 0) {
        mScaleLeft = mScaleLength = 0;
        Owner().SetLocalScale({mScaleTo, mScaleTo, 1});
    }
    Object* shadow = DragShadow();
    if (!shadow) return;
    auto& rect = shadow->Need<LayoutRect>();
    if (mDragShadowBase == Vec2{}) mDragShadowBase = rect.Size();
    // It reaches down under every card the dragged one carries.
    const float reach = move ? Spacing * static_cast<float>(std::max(0, carried)) : 0;
    rect.SetSizeDelta({mDragShadowBase.x, mDragShadowBase.y + reach});
    shadow->SetActive(move);
}

void CardItem::StopDragLook() {
    if (!mLifted && mScaleLength <= 0) return;
    mLifted = false;
    mScaleLeft = mScaleLength = 0;
    mScaleTo = 1;
    Owner().SetLocalScale({1, 1, 1});
    if (Object* shadow = DragShadow()) {
        if (mDragShadowBase != Vec2{}) shadow->Need<LayoutRect>().SetSizeDelta(mDragShadowBase);
        shadow->SetActive(false);
    }
}

Object* CardItem::DragShadow() const { return Owner().Find(CardTable::kDragShadowName); }

void CardItem::ShowCardShadow() {
    if (Object* shadow = Owner().Find(CardTable::kShadowName)) shadow->SetActive(true);
}

void CardItem::HideCardShadow() {
    if (Object* shadow = Owner().Find(CardTable::kShadowName)) shadow->SetActive(false);
}

bool CardItem::IsCardShadowShown() const {
    const Object* shadow = Owner().Find(CardTable::kShadowName);
    return shadow && shadow->ActiveSelf();
}

void CardItem::Update() {
    ++mUpdates;
    mDebt += Time().delta;
    // One step each frame; one more when the clock ran ahead by a whole step.
    Advance(kStep);
    mDebt -= kStep;
    if (mDebt >= kStep) {
        Advance(kStep);
        mDebt -= kStep;
    }
    mDebt = std::clamp(mDebt, 0.0f, kStep);
    // A card lying still has nothing to do until a flip, a flight, a nudge, a shake or the
    // drag look sets it going, each of which wakes it; its debt stays nothing meanwhile, as
    // the ticks are one step each.
    if (mDebt == 0 && mFlipLeft <= 0 && mScaleLength <= 0 && mNudgeLength <= 0 && !mFlying && mShakeLeft <= 0)
        RestUpdates();
}

void CardItem::Advance(float seconds) {
    if (mFlipLeft > 0) {
        // Steps of a sixtieth add up to the flip's time only roughly: a trace left is none.
        constexpr float kTrace = 1e-5f;
        mFlipLeft = mFlipLeft - seconds < kTrace ? 0.0f : mFlipLeft - seconds;
        const float t = 1 - mFlipLeft / mFlipLength;
        if (t >= 0.5f - kTrace && (!mFlipFaceShown || isOpen != turnOpen)) {
            mFlipFaceShown = true;
            isOpen = turnOpen;
            ShowFace(turnOpen);
            if (isOpen && mTable) mTable->CardFaceShown(*this);
        }
        // The card narrows to its edge and widens again; at its thinnest (the step the face
        // changes on) it keeps the width it had rather than vanish for a frame.
        constexpr float kThinnest = 0.1f;
        if (const float width = std::abs(1 - 2 * t); width > kThinnest) Owner().SetLocalScale({width, 1, 1});
        if (mFlipLeft <= 0) {
            openCard(turnOpen);
            OpenCardShadow(false);  // a card that has turned lies on the table with its shadow
        }
    }
    if (mScaleLength > 0) {
        mScaleLeft = std::max(0.0f, mScaleLeft - seconds);
        const float t = 1 - mScaleLeft / mScaleLength;
        const float s = mScaleFrom + (mScaleTo - mScaleFrom) * t;
        Owner().SetLocalScale({s, s, 1});
        if (mScaleLeft <= 0) mScaleLength = 0;
    }
    if (mNudgeLength > 0) {
        mNudgeLeft = std::max(0.0f, mNudgeLeft - seconds);
        const float t = 1 - mNudgeLeft / mNudgeLength;
        Owner().SetLocalPosition(mNudgeFrom + (mNudgeTo - mNudgeFrom) * t);
        if (mNudgeLeft <= 0) {
            mNudgeLength = 0;
            if (std::exchange(mFlightHeld, false)) {
                mFrom = Owner().LocalPosition();
                mFlyTime = 0;
                mFlying = true;
            }
        }
    } else if (mFlying) {
        mFlyTime += seconds;
        const float t = std::min(1.0f, mFlyTime / mFlyLength);
        const Vec3 at = mFrom + (mSlot - mFrom) * t;
        Owner().SetLocalPosition(at);
        const Vec3 left = mSlot - at;
        const float landing = GameSolitaireService::Instance().DistMove;
        if (t >= 1 || left.x * left.x + left.y * left.y + left.z * left.z < landing * landing) QuickFinishMove();
    } else if (mShakeLeft > 0) {
        mShakeLeft = std::max(0.0f, mShakeLeft - seconds);
        Owner().SetLocalPosition(mSlot + Vec3{ShakeOffset(mShakeLength - mShakeLeft), 0, 0});
    }
}

float CardItem::ShakeOffset(float elapsed) const {
    // Out to one side in half a step, across in whole steps, half way back and home in half
    // a step: six steps in all.
    const float step = mShakeLength / 6, a = mShakeAmount;
    const std::array<std::pair<float, float>, 8> keys{{{0, 0},
                                                       {step / 2, a},
                                                       {step * 1.5f, -a},
                                                       {step * 2.5f, a},
                                                       {step * 3.5f, -a},
                                                       {step * 4.5f, a},
                                                       {step * 5.5f, -a / 2},
                                                       {step * 6, 0}}};
    for (std::size_t k = 1; k < keys.size(); ++k)
        if (elapsed <= keys[k].first) {
            const auto [t0, x0] = keys[k - 1];
            const auto [t1, x1] = keys[k];
            return x0 + (x1 - x0) * (elapsed - t0) / (t1 - t0);
        }
    return 0;
}

void CardItem::ShowFace(bool open) {
    if (mTable) mTable->ApplyFace(*this);
    (void)open;
}

void CardItem::SetHintFrame(Object& frame) { mHintFrame = Handle<Object>(&frame); }

Object* CardItem::HintFrame() const {
    if (Object* beside = mHintFrame.Get()) return beside;
    return Owner().Find(CardTable::kHintEffectName);
}

void CardItem::ShowHintEffect(bool show, bool) {
    Object* frame = HintFrame();
    if (!frame || frame->ActiveSelf() == show) return;
    if (show && mHintFrame) frame->SetAsLastSibling();
    auto& rect = frame->Need<LayoutRect>();
    if (mHintBaseSize == Vec2{}) mHintBaseSize = rect.SizeDelta();
    frame->SetActive(show);
    if (!show) rect.SetSizeDelta(mHintBaseSize);
}

void CardItem::ShowHintInterval() {
    if (IsHintEffectShown()) return;
    ShowHintEffect(true);
    if (mHintEffectSeq) mHintEffectSeq->Kill();
    if (mTable) mTable->ShowMoveHint(Id, rules::WASTE_HOLDER, RootId);
    auto& sequence = Tweens::NewSequence(Owner().GetScene());
    sequence.SetTarget(Owner());
    sequence.AppendInterval(GameSolitaireService::Instance().HintInterval());
    sequence.AppendCallback([this] { ShowHintEffect(false); });
    mHintEffectSeq = Handle<Tween>(&sequence);
}

void CardItem::FadeHide(std::function<void()> done) {
    if (mHintFadeSequence) {
        mHintFadeSequence->Kill();
        mHintFadeSequence.Reset();
        if (mHintFadeAlpha) mHintFadeAlpha->Kill();
        mHintFadeAlpha.Reset();
        StopAllRoutines();
    }
    auto* group = Owner().Get<CanvasGroup>();
    if (!group) return;
    const float fade = GameSolitaireService::Instance().HintFadeTime;
    constexpr float kRest = 0.1f;
    group->SetAlpha(1);
    Handle<Object> self(&Owner());
    // The ghost fades at an even pace, frame by frame, rather than easing out.
    if (Owner().ActiveInHierarchy())
        mHintFadeAlpha = Handle<Tween>(&Tweens::Float(Owner().GetScene(), 1, 0, fade,
                                                      [self](float alpha) {
                                                          if (self) self->Need<CanvasGroup>().SetAlpha(alpha);
                                                      })
                                            .SetEase(Ease::Linear)
                                            .SetTarget(Owner()));
    auto& sequence = Tweens::NewSequence(Owner().GetScene());
    sequence.SetTarget(Owner());
    sequence.AppendInterval(fade + kRest);
    sequence.AppendCallback([self, done = std::move(done)] {
        if (!self) return;
        self->Need<CanvasGroup>().SetAlpha(1);
        if (done) done();
    });
    mHintFadeSequence = Handle<Tween>(&sequence);
}

bool CardItem::IsFading() const { return mHintFadeSequence && mHintFadeSequence->IsPlaying(); }

void CardItem::showSalute() {
    Log::Debug(">>> 放置牌");
    const CardItem* holder = getRootCard();
    if (mTable && holder && holder->isFoundation) mTable->PlayAEffectBySuit(Suit, Rank == 1);
    auto& c = GameSolitaireService::Instance();
    if (c.GameState == PlayState::Start && c.Services) c.Services->PlaySound(Constant::SoundId::CardA);
}

bool CardItem::IsHintEffectShown() const {
    const Object* frame = HintFrame();
    return frame && frame->ActiveSelf();
}

void CardItem::ShowGuideEffect(bool show) { ShowGuideEffect(show, GameSolitaireService::Instance().GuideScaleTime); }

void CardItem::ShowGuideEffect(bool show, float cycleSeconds) {
    ShowHintEffect(show);
    // The pulse's own state decides, not the frame's: a frame that a drag or a hint switched
    // meanwhile must neither keep the pulse from starting nor leave it breathing for good.
    if (show == mGuidePulse) return;
    mGuidePulse = show;
    // Only the pulse's own tween goes: a lift or a flip's end that scales the card stays.
    if (mGuidSeq) mGuidSeq->Kill();
    mGuidSeq.Reset();
    const float half = cycleSeconds / 2;
    if (show) {
        constexpr float kPulseScale = 1.1f;
        mGuidSeq = Handle<Tween>(&Tweens::Scale(Owner(), kPulseScale, half).SetLoops(-1, LoopType::Yoyo));
    } else if (half > 0 && Owner().ActiveInHierarchy()) {
        // It breathes out to its own size rather than snapping back.
        mGuidSeq = Handle<Tween>(&Tweens::Scale(Owner(), 1.0f, half));
    } else {
        Owner().SetLocalScale({1, 1, 1});
    }
}

void CardItem::ShowOrHideSpeGold(bool show) {
    if (Object* mark = SpeGoldMark()) mark->SetActive(show);
}

bool CardItem::IsSpeGoldShown() const {
    const Object* mark = SpeGoldMark();
    return mark && mark->ActiveSelf();
}

Object* CardItem::SpeGoldMark() const { return Owner().Find(CardTable::kSpeGoldName); }

void CardItem::OnPointerDown(PointerEvent&) {
    if (!mTable) return;
    // The stock takes its tap as the finger comes down, so quick draws never wait on a lift.
    if (RootId == rules::DECK_PIVOT) {
        mTable->OnStockClicked();
        return;
    }
    if (!TakesGestures()) return;
    mTable->pressByCard(*this);
    pressedIn = true;
}

void CardItem::OnPointerUp(PointerEvent&) {
    // The lift of an open press is the tap, on the card pressed, wherever the finger is now.
    if (!std::exchange(pressedIn, false) || !mTable || !TakesGestures()) return;
    mTable->clickByCard(*this);
}

void CardItem::OnBeginDrag(PointerEvent&) {
    pressedIn = false;
    if (mTable && !isRoot && draggable) mDragging = mTable->startDragCard(*this);
}

bool CardItem::TakesGestures() const {
    // A covered waste card and a card in no pile take no gesture at all.
    return !isRoot && RootId != 0 && !(RootId == rules::WASTE_HOLDER && NextId > 0);
}

void CardItem::ShowDragFrame(bool show) {
    ShowHintEffect(show);
    for (CardItem* carried : getChildCardsList())
        carried->ShowHintEffect(show);
}

void CardItem::OnDrag(PointerEvent& event) {
    if (!mTable) return;
    const bool takes = TakesGestures();
    // The frame follows the finger whether or not the table took the drag: a closed card
    // lights until the finger lifts.
    if (takes) ShowDragFrame(true);
    if (mDragging) {
        // The card's middle sits under the finger, wherever the card was taken.
        const Vec3 at = Owner().WorldPosition();
        mTable->dragCard(*this, event.position - Vec2{at.x, at.y});
    }
    // Any moving finger sweeps the hint's ghosts away, taken drag or not.
    if (takes || mDragging) mTable->HideHintCards();
}

void CardItem::OnEndDrag(PointerEvent&) {
    if (TakesGestures()) ShowDragFrame(false);
    // A drag the table took always ends there, whatever became of the card meanwhile.
    if (!mDragging || !mTable) return;
    mTable->endDragCard(*this);
}

}  // namespace sol::game
