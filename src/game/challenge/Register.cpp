#include "game/challenge/Register.h"

#include "engine/scene/Register.h"
#include "game/challenge/CalendarForm.h"

namespace sol::game {

void RegisterChallengeComponents() {
    RegisterComponent<CalendarForm>("CalendarForm");
    RegisterComponent<CalendarItem>("CalendarItem");
}

}  // namespace sol::game
