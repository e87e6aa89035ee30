#include "game/board/Register.h"

#include "engine/scene/Register.h"
#include "game/board/GameSolitaireScreen.h"

namespace sol::game {

void RegisterBoardComponents() { RegisterComponent<GameSolitaireScreen>("GameSolitaireScreen"); }

}  // namespace sol::game
