/*
 * Registers each component type of the form layer under a string equal to its class name, in one
 * function that has to run before a layout using these components is built.
 */
#include "game/forms/Register.h"

#include "engine/scene/Register.h"
#include "game/forms/Animator.h"
#include "game/forms/AttachEntityUI.h"
#include "game/forms/ClipAnimation.h"
#include "game/forms/FadeAction.h"
#include "game/forms/LayoutAdapters.h"
#include "game/forms/MsgDialog.h"
#include "game/forms/MsgForm.h"
#include "game/forms/OpenAction.h"
#include "game/forms/SPageScale.h"
#include "game/forms/SPageView.h"
#include "game/forms/UGuiForm.h"
#include "game/forms/UIEntity.h"

namespace sol::game {

// Type and name are given separately, so renaming a class does not change the string. A new
// component needs its include and a line here. PagerBase has no entry of its own; its two derived
// pagers are registered instead.
void RegisterFormComponents() {
    RegisterComponent<UGuiForm>("UGuiForm");
    RegisterComponent<QXHFUGuiForm>("QXHFUGuiForm");
    RegisterComponent<OpenAction>("OpenAction");
    RegisterComponent<ClipAnimation>("ClipAnimation");
    RegisterComponent<Animator>("Animator");
    RegisterComponent<NamedClip>("NamedClip");
    RegisterComponent<FadeAction>("FadeAction");
    RegisterComponent<MsgForm>("MsgForm");
    RegisterComponent<MsgDialog>("MsgDialog");
    RegisterComponent<AdapterUi>("AdapterUi");
    RegisterComponent<SafeIphonex>("SafeIphonex");
    RegisterComponent<BgAdapterHeightSize>("BgAdapterHeightSize");
    RegisterComponent<SPageScale>("SPageScale");
    RegisterComponent<SPageView>("SPageView");
    RegisterComponent<AttachEntityUI>("AttachEntityUI");
    RegisterComponent<UIEntity>("UIEntity");
}

}  // namespace sol::game
