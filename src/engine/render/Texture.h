#pragma once
/// A picture on the GPU. Colours are kept premultiplied by alpha, so that filtering and
/// mip levels never bleed dark fringes around transparent edges. Textures need the GL
/// context of the window (or of a headless host) to be current while they live.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/Vec.h"
#include "engine/render/Pixels.h"

namespace sol {

class RenderTarget;

/// A part of a texture that is opaque throughout, in uv space (0 to 1, y up), with the region
/// it lies in (an atlas sprite's rectangle): a quad that draws from within the region at full
/// opacity hides what lies beneath the part.
struct OpaquePart {
    Rect region;
    Rect opaque;
};

/// A picture made ready for the GPU: premultiplied RGBA, bottom row first, the full size
/// first and then, when asked for, each mip level down to one pixel. Making one is plain
/// work on main memory that any thread may do, so that the frame that needs the texture
/// only uploads; uploading needs the GL context.
struct PreparedPicture {
    PixelSize size;
    std::vector<std::vector<std::uint8_t>> levels;
    /// Whether every pixel has full alpha, as a photo has.
    bool opaque = false;

    /// Premultiplies straight-alpha pixels (taking their bytes) and, with mipmaps, halves
    /// them level by level, each texel the mean of the 2 x 2 below it.
    static PreparedPicture Make(Pixels pixels, bool mipmaps);
};

struct TextureOptions {
    bool mipmaps = true;
    /// Linear filtering; off gives nearest-pixel sampling.
    bool smooth = true;
    /// Repeat at the edges instead of clamping (tiled backgrounds).
    bool repeat = false;
    /// Mip levels of the picture left out at the top (with mipmaps only): a picture that is
    /// never drawn larger than half its size samples nothing finer than its half-size level,
    /// which takes a quarter of the memory.
    int skipLevels = 0;
};

class Texture {
public:
    /// From straight-alpha pixels; they are premultiplied on the way up.
    static std::shared_ptr<Texture> FromPixels(const Pixels& pixels, TextureOptions options = {});
    /// Uploads a prepared picture; its mip levels are used when the options ask for mipmaps
    /// and the picture has them, else made here.
    static std::shared_ptr<Texture> FromPrepared(const PreparedPicture& picture, TextureOptions options = {});
    /// From a PNG or JPEG file; throws IoError or ParseError. A file the picture loader was
    /// asked to prepare ahead is taken from it.
    static std::shared_ptr<Texture> Load(const std::filesystem::path& file, TextureOptions options = {});
    /// From PNG or JPEG bytes (a web answer); throws ParseError.
    static std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> bytes, TextureOptions options = {});
    /// The colours drawn into a target as a texture of its own that is opaque: colours as
    /// drawn (premultiplied), alpha one, so that transparent parts turn black. It is copied on
    /// the GPU and has no mip levels.
    static std::shared_ptr<Texture> OpaqueCopy(const RenderTarget& target, bool smooth = true);
    /// Room for an opaque picture without mip levels, to be drawn into as a render target's
    /// colour: it keeps colours only and samples with alpha one. Its contents are undefined
    /// until drawn.
    static std::shared_ptr<Texture> AllocateOpaque(PixelSize size, bool smooth = true);
    /// An empty (transparent) texture without mip levels, for render targets, glyphs, video.
    static std::shared_ptr<Texture> Blank(PixelSize size, TextureOptions options = {false, true, false});
    /// A page of coverage (glyphs): one byte a texel, zero to start with, sampled as
    /// premultiplied white of that alpha, (c, c, c, c), a quarter of the memory of RGBA.
    static std::shared_ptr<Texture> Coverage(PixelSize size);
    /// A texture with room for a picture of this size and its levels (all of them down to one
    /// pixel when the options ask for mipmaps), its contents undefined until UploadRows fills
    /// them: a large picture goes up a band at a time over several frames.
    static std::shared_ptr<Texture> Allocate(PixelSize size, TextureOptions options = {});
    /// Room for this picture as FromPrepared would make it, its top levels left out as the
    /// options ask; the levels come with UploadRows, counted from the first level kept.
    static std::shared_ptr<Texture> Allocate(const PreparedPicture& picture, TextureOptions options);
    /// The number of levels Allocate makes room for.
    static int LevelCount(PixelSize size, bool mipmaps);
    /// The levels of the picture a texture with these options starts from: skipLevels with
    /// mipmaps, kept within the levels the picture has.
    static std::size_t FirstLevel(const PreparedPicture& picture, const TextureOptions& options);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// The texels the texture holds.
    PixelSize Size() const { return mSize; }
    int Width() const { return mSize.width; }
    int Height() const { return mSize.height; }
    /// The GL name, for the renderer; opaque to everyone else.
    std::uint32_t Handle() const { return mHandle; }
    const std::string& Name() const { return mName; }
    /// The size of the picture it shows, which is larger than Size when its top levels were
    /// left out; sprites measure their rectangles and pixels per unit in it.
    PixelSize PictureSize() const { return mPictureSize; }
    /// Takes the picture anew, levels and options included, so that whatever draws the texture
    /// shows the new texels from the next frame on (room made by Allocate takes a new GL name).
    void Refill(const PreparedPicture& picture, TextureOptions options);
    /// Whether every texel is known to have full alpha, so that a picture of it at full
    /// opacity hides whatever lies beneath. False whenever that is not known.
    bool Opaque() const { return mOpaque; }
    /// For a loader that fills an allocated texture: what it has put in is opaque throughout.
    void MarkOpaque(bool opaque) { mOpaque = opaque; }
    /// The parts known to be opaque throughout, as the atlas that holds this page found them
    /// when it was built; cleared when texels are written from elsewhere.
    const std::vector<OpaquePart>& OpaqueParts() const { return mOpaqueParts; }
    /// For the atlas that reads its description: a part opaque throughout within a region.
    void AddOpaquePart(const Rect& region, const Rect& opaque) { mOpaqueParts.push_back({region, opaque}); }
    void SetName(std::string name) { mName = std::move(name); }
    /// Changes whenever the texels may have: a number no other texture has had, taken anew at
    /// each upload and each time the texture is drawn into as a render target's colour. A frame
    /// drawn in part redraws what samples a texture whose version moved.
    std::uint64_t Version() const { return mVersion; }
    /// For whoever writes the texels on the GPU (render targets, blits): they have changed.
    void MarkChanged();

