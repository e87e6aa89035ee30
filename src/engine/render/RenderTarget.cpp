/*
 * Builds framebuffers around colour textures, then clears them, reads them back, copies into them
 * and recycles them by size. Attach does the building and leaves its bindings changed, so the
 * functions that call it hold a state guard. Colours are premultiplied inside a target: Clear
 * multiplies by alpha on the way in and Read divides it out again. The pool and the shared quad
 * are function statics, and each registers a releaser that drops its GPU objects.
 */
#include "engine/render/RenderTarget.h"

#include <map>
#include <vector>

#include "base/Error.h"
#include "engine/render/DrawPass.h"
#include "engine/render/GpuObjects.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace sol {

struct RenderTarget::Gl {
    gl::FramebufferName framebuffer;
    gl::RenderbufferName stencil;
};

namespace {

// Ordered by width, then height, so {100, 60} comes before {200, 10}. Targets of equal size share
// a key, which the multimap allows.
struct PoolKey {
    int width, height;
    bool operator<(const PoolKey& o) const { return width != o.width ? width < o.width : height < o.height; }
};
std::multimap<PoolKey, std::shared_ptr<RenderTarget>>& Pool() {
    static std::multimap<PoolKey, std::shared_ptr<RenderTarget>> pool;
    static bool registered = false;
    // Registered once, on first use. The releaser only empties the pool, so it can fill again
    // afterwards.
    if (!registered) {
        registered = true;
        AddGpuReleaser([] { pool.clear(); });
    }
    return pool;
}

}  // namespace

std::shared_ptr<RenderTarget> RenderTarget::Make(PixelSize size, bool smooth) {
    if (size.Empty()) throw StateError("a render target needs at least one pixel");
    gl::StateGuard guard;
    // The colour is cleared through the target rather than uploaded as zeros from main
    // memory: a large target is then no copy of its size.
    auto t = Attach(size, Texture::Allocate(size, {false, smooth, false}), true);
    t->Clear();
    return t;
}

std::shared_ptr<RenderTarget> RenderTarget::MakeOpaque(PixelSize size, bool smooth) {
    if (size.Empty()) throw StateError("a render target needs at least one pixel");
    gl::StateGuard guard;
    // Without a depth buffer HasDepth is false, and the renderer then writes no opaque covers into
    // this target.
    return Attach(size, Texture::AllocateOpaque(size, smooth), false);
}

