#include "engine/render/Texture.h"

#include <vector>

#include "base/Error.h"
#include "engine/render/GlApi.h"

namespace sol {

void Premultiply(std::span<std::uint8_t> rgba) {
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned a = rgba[i + 3];
        // An opaque pixel stays as it is, and photos are opaque throughout.
        if (a == 255) continue;
        for (int c = 0; c < 3; ++c)
            rgba[i + c] = static_cast<std::uint8_t>((rgba[i + c] * a + 127) / 255);
    }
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
    : mHandle(handle), mSize(size), mOptions(options) {}

Texture::~Texture() {
    if (mHandle) gl::DeleteTexture(mHandle);
}

namespace {

GLuint MakeTexture(PixelSize size, const TextureOptions& options, const std::uint8_t* premultiplied) {
    GLuint id = 0;
    glGenTextures(1, &id);
    if (!id) throw StateError("no GL context for a texture");
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.width, size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, premultiplied);
    const GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    const GLint mag = options.smooth ? GL_LINEAR : GL_NEAREST;
    const GLint min = options.mipmaps ? (options.smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    if (options.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, previous);
    return id;
}

}  // namespace

std::shared_ptr<Texture> Texture::FromPixels(const Pixels& pixels, TextureOptions options) {
    if (pixels.Empty()) throw StateError("a texture needs at least one pixel");
    std::vector<std::uint8_t> bytes = pixels.rgba;
    Premultiply(bytes);
    PixelSize size{pixels.width, pixels.height};
    return std::shared_ptr<Texture>(new Texture(MakeTexture(size, options, bytes.data()), size, options));
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file, TextureOptions options) {
    auto texture = FromPixels(Pixels::Load(file), options);
    texture->SetName(file.stem().string());
    return texture;
}

std::shared_ptr<Texture> Texture::Decode(std::span<const std::uint8_t> bytes, TextureOptions options) {
    return FromPixels(Pixels::Decode(bytes), options);
}

std::shared_ptr<Texture> Texture::Blank(PixelSize size, TextureOptions options) {
    if (size.Empty()) throw StateError("a texture needs at least one pixel");
    std::vector<std::uint8_t> zero(static_cast<size_t>(size.width) * size.height * 4, 0);
    return std::shared_ptr<Texture>(new Texture(MakeTexture(size, options, zero.data()), size, options));
}

void Texture::UpdatePremultiplied(int x, int y, int width, int height, const std::uint8_t* rgba) {
    if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > mSize.width || y + height > mSize.height)
        throw IndexError("texture update outside the texture");
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, mHandle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (mOptions.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, previous);
}

void Texture::Update(const Pixels& pixels) {
    if (pixels.width != mSize.width || pixels.height != mSize.height)
        throw StateError("texture update of another size");
    std::vector<std::uint8_t> bytes = pixels.rgba;
    Premultiply(bytes);
    UpdatePremultiplied(0, 0, mSize.width, mSize.height, bytes.data());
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
    Unpremultiply(p.rgba);
    return p;
}

}  // namespace sol
