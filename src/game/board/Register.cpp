#include "game/board/Register.h"

#include "engine/anim/Register.h"
#include "engine/scene/Register.h"
#include "game/board/GameReplayForm.h"
#include "game/board/GameSolitaireScreen.h"
#include "game/cards/Register.h"
#include "game/forms/Register.h"

namespace sol::game {

void RegisterBoardComponents() {
    // The board's layout holds the card table, effects and the screen's clips, so registering
    // the board brings them along.
    RegisterAnimComponents();
    RegisterCardComponents();
    RegisterFormComponents();
    RegisterComponent<GameSolitaireScreen>("GameSolitaireScreen");
    RegisterComponent<GameReplayForm>("GameReplayForm");
}

}  // namespace sol::game