// Each GL name goes to its owner as soon as it is generated, so the throw at the end frees
// whatever was made. The caller must hold a state guard, and the texture must have the given size.
std::shared_ptr<RenderTarget> RenderTarget::Attach(PixelSize size, std::shared_ptr<Texture> color, bool stencil) {
    std::shared_ptr<RenderTarget> t(new RenderTarget());
    t->mSize = size;
    t->mColor = std::move(color);
    t->mGl = std::make_unique<Gl>();
    t->mDepth = stencil;
    GLuint id = 0;
    glGenFramebuffers(1, &id);
    t->mGl->framebuffer = gl::FramebufferName(id);
    glBindFramebuffer(GL_FRAMEBUFFER, t->mGl->framebuffer.Get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->mColor->Handle(), 0);
    if (stencil) {
        glGenRenderbuffers(1, &id);
        t->mGl->stencil = gl::RenderbufferName(id);
        glBindRenderbuffer(GL_RENDERBUFFER, id);
        // One packed buffer serves both depth and stencil, which is why the stencil flag also sets
        // mDepth.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.width, size.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, id);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw StateError("render target is not complete");
    return t;
}

std::shared_ptr<RenderTarget> RenderTarget::Temporary(PixelSize size) {
    auto& pool = Pool();
    auto it = pool.find({size.width, size.height});
    std::shared_ptr<RenderTarget> t;
    // The target leaves the pool while in use, so two callers cannot be given the same one. Only
    // an exact size matches: an idle 512 by 512 target does not serve 512 by 256.
    if (it != pool.end()) {
        t = std::move(it->second);
        pool.erase(it);
    } else {
        t = Make(size);
    }
    // A reused target still holds its last user's picture.
    t->Clear();
    return t;
}

// The caller must stop drawing into the target, since the next Temporary of this size may hand it
// out again.
void RenderTarget::ReleaseTemporary(std::shared_ptr<RenderTarget> target) {
    if (!target) return;
    PoolKey key{target->mSize.width, target->mSize.height};
    Pool().emplace(key, std::move(target));
}

// Defined here, where Gl is a complete type, as the unique_ptr to it needs for deletion.
RenderTarget::~RenderTarget() = default;

std::uint32_t RenderTarget::Framebuffer() const { return mGl->framebuffer.Get(); }

void RenderTarget::Clear(Color c) {
    gl::StateGuard guard;
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer());
    // A scissor or colour mask left on by earlier drawing would limit the clear as well.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(1, 1, 1, 1);
    // Half-transparent red (1, 0, 0, 0.5) is stored as (0.5, 0, 0, 0.5). Depth is not cleared
    // here; WriteCovers clears it before using it.
    glClearColor(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    mColor->MarkChanged();
}

Pixels RenderTarget::Read(std::optional<PixelRect> rect) const {
    PixelRect r = rect.value_or(PixelRect{0, 0, mSize.width, mSize.height});
    if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 || r.x + r.width > mSize.width ||
        r.y + r.height > mSize.height)
        throw IndexError("read-back rectangle outside the render target");
    gl::StateGuard guard;
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer());
    Pixels p = Pixels::Make(r.width, r.height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(r.x, r.y, r.width, r.height, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
    // Stored bytes 128, 0, 0, 128 stand for full red at half alpha, which is what Pixels holds.
    Unpremultiply(p.rgba);
    return p;
}

namespace draw {

// One quad over clip space, uv 0..1; shared by every blit.
void DrawFullQuad() {
    static gl::VertexArrayName vao;
    static gl::BufferName vbo;
    static bool registered = false;
    if (!registered) {
        registered = true;
        AddGpuReleaser([] {
            vao.Reset();
            vbo.Reset();
        });
    }
    // Built on first use, and again after the releaser has reset the names.
    if (!vao) {
        GLuint id = 0;
        glGenVertexArrays(1, &id);
        vao = gl::VertexArrayName(id);
        glGenBuffers(1, &id);
        vbo = gl::BufferName(id);
        glBindVertexArray(vao.Get());
        glBindBuffer(GL_ARRAY_BUFFER, vbo.Get());
        Vertex quad[4];
        // The corners run around the square, so the fan's triangles 0 1 2 and 0 2 3 fill it.
        // Corner (1, -1) gets uv (1, 0).
        const float xy[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
        for (int i = 0; i < 4; ++i) {
            quad[i].position = {xy[i][0], xy[i][1], 0};
            quad[i].uv0 = {(xy[i][0] + 1) / 2, (xy[i][1] + 1) / 2};
        }
        glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
        // Comes after both binds, since the vertex array records the buffer bound when its
        // attributes are described.
        DescribeVertexLayout();
    }
    glBindVertexArray(vao.Get());
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
}

}  // namespace draw

// The source must not be the destination's own colour texture, because GL leaves sampling a
// texture while drawing into it undefined.
void Blit(const Texture& source, RenderTarget& destination, const Material* material, int pass) {
    gl::StateGuard guard;
    glBindFramebuffer(GL_FRAMEBUFFER, destination.Framebuffer());
    glViewport(0, 0, destination.Size().width, destination.Size().height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glColorMask(1, 1, 1, 1);
    static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const Material* m = material ? material : draw::DefaultMaterial().get();
    // The quad is already in clip space, hence the identity matrix. Without a material the pass
    // argument is ignored and pass 0 is used.
    draw::ApplyPass(*m->GetShader(), material ? pass : 0, m, source, kIdentity, 0);
    // A copy replaces what is there; a material pass decides for itself.
    if (!material) glDisable(GL_BLEND);
    draw::DrawFullQuad();
    destination.ColorTexture()->MarkChanged();
}

}  // namespace sol
