#include "game/entry/GameHost.h"

#include <array>
#include <utility>

namespace sol::game {

Language GameHost::LanguageOfTag(std::string_view tag) {
    auto lower = [](std::string_view text) {
        std::string out(text);
        for (char& c : out) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c == '_') c = '-';
        }
        return out;
    };
    const std::string t = lower(tag);
    auto starts = [&](std::string_view prefix) { return t.rfind(prefix, 0) == 0; };
    if (starts("zh")) {
        bool traditional = t.find("hant") != std::string::npos || t.find("-tw") != std::string::npos ||
                           t.find("-hk") != std::string::npos || t.find("-mo") != std::string::npos;
        return traditional ? Language::ChineseTraditional : Language::ChineseSimplified;
    }
    if (starts("pt"))
        return t.find("-br") != std::string::npos ? Language::PortugueseBrazil : Language::PortuguesePortugal;
    static constexpr std::array<std::pair<std::string_view, Language>, 14> kTags = {{
        {"en", Language::English},
        {"fr", Language::French},
        {"de", Language::German},
        {"id", Language::Indonesian},
        {"in", Language::Indonesian},
        {"ja", Language::Japanese},
        {"ko", Language::Korean},
        {"ru", Language::Russian},
        {"es", Language::Spanish},
        {"it", Language::Italian},
        {"nl", Language::Dutch},
        {"tr", Language::Turkish},
        {"vi", Language::Vietnamese},
        {"th", Language::Thai},
    }};
    const std::string primary = t.substr(0, t.find('-'));
    for (auto& [code, language] : kTags)
        if (primary == code) return language;
    return Language::English;
}

}  // namespace sol::game
