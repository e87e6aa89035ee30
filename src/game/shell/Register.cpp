/*
 * Registers the GitHub file reader component for layouts under its class name.
 */
#include "game/shell/Register.h"

#include "engine/scene/Register.h"
#include "game/shell/GithubFileReader.h"

namespace sol::game {

void RegisterShellComponents() { RegisterComponent<GithubFileReader>("GithubFileReader"); }

}  // namespace sol::game
