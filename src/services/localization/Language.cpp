/*
 * Translates languages to names, names back to languages, and languages to text tags. Both name
 * functions share one table and rely on position: a language's number is its index there. Tags
 * come from a separate switch that does not depend on the order. The returned views point at
 * string literals, so they stay valid for the whole run.
 */
#include "services/localization/Language.h"

namespace sol {
namespace {
// The order must match the Language enumeration exactly, entry for entry. English is 14 and
// kNames[14] is "English"; without the "Danish" entry, index 14 would give "Estonian" and every
// later name would be off by one. A new language therefore needs its name here at the same
// position as its enumerator.
constexpr std::string_view kNames[] = {"Unspecified",
                                       "Afrikaans",
                                       "Albanian",
                                       "Arabic",
                                       "Basque",
                                       "Belarusian",
                                       "Bulgarian",
                                       "Catalan",
                                       "ChineseSimplified",
                                       "ChineseTraditional",
                                       "Croatian",
                                       "Czech",
                                       "Danish",
                                       "Dutch",
                                       "English",
                                       "Estonian",
                                       "Faroese",
                                       "Finnish",
                                       "French",
                                       "Georgian",
                                       "German",
                                       "Greek",
                                       "Hebrew",
                                       "Hungarian",
                                       "Icelandic",
                                       "Indonesian",
                                       "Italian",
                                       "Japanese",
                                       "Korean",
                                       "Latvian",
                                       "Lithuanian",
                                       "Macedonian",
                                       "Malayalam",
                                       "Norwegian",
                                       "Persian",
                                       "Polish",
                                       "PortugueseBrazil",
                                       "PortuguesePortugal",
                                       "Romanian",
                                       "Russian",
                                       "SerboCroatian",
                                       "SerbianCyrillic",
                                       "SerbianLatin",
                                       "Slovak",
                                       "Slovenian",
                                       "Spanish",
                                       "Swedish",
                                       "Thai",
                                       "Turkish",
                                       "Ukrainian",
                                       "Vietnamese",
                                       "Hindi",
                                       "Malay",
                                       "Filipino",
                                       "Bengali",
                                       "Nepali",
                                       "Farsi",
                                       "Hausa",
                                       "Urdu",
                                       "Kiswahili"};
}  // namespace

std::string_view LanguageName(Language language) {
    // The cast to an unsigned type turns a negative number into a huge one, so a single comparison
    // covers both ends. With 60 names, 59 gives "Kiswahili", while 60 and -1 both give
    // "Unspecified".
    auto index = static_cast<std::size_t>(language);
    return index < std::size(kNames) ? kNames[index] : "Unspecified";
}

// The match is exact and case-sensitive: "German" gives Language::German, but "german" gives
// nothing. "Unspecified" is itself in the table, so it returns a value, and a caller has to tell
// that apart from an empty result.
std::optional<Language> ParseLanguage(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
        if (kNames[i] == name) return static_cast<Language>(i);
    }
    return std::nullopt;
}

// Portuguese and Chinese carry a region or a script in their tags because each has two enumerators
// that a bare "pt" or "zh" could not tell apart.
std::string_view LanguageTag(Language language) {
    switch (language) {
        case Language::English: return "en";
        case Language::German: return "de";
        case Language::French: return "fr";
        case Language::Spanish: return "es";
        case Language::PortuguesePortugal: return "pt-PT";
        case Language::PortugueseBrazil: return "pt-BR";
        case Language::Russian: return "ru";
        case Language::Indonesian: return "id";
        case Language::Japanese: return "ja";
        case Language::Korean: return "ko";
        case Language::ChineseSimplified: return "zh-Hans";
        case Language::ChineseTraditional: return "zh-Hant";
        // Unspecified, and languages such as Italian that have a name but no case above, end here,
        // so callers must be ready for an empty tag. A new enumerator also lands here until it
        // gets its own case.
        default: return "";
    }
}

}  // namespace sol
