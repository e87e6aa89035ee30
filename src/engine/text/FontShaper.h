#pragma once
/// The glyph source of the text component: fonts through FreeType and HarfBuzz, falling
/// back to the CJK font and then to any installed font that has the character, glyphs
/// rasterised at the size they are shown onto shared glyph pages, lines broken where the
/// Unicode rules and the language allow (between Chinese characters, between Japanese
/// phrases, between Korean words; a word longer than the line breaks where it can).
/// Markup: <color=#rrggbb> or <color=#rrggbbaa>, <b> and <size=N>, each closed by its
/// </...>. Main thread only.
#include <string>
#include <string_view>

#include "engine/ui/GlyphSource.h"

namespace sol {

/// The family used when a request names none: the UI text face.
inline constexpr const char* kDefaultFontFamily = "Manrope";
/// The family of titles.
inline constexpr const char* kTitleFontFamily = "Roboto Slab";

class FontShaper : public GlyphSource {
public:
    /// Starts reading the fallback fonts in the background, ahead of their first use, so that
    /// the first screen showing a character only they have does not wait for the disk.
    void PrepareFallbacks();
    TextLayout Shape(const TextRequest& request) override;

    /// Screen pixels per canvas unit where text is shown (the canvas scale times the
    /// rendering resolution over the window's): glyphs are rasterised at size x this, so
    /// they stay crisp in any window. Layout is in canvas units whatever it is.
    void SetPixelsPerUnit(float pixelsPerUnit);
    /// Counts the changes of the pixels per unit: glyph advances are whole pixels, so a text
    /// measured at one scale may not fit the box it was measured for at another.
    std::uint64_t Version() const override { return mVersion; }
    /// The language of the texts (a tag such as "en", "de", "ja"), whose rules break their
    /// lines: Japanese between phrases, Korean between words, quotation marks as each
    /// language pairs them. Texts shaped before are shaped again.
    void SetLanguage(std::string_view tag);

    /// The advance of one character in canvas units; 0 for one no installed font has.
    float CharacterAdvance(const std::string& font, float size, bool bold, char32_t character) const;

private:
    float mPixelsPerUnit = 1;
    std::uint64_t mVersion = 0;
    std::string mLanguage;
};

/// The text without its markup: what is shown.
std::string StripMarkup(std::string_view utf8);

}  // namespace sol
