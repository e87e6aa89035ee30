#pragma once
/// Plays a card dance: the 52 cards wake from their foundations, fly to the starts of their
/// tracks, run round the tracks in snakes for the laps asked, and fade out. It steps at the
/// engine's fixed steps. Lives on the dance area, whose rectangle the tracks are measured in;
/// the dancing cards become its children and stay there, hidden, until the next deal.
#include <array>
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/cards/dance/DancerCard.h"
#include "game/cards/dance/DancerData.h"

namespace sol {
class LayoutRect;
}

namespace sol::game {

class CardItem;
class CardTable;

class DanceManager : public Component {
public:
    /// Seconds over which all the cards wake.
    static constexpr float WAKE_UP_DECK_TIME = 2.0f;
    /// Seconds of a card's flight to its track's start, and the time after which the cards
    /// begin to run on the tracks.
    static constexpr float START_FLY_TIME = 1.0f;
    static constexpr int kCards = 52;

    /// Takes the cards of the four foundations in dance order (for each holder, its suit from
    /// the King down) onto the dance area.
    void Init(CardTable& table, const std::vector<CardItem*>& holders, DancerData data);
    /// Starts the phases; callback runs when the dance has faded out.
    void Run(std::function<void()> callback);
    /// Ends the dance: cards hidden at the origin, the callback run.
    void DirectStop();
    /// Switches a running dance to its fade-out.
    void DanceStop();
    /// Stops at once, without the callback.
    void ResetValue();

    bool IsAnimate() const { return isAnimate; }
    bool IsWaking() const { return isWakingDeck; }
    bool IsCircling() const { return isCircleAnimate; }
    bool IsFading() const { return isOutsideFlying; }
    const std::vector<Object*> Dancers() const;
    const DancerData& Data() const { return dancerData; }
    /// The dance area's local position of the point at a fraction of a track.
    Vec2 TrackPoint(int track, float fraction) const;

protected:
    void FixedUpdate() override;

private:
    void Wake(float dt);
    void Circle(float dt);
    void Fade();
    Object* Dancer(int slot) const;
    Vec2 AreaSize() const;

    std::function<void()> callback;
    /// The dancers in dance order. Their rectangles and faces are reached through their
    /// objects, so no list of either is kept beside this one.
    std::vector<Handle<Object>> cardObj;
    std::vector<Handle<Object>> tempCardObj;
    DancerData dancerData;
    bool isAnimate = false;
    float startDeckCurrentTime = 0;
    bool isWakingDeck = false;
    float workAnimationTime = 0;
    bool isCircleAnimate = false;
    std::array<DancerCard, kCards> danceCard{};
    bool inited = false;
    bool isOutsideFlying = false;
    std::vector<Vec2> startOutsizeCardPos, finalOutsizeCardPos;
    int countCard = 0;
};

}  // namespace sol::game
