#pragma once
/// A text in its rectangle: shaped by the scene's glyph source into one quad per glyph,
/// wrapped to the width, aligned, with colour and bold markup and best fit.
#include <optional>
#include <string>
#include <utility>

#include "engine/ui/GlyphSource.h"
#include "engine/ui/Graphic.h"

namespace sol {

constexpr auto EnumNames(TextAlign) {
    return std::array{
        std::pair{"UpperLeft", TextAlign::UpperLeft},       std::pair{"UpperCenter", TextAlign::UpperCenter},
        std::pair{"UpperRight", TextAlign::UpperRight},     std::pair{"MiddleLeft", TextAlign::MiddleLeft},
        std::pair{"MiddleCenter", TextAlign::MiddleCenter}, std::pair{"MiddleRight", TextAlign::MiddleRight},
        std::pair{"LowerLeft", TextAlign::LowerLeft},       std::pair{"LowerCenter", TextAlign::LowerCenter},
        std::pair{"LowerRight", TextAlign::LowerRight}};
}

class Text : public Graphic {
public:
    const std::string& Value() const { return mValue; }
    void SetValue(std::string text);
    const std::string& Font() const { return mFont; }
    void SetFont(std::string font);
    float FontSize() const { return mSize; }
    void SetFontSize(float size);
    void SetAlign(TextAlign align);
    void SetBestFit(bool on, float minSize);
    void SetBold(bool on);

    /// The size the text needs on one line (width) and, wrapped at the rectangle's width,
    /// its height.
    Vec2 PreferredSize() const override;
    /// The shaped text as last drawn (lines, size used).
    const TextLayout& Layout();

    static constexpr auto Fields() {
        return std::tuple_cat(
            Graphic::Fields(),
            std::tuple{Field{"Value", &Text::mValue}, Field{"Font", &Text::mFont}, Field{"FontSize", &Text::mSize},
                       Field{"Align", &Text::mAlign}, Field{"Wrap", &Text::mWrap}, Field{"RichText", &Text::mRichText},
                       Field{"Bold", &Text::mBold}, Field{"LineSpacing", &Text::mLineSpacing},
                       Field{"BestFit", &Text::mBestFit}, Field{"MinSize", &Text::mMinSize}});
    }

protected:
    void Fill(std::vector<Part>& parts) override;
    /// Shaped again when the glyph source shapes otherwise than it did.
    bool NeedsRebuild() override;

private:
    TextRequest Request(Vec2 box) const;
    /// Whether the size last measured still holds for this width and glyph source version.
    bool MeasuredStill(float width, std::uint64_t version) const;
    std::string mValue;
    std::string mFont;
    float mSize = 36;
    TextAlign mAlign = TextAlign::UpperLeft;
    bool mWrap = true;
    bool mRichText = true;
    bool mBold = false;
    float mLineSpacing = 1;
    bool mBestFit = false;
    float mMinSize = 10;
    TextLayout mLayout;
    std::uint64_t mShapedVersion = 0;
    // The last size measured and what it was measured from. Layout asks for it every frame in
    // which anything moves, and shaping again each time would cost and allocate for nothing.
    struct Measured {
        TextRequest request;
        std::uint64_t version = 0;
        Vec2 size;
        bool valid = false;
    };
    mutable Measured mMeasured;
};

}  // namespace sol
