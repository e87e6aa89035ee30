/*
 * Shows a key's localized string in the text beside it; setting a key refreshes the text at once.
 */
#include "framework/ui/UILocalization.h"

#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXDebug.h"
#include "services/localization/LocalizationComponent.h"

namespace sol {

void UILocalization::Awake() {
    m_Text = Handle<Text>(Get<Text>());
    // A marker only: it needs no per-frame calls.
    SetEnabled(false);
}

Text* UILocalization::GetText() {
    // Looks again whenever the handle is empty, so it also works before Awake has run.
    if (!m_Text) m_Text = Handle<Text>(Get<Text>());
    return m_Text.Get();
}

void UILocalization::SetKey(std::string key) {
    m_Key = std::move(key);
    SetText();
}

void UILocalization::SetText() {
    if (m_Key.empty()) {
        QXDebug::Error("Key is null or empty!");
        return;
    }
    Text* text = GetText();
    // Without a text or a localization service nothing changes and nothing is logged.
    if (text && GameEntryBase::Localization) text->SetValue(GameEntryBase::Localization->GetString(m_Key));
}

void UILocalization::SetText(const std::vector<std::string>&) {
    if (!m_Values) m_Values.emplace();
}

}  // namespace sol
