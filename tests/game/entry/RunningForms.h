#pragma once
// The forms of the started game as a player meets them: open or not, and taps on the centre
// of their controls through the window's events and the real hit test.
#include <string>

#include "StartFixture.h"
#include "base/Vec.h"

namespace sol {
class Object;
}
namespace sol::game {
class GameSolitaireScreen;
class UGuiForm;
}  // namespace sol::game

namespace sol::game::test {

/// Seconds of the clock a deal may take to be laid out.
inline constexpr float kDealSeconds = 20;

UGuiForm* FormOf(int id);
bool IsOpen(int id);
/// The open game screen; throws StateError when it is not open.
GameSolitaireScreen& Board();
/// The centre of the object's rectangle, in canvas units.
Vec2 CentreOf(const Object& object);
/// A tap on the centre of the object, as the player makes it.
void TapObject(Start& start, const Object& object);
/// A tap on the object at the path below an open form.
void TapOn(Start& start, int formId, const std::string& path);
/// Home, then the home screen's Play, until the cards of the deal lie on the table.
void PlayFromHome(Start& start);
/// The deal of a fresh player, with the how-to guide that it opens closed again.
void PlayFirstDeal(Start& start);
/// From the start: home, the first deal with its how-to closed, and the board left running for
/// the seconds given.
void RunToFirstDeal(Start& start, float settleSeconds);
/// The desktop stand-in's video overlay while it shows.
Object* VideoOverlay();
/// The video the game asked for shows; the player watches it and closes it.
void WatchTheVideo(Start& start);

}  // namespace sol::game::test
