/*
 * Moves the foundations' cards through a dance, step by step. Init gathers the cards into slots,
 * and Run raises the flags that FixedUpdate reads: Wake flies cards to the track starts, Circle
 * runs them round the tracks, and Fade lowers their alpha until DirectStop hides them and calls
 * back. The phases share one clock, workAnimationTime, which starts from zero in Run and again
 * when the fade begins. Init must come before Run, and the DancerData it takes must already be
 * measured, since Circle indexes its per-track times.
 */
#include "game/cards/dance/DanceManager.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Tweens.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "game/cards/CardImage.h"
#include "game/cards/CardItem.h"
#include "game/cards/CardTable.h"
#include "game/match/GameSolitaireService.h"
#include "rules/Ids.h"

namespace sol::game {
namespace {

/// The highest card of the suit a foundation holder dances with: the last holder takes the
/// Diamonds, then the Clubs, the Spades and the Hearts.
int TopCardOf(int holderId) {
    // A suit is thirteen ids in a row, so the top card is enough to name it: -103 gives 39, which
    // Init reads as ids 39 down to 27. Zero marks an unknown holder, for which Init takes no
    // cards.
    switch (holderId) {
        case -104: return 52;
        case -103: return 39;
        case -102: return 13;
        case -101: return 26;
    }
    return 0;
}

}  // namespace

void DanceManager::Init(CardTable& table, const std::vector<CardItem*>& holders, DancerData data) {
    cardObj.clear();
    tempCardObj.clear();
    for (int id = 1; id <= rules::CARD_COUNT; ++id)
        tempCardObj.emplace_back(table.CardObject(id));
    std::reverse(tempCardObj.begin(), tempCardObj.end());  // index 0 is the King of Diamonds
    for (CardItem* holder : holders) {
        const int top = holder ? TopCardOf(holder->Id) : 0;
        // In the reversed list a card sits at CARD_COUNT - id, so id 39 of 52 is at index 13. A
        // missing card is left out, and the cards after it move up one slot.
        for (int id = top; top > 0 && id > top - 13; --id)
            if (const auto& card = tempCardObj[rules::CARD_COUNT - id]) cardObj.push_back(card);
    }
    tempCardObj.clear();

    for (auto it = cardObj.rbegin(); it != cardObj.rend(); ++it)
        (*it)->SetParent(Owner(), true);
    if (GameSolitaireService::Instance().DevAniInfo) {
        // From the developer panel the deal need not be won: each foundation's cards start
        // from their holder, face up.
        size_t index = 0;
        for (CardItem* holder : holders) {
            if (!holder) continue;
            const Vec3 at = holder->Owner().WorldPosition();
            for (int k = 0; k < 13 && index < cardObj.size(); ++k, ++index) {
                cardObj[index]->SetWorldPosition(at);
                if (auto* item = cardObj[index]->Get<CardItem>(); item && !item->isOpen) item->openCard(true);
            }
        }
        countCard = 0;
    }
    // Fresh slots drop the flights and scaled marks of the last dance; with scaled still set, Wake
    // would not scale the card again.
    danceCard = {};
    dancerData = std::move(data);
    inited = true;
    startOutsizeCardPos.assign(cardObj.size(), Vec2{});
    finalOutsizeCardPos.assign(cardObj.size(), Vec2{});
}

void DanceManager::Run(std::function<void()> onEnded) {
    callback = std::move(onEnded);
    for (auto& card : cardObj)
        if (card) {
            // The end of an earlier dance leaves these cards inactive and at alpha 0, so both are
            // put back here.
            card->SetActive(true);
            card->GetOrAdd<CanvasGroup>().SetAlpha(1);
        }
    startDeckCurrentTime = workAnimationTime = 0;
    isAnimate = isWakingDeck = true;
    WakeUpdates();
    isCircleAnimate = isOutsideFlying = false;
}

const std::vector<Object*> DanceManager::Dancers() const {
    std::vector<Object*> dancers;
    for (const auto& card : cardObj)
        dancers.push_back(card.Get());
    return dancers;
}

Object* DanceManager::Dancer(int slot) const {
    // Null beyond the gathered cards, so Wake and Circle may walk slots that the tracks ask for
    // but no card fills.
    return slot >= 0 && slot < static_cast<int>(cardObj.size()) ? cardObj[slot].Get() : nullptr;
}

Vec2 DanceManager::AreaSize() const { return Owner().Need<LayoutRect>().Size(); }

Vec2 DanceManager::TrackPoint(int track, float fraction) const {
    const Vec2 p = dancerData.PointAt(track, fraction);
    const Vec2 size = AreaSize();
    // In an area 1000 wide and 600 high, a track point (0.25, -0.5) lands at (250, -300).
    return {p.x * size.x, p.y * size.y};
}

void DanceManager::FixedUpdate() {
    // No dance runs until Run starts one, which wakes the steps again.
    if (!isAnimate) {
        RestUpdates();
        return;
    }
    const float dt = Time().delta;
    workAnimationTime += dt;
    // The order matters: Wake may raise Circle's flag and Circle may raise Fade's, so the next
    // phase begins within the same step. Circle also writes after Wake, so a card already running
    // on its track keeps Circle's position.
    if (isWakingDeck) Wake(dt);
    if (isCircleAnimate) Circle(dt);
    if (isOutsideFlying) Fade();
}

void DanceManager::Wake(float dt) {
    startDeckCurrentTime = std::min(startDeckCurrentTime + dt, WAKE_UP_DECK_TIME);
    const float share = startDeckCurrentTime / WAKE_UP_DECK_TIME;
    const Vec2 size = AreaSize();
    const float scale = GameSolitaireService::Instance().DancingScale;
    // The tracks take their slots from the last track to the first, so at the start the
    // first slots gather at the last track's start.
    int slot = 0;
    for (int k = dancerData.TrackCount() - 1; k >= 0; --k) {
        const int n = dancerData.cardCount[k];
        // Cards wake in slot order: after 0.5 of the 2 seconds, a track of 13 cards has floor(0.25
        // * 13) = 3 awake.
        const int awake = static_cast<int>(std::floor(share * n));
        const Vec2 start = dancerData.track[k].empty()
                               ? Vec2{}
                               : Vec2{dancerData.track[k][0].x * size.x, dancerData.track[k][0].y * size.y};
        for (int i = 0; i < awake && slot + i < kCards; ++i) {
            Object* card = Dancer(slot + i);
            if (!card) continue;
            auto& dancer = danceCard[slot + i];
            // A card whose flight is over begins another from where it lies. Until Circle places
            // it, that flight goes from the track's start to the same start, so the card waits
            // there.
            if (!dancer.isFlyingToStart) {
                const Vec3 at = card->LocalPosition();
                dancer.StartFlying({at.x, at.y}, start, START_FLY_TIME);
            }
            if (dancer.isFlyingToStart) {
                const Vec2 p = dancer.NextFrameToStart(dt);
                card->SetLocalPosition({p.x, p.y, 0});
                if (!dancer.scaled) {
                    dancer.scaled = true;
                    if (auto* face = card->Get<CardImage>())
                        face->DancingScale(START_FLY_TIME);
                    else
                        Tweens::Scale(*card, scale, START_FLY_TIME);
                }
            }
        }
        slot += n;
    }
    if (workAnimationTime > START_FLY_TIME) isCircleAnimate = true;
}

void DanceManager::Circle(float dt) {
    int slot = 0;
    for (int k = 0; k < dancerData.TrackCount(); ++k) {
        const int n = dancerData.cardCount[k];
        const float lap = dancerData.circleTime[k];
        float& time = dancerData.currentTime[k];
        time += dt;
        if (time > lap) {
            // The overshoot is kept, so the pace stays even: 4.5 seconds into a 4 second lap
            // becomes 0.5.
            time = std::fmod(time, lap);
            dancerData.isLoop[k] = true;
        }
        const float tau = time / lap;
        const int placed = dancerData.isLoop[k] ? n : static_cast<int>(std::floor(n * tau));
        // Slot i runs (i + 1) / n of the track behind the leading point, so the cards leave the
        // start one by one and then go round at equal spacing.
        for (int i = 0; i < placed && slot + i < kCards; ++i) {
            // With n = 4 and tau = 0.5 two cards are placed: slot 0 gets 1.25, wrapped to 0.25,
            // and slot 1 gets 1.0, which on a closed track is the starting point.
            float f = tau + static_cast<float>(n - 1 - i) / static_cast<float>(n);
            if (f > 1) f -= 1;
            if (Object* card = Dancer(slot + i)) {
                const Vec2 p = TrackPoint(k, f);
                card->SetLocalPosition({p.x, p.y, 0});
            }
        }
        slot += n;
    }
    // The clock has run since Run, so the flight time is added: a longest track of 2 laps at 4
    // seconds ends after 9 seconds.
    if (workAnimationTime > dancerData.LongestTime + START_FLY_TIME) {
        workAnimationTime = 0;
        isWakingDeck = isCircleAnimate = false;
        isOutsideFlying = true;
        for (size_t i = 0; i < cardObj.size(); ++i)
            if (cardObj[i]) {
                const Vec3 at = cardObj[i]->LocalPosition();
                startOutsizeCardPos[i] = finalOutsizeCardPos[i] = {at.x, at.y};
            }
    }
}

void DanceManager::Fade() {
    // The fade takes half a second; at 0.25 seconds alpha is 0.5.
    const float a = std::min(2 * workAnimationTime, 1.0f);
    for (auto& card : cardObj)
        if (card) card->GetOrAdd<CanvasGroup>().SetAlpha(1 - a);
    if (a >= 1) DirectStop();
}

void DanceManager::DirectStop() {
    for (auto& card : cardObj)
        if (card) {
            card->SetActive(false);
            card->SetWorldPosition({0, 0, 0});
        }
    isAnimate = isWakingDeck = isCircleAnimate = isOutsideFlying = false;
    startDeckCurrentTime = workAnimationTime = 0;
    // The callback is emptied before it is called and after the flags are cleared, so it runs once
    // and may itself start a new dance without losing that dance's state.
    if (auto done = std::exchange(callback, nullptr)) done();
}

void DanceManager::DanceStop() {
    if (!isAnimate) return;  // a dance that is not running stays stopped
    // Fade measures from this zero. The cards fade where they are, and the callback still runs
    // through DirectStop.
    workAnimationTime = 0;
    isWakingDeck = isCircleAnimate = false;
    isOutsideFlying = true;
}

void DanceManager::ResetValue() {
    // Unlike DirectStop, this leaves the cards visible where they stand.
    isAnimate = isWakingDeck = isCircleAnimate = isOutsideFlying = false;
    startDeckCurrentTime = workAnimationTime = 0;
    callback = nullptr;
}

}  // namespace sol::game
