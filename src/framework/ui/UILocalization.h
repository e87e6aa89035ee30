#pragma once
/// Marks a text of a layout as localized: its key is looked up in the current language
/// whenever the form that holds it asks.
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace sol {

class Text;

class UILocalization : public Component {
public:
    const std::string& Key() const { return m_Key; }
    /// The text component of the same object, looked up on first use.
    Text* GetText();
    void SetKey(std::string key);
    /// Shows the key's string in the current language; a missing key is an error line.
    void SetText();
    /// Prepares the value list; it changes no text.
    void SetText(const std::vector<std::string>& values);
    bool HasValues() const { return m_Values.has_value(); }

    static constexpr auto Fields() { return std::tuple{Field{"Key", &UILocalization::m_Key}}; }

protected:
    void Awake() override;

private:
    std::string m_Key;
    std::optional<std::vector<std::string>> m_Values;
    Handle<Text> m_Text;
};

}  // namespace sol
