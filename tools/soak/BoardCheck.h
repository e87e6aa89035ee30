#pragma once
/// What the soaks check of the board after every frame: at most one win a deal; while the game
/// is played with no wand or sweep running, a sound table (see TableFault) and no mask or ghost
/// left up; and once nothing has moved for a while, faces right, every card drawn at its slot
/// with its index showing (see CardSightFault) and every open top card taking a tap.
#include <functional>
#include <string>

#include "base/Vec.h"

namespace sol {
class App;
}  // namespace sol

namespace sol::game {
class CardItem;
class GameSolitaireScreen;
}  // namespace sol::game

namespace sol::soak {

class BoardCheck {
public:
    /// "" while the board holds, else the first fault. faces: whether the model's faces must
    /// match the view's (a wand parts them); uncovered: whether nothing lies over the board,
    /// so that its cards can be hit, asked only at rest.
    std::string Frame(App& app, game::GameSolitaireScreen& screen, bool faces, const std::function<bool()>& uncovered);
    /// A new table: its counts start again.
    void Reset();
    /// Wins recorded since the process started.
    static int Wins();
    /// How often the table came to rest and was checked at rest.
    int Settles() const { return mSettles; }

    /// Where a tap on the card lands, in the window's pixels: on its top strip, which shows
    /// also when the card is covered.
    static Vec2 PixelOfCard(App& app, const game::GameSolitaireScreen& screen, const game::CardItem& card);

private:
    std::string AtRest(App& app, game::GameSolitaireScreen& screen, const std::function<bool()>& uncovered);

    Vec2 mShape;
    int mWinsAtDeal = -1, mLastState = 0, mRest = 0, mMasked = 0, mGhosted = 0, mSettles = 0;
};

}  // namespace sol::soak
