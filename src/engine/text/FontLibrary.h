#pragma once
/// Internal to text/: the loaded font faces, found by family and weight through fontconfig,
/// and the fallback chain for characters a face lacks. Includes FreeType and HarfBuzz, so it
/// is never included from a public header.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sol::text {

/// One face of one font file, with its HarfBuzz font.
struct Face {
    FT_Face ft = nullptr;
    hb_font_t* hb = nullptr;
    std::string file;
    int index = 0;
    /// Bold asked for but the family has no bold file: glyph outlines are thickened instead.
    bool syntheticBold = false;
    int pixelSize = 0;
    Face() = default;
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    ~Face();
    /// Sets the size the next shaping and rasterising use.
    void SetPixelSize(int pixels);
    bool Has(char32_t c) const { return FT_Get_Char_Index(ft, c) != 0; }
};

class FontLibrary {
public:
    static FontLibrary& Get();
    /// The face of a family in regular or bold; never null (fontconfig substitutes).
    Face& Primary(const std::string& family, bool bold);
    /// The face to draw a character with: the primary when it has it, else the CJK face,
    /// else any installed font that has it; the primary again when none does.
    Face& For(char32_t c, Face& primary, bool bold);
    /// Starts reading the CJK faces, regular and bold, on a worker. Their files are large and
    /// often not in the disk cache yet, and the first screen showing a character only they
    /// have (a language's own name, say) would wait tens of milliseconds for the disk. The
    /// worker opens each face on its own rasteriser and closes it again, so nothing of it stays
    /// in memory; the face opened when it is first needed then reads from the cache. Calling it
    /// again does nothing.
    void PrepareFallbacks();
    /// The faces read ahead (file and index), once the reading is done: it waits for it.
    std::vector<std::string> PreparedFallbacks();

private:
    /// A face as fontconfig names it: its file, its index in it and its weight.
    struct FaceFile {
        std::string file;
        int index = 0;
        int weight = 0;
    };
    FontLibrary();
    Face* Open(const std::string& file, int index, bool syntheticBold);
    Face* Match(const std::string& family, bool bold, char32_t needs);
    /// Fontconfig's best face for a family, weight and character; safe on any thread.
    static std::optional<FaceFile> MatchFile(const std::string& family, bool bold, char32_t needs);
    FT_Library mLibrary = nullptr;
    std::map<std::string, std::unique_ptr<Face>> mFaces;    // by file, index and bold
    std::map<std::string, Face*> mFamilies;                 // by family and weight
    std::map<std::pair<char32_t, bool>, Face*> mFallbacks;  // by character and weight
    std::future<std::vector<std::string>> mPreparing;
    std::vector<std::string> mPrepared;
    bool mPrepareStarted = false;
};

}  // namespace sol::text
