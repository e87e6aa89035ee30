#pragma once
/// Pictures: an Image draws a sprite (simple, sliced with its borders kept, or filled part way
/// for bars); a RawImage draws a whole texture, such as a video frame or a picture
/// fetched from the web.
#include <array>
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace sol {

enum class ImageType { Simple, Sliced, Filled };
constexpr auto EnumNames(ImageType) {
    return std::array{std::pair{"Simple", ImageType::Simple}, std::pair{"Sliced", ImageType::Sliced},
                      std::pair{"Filled", ImageType::Filled}};
}
enum class FillMethod { Horizontal, Vertical };
constexpr auto EnumNames(FillMethod) {
    return std::array{std::pair{"Horizontal", FillMethod::Horizontal}, std::pair{"Vertical", FillMethod::Vertical}};
}

class Image : public Graphic {
public:
    /// The sprite by name, bound when first drawn (and again when the sprite source changes).
    void SetSpriteName(std::string name);
    const std::string& SpriteName() const { return mSpriteName; }
    /// Lets go of a sprite bound by name, keeping the name: the next draw binds it again.
    /// What a put-away screen does, so that it keeps no atlas alive. A given sprite stays.
    void Unbind();
    /// A sprite given directly.
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    std::shared_ptr<const Sprite> GetSprite() const;
    /// Whether the sprite named is on its way and not bound yet, so that the image drawn now
    /// would show plain; asks for the sprite when no one has.
    bool AwaitsSprite() const;

    ImageType Type() const { return mType; }
    void SetType(ImageType type);
    float FillAmount() const { return mFillAmount; }
    void SetFillAmount(float amount);
    void SetFillMethod(FillMethod method);
    /// Horizontal: 0 fills from the left, 1 from the right; vertical: 0 from the bottom, 1
    /// from the top.
    void SetFillOrigin(int origin);
    bool PreserveAspect() const { return mPreserveAspect; }
    /// Sizes the rectangle to the sprite.
    void SetNativeSize();

    Vec2 PreferredSize() const override;

    static constexpr auto Fields() {
        return std::tuple_cat(
            Graphic::Fields(),
            std::tuple{Field{"Sprite", &Image::mSpriteName}, Field{"Type", &Image::mType},
                       Field{"FillCenter", &Image::mFillCenter}, Field{"FillMethod", &Image::mFillMethod},
                       Field{"FillOrigin", &Image::mFillOrigin}, Field{"FillAmount", &Image::mFillAmount},
                       Field{"PreserveAspect", &Image::mPreserveAspect}});
    }

protected:
    void Fill(std::vector<Part>& parts) override;
    bool NeedsRebuild() override;
    /// Whether a sliced image draws its centre; an image that knows its centre is hidden
    /// under something opaque leaves it out.
    virtual bool FillsCenter() const { return mFillCenter; }

private:
    void FillSimple(Mesh& mesh, ::sol::Rect r, const Sprite* sprite) const;
    void FillSliced(Mesh& mesh, ::sol::Rect r, const Sprite& sprite) const;
    void FillFilled(Mesh& mesh, ::sol::Rect r, const Sprite* sprite) const;
    std::string mSpriteName;
    ImageType mType = ImageType::Simple;
    bool mFillCenter = true;
    FillMethod mFillMethod = FillMethod::Horizontal;
    int mFillOrigin = 0;
    float mFillAmount = 1;
    bool mPreserveAspect = false;
    /// Looks the named sprite up again when the name or the source's version moved.
    void Bind() const;
    /// Tells the draw walk that this image asks for another sprite.
    void AskedAnew();
    mutable std::shared_ptr<const Sprite> mSprite;
    mutable std::string mBoundName;
    mutable unsigned mBoundVersion = 0;
    bool mSpriteGiven = false;
};

class RawImage : public Graphic {
public:
    void SetTexture(std::shared_ptr<Texture> texture);
    const std::shared_ptr<Texture>& GetTexture() const { return mTexture; }

    static constexpr auto Fields() {
        return std::tuple_cat(Graphic::Fields(), std::tuple{Field{"UvRect", &RawImage::mUv}});
    }

protected:
    void Fill(std::vector<Part>& parts) override;

private:
    std::shared_ptr<Texture> mTexture;
    /// The part of the texture shown, 0 to 1.
    ::sol::Rect mUv{0, 0, 1, 1};
};

}  // namespace sol
