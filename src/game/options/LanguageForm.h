#pragma once
/// The language screen: every row of the language table, and the game's language switched
/// the moment the player taps one. Closing it always tells the screens below.
#include <string>
#include <vector>

#include "framework/widgets/UICell.h"
#include "game/dialogs/DialogForm.h"

namespace sol {
class ScrollList;
}

namespace sol::game {

class CFLanguageInfo;

/// A cell of the language list.
class LanguageItem : public UICell {
public:
    int LanguageType = 0;
};

class LanguageForm : public DialogForm {
public:
    // The palette's: ink on the cream mark of the chosen row, cream on the ink of the others.
    static constexpr Color kSelected{0x10 / 255.0f, 0x26 / 255.0f, 0x2e / 255.0f, 1};
    static constexpr Color kNormal{0xff / 255.0f, 0xfa / 255.0f, 0xf0 / 255.0f, 1};
    static constexpr float kScrollResetDelay = 0.05f;

    void OnInit(const Value& userData) override;
    void OnOpen(const Value& userData) override;
    void OnClose(bool isShutdown, const Value& userData) override;
    void OnClick(int index);
    void OnBtnClose();
    int Selected() const { return mSelected; }

private:
    void ItemRender(int index, Object& view, UICell* cell);
    void Restyle(Object& view, int index, bool fill);
    ScrollList* List() const;

    std::vector<const CFLanguageInfo*> mRows;
    int mSelected = 0;
};

}  // namespace sol::game
