#pragma once
/// A picture on the GPU. Colours are kept premultiplied by alpha, so that filtering and
/// mip levels never bleed dark fringes around transparent edges. Textures need the GL
/// context of the window (or of a headless host) to be current while they live.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "engine/render/Pixels.h"

namespace sol {

struct TextureOptions {
    bool mipmaps = true;
    /// Linear filtering; off gives nearest-pixel sampling.
    bool smooth = true;
    /// Repeat at the edges instead of clamping (tiled backgrounds).
    bool repeat = false;
};

class Texture {
public:
    /// From straight-alpha pixels; they are premultiplied on the way up.
    static std::shared_ptr<Texture> FromPixels(const Pixels& pixels, TextureOptions options = {});
    /// From a PNG or JPEG file; throws IoError or ParseError.
    static std::shared_ptr<Texture> Load(const std::filesystem::path& file, TextureOptions options = {});
    /// From PNG or JPEG bytes (a web answer); throws ParseError.
    static std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> bytes, TextureOptions options = {});
    /// An empty (transparent) texture without mip levels, for render targets, glyphs, video.
    static std::shared_ptr<Texture> Blank(PixelSize size, TextureOptions options = {false, true, false});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    PixelSize Size() const { return mSize; }
    int Width() const { return mSize.width; }
    int Height() const { return mSize.height; }
    /// The GL name, for the renderer; opaque to everyone else.
    std::uint32_t Handle() const { return mHandle; }
    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }

    /// Replaces a region with already premultiplied RGBA rows, bottom row first.
    void UpdatePremultiplied(int x, int y, int width, int height, const std::uint8_t* rgba);
    /// Replaces the whole picture with straight-alpha pixels of the same size.
    void Update(const Pixels& pixels);
    /// Reads the texture back (premultiplied colours are divided out again).
    Pixels Read() const;

private:
    Texture(std::uint32_t handle, PixelSize size, TextureOptions options);
    std::uint32_t mHandle = 0;
    PixelSize mSize;
    TextureOptions mOptions;
    std::string mName;
};

/// Premultiplies straight RGBA bytes in place.
void Premultiply(std::span<std::uint8_t> rgba);
/// Divides premultiplied RGBA bytes back to straight alpha in place.
void Unpremultiply(std::span<std::uint8_t> rgba);

}  // namespace sol
