/*
 * Shapes a string through the scene's glyph source and turns the result into quads, gathered into
 * one part per glyph page. The setters only store a value and call SetDirty; drawing is shaped in
 * Fill, which keeps the layout and the source version it came from, so that NeedsRebuild can spot
 * a different one. PreferredSize shapes separately and keeps its last answer in mMeasured until
 * something it compares differs.
 */
#include "engine/ui/Text.h"

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"

namespace sol {
namespace {
// Wide enough that no line wraps when the natural width is asked for.
constexpr float kUnbounded = 1e6f;

// Null when the scene has no UiSystem or that system has no source; callers then measure zero, ask
// for no rebuild and fill an empty layout.
GlyphSource* Glyphs(const Component& c) {
    auto* ui = c.GetScene().FindSystem<UiSystem>();
    return ui ? ui->Glyphs() : nullptr;
}
}  // namespace

void Text::SetValue(std::string text) {
    if (mValue == text) return;
    mValue = std::move(text);
    SetDirty();
}
void Text::SetFont(std::string font) {
    mFont = std::move(font);
    SetDirty();
}
void Text::SetFontSize(float size) {
    if (mSize == size) return;
    mSize = size;
    SetDirty();
}
void Text::SetAlign(TextAlign align) {
    mAlign = align;
    SetDirty();
}
void Text::SetBestFit(bool on, float minSize) {
    mBestFit = on;
    mMinSize = minSize;
    SetDirty();
}
void Text::SetBold(bool on) {
    mBold = on;
    SetDirty();
}

TextRequest Text::Request(Vec2 box) const {
    TextRequest request;
    request.font = mFont;
    request.size = mSize;
    request.text = mValue;
    request.box = box;
    request.align = mAlign;
    request.wrap = mWrap;
    request.richText = mRichText;
    request.bold = mBold;
    request.lineSpacing = mLineSpacing;
    request.bestFit = mBestFit;
    request.minSize = mMinSize;
    request.color = mColor;
    return request;
}

// Best fit is not compared because PreferredSize measures with it off. A new field that alters the
// measured size must be compared here, or a stale size is returned.
bool Text::MeasuredStill(float width, std::uint64_t version) const {
    const TextRequest& r = mMeasured.request;
    return mMeasured.valid && mMeasured.version == version && r.box.x == width && r.text == mValue && r.font == mFont &&
           r.size == mSize && r.align == mAlign && r.wrap == mWrap && r.richText == mRichText && r.bold == mBold &&
           r.lineSpacing == mLineSpacing;
}

Vec2 Text::PreferredSize() const {
    GlyphSource* glyphs = Glyphs(*this);
    if (!glyphs) return {};
    const float wrapAt = Rect().Size().x;
    if (MeasuredStill(wrapAt, glyphs->Version())) return mMeasured.size;
    // Shaped twice: if the rectangle is 200 wide and the text needs 500 on one line, the unbounded
    // box gives the width 500 and the box 200 wide gives the height of the wrapped lines.
    TextRequest request = Request({kUnbounded, kUnbounded});
    request.bestFit = false;
    const float width = glyphs->Shape(request).extent.x;
    request.box = {wrapAt, kUnbounded};
    const float height = glyphs->Shape(request).extent.y;
    // The stored request has wrapAt as its box width, which MeasuredStill compares with the
    // rectangle's width next time.
    mMeasured = {std::move(request), glyphs->Version(), {width, height}, true};
    return mMeasured.size;
}

bool Text::NeedsRebuild() {
    const GlyphSource* glyphs = Glyphs(*this);
    return glyphs && glyphs->Version() != mShapedVersion;
}

// Fill is what writes mLayout, so Parts() is called first and its result ignored.
const TextLayout& Text::Layout() {
    Parts();
    return mLayout;
}

void Text::Fill(std::vector<Part>& parts) {
    GlyphSource* glyphs = Glyphs(*this);
    ::sol::Rect box = Rect().LocalRect();
    mLayout = glyphs ? glyphs->Shape(Request(box.Size())) : TextLayout{};
    mShapedVersion = glyphs ? glyphs->Version() : 0;
    // A layout without pages still gets one part, with a null texture.
    parts.resize(std::max<std::size_t>(mLayout.pages.size(), 1));
    for (std::size_t i = 0; i < parts.size(); ++i)
        parts[i].texture = i < mLayout.pages.size() ? mLayout.pages[i] : nullptr;
    for (const auto& glyph : mLayout.glyphs) {
        if (glyph.page < 0 || static_cast<std::size_t>(glyph.page) >= parts.size()) continue;
        Mesh& mesh = parts[glyph.page].local;
        ::sol::Rect p{box.x + glyph.rect.x, box.y + glyph.rect.y, glyph.rect.width, glyph.rect.height};
        auto vertex = [&](float x, float y, float u, float v) {
            Vertex out;
            out.position = {x, y, 0};
            out.color = glyph.color.WithAlpha(glyph.color.a * mColor.a);
            out.uv0 = {u, v};
            // Effects read the glyph's own rectangle from the second and third channels.
            out.uv1 = {p.x, p.y};
            out.uv2 = {p.width, p.height};
            return out;
        };
        const ::sol::Rect& uv = glyph.uv;
        mesh.AddQuad(vertex(p.x, p.y, uv.x, uv.y), vertex(p.x, p.YMax(), uv.x, uv.YMax()),
                     vertex(p.XMax(), p.YMax(), uv.XMax(), uv.YMax()), vertex(p.XMax(), p.y, uv.XMax(), uv.y));
    }
}

}  // namespace sol
