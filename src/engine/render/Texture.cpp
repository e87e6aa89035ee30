#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "base/Error.h"
#include "engine/render/GlApi.h"
#include "engine/render/PictureLoader.h"
#include "engine/render/RenderTarget.h"

namespace sol {

bool Premultiply(std::span<std::uint8_t> rgba) {
    bool opaque = true;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned a = rgba[i + 3];
        // An opaque pixel stays as it is, and photos are opaque throughout.
        if (a == 255) continue;
        opaque = false;
        for (int c = 0; c < 3; ++c)
            rgba[i + c] = static_cast<std::uint8_t>((rgba[i + c] * a + 127) / 255);
    }
    return opaque;
}

void Unpremultiply(std::span<std::uint8_t> rgba) {
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned a = rgba[i + 3];
        if (a == 0 || a == 255) continue;
        for (int c = 0; c < 3; ++c) {
            const unsigned v = (rgba[i + c] * 255u + a / 2) / a;
            rgba[i + c] = static_cast<std::uint8_t>(v > 255 ? 255 : v);
        }
    }
}

Texture::Texture(std::uint32_t handle, PixelSize size, TextureOptions options)
    : mHandle(handle), mSize(size), mPictureSize(size), mOptions(options) {
    MarkChanged();
}

void Texture::MarkChanged() {
    // One count for all textures: a texture made where another was freed still differs from it.
    static std::atomic<std::uint64_t> next{1};
    mVersion = next.fetch_add(1, std::memory_order_relaxed);
}

Texture::~Texture() {
    if (mHandle) gl::DeleteTexture(mHandle);
}

namespace {

// Each texel of the smaller level is the mean of the 2 x 2 block below it; on an odd side the
// last row or column has no partner and is taken twice.
std::vector<std::uint8_t> Halve(const std::vector<std::uint8_t>& from, PixelSize size, PixelSize half) {
    std::vector<std::uint8_t> to(static_cast<size_t>(half.width) * half.height * 4);
    const size_t row = static_cast<size_t>(size.width) * 4;
    for (int y = 0; y < half.height; ++y) {
        const std::uint8_t* a = &from[std::min(2 * y, size.height - 1) * row];
        const std::uint8_t* b = &from[std::min(2 * y + 1, size.height - 1) * row];
        std::uint8_t* out = &to[static_cast<size_t>(y) * half.width * 4];
        for (int x = 0; x < half.width; ++x) {
            const size_t left = static_cast<size_t>(std::min(2 * x, size.width - 1)) * 4;
            const size_t right = static_cast<size_t>(std::min(2 * x + 1, size.width - 1)) * 4;
            for (int c = 0; c < 4; ++c)
                out[x * 4 + c] =
                    static_cast<std::uint8_t>((a[left + c] + a[right + c] + b[left + c] + b[right + c] + 2) / 4);
        }
    }
    return to;
}

// With no picture, room is made for `emptyLevels` levels and nothing is generated: their
// contents come later, a band at a time.
void FillTexture(GLuint id, PixelSize size, const TextureOptions& options, const PreparedPicture* picture,
                 size_t emptyLevels, size_t first);

GLuint MakeTexture(PixelSize size, const TextureOptions& options, const PreparedPicture* picture,
                   size_t emptyLevels = 0, size_t first = 0) {
    GLuint id = 0;
    glGenTextures(1, &id);
    if (!id) throw StateError("no GL context for a texture");
    FillTexture(id, size, options, picture, emptyLevels, first);
    return id;
}

// Specifies every level of the texture: the picture's from `first` on, or room for
// `emptyLevels` of them.
void FillTexture(GLuint id, PixelSize size, const TextureOptions& options, const PreparedPicture* picture,
                 size_t emptyLevels, size_t first) {
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The levels made beforehand are uploaded as they are: making them here would take the
    // frame's time, which is what preparing a picture ahead saves.
    const size_t levels = picture ? (options.mipmaps ? picture->levels.size() - first : 1) : 0;
    PixelSize at = size;
    // Room alone is made in one call for all its levels: specified one by one, a software
    // driver allocates each level apart and copies them together at the first draw.
    if (!picture)
        glTexStorage2D(GL_TEXTURE_2D, static_cast<GLsizei>(std::max<size_t>(emptyLevels, 1)), GL_RGBA8, size.width,
                       size.height);
    for (size_t level = 0; picture && level < std::max<size_t>(levels, 1); ++level) {
        const std::uint8_t* bytes = level < levels ? picture->levels[first + level].data() : nullptr;
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGBA8, at.width, at.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, bytes);
        at = {std::max(at.width / 2, 1), std::max(at.height / 2, 1)};
    }
    const GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    const GLint mag = options.smooth ? GL_LINEAR : GL_NEAREST;
    const GLint min = options.mipmaps ? (options.smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    if (options.mipmaps && levels <= 1 && emptyLevels == 0) glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, previous);
}

