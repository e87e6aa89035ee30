#include "game/cards/CardItem.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "engine/anim/Tweens.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "game/cards/CardTable.h"
#include "game/match/GameSolitaireService.h"

namespace sol::game {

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
    mFlying = true;
    mOnArrived = std::move(onArrived);
}

void CardItem::FinishMove() {
    if (!mFlying) return;
    mFlying = false;
    Owner().SetLocalPosition(mSlot);
    // The tutorial's card has been played: its pulse has done its job.
    if (mGuidePulse && GameSolitaireService::Instance().IsGuiding) ShowGuideEffect(false);
    if (auto done = std::exchange(mOnArrived, nullptr)) done();
}

void CardItem::Place(Vec3 at) {
    mFlying = false;
    mOnArrived = nullptr;
    mShakeLeft = 0;
    mSlot = at;
    Owner().SetLocalPosition(at);
}

void CardItem::Shake(float stepSeconds, float amount) {
    if (mFlying || mDragging) return;
    constexpr int kSwings = 4;
    mShakeLength = mShakeLeft = stepSeconds * kSwings;
    mShakeAmount = amount;
}

void CardItem::StopMotion() {
    mFlying = false;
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
        mFlipLeft = std::max(0.0f, mFlipLeft - seconds);
        const float t = 1 - mFlipLeft / mFlipLength;
        if (t >= 0.5f && !mFlipFaceShown) {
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
    if (mFlying) {
        mFlyTime += seconds;
        const float t = std::min(1.0f, mFlyTime / mFlyLength);
        const float eased = 1 - (1 - t) * (1 - t);  // quick off, gentle landing
        Owner().SetLocalPosition(mFrom + (mSlot - mFrom) * eased);
        if (t >= 1) FinishMove();
    } else if (mShakeLeft > 0) {
        mShakeLeft = std::max(0.0f, mShakeLeft - seconds);
        const float t = 1 - mShakeLeft / mShakeLength;
        constexpr float kTurns = 2;
        const float x = mShakeLeft > 0 ? std::sin(t * kTurns * 2 * 3.14159265f) * mShakeAmount * (1 - t) : 0;
        Owner().SetLocalPosition(mSlot + Vec3{x, 0, 0});
    }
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
