#pragma once
/// The feedback reasons form: seven reason toggles and a free text, gathered when the player
/// taps OK. The choices stay on the device: the form sends nothing.
#include <map>
#include <string>

#include "game/dialogs/DialogForm.h"

namespace sol::game {

class FreeBackForm : public DialogForm {
public:
    static constexpr int kReasons = 7;

    void OnInit(const Value& userData) override;
    void OnOpen(const Value& userData) override;
    void OnOrientationChanged(int orientation) override;
    void OnBtnOk();
    void OnBtnClose();
    void SendFreeBackEvent(const std::string& key);
    const std::map<std::string, std::string>& Choices() const { return mOtherParmes; }

private:
    std::map<std::string, std::string> mOtherParmes;
};

}  // namespace sol::game
