#include "game/board/Register.h"

#include "engine/scene/Register.h"
#include "game/board/GameReplayForm.h"
#include "game/board/GameSolitaireScreen.h"

namespace sol::game {

void RegisterBoardComponents() {
    RegisterComponent<GameSolitaireScreen>("GameSolitaireScreen");
    RegisterComponent<GameReplayForm>("GameReplayForm");
}

}  // namespace sol::game
