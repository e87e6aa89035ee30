/*
 * Turns a locale tag into one Language value. The tag is first brought to a single spelling; then
 * languages with several written or regional forms are told apart by their subtags, and the rest
 * are looked up by primary tag in a fixed table. It keeps no state and depends on nothing but its
 * argument.
 */
#include "game/entry/GameHost.h"

#include <array>
#include <utility>

namespace sol::game {

// The zh, pt and sr branches have no rows in the table, so a tag of theirs that slipped past its
// branch would end as English.
Language GameHost::LanguageOfTag(std::string_view tag) {
    // Folds ASCII letters by hand, whatever the process locale, and turns "pt_BR" into "pt-br";
    // the comparisons below rely on lower case and hyphens.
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
        // Script or region decides: "zh_TW" becomes "zh-tw" and is traditional, while plain "zh"
        // or "zh-CN" falls to simplified.
        bool traditional = t.find("hant") != std::string::npos || t.find("-tw") != std::string::npos ||
                           t.find("-hk") != std::string::npos || t.find("-mo") != std::string::npos;
        return traditional ? Language::ChineseTraditional : Language::ChineseSimplified;
    }
    // Plain "pt" carries no region and counts as Portugal's.
    if (starts("pt"))
        return t.find("-br") != std::string::npos ? Language::PortugueseBrazil : Language::PortuguesePortugal;
    // Cyrillic is the default; "sr-Latn-RS" picks Latin.
    if (starts("sr")) {
        return t.find("latn") != std::string::npos ? Language::SerbianLatin : Language::SerbianCyrillic;
    }
    // Every language a device may name, by its primary tag; which of them the game speaks is
    // decided later, from the device's language, so none is folded into English here.
    static constexpr std::array<std::pair<std::string_view, Language>, 57> kTags = {{
        {"af", Language::Afrikaans},     {"sq", Language::Albanian},   {"ar", Language::Arabic},
        {"eu", Language::Basque},        {"be", Language::Belarusian}, {"bg", Language::Bulgarian},
        {"ca", Language::Catalan},       {"hr", Language::Croatian},   {"cs", Language::Czech},
        {"da", Language::Danish},        {"nl", Language::Dutch},      {"en", Language::English},
        {"et", Language::Estonian},      {"fo", Language::Faroese},    {"fi", Language::Finnish},
        {"fr", Language::French},        {"ka", Language::Georgian},   {"de", Language::German},
        {"el", Language::Greek},         {"he", Language::Hebrew},     {"iw", Language::Hebrew},
        {"hu", Language::Hungarian},     {"is", Language::Icelandic},  {"id", Language::Indonesian},
        {"in", Language::Indonesian},    {"it", Language::Italian},    {"ja", Language::Japanese},
        {"ko", Language::Korean},        {"lv", Language::Latvian},    {"lt", Language::Lithuanian},
        {"mk", Language::Macedonian},    {"ml", Language::Malayalam},  {"no", Language::Norwegian},
        {"nb", Language::Norwegian},     {"nn", Language::Norwegian},  {"fa", Language::Persian},
        {"pl", Language::Polish},        {"ro", Language::Romanian},   {"ru", Language::Russian},
        {"sh", Language::SerboCroatian}, {"sk", Language::Slovak},     {"sl", Language::Slovenian},
        {"es", Language::Spanish},       {"sv", Language::Swedish},    {"th", Language::Thai},
        {"tr", Language::Turkish},       {"uk", Language::Ukrainian},  {"vi", Language::Vietnamese},
        {"hi", Language::Hindi},         {"ms", Language::Malay},      {"fil", Language::Filipino},
        {"tl", Language::Filipino},      {"bn", Language::Bengali},    {"ne", Language::Nepali},
        {"ha", Language::Hausa},         {"ur", Language::Urdu},       {"sw", Language::Kiswahili},
    }};
    // With no hyphen, find gives npos and substr keeps the whole tag. The comparison is of whole
    // codes, so "fil-PH" gives "fil" and can't match "fi".
    const std::string primary = t.substr(0, t.find('-'));
    for (auto& [code, language] : kTags)
        if (primary == code) return language;
    // No locale at all, or the neutral one, is a device whose language is not known.
    if (primary.empty() || primary == "c" || primary == "posix") return Language::Unspecified;
    // A named but unlisted language, such as "cy-GB", ends here.
    return Language::English;
}

}  // namespace sol::game