// The size of a level of a picture, as its levels are made: each half the last, at least 1.
PixelSize LevelSize(PixelSize size, std::size_t level) {
    for (std::size_t i = 0; i < level; ++i)
        size = {std::max(size.width / 2, 1), std::max(size.height / 2, 1)};
    return size;
}

}  // namespace

PreparedPicture PreparedPicture::Make(Pixels pixels, bool mipmaps) {
    if (pixels.Empty()) throw StateError("a texture needs at least one pixel");
    PreparedPicture picture;
    picture.size = {pixels.width, pixels.height};
    picture.opaque = Premultiply(pixels.rgba);
    picture.levels.push_back(std::move(pixels.rgba));
    PixelSize at = picture.size;
    while (mipmaps && (at.width > 1 || at.height > 1)) {
        const PixelSize half{std::max(at.width / 2, 1), std::max(at.height / 2, 1)};
        picture.levels.push_back(Halve(picture.levels.back(), at, half));
        at = half;
    }
    return picture;
}

std::shared_ptr<Texture> Texture::FromPixels(const Pixels& pixels, TextureOptions options) {
    return FromPrepared(PreparedPicture::Make(pixels, options.mipmaps), options);
}

std::size_t Texture::FirstLevel(const PreparedPicture& picture, const TextureOptions& options) {
    if (!options.mipmaps || options.skipLevels <= 0 || picture.levels.empty()) return 0;
    return std::min(static_cast<std::size_t>(options.skipLevels), picture.levels.size() - 1);
}

std::shared_ptr<Texture> Texture::FromPrepared(const PreparedPicture& picture, TextureOptions options) {
    if (picture.size.Empty() || picture.levels.empty()) throw StateError("a texture needs at least one pixel");
    const std::size_t first = FirstLevel(picture, options);
    const PixelSize size = LevelSize(picture.size, first);
    auto texture = std::shared_ptr<Texture>(new Texture(MakeTexture(size, options, &picture, 0, first), size, options));
    texture->mPictureSize = picture.size;
    texture->mOpaque = picture.opaque;
    return texture;
}

void Texture::Refill(const PreparedPicture& picture, TextureOptions options) {
    if (picture.size.Empty() || picture.levels.empty()) throw StateError("a texture needs at least one pixel");
    if (mCoverage) throw StateError("a picture for a coverage texture");
    const std::size_t first = FirstLevel(picture, options);
    mSize = LevelSize(picture.size, first);
    mPictureSize = picture.size;
    mOptions = options;
    // A new name would leave whoever keeps this one drawing the old texels; the levels are
    // specified anew in place instead, the finer ones included. Room made in one call cannot
    // change its size, so such a texture takes a name of its own, which draws read from it.
    if (mFixedStorage) {
        gl::DeleteTexture(mHandle);
        mHandle = MakeTexture(mSize, options, &picture, 0, first);
        mFixedStorage = false;
    } else {
        FillTexture(mHandle, mSize, options, &picture, 0, first);
    }
    mOpaque = picture.opaque;
    MarkChanged();
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file, TextureOptions options) {
    auto texture = PictureLoader::Shared().TakeTexture(file, options);
    if (!texture) texture = FromPrepared(PictureLoader::Shared().Take(file, options.mipmaps), options);
    texture->SetName(file.stem().string());
    return texture;
}

std::shared_ptr<Texture> Texture::Decode(std::span<const std::uint8_t> bytes, TextureOptions options) {
    return FromPrepared(PreparedPicture::Make(Pixels::Decode(bytes), options.mipmaps), options);
}

namespace {
/// The bound texture clamps at its edges and samples its one level, smoothly or not.
void ClampWithoutLevels(bool smooth) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
}
}  // namespace

std::shared_ptr<Texture> Texture::OpaqueCopy(const RenderTarget& target, bool smooth) {
    const PixelSize size = target.Size();
    gl::StateGuard guard;
    GLuint id = 0;
    glGenTextures(1, &id);
    if (!id) throw StateError("no GL context for a texture");
    TextureOptions options{false, smooth, false};
    auto texture = std::shared_ptr<Texture>(new Texture(id, size, options));
    glBindFramebuffer(GL_FRAMEBUFFER, target.Framebuffer());
    glBindTexture(GL_TEXTURE_2D, id);
    // Reading the target into a format without alpha is what makes the copy opaque.
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, 0, 0, size.width, size.height, 0);
    texture->mOpaque = true;
    ClampWithoutLevels(smooth);
    return texture;
}

std::shared_ptr<Texture> Texture::AllocateOpaque(PixelSize size, bool smooth) {
    if (size.Empty()) throw StateError("a texture needs at least one pixel");
    GLuint id = 0;
    glGenTextures(1, &id);
    if (!id) throw StateError("no GL context for a texture");
    TextureOptions options{false, smooth, false};
    auto texture = std::shared_ptr<Texture>(new Texture(id, size, options));
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, id);
    // A format without alpha is what makes what is drawn into it opaque.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, size.width, size.height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    texture->mOpaque = true;
    ClampWithoutLevels(smooth);
    glBindTexture(GL_TEXTURE_2D, previous);
    return texture;
}

