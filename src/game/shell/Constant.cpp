/*
 * Turns a stored four-digit text into an integer, or nothing when its length or a character does
 * not fit; "0042" gives 42, without its zeros.
 */
#include "game/shell/Constant.h"

#include "services/setting/SettingComponent.h"

namespace sol::game::Constant {

std::optional<int> Solitaire::DeckSalt(const SettingComponent& settings) {
    constexpr int kSaltDigits = 4;
    std::string text = settings.GetString(DeckSaltKey);
    if (text.size() != kSaltDigits) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace sol::game::Constant
