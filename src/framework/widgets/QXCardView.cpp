/*
 * Lays out and moves a row of cards around current, a fractional index into cards. Dragging,
 * gliding and BringUp change current, and Refresh turns it into each card's position, scale, draw
 * order and button state, picks mTop and ends with Fade for the alphas. Spawn appends a card
 * without laying it out, so a Refresh has to follow. Cards taken out through Park wait in cache,
 * where Spawn looks before it clones. From Move until MoveBack completes, mDisableDrag is set and
 * Refresh does nothing.
 */
#include "framework/widgets/QXCardView.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/anim/Tweens.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "framework/core/QXDebug.h"
#include "framework/util/QXString.h"

namespace sol {

namespace {

constexpr float kNeighbourAlpha = 0.7f;
constexpr float kFarAlpha = 0.5f;

/// Local pose of a fresh card: at the origin, unscaled, upright on screen.
void ResetPose(Object& object) {
    object.SetLocalPosition({0, 0, 0});
    object.SetLocalScale({1, 1, 1});
    // Undoes the parent's turn: under a parent turned by 30 the local rotation becomes -30.
    float parentTurn = object.Parent() ? object.Parent()->WorldRotationZ() : 0;
    object.SetLocalRotation({0, 0, -parentTurn});
}

// The whole name must be a number that fits an int: "12" gives 12, while "Test-1", "1a" and an
// empty name give none.
std::optional<int> DecimalName(const std::string& name) {
    int value = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    if (error != std::errc() || end != name.data() + name.size()) return std::nullopt;
    return value;
}

}  // namespace

float QXCardView::Now() const { return Time().unscaledTime; }

void QXCardView::Awake() {
    if (Object* card = template_.Get()) card->SetActive(false);
}

void QXCardView::Start() {
    lastAutoChangeTime = Now();
    for (int i = 0; i < 3; ++i)
        Spawn(QXString::Format("Test-{0}", i));
}

// Time spent disabled does not count towards the next automatic advance.
void QXCardView::OnEnable() { lastAutoChangeTime = Now(); }

Object& QXCardView::Spawn(const std::string& name) {
    Object* card = nullptr;
    // Cached objects destroyed in the meantime come back null and are dropped until a live one
    // turns up.
    while (!cache.empty() && !card) {
        card = cache.back().Get();
        cache.pop_back();
    }
    if (!card) card = &template_->Clone(&Owner());
    card->SetName(name);
    card->SetParent(Owner(), false);
    // Comes after SetParent, because the upright turn is worked out from the new parent.
    ResetPose(*card);
    card->SetActive(true);
    Card made{Handle<Object>(card), {}};
    if (Object* page = pageTemplate.Get()) {
        Object& copy = page->Clone(page->Parent());
        ResetPose(copy);
        copy.SetActive(true);
        made.page = Handle<Object>(&copy);
    }
    cards.push_back(made);
    return *card;
}

void QXCardView::Refresh(bool, bool isInvoke) {
    // Laying out now would pull the flown card back into the row.
    if (mDisableDrag) return;
    const int n = static_cast<int>(cards.size());
    if (!IfLoop) {
        // An empty row rests at 0, where its first card will come.
        current = std::clamp(current, 0.0f, static_cast<float>(std::max(n - 1, 0)));
    } else if (current >= static_cast<float>(n)) {
        // The new value stands for the same place: in a row of five, 5 is card 0 again, and just
        // below -1 is card 4.
        current = 0;
    } else if (current < -1) {
        current = static_cast<float>(n - 1);
    }
    for (int i = 0; i < n; ++i) {
        Object* root = cards[static_cast<std::size_t>(i)].root.Get();
        if (!root) continue;
        float c = static_cast<float>(i) - current;
        if (IfLoop) {
            // Whole cards to the right of the current one; the rest go to its left. At least one,
            // or a looping row of three or fewer would throw its front card to the far end as
            // soon as the row moved, and a row of one would show no card in front.
            const int half = std::max(n / 2 - 1, 1);
            float h = static_cast<float>(half);
            if (c < 0 && -c > h) {
                // With five cards and current at 4.6, card 0 starts at -4.6 and becomes 0.4, so it
                // comes to the front after the last card.
                c = static_cast<float>(n) + c;
            } else if (c > h) {
                c = c - static_cast<float>(n);
            }
        }
        float a = std::abs(c);
        float s = 1;
        if (m_IsScale) {
            // Without the curve, a loss of 0.2 per step leaves 0.6 at two steps; the clamp stops
            // far cards from turning negative.
            s = m_UseCurve ? ScaleCurve.Evaluate(a) : std::clamp(1 - a * m_ReduceScale, 0.0f, 1.0f);
            root->SetLocalScale({s, s, s});
        }
        // PosCurve takes a distance, which has no sign, so the left side negates its result; a
        // card at exactly 0 is centred whatever the curve holds.
        Vec2 at = !m_UseCurve ? offset * c
                  : c > 0     ? offset * PosCurve.Evaluate(a)
                  : c < 0     ? offset * -PosCurve.Evaluate(a)
                              : Vec2{};
        root->GetOrAdd<LayoutRect>().SetAnchoredPosition(at);
        // Halfway between two cards both are at 0.5 and neither is in front, so mTop keeps its
        // earlier value.
        const bool front = a < 0.5f;
        if (front) {
            root->SetSiblingIndex(n - 1);
            // Raised before mTop changes, so GetTop() still gives the earlier front card to a
            // listener; it is also raised when the front card is the same as before.
            if (isInvoke) mOnTopChanged.Invoke(*root, i);
            mTop = Handle<Object>(root);
        } else {
            // Nearer cards draw over farther ones.
            root->SetSiblingIndex(n - 1 - static_cast<int>(std::ceil(a)));
        }
        // Cards behind the front must not react to taps through their buttons. Buttons that are
        // not interactable keep their enabled state.
        for (auto* button : root->FindAllInChildren<Button>(true)) {
            if (button->Interactable()) button->SetEnabled(front);
        }
    }
    // Has to follow the loop, which settles mTop.
    Fade();
}

// Alpha goes by whole places from the top card, not by current, so it changes in steps. When mTop
// is not in the row, k stays 0 and the first card counts as the top.
void QXCardView::Fade() {
    if (!m_ChangeAlpha || cards.empty()) return;
    int k = 0;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (mTop && cards[i].root.Get() == mTop.Get()) k = static_cast<int>(i);
    }
    for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
        Object* root = cards[static_cast<std::size_t>(i)].root.Get();
        if (!root) continue;
        // The neighbours do not wrap around, even in a looping row.
        float alpha = i == k ? 1 : std::abs(i - k) == 1 ? kNeighbourAlpha : kFarAlpha;
        root->GetOrAdd<CanvasGroup>().SetAlpha(alpha);
    }
}

