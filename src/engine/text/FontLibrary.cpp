/*
 * Finds font files through fontconfig, opens each as a FreeType face with a HarfBuzz font, and
 * remembers the answers. A request by family goes from Primary through Match and MatchFile to
 * Open; For takes a single character past the primary face to the CJK face and then to the other
 * fonts. The faces are owned by mFaces, which drops none while the library lives, so the pointers
 * in the other two maps stay good. Reading ahead happens on a worker that touches none of these
 * maps.
 */
#include "engine/text/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <hb-ft.h>

#include "base/Error.h"
#include "base/Log.h"

namespace sol::text {
namespace {

// The CJK family every CJK character falls back to first, so that one screen of Chinese or
// Japanese text uses one consistent design.
constexpr const char* kCjkFamily = "Noto Sans CJK SC";

}  // namespace

// The HarfBuzz font holds its own reference to the FreeType face, so both have to be released.
// Both are null in a face that failed to open.
Face::~Face() {
    if (hb) hb_font_destroy(hb);
    if (ft) FT_Done_Face(ft);
}

void Face::SetPixelSize(int pixels) {
    if (pixels == pixelSize) return;
    pixelSize = pixels;
    FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(pixels));
    // HarfBuzz keeps the scale it took from the face; without this call it would go on shaping at
    // the old size.
    hb_ft_font_changed(hb);
}

FontLibrary& FontLibrary::Get() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() {
    if (FT_Init_FreeType(&mLibrary) != 0) throw StateError("the font rasteriser cannot start");
    FcInit();
}

Face* FontLibrary::Open(const std::string& file, int index, bool syntheticBold) {
    const std::string key = file + "#" + std::to_string(index) + (syntheticBold ? "b" : "");
    if (auto it = mFaces.find(key); it != mFaces.end()) return it->second.get();
    auto face = std::make_unique<Face>();
    if (FT_New_Face(mLibrary, file.c_str(), index, &face->ft) != 0) {
        face->ft = nullptr;
        return nullptr;
    }
    face->file = file;
    face->index = index;
    face->syntheticBold = syntheticBold;
    face->hb = hb_ft_font_create_referenced(face->ft);
    // An outline font needs a size before it can be shaped or loaded; pixelSize starts at 0, so
    // this first call is not skipped.
    face->SetPixelSize(32);
    return (mFaces[key] = std::move(face)).get();
}

std::optional<FontLibrary::FaceFile> FontLibrary::MatchFile(const std::string& family, bool bold, char32_t needs) {
    FcPattern* pattern = FcPatternCreate();
    if (!family.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcCharSet* charset = nullptr;
    if (needs) {
        charset = FcCharSetCreate();
        FcCharSetAddChar(charset, needs);
        FcPatternAddCharSet(pattern, FC_CHARSET, charset);
    }
    // Fontconfig needs both substitutions, the configured rules and then the defaults, before it
    // matches.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::optional<FaceFile> found;
    if (match) {
        FcChar8* file = nullptr;
        FaceFile face;
        face.weight = FC_WEIGHT_REGULAR;
        FcPatternGetString(match, FC_FILE, 0, &file);
        FcPatternGetInteger(match, FC_INDEX, 0, &face.index);
        FcPatternGetInteger(match, FC_WEIGHT, 0, &face.weight);
        if (file) {
            // The string belongs to the match, so it is copied before the match is destroyed.
            face.file = reinterpret_cast<const char*>(file);
            found = std::move(face);
        }
        FcPatternDestroy(match);
    }
    if (charset) FcCharSetDestroy(charset);
    FcPatternDestroy(pattern);
    return found;
}

Face* FontLibrary::Match(const std::string& family, bool bold, char32_t needs) {
    const auto found = MatchFile(family, bold, needs);
    // Thickened only when the face found is lighter than demibold: a regular file (80) is, while a
    // demibold (180) or bold one (200) is used as it stands.
    return found ? Open(found->file, found->index, bold && found->weight < FC_WEIGHT_DEMIBOLD) : nullptr;
}

void FontLibrary::PrepareFallbacks() {
    if (mPrepareStarted) return;
    mPrepareStarted = true;
    // The future goes into a member because the destructor of a dropped one would wait here for
    // the worker to finish.
    mPreparing = std::async(std::launch::async, [] {
        std::vector<std::string> read;
        // Its own rasteriser instance: one instance may not open faces on two threads at once.
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) != 0) return read;
        for (const bool bold : {false, true}) {
            const auto found = MatchFile(kCjkFamily, bold, 0);
            if (!found) continue;
            FT_Face face = nullptr;
            if (FT_New_Face(library, found->file.c_str(), found->index, &face) != 0) continue;
            // Opening reads the face's tables; one glyph reads what every outline needs beside its own.
            if (const FT_UInt glyph = FT_Get_Char_Index(face, U'\u4E2D'))
                FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP);
            FT_Done_Face(face);
            read.push_back(found->file + "#" + std::to_string(found->index));
        }
        FT_Done_FreeType(library);
        return read;
    });
}

std::vector<std::string> FontLibrary::PreparedFallbacks() {
    // A future gives its result only once, so the list is kept for later calls; it is empty when
    // no reading was started.
    if (mPreparing.valid()) mPrepared = mPreparing.get();
    return mPrepared;
}

Face& FontLibrary::Primary(const std::string& family, bool bold) {
    const std::string key = family + (bold ? "#bold" : "#regular");
    if (auto it = mFamilies.find(key); it != mFamilies.end()) return *it->second;
    Face* face = Match(family, bold, 0);
    if (!face) throw IoError("no font for the family " + family);
    mFamilies[key] = face;
    return *face;
}

Face& FontLibrary::For(char32_t c, Face& primary, bool bold) {
    if (primary.Has(c) || c < 0x20) return primary;
    // The key leaves out the primary, because the search past it comes out the same whichever face
    // lacked the character.
    auto key = std::pair{c, bold};
    if (auto it = mFallbacks.find(key); it != mFallbacks.end()) return it->second ? *it->second : primary;
    Face* face = nullptr;
    Face& cjk = Primary(kCjkFamily, bold);
    if (cjk.Has(c)) face = &cjk;
    if (!face) {
        // Fontconfig returns its closest font even when that lacks the character, hence the second
        // check with Has.
        Face* any = Match("", bold, c);
        if (any && any->Has(c)) face = any;
    }
    // A null is stored too, so a character that no font has is searched for only once per weight.
    mFallbacks[key] = face;
    return face ? *face : primary;
}

}  // namespace sol::text