    /// Replaces a region of a coverage page with rows of one byte a texel, bottom row first.
    void UpdateCoverage(int x, int y, int width, int height, const std::uint8_t* coverage);
    /// Replaces a region with already premultiplied RGBA rows, bottom row first.
    void UpdatePremultiplied(int x, int y, int width, int height, const std::uint8_t* rgba);
    /// Fills rows [y, y + rows) of one level with premultiplied RGBA rows, bottom row first,
    /// each as wide as the level; the other levels are left as they are.
    void UploadRows(int level, int y, int rows, const std::uint8_t* rgba);
    /// Replaces the whole picture with straight-alpha pixels of the same size.
    void Update(const Pixels& pixels);
    /// Reads the texture back (premultiplied colours are divided out again).
    Pixels Read() const;

private:
    Texture(std::uint32_t handle, PixelSize size, TextureOptions options);
    /// Writes rows of the given format into a part of the texture, checked against its size.
    void UploadRect(int x, int y, int width, int height, unsigned format, const std::uint8_t* data);
    std::uint32_t mHandle = 0;
    PixelSize mSize;
    PixelSize mPictureSize;
    TextureOptions mOptions;
    std::string mName;
    bool mOpaque = false;
    std::vector<OpaquePart> mOpaqueParts;
    bool mCoverage = false;
    /// Its room was made for all levels at once (Allocate), which fixes their sizes.
    bool mFixedStorage = false;
    std::uint64_t mVersion = 0;
};

/// Premultiplies straight RGBA bytes in place; true when every pixel was opaque.
bool Premultiply(std::span<std::uint8_t> rgba);
/// Divides premultiplied RGBA bytes back to straight alpha in place.
void Unpremultiply(std::span<std::uint8_t> rgba);

}  // namespace sol
