#include "game/board/Register.h"

#include "engine/anim/Register.h"
#include "engine/scene/Register.h"
#include "game/board/GameReplayForm.h"
#include "game/board/GameSolitaireScreen.h"
#include "game/cards/Register.h"

namespace sol::game {

void RegisterBoardComponents() {
    // The board's layout holds the card table and effects, so registering the board brings
    // them along.
    RegisterAnimComponents();
    RegisterCardComponents();
    RegisterComponent<GameSolitaireScreen>("GameSolitaireScreen");
    RegisterComponent<GameReplayForm>("GameReplayForm");
}

}  // namespace sol::game
