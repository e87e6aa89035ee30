#pragma once
/// The app-wide one-line notice: it shows the text it is given (already looked up by the
/// caller) and closes itself when its template's clip ends. Opened with null it keeps the text
/// it showed last.
#include "engine/scene/Handle.h"
#include "game/forms/UGuiForm.h"

namespace sol {
class Text;
}

namespace sol::game {

class MsgDialog : public UGuiForm {
public:
    void OnInit(const Value& userData) override;
    void OnOpen(const Value& userData) override;
    void OnClose(bool isShutdown, const Value& userData) override;
    const Text* MessageText() const;

    static constexpr auto Methods() { return std::tuple{Method{"OnMsgDialogEvent", &MsgDialog::OnMsgDialogEvent}}; }

private:
    /// Called by name from the template's clip.
    void OnMsgDialogEvent();
    Handle<Text> mMessageTxt;
};

}  // namespace sol::game
