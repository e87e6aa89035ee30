/*
 * Makes the option screens and their row and cell components available under fixed names, through
 * one RegisterComponent call for each class.
 */
#include "game/options/Register.h"

#include "engine/scene/Register.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/options/DevForm.h"
#include "game/options/EmailFreeBackForm.h"
#include "game/options/FreeBackForm.h"
#include "game/options/GuideForm.h"
#include "game/options/LanguageForm.h"
#include "game/options/RatingForm.h"
#include "game/options/SettingForm.h"
#include "game/options/SettingItem.h"
#include "game/options/StaticForm.h"

namespace sol::game {

void RegisterOptionComponents() {
    // The string is the name a component is registered under, so renaming a class must leave it
    // alone as long as layouts still use it.
    RegisterComponent<DevForm>("DevForm");
    RegisterComponent<EmailFreeBackForm>("EmailFreeBackForm");
    RegisterComponent<FreeBackForm>("FreeBackForm");
    RegisterComponent<GuideForm>("GuideForm");
    RegisterComponent<LanguageForm>("LanguageForm");
    RegisterComponent<LanguageItem>("LanguageItem");
    RegisterComponent<RatingForm>("RatingForm");
    RegisterComponent<SettingForm>("SettingForm");
    RegisterComponent<SettingItem>("SettingItem");
    RegisterComponent<StaticForm>("StaticForm");
}

}  // namespace sol::game
