/*
 * Finds its text element once in OnInit, fills it on each opening, and closes when the clip calls
 * OnMsgDialogEvent by name.
 */
#include "game/forms/MsgDialog.h"

#include "engine/scene/Object.h"
#include "engine/ui/Text.h"

namespace sol::game {

void MsgDialog::OnInit(const Value& userData) {
    UGuiForm::OnInit(userData);
    Object* text = Owner().Find("Image/MessageTxt");
    mMessageTxt = Handle<Text>(text ? text->Get<Text>() : nullptr);
}

void MsgDialog::OnOpen(const Value& userData) {
    UGuiForm::OnOpen(userData);
    if (userData.IsNull() || !mMessageTxt) return;
    // Data that is not text is shown in its dumped form instead of being refused.
    mMessageTxt->SetValue(userData.IsText() ? userData.AsText() : userData.Dump());
}

void MsgDialog::OnClose(bool isShutdown, const Value& userData) { UGuiForm::OnClose(isShutdown, userData); }

void MsgDialog::OnMsgDialogEvent() { Close(true); }

const Text* MsgDialog::MessageText() const { return mMessageTxt.Get(); }

}  // namespace sol::game