std::shared_ptr<Texture> Texture::Blank(PixelSize size, TextureOptions options) {
    if (size.Empty()) throw StateError("a texture needs at least one pixel");
    PreparedPicture zero;
    zero.size = size;
    zero.levels.emplace_back(static_cast<size_t>(size.width) * size.height * 4, 0);
    return std::shared_ptr<Texture>(new Texture(MakeTexture(size, options, &zero), size, options));
}

std::shared_ptr<Texture> Texture::Coverage(PixelSize size) {
    if (size.Empty()) throw StateError("a texture needs at least one pixel");
    GLuint id = 0;
    glGenTextures(1, &id);
    if (!id) throw StateError("no GL context for a texture");
    TextureOptions options{false, true, false};
    auto texture = std::shared_ptr<Texture>(new Texture(id, size, options));
    texture->mCoverage = true;
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::vector<std::uint8_t> zero(static_cast<size_t>(size.width) * size.height, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size.width, size.height, 0, GL_RED, GL_UNSIGNED_BYTE, zero.data());
    // The one channel stands for all four: white premultiplied by the coverage.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_RED);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_RED);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    ClampWithoutLevels(true);
    glBindTexture(GL_TEXTURE_2D, previous);
    return texture;
}

void Texture::UpdateCoverage(int x, int y, int width, int height, const std::uint8_t* coverage) {
    if (!mCoverage) throw StateError("coverage rows for a texture of colours");
    UploadRect(x, y, width, height, GL_RED, coverage);
}

void Texture::UploadRect(int x, int y, int width, int height, unsigned format, const std::uint8_t* data) {
    if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > mSize.width || y + height > mSize.height)
        throw IndexError("texture update outside the texture");
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, mHandle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, format, GL_UNSIGNED_BYTE, data);
    MarkChanged();
    if (mOptions.mipmaps && !mCoverage) glGenerateMipmap(GL_TEXTURE_2D);  // coverage pages keep one level
    glBindTexture(GL_TEXTURE_2D, previous);
}

int Texture::LevelCount(PixelSize size, bool mipmaps) {
    int levels = 1;
    for (PixelSize at = size; mipmaps && (at.width > 1 || at.height > 1); ++levels)
        at = {std::max(at.width / 2, 1), std::max(at.height / 2, 1)};
    return levels;
}

std::shared_ptr<Texture> Texture::Allocate(PixelSize size, TextureOptions options) {
    if (size.Empty()) throw StateError("a texture needs at least one pixel");
    const auto levels = static_cast<size_t>(LevelCount(size, options.mipmaps));
    auto texture = std::shared_ptr<Texture>(new Texture(MakeTexture(size, options, nullptr, levels), size, options));
    texture->mFixedStorage = true;
    return texture;
}

std::shared_ptr<Texture> Texture::Allocate(const PreparedPicture& picture, TextureOptions options) {
    auto texture = Allocate(LevelSize(picture.size, FirstLevel(picture, options)), options);
    texture->mPictureSize = picture.size;
    return texture;
}

void Texture::UploadRows(int level, int y, int rows, const std::uint8_t* rgba) {
    if (level < 0 || level >= LevelCount(mSize, mOptions.mipmaps)) throw IndexError("no such texture level");
    const int width = std::max(mSize.width >> level, 1), height = std::max(mSize.height >> level, 1);
    if (y < 0 || rows < 0 || y + rows > height) throw IndexError("texture rows outside the level");
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, mHandle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, level, 0, y, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    mOpaque = false;
    mOpaqueParts.clear();
    MarkChanged();
    glBindTexture(GL_TEXTURE_2D, previous);
}

void Texture::UpdatePremultiplied(int x, int y, int width, int height, const std::uint8_t* rgba) {
    if (mCoverage) throw StateError("colours for a coverage texture");
    mOpaque = false;
    mOpaqueParts.clear();
    UploadRect(x, y, width, height, GL_RGBA, rgba);
}

void Texture::Update(const Pixels& pixels) {
    if (pixels.width != mSize.width || pixels.height != mSize.height)
        throw StateError("texture update of another size");
    std::vector<std::uint8_t> bytes = pixels.rgba;
    const bool opaque = Premultiply(bytes);
    UpdatePremultiplied(0, 0, mSize.width, mSize.height, bytes.data());
    mOpaque = opaque;
}

Pixels Texture::Read() const {
    gl::StateGuard guard;
    gl::FramebufferName fb;
    GLuint id = 0;
    glGenFramebuffers(1, &id);
    fb = gl::FramebufferName(id);
    glBindFramebuffer(GL_FRAMEBUFFER, id);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mHandle, 0);
    Pixels p = Pixels::Make(mSize.width, mSize.height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, mSize.width, mSize.height, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    // Reading does not swizzle: the coverage comes back as red alone.
    if (mCoverage)
        for (size_t i = 0; i + 3 < p.rgba.size(); i += 4)
            p.rgba[i + 1] = p.rgba[i + 2] = p.rgba[i + 3] = p.rgba[i];
    Unpremultiply(p.rgba);
    return p;
}

}  // namespace sol
