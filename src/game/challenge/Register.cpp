/*
 * Registers four component classes, each under a string equal to its class name; layouts know a
 * component by that string, so renaming a class must leave it unchanged.
 */
#include "game/challenge/Register.h"

#include "engine/scene/Register.h"
#include "game/challenge/CalendarForm.h"
#include "game/challenge/ChallengeRuleForm.h"
#include "game/challenge/ChallengeWindowForm.h"

namespace sol::game {

void RegisterChallengeComponents() {
    RegisterComponent<CalendarForm>("CalendarForm");
    RegisterComponent<CalendarItem>("CalendarItem");
    RegisterComponent<ChallengeRuleForm>("ChallengeRuleForm");
    RegisterComponent<ChallengeWindowForm>("ChallengeWindowForm");
}

}  // namespace sol::game
