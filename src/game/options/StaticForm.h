#pragma once
/// The statistics screen: the player's statistics for draw one, draw three or both, chosen
/// with three tabs, and a reset after a confirmation. Every number comes as finished text
/// from the statistics store.
#include <array>
#include <string>

#include "game/dialogs/DialogForm.h"

namespace sol::game {

class StaticForm : public DialogForm {
public:
    static constexpr int kRows = 11;
    static constexpr int kTabs = 3;
    static constexpr Color kTabSelected = Color::Hex(0x10262e);
    static constexpr Color kTabOther = Color::Hex(0xfffaf0);

    void OnInit(const Value& userData) override;
    void OnOpen(const Value& userData) override;
    void OnToggelChoose(int index);
    void OnBtnReset();
    void OnBtnClose();
    int Tab() const { return mTab; }
    const std::array<std::string, kRows>& Values() const { return mValues; }

private:
    void InitInfo();
    void SetItemValue();
    int Filter() const;

    int mTab = 1;
    std::array<std::string, kRows> mValues{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
};

}  // namespace sol::game
