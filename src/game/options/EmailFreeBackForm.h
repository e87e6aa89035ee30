#pragma once
/// The e-mail feedback form: a message and the player's address, checked and sent with a few
/// facts about the device and the player through the game controller's mail operation. The
/// mail's delivery is not reported back: the thanks show once it is handed over.
#include <string>

#include "game/dialogs/DialogForm.h"

namespace sol::game {

class EmailFreeBackForm : public DialogForm {
public:
    static constexpr const char* kSubject = "Solitaire用户反馈";

    void OnInit(const Value& userData) override;
    void OnOpen(const Value& userData) override;
    void OnBtnClose();
    void OnBtnSubmit();

    /// The mail body of a message from an address, with the game data line.
    static std::string Body(const std::string& message, const std::string& email, const std::string& gameData,
                            const std::string& version);
    /// The validation message key of the two fields, or empty when they may be sent.
    static std::string Check(const std::string& message, const std::string& email);
};

}  // namespace sol::game
