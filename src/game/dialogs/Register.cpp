/*
 * Ties eleven component classes to the text names by which layouts refer to them. Each name is a
 * plain string beside its class, so the two can drift apart without a compile error.
 */
#include "game/dialogs/Register.h"

#include "engine/scene/Register.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/dialogs/AdLoadingForm.h"
#include "game/dialogs/CongratulationsForm.h"
#include "game/dialogs/DailyRewardForm.h"
#include "game/dialogs/GameActivityThemeForm.h"
#include "game/dialogs/GameCanNotPlayedForm.h"
#include "game/dialogs/GameFailForm.h"
#include "game/dialogs/GameGuideForm.h"
#include "game/dialogs/GameMenuForm.h"
#include "game/dialogs/GameWinForm.h"
#include "game/dialogs/Gold.h"
#include "game/dialogs/RewardForm.h"

namespace sol::game {

// Has to run before a layout that names one of these components is instantiated.
void RegisterDialogComponents() {
    RegisterComponent<AdLoadingForm>("AdLoadingForm");
    RegisterComponent<CongratulationsForm>("CongratulationsForm");
    RegisterComponent<DailyRewardForm>("DailyRewardForm");
    RegisterComponent<GameActivityThemeForm>("GameActivityThemeForm");
    RegisterComponent<GameCanNotPlayedForm>("GameCanNotPlayedForm");
    RegisterComponent<GameFailForm>("GameFailForm");
    RegisterComponent<GameGuideForm>("GameGuideForm");
    RegisterComponent<GameMenuForm>("GameMenuForm");
    RegisterComponent<GameWinForm>("GameWinForm");
    // Not a dialog itself: a counter component that a screen's layout carries.
    RegisterComponent<Gold>("Gold");
    RegisterComponent<RewardForm>("RewardForm");
}

}  // namespace sol::game