void QXCardView::GlideTo(float target, bool eventsOnUpdate, bool eventsAtEnd) {
    // The tween's callbacks hold a handle rather than this, so they do nothing once the view is
    // gone.
    Handle<QXCardView> self(this);
    auto& tween = Tweens::Float(GetScene(), current, target, kGlideSeconds, [self](float v) {
        if (self) self->current = v;
    });
    tween.SetTarget(Owner());
    tween.OnUpdate([self, eventsOnUpdate] {
        if (self) self->Refresh(false, eventsOnUpdate);
    });
    if (eventsAtEnd) {
        tween.OnComplete([self] {
            if (self) self->Refresh(false, true);
        });
    }
}

void QXCardView::OnBeginDrag(PointerEvent& event) {
    mStartVector2 = event.position;
    QXDebug::Log(
        QXString::Format("mStartVector2{0}", QXString::Format("({0}, {1})", event.position.x, event.position.y)));
}

void QXCardView::OnDrag(PointerEvent& event) {
    if (mDisableDrag) return;
    draging = true;
    lastAutoChangeTime = Now();
    // Dragging right by 50 units at 0.01 lowers current by 0.5, which brings the card with the
    // lower index forward.
    current -= mMoveSpeed * event.delta.x;
    Refresh(false, true);
}

void QXCardView::OnEndDrag(PointerEvent&) {
    if (mDisableDrag) return;
    // Halves go to the even neighbour.
    float target = std::nearbyint(current);
    // Each update of the glide already raises the event, so none is asked for at the end.
    if (current != target) GlideTo(target, true, false);
    draging = false;
    lastAutoChangeTime = Now();
}

void QXCardView::OnPointerClick(PointerEvent& event) {
    if (draging) return;
    // The event knows what lies under the pointer as it lets go, not at the press: the same
    // card unless the pointer slid onto a neighbour by less than a drag's distance.
    Object* hit = event.hit.Get();
    if (!hit) return;
    if (hit == mTop.Get()) return;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        Object* root = cards[i].root.Get();
        // The pointer may have hit something nested in a card, so the card is found by ancestry.
        if (root && hit->IsChildOf(*root)) {
            // Events come at the end alone, so a glide from card 0 to card 3 does not report cards
            // 1 and 2 on its way.
            GlideTo(static_cast<float>(i), false, true);
            lastAutoChangeTime = Now();
            return;
        }
    }
}

void QXCardView::Update() {
    if (draging || !m_AutoChangeTop || !mTop) return;
    if (Now() - lastAutoChangeTime <= kAutoChangeSeconds) return;
    // Auto-advance walks cards named "1", "2", ... in order; another name changes nothing.
    auto a = DecimalName(mTop->Name());
    if (!a) return;
    const int children = static_cast<int>(Owner().ChildCount());
    int next = 0;
    // With four children, "4" going right would give 5, so the direction flips and "3" is next;
    // going left, "1" would give 0 and turns back to "2".
    if (autoChangeDirRight) {
        next = *a + 1;
        if (next >= children + 1) {
            autoChangeDirRight = false;
            next = *a - 1;
        }
    } else {
        next = *a - 1;
        if (next <= 0) {
            autoChangeDirRight = true;
            next = *a + 1;
        }
    }
    // Names count from 1 and current from 0, so card "3" lies at 2.
    GlideTo(static_cast<float>(next - 1), true, false);
    lastAutoChangeTime = Now();
}

