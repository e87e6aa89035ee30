#pragma once
/// What a player sees of the cards on a table at rest, read from the draw list the screen is
/// drawn from rather than from the piles' records: where each card's picture lies and which
/// pictures are drawn over it. A card that shows anywhere but the slot its pile lays out for
/// its place, or whose index is hidden by any card but the one lying on it, is a fault the
/// player meets: a card that cannot be read or tapped.
#include <string>

namespace sol {
class App;
}  // namespace sol

namespace sol::game {
class CardTable;
}  // namespace sol::game

namespace sol::soak {

/// "" when every card is drawn at its pile's slot for its place and no card's index lies
/// under a card other than its successor; otherwise the first fault. Builds the draw list
/// anew, so it reads what the next frame shows.
std::string CardSightFault(App& app, game::CardTable& table);

}  // namespace sol::soak
