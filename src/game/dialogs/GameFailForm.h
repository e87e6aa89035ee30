#pragma once
/// The failure dialog of a deal with a step or time limit: replay the same deal, or watch a
/// rewarded advertisement to go on with the same cards and the limits counted afresh. There
/// is no way out without one of the two.
#include "game/dialogs/DialogForm.h"

namespace sol::game {

class GameFailForm : public DialogForm {
public:
    void OnInit(const Value& userData) override;
    void OnOpen(const Value& userData) override;
    void OnClose(bool isShutdown, const Value& userData) override;
    void OnBtnAdContinute();
    void OnBtnRetry();
    void OnBtnClose() { OnBtnRetry(); }

private:
    void RealClose();
};

}  // namespace sol::game
