#pragma once
/// The languages the game can speak, with their stable numbers and names.
#include <optional>
#include <string_view>

namespace sol {

enum class Language {
    Unspecified = 0,
    Afrikaans,
    Albanian,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    ChineseSimplified,
    ChineseTraditional,
    Croatian,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    Georgian,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Macedonian,
    Malayalam,
    Norwegian,
    Persian,
    Polish,
    PortugueseBrazil,
    PortuguesePortugal,
    Romanian,
    Russian,
    SerboCroatian,
    SerbianCyrillic,
    SerbianLatin,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    Hindi,
    Malay,
    Filipino,
    Bengali,
    Nepali,
    Farsi,
    Hausa,
    Urdu,
    Kiswahili
};

/// "English", "ChineseSimplified" ...
std::string_view LanguageName(Language language);
/// The language of a name; nothing for a name that is none.
std::optional<Language> ParseLanguage(std::string_view name);
/// The language's tag as text tools know it ("en", "de", "ja", "zh-Hant"); empty for one the
/// game has no texts in.
std::string_view LanguageTag(Language language);

}  // namespace sol
