/*
 * Builds the download screen from its layout and keeps its bar and line up to date. Make needs the
 * host's layouts, the form root and the built-in data to be present; Awake then stretches the
 * screen over the root and gives its canvas a sorting order of its own. SetProgress and the two
 * getters work with or without the text and slider, since each handle is tested before use.
 */
#include "game/entry/UpdateResourceForm.h"

#include "base/Log.h"
#include "engine/scene/LayoutLibrary.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/entry/BuiltinDataComponent.h"
#include "game/entry/GameEntry.h"

namespace sol::game {

UpdateResourceForm* UpdateResourceForm::Make() {
    const auto& host = GameEntry::Host();
    if (!host.Layouts || !GameEntry::FormRoot || !GameEntry::BuiltinDataGame) return nullptr;
    const std::string& layout = GameEntry::BuiltinDataGame->UpdateResourceFormTemplate();
    // The update goes on without its screen, which only shows the progress.
    if (!host.Layouts->Has(layout)) {
        Log::Error("the download screen's template '" + layout + "' is missing");
        return nullptr;
    }
    Object& made = host.Layouts->Instantiate(layout, *GameEntry::FormRoot);
    auto* form = made.Get<UpdateResourceForm>();
    // A copy without the component is destroyed again so that no dead screen stays under the root;
    // the caller then gets null.
    if (!form) {
        Log::Error("the download template has no UpdateResourceForm");
        made.Destroy();
    }
    return form;
}

void UpdateResourceForm::Awake() {
    if (GameEntry::FormRoot) Owner().SetParent(*GameEntry::FormRoot, false);
    Owner().GetOrAdd<LayoutRect>().Stretch();
    Owner().SetLocalPosition({0, 0, 0});
    Owner().SetLocalScale({1, 1, 1});
    auto& canvas = Owner().GetOrAdd<Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(kSortingOrder);
}

void UpdateResourceForm::SetProgress(float progress, const std::string& description) {
    // A template may keep its text and bar hidden: the first report shows both, and later ones
    // find the text active and skip this.
    if (m_DescriptionText && !m_DescriptionText->Owner().ActiveSelf()) {
        m_DescriptionText->Owner().SetActive(true);
        if (m_ProgressSlider) m_ProgressSlider->Owner().SetActive(true);
    }
    if (m_ProgressSlider) m_ProgressSlider->SetValue(progress);
    if (m_DescriptionText) m_DescriptionText->SetValue(description);
}

float UpdateResourceForm::Progress() const { return m_ProgressSlider ? m_ProgressSlider->GetValue() : 0; }

const std::string& UpdateResourceForm::Description() const {
    // A static string, because the result is a reference that must outlive the call.
    static const std::string none;
    return m_DescriptionText ? m_DescriptionText->Value() : none;
}

}  // namespace sol::game
