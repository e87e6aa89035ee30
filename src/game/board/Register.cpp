#include "game/board/Register.h"

#include "engine/scene/Register.h"
#include "game/board/GameReplayForm.h"
#include "game/board/GameSolitaireScreen.h"
#include "game/cards/Register.h"

namespace sol::game {

void RegisterBoardComponents() {
    // The board's layout holds the card table, so registering the board brings it along.
    RegisterCardComponents();
    RegisterComponent<GameSolitaireScreen>("GameSolitaireScreen");
    RegisterComponent<GameReplayForm>("GameReplayForm");
}

}  // namespace sol::game