// When names repeat, the first in row order wins; cards whose object is gone are skipped, and no
// match gives -1.
int QXCardView::IndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (cards[i].root && cards[i].root->Name() == name) return static_cast<int>(i);
    }
    return -1;
}

void QXCardView::BringUp(const std::string& cardName) {
    int index = IndexOf(cardName);
    if (index < 0) return;
    current = static_cast<float>(index);
    Refresh(false, true);
}

Object* QXCardView::SetCardName(int index, const std::string& name) {
    if (index < 0 || index >= static_cast<int>(cards.size())) return nullptr;
    Object* root = cards[static_cast<std::size_t>(index)].root.Get();
    if (root) root->SetName(name);
    return root;
}

Object* QXCardView::GetCardByName(const std::string& name) const {
    int index = IndexOf(name);
    return index < 0 ? nullptr : cards[static_cast<std::size_t>(index)].root.Get();
}

// Moving the object out of the owner also keeps it out of the child count that Update uses to find
// the end of the row.
void QXCardView::Park(const Card& card) {
    Object* root = card.root.Get();
    if (!root) return;
    // Out of the row, keeping its local pose, until it is spawned again.
    if (Object* parent = Owner().Parent()) root->SetParent(*parent, false);
    cache.emplace_back(root);
    root->SetActive(false);
}

void QXCardView::TakeOut(std::size_t index) {
    Park(cards[index]);
    cards.erase(cards.begin() + static_cast<std::ptrdiff_t>(index));
}

void QXCardView::Remove(const std::string& name) {
    int index = IndexOf(name);
    if (index < 0) return;
    // Read before TakeOut, which erases the entry.
    bool wasTop = cards[static_cast<std::size_t>(index)].root.Get() == mTop.Get();
    TakeOut(static_cast<std::size_t>(index));
    lastAutoChangeTime = Now();
    if (wasTop) {
        // current stays as it was, so the card that moves into the freed index comes to the front.
        // If the last of three went in a row that does not loop, Refresh clamps 2 to 1. Clearing
        // mTop first leaves an emptied row without a top.
        mTop = {};
        Refresh(false, true);
    }
}

void QXCardView::ClearToCache() {
    // In row order, so that the next spawn reuses the last card of the row.
    for (const auto& card : cards)
        Park(card);
    cards.clear();
    lastAutoChangeTime = Now();
}

void QXCardView::Clear() {
    for (auto& card : cards) {
        if (card.root) card.root->Destroy();
        if (card.page) card.page->Destroy();
    }
    cards.clear();
    // Both flags are released so that a row cleared while flown out or dragged does not block the
    // next one; parked cards stay in cache.
    mDisableDrag = false;
    draging = false;
}

void QXCardView::SetSideObjectsActive(bool active) {
    auto children = Owner().Children();
    // Spares the last child, which relies on Refresh having put the front card there. Writing i +
    // 1 < size keeps an empty list from wrapping around, as size - 1 would.
    for (std::size_t i = 0; i + 1 < children.size(); ++i)
        children[i]->SetActive(active);
    // Page copies are made under the template's parent, so switching that parent covers them
    // together.
    if (Object* page = pageTemplate.Get(); page && page->Parent()) page->Parent()->SetActive(active);
}

void QXCardView::Move(Vec2 flyTo, float scale, float duration) {
    Object* top = mTop.Get();
    if (!top) return;
    SetSideObjectsActive(false);
    // Refresh stops too, so a glide still running cannot move the card during its flight.
    mDisableDrag = true;
    Tweens::Move(*top, {flyTo.x, flyTo.y, 0}, duration).SetEase(Ease::Linear);
    Tweens::Scale(*top, scale, duration).SetEase(Ease::Linear);
}

void QXCardView::MoveBack(float duration) {
    Object* top = mTop.Get();
    if (!top) return;
    Handle<QXCardView> self(this);
    Tweens::Move(*top, {0, 0, 0}, duration).SetEase(Ease::Linear);
    Tweens::Scale(*top, 1.0f, duration).SetEase(Ease::Linear).OnComplete([self] {
        if (!self) return;
        self->SetSideObjectsActive(true);
        // Must come before Refresh, which would otherwise return at once and leave the row as it
        // was.
        self->mDisableDrag = false;
        self->Refresh(false, true);
    });
}

void QXCardView::ResetAutoChangeTime() { lastAutoChangeTime = Now(); }

}  // namespace sol
