#include "game/cards/CardItem.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/Log.h"
#include "engine/anim/Tweens.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/cards/CardTable.h"
#include "game/match/GameSolitaireService.h"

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
    const auto above = getChildCardsWithSelfList(false);
    return above.empty() ? this : above.back();
}

void CardItem::openCardAnim(bool open) { Flip(open, CardTable::FlipSeconds()); }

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
    mFlipLeft = 0;
    Owner().SetLocalScale({1, 1, 1});
    ShowFace(open);
}

void CardItem::Flip(bool open, float seconds) {
    turnOpen = open;
    if (seconds <= 0 || !Owner().ActiveInHierarchy()) {
        openCard(open);
        return;
    }
    mFlipLength = mFlipLeft = seconds;
    mFlipFaceShown = false;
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
    // A card that takes off sheds the drag look at once: it flies at its own size.
    StopDragLook();
    mSlot = to;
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
}

void CardItem::FinishMove() {
    if (!mFlying) return;
    mFlying = false;
    Owner().SetLocalPosition(mSlot);
    // A nudge asked for in flight starts from the slot.
    if (mNudgeHeld) {
        const Vec2 offset = *std::exchange(mNudgeHeld, std::nullopt);
        DistanceMove(offset);
    }
    // The tutorial's card has been played: its pulse has done its job.
    if (mGuidePulse && GameSolitaireService::Instance().IsGuiding) ShowGuideEffect(false);
    if (auto done = std::exchange(mOnArrived, nullptr)) done();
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
}

void CardItem::DistanceMove(Vec2 offset) {
    if (mDragging) return;
    if (mFlying) {
        mNudgeHeld = offset;
        return;
    }
    mNudgeStart = mNudgeFrom = Owner().LocalPosition();
    mNudgeTo = {offset.x, offset.y, 0};
    mNudgeLength = mNudgeLeft = GameSolitaireService::Instance().DistanceCardInterval;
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
    mDebt += Time().delta;
    // One step each frame; one more when the clock ran ahead by a whole step.
    Advance(kStep);
    mDebt -= kStep;
    if (mDebt >= kStep) {
        Advance(kStep);
        mDebt -= kStep;
    }
    mDebt = std::clamp(mDebt, 0.0f, kStep);
}

void CardItem::Advance(float seconds) {
    if (mFlipLeft > 0) {
        // Steps of a sixtieth add up to the flip's time only roughly: a trace left is none.
        constexpr float kTrace = 1e-5f;
        mFlipLeft = mFlipLeft - seconds < kTrace ? 0.0f : mFlipLeft - seconds;
        const float t = 1 - mFlipLeft / mFlipLength;
        if (t >= 0.5f - kTrace && !mFlipFaceShown) {
            mFlipFaceShown = true;
            isOpen = turnOpen;
            ShowFace(turnOpen);
        }
        Owner().SetLocalScale({std::abs(1 - 2 * t), 1, 1});
        if (mFlipLeft <= 0) {
            openCard(turnOpen);
            ShowCardShadow();  // a card that has turned lies on the table with its shadow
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
        if (t >= 1 || left.x * left.x + left.y * left.y + left.z * left.z < landing * landing) FinishMove();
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

void CardItem::ShowHintEffect(bool show) {
    if (Object* frame = Owner().Find(CardTable::kHintEffectName)) frame->SetActive(show);
}

bool CardItem::IsHintEffectShown() const {
    const Object* frame = Owner().Find(CardTable::kHintEffectName);
    return frame && frame->ActiveSelf();
}

void CardItem::ShowGuideEffect(bool show, float cycleSeconds) {
    ShowHintEffect(show);
    if (show == mGuidePulse) return;
    mGuidePulse = show;
    Tweens::Kill(Owner());
    if (show) {
        constexpr float kPulseScale = 1.1f;
        Tweens::Scale(Owner(), kPulseScale, cycleSeconds / 2).SetLoops(-1, LoopType::Yoyo);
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
    if (mTable) mTable->OnCardPressed(*this);
}

void CardItem::OnPointerClick(PointerEvent& event) {
    if (event.dragging || !mTable) return;
    if (isRoot && RootId == rules::DECK_PIVOT) {
        mTable->OnStockClicked();
        return;
    }
    mTable->OnCardClicked(*this);
}

void CardItem::OnBeginDrag(PointerEvent&) {
    if (mTable && !isRoot) mDragging = mTable->OnCardBeginDrag(*this);
}

void CardItem::OnDrag(PointerEvent& event) {
    if (mDragging && mTable) mTable->OnCardDrag(*this, event.delta);
}

void CardItem::OnEndDrag(PointerEvent&) {
    if (!mDragging || !mTable) return;
    mTable->OnCardEndDrag(*this);
}

}  // namespace sol::game
