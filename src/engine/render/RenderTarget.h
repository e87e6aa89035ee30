#pragma once
/// An offscreen picture to draw into: a colour texture with a stencil buffer. Temporary
/// targets come from a pool keyed by size, so that effects which run every frame (a screen
/// blur) allocate nothing once warmed up.
#include <memory>
#include <optional>

#include "engine/render/Pixels.h"

namespace sol {

class Texture;
class Material;

/// A rectangle in whole pixels, origin at the bottom-left corner.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

class RenderTarget {
public:
    /// A target with depth and stencil buffers, cleared to transparent black.
    static std::shared_ptr<RenderTarget> Make(PixelSize size, bool smooth = true);
    /// A target for a picture drawn once and then kept as a texture of its own (a blurred
    /// copy): its colour has no alpha, so it samples opaque, and it has no stencil buffer.
    /// Its contents are undefined until drawn; drawing should cover all of it.
    static std::shared_ptr<RenderTarget> MakeOpaque(PixelSize size, bool smooth = true);
    /// A pooled target of this size, cleared to transparent black.
    static std::shared_ptr<RenderTarget> Temporary(PixelSize size);
    /// Gives a temporary target back to the pool; a null pointer is ignored.
    static void ReleaseTemporary(std::shared_ptr<RenderTarget> target);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    PixelSize Size() const { return mSize; }
    const std::shared_ptr<Texture>& ColorTexture() const { return mColor; }
    void Clear(Color color = {0, 0, 0, 0});
    /// Reads pixels back as straight alpha (all when no rectangle is given). Safe outside
    /// drawing: the GL state is restored afterwards. Throws IndexError for a rectangle that
    /// does not lie inside the target.
    Pixels Read(std::optional<PixelRect> rect = std::nullopt) const;

    /// For the renderer: the GL framebuffer name.
    std::uint32_t Framebuffer() const;
    /// Whether it has depth and stencil buffers (every target but an opaque one).
    bool HasDepth() const { return mDepth; }

private:
    struct Gl;
    RenderTarget() = default;
    /// Wraps the colour texture (and a new stencil buffer, when asked) in a framebuffer.
    static std::shared_ptr<RenderTarget> Attach(PixelSize size, std::shared_ptr<Texture> color, bool stencil);
    PixelSize mSize;
    std::shared_ptr<Texture> mColor;
    std::unique_ptr<Gl> mGl;
    bool mDepth = false;
};

/// Draws source over the whole destination through a material's pass (a plain copy with
/// none), shrinking or stretching it with bilinear filtering. The material sees the source
/// as `_MainTex` with its `_MainTex_TexelSize`. Safe outside drawing: GL state is restored.
void Blit(const Texture& source, RenderTarget& destination, const Material* material = nullptr, int pass = 0);

}  // namespace sol
