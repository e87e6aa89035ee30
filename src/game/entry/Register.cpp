/*
 * Ties component types to the names by which layouts ask for them. RegisterGameComponents calls
 * the registration of the framework, of the game's modules and finally of the entry itself.
 * StartGame runs it before it opens the start layout, because the names have to be known by then.
 */
#include "game/entry/Register.h"

#include "engine/scene/ComponentType.h"
#include "framework/core/QXConfigComponent.h"
#include "framework/core/Register.h"
#include "framework/ui/Register.h"
#include "framework/widgets/Register.h"
#include "game/board/Register.h"
#include "game/cards/Register.h"
#include "game/challenge/Register.h"
#include "game/collection/Register.h"
#include "game/dialogs/Register.h"
#include "game/entry/BuiltinDataComponent.h"
#include "game/entry/ConfirmForm.h"
#include "game/entry/GameEntry.h"
#include "game/entry/LoadingLayer.h"
#include "game/entry/UpdateResourceForm.h"
#include "game/forms/Register.h"
#include "game/home/Register.h"
#include "game/options/Register.h"
#include "game/platform/Register.h"
#include "game/shell/Register.h"
#include "game/shop/Register.h"

namespace sol::game {

// The strings are what layouts refer to, so a class may be renamed freely while its string stays;
// changing a string means changing the layouts that use it.
void RegisterEntryComponents() {
    RegisterComponent<GameEntry>("GameEntry");
    RegisterComponent<QXConfigComponent>("QXConfigComponent");
    RegisterComponent<BuiltinDataComponent>("BuiltinDataComponent");
    RegisterComponent<BuiltinDataComponentGame>("BuiltinDataComponentGame");
    RegisterComponent<HotfixComponent>("HotfixComponent");
    RegisterComponent<LoadingLayer>("LoadingLayer");
    RegisterComponent<ConfirmForm>("ConfirmForm");
    RegisterComponent<UpdateResourceForm>("UpdateResourceForm");
}

// A module with a registration function of its own needs a call here, or layouts that name its
// components will not find them.
void RegisterGameComponents() {
    RegisterFrameworkComponents();
    RegisterFrameworkUiComponents();
    RegisterFrameworkWidgetComponents();
    RegisterFormComponents();
    RegisterCardComponents();
    RegisterBoardComponents();
    RegisterDialogComponents();
    RegisterHomeComponents();
    RegisterChallengeComponents();
    RegisterCollectionComponents();
    RegisterOptionComponents();
    RegisterShopComponents();
    RegisterPlatformComponents();
    RegisterShellComponents();
    RegisterEntryComponents();
}

}  // namespace sol::game
