#pragma once
/// A stack of cards side by side, one in front and centred, the others offset to its sides,
/// smaller and fainter with distance. The player drags sideways or taps a side card to bring
/// another card to the front; with auto-advance on, the front card changes by itself every 5
/// seconds of real time, bouncing from one end of the row to the other. The front card can be
/// flown to another place and scaled (to open it) and brought back. Cards are cloned from a
/// template and recycled through a cache; each can have a companion page cloned from a page
/// template.
#include <string>
#include <vector>

#include "base/Vec.h"
#include "engine/anim/Curve.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"

namespace sol {

class QXCardView : public Component,
                   public DragHandler,
                   public BeginDragHandler,
                   public EndDragHandler,
                   public PointerClickHandler {
public:
    struct Card {
        Handle<Object> root;
        Handle<Object> page;  // none without a page template
    };
    /// The front card's object and its index in the card list.
    using TopChangeEvent = Event<Object&, int>;

    /// Real seconds between two automatic advances, counted from the last user action.
    static constexpr float kAutoChangeSeconds = 5;
    /// Seconds of the glide to a card.
    static constexpr float kGlideSeconds = 0.2f;

    Handle<Object> template_;  // the card template ("template" is a keyword)
    Handle<Object> pageTemplate;
    Vec2 offset{100, 0};       // position of a card one step from the front
    float mMoveSpeed = 0.01f;  // steps moved per unit of horizontal drag
    bool IfLoop = false;
    bool m_IsScale = false;
    float m_ReduceScale = 0.2f;  // scale lost per step without curves
    bool m_ChangeAlpha = true;
    bool m_AutoChangeTop = false;
    bool m_UseCurve = false;
    Curve ScaleCurve;  // scale by distance in steps
    Curve PosCurve;    // position factor by distance in steps

    TopChangeEvent& onTopChanged() { return mOnTopChanged; }

    /// Adds a card of that name; the row is not laid out.
    Object& Spawn(const std::string& name);
    /// Takes the first card of that name out into the cache.
    void Remove(const std::string& name);
    void ClearToCache();
    /// Destroys every card and page.
    void Clear();
    void BringUp(const std::string& cardName);
    /// Renames the card at index; none when there is no such card.
    Object* SetCardName(int index, const std::string& name);
    Object* GetCardByName(const std::string& name) const;
    Object* GetTop() const { return mTop.Get(); }
    /// Flies the front card to the world position (offset, 0) at a uniform scale, hiding the
    /// others; MoveBack brings it home and shows them again.
    void Move(Vec2 flyTo, float scale, float duration);
    void MoveBack(float duration);
    void ResetAutoChangeTime();
    /// Lays the row out; isAuto has no effect, isInvoke raises onTopChanged for the front card.
    void Refresh(bool isAuto, bool isInvoke);

    float Current() const { return current; }
    void SetCurrent(float position) { current = position; }
    bool Dragging() const { return draging; }
    bool FlownOut() const { return mDisableDrag; }
    const std::vector<Card>& Cards() const { return cards; }
    std::size_t CacheSize() const { return cache.size(); }

    void OnDrag(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnPointerClick(PointerEvent& event) override;

    static constexpr auto Fields() {
        return std::tuple{Field{"Template", &QXCardView::template_},
                          Field{"PageTemplate", &QXCardView::pageTemplate},
                          Field{"Offset", &QXCardView::offset},
                          Field{"MoveSpeed", &QXCardView::mMoveSpeed},
                          Field{"IfLoop", &QXCardView::IfLoop},
                          Field{"IsScale", &QXCardView::m_IsScale},
                          Field{"ReduceScale", &QXCardView::m_ReduceScale},
                          Field{"ChangeAlpha", &QXCardView::m_ChangeAlpha},
                          Field{"AutoChangeTop", &QXCardView::m_AutoChangeTop},
                          Field{"UseCurve", &QXCardView::m_UseCurve},
                          Field{"ScaleCurve", &QXCardView::ScaleCurve},
                          Field{"PosCurve", &QXCardView::PosCurve}};
    }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    float Now() const;
    void Fade();
    /// Tweens current to a card index, laying out on every update (with events when asked)
    /// and once more with events at the end when asked.
    void GlideTo(float target, bool eventsOnUpdate, bool eventsAtEnd);
    int IndexOf(const std::string& name) const;
    /// Moves a card's object into the cache; TakeOut also takes the card out of the row.
    void Park(const Card& card);
    void TakeOut(std::size_t index);
    void SetSideObjectsActive(bool active);

    bool mDisableDrag = false;
    TopChangeEvent mOnTopChanged;
    bool draging = false;
    float current = 0;
    Handle<Object> mTop;
    std::vector<Card> cards;
    bool autoChangeDirRight = true;
    float lastAutoChangeTime = 0;
    std::vector<Handle<Object>> cache;
    Vec2 mStartVector2;
};

}  // namespace sol
