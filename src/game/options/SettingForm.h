#pragma once
/// The settings screen: a scrolling list of rows (switches, buttons to other screens, the
/// orientation pair) above the privacy, service and quit buttons and the version.
#include <utility>
#include <vector>

#include "engine/scene/Handle.h"
#include "game/dialogs/DialogForm.h"

namespace sol::game {

class SettingItem;

class SettingForm : public DialogForm {
public:
    /// The settings block moves up this far when the consent row is hidden.
    static constexpr float kConsentRowHeight = 170;
    static constexpr float kFitDelay = 0.5f;

    void OnInit(const Value& userData) override;
    void OnOpen(const Value& userData) override;
    void OnClose(bool isShutdown, const Value& userData) override;
    void OnBtnClose();
    std::vector<SettingItem*> Rows() const;

protected:
    void OnNotification(QXEventArgs& e) override;

private:
    void PlaceBlock(bool consentShown);
    /// The rows' places and the list's height as the layout made them.
    std::vector<std::pair<Handle<Object>, Vec3>> mBlockStart;
    float mBlockHeight = 0;
};

}  // namespace sol::game
