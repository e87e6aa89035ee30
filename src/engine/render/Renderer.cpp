#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <utility>

#include "base/Error.h"
#include "engine/render/BatchPlan.h"
#include "engine/render/DrawPass.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/WindowCopy.h"

namespace sol {

// The least share of the target a frame must redraw for its opaque covers to pay.
constexpr long long kCoverShare = 16;

struct Renderer::Gl {
    gl::VertexArrayName vao;
    gl::BufferName vertices;
    gl::BufferName indices;
    // Kept from frame to frame, so that drawing a frame of the usual size allocates nothing.
    std::vector<Vertex> vertexData;
    std::vector<std::uint32_t> indexData;
    // Where each batch's indices end in indexData.
    std::vector<std::size_t> batchEnds;
    std::vector<std::size_t> order;
    // Each command's bounds in the target; none for one that touches no pixel it shows.
    std::vector<std::optional<DrawBounds>> bounds;
    // The same cut to the part being drawn, and left out where an opaque rectangle hides them.
    std::vector<std::optional<DrawBounds>> partBounds;
    // One pixel of the target in world units.
    float pixel = 1;
    // Each command's place in draw order, whether it may be depth-tested, and where it paints
    // opaque texels only (none for most).
    std::vector<std::size_t> place;
    std::vector<unsigned char> tested;
    std::vector<std::optional<DrawBounds>> interior;
    // The interiors written ahead of the parts being drawn, each with its command's place.
    struct Cover {
        DrawBounds box;
        std::size_t place = 0;
    };
    std::vector<Cover> covers;
    bool coversWritten = false;
    std::vector<Vertex> coverVertices;
    std::vector<std::uint32_t> coverIndices;
    // Writes depth only; made on first use.
    std::shared_ptr<Shader> depthOnly;
    // Scratch for counting what the covers hide.
    std::vector<DrawBounds> hiding;
    std::vector<float> xs;
    std::vector<std::pair<float, float>> spans;
    BatchPlan plan;
    int planItems = 0;  // the commands in it
    // What the frame target holds, to find where the next frame differs from it.
    FrameDamage damage;
    // Versions of the frame's colour: before and after the last DrawFrame, and as last shown
    // on a back buffer that keeps it (0: none does).
    std::uint64_t drawnOver = 0, drawn = 0, shown = 0;
    bool drawnInPart = false;
    // Shows frames of the window's size through main memory where the renderer draws on the
    // CPU; empty elsewhere.
    std::optional<WindowCopy> windowCopy;
};

namespace {

/// Whether a command is drawn plainly at full opacity: the default picture shader, every vertex
/// opaque, no mask or stencil at work. Where its texels are opaque too, it replaces what was
/// beneath, since its colour then blends over nothing.
bool DrawnPlainAndOpaque(const DrawCommand& item) {
    if (item.stencil != StencilStep::None || !item.colorWrite) return false;
    if (item.material && item.material != draw::DefaultMaterial()) return false;
    for (const Vertex& v : item.mesh->vertices)
        if (v.color.a < 1) return false;
    return true;
}

/// The rectangle of a mesh that is one axis-aligned quad: every corner of its box a vertex,
/// and two triangles that meet on a diagonal, which cover the rectangle whole.
std::optional<DrawBounds> RectangleQuad(const Mesh& mesh) {
    if (mesh.vertices.size() != 4 || mesh.indices.size() != 6) return std::nullopt;
    const DrawBounds box = DrawBounds::Of(mesh);
    if (!(box.Area() > 0) || box.x1 - box.x0 > 1e30f) return std::nullopt;
    int corners = 0;
    for (const Vertex& v : mesh.vertices) {
        const bool atX = v.position.x == box.x0 || v.position.x == box.x1;
        const bool atY = v.position.y == box.y0 || v.position.y == box.y1;
        if (!atX || !atY) return std::nullopt;
        corners |= 1 << ((v.position.x == box.x1 ? 1 : 0) + (v.position.y == box.y1 ? 2 : 0));
    }
    if (corners != 0xf) return std::nullopt;
    const std::uint32_t* first = mesh.indices.data();
    const std::uint32_t* second = first + 3;
    auto valid = [](const std::uint32_t* t) {
        return t[0] <= 3 && t[1] <= 3 && t[2] <= 3 && t[0] != t[1] && t[1] != t[2] && t[0] != t[2];
    };
    if (!valid(first) || !valid(second)) return std::nullopt;
    // Two distinct triangles of four corners share two of them; those two must face each other.
    std::uint32_t shared[3] = {};
    int count = 0;
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b)
            if (first[a] == second[b]) shared[count++] = first[a];
    if (count != 2) return std::nullopt;
    const Vec3& p = mesh.vertices[shared[0]].position;
    const Vec3& q = mesh.vertices[shared[1]].position;
    if (p.x == q.x || p.y == q.y) return std::nullopt;
    return box;
}

const Texture& TextureOf(const DrawCommand& item) { return item.texture ? *item.texture : *draw::WhiteTexture(); }

/// The rectangle a command paints over completely, hiding what was drawn there before: a
/// quad drawn plainly at full opacity whose texture is opaque throughout.
std::optional<DrawBounds> CoveredBy(const DrawCommand& item) {
    if (!DrawnPlainAndOpaque(item) || !TextureOf(item).Opaque()) return std::nullopt;
    const auto box = RectangleQuad(*item.mesh);
    if (!box) return std::nullopt;
    if (item.clip) return box->Cut(DrawBounds::Of(*item.clip));
    return box;
}

/// Where a command paints nothing but texels of full alpha, in world units: the whole quad of
/// an opaque texture, or the part of an atlas sprite's opaque rectangle that its filtering
/// cannot reach past, a pixel less all round. Units per pixel of the target along x and y.
std::optional<DrawBounds> OpaqueInterior(const DrawCommand& item, float unitsX, float unitsY) {
    if (!item.mesh || !DrawnPlainAndOpaque(item)) return std::nullopt;
    const Texture& texture = TextureOf(item);
    if (!texture.Opaque() && texture.OpaqueParts().empty()) return std::nullopt;
    const auto quad = RectangleQuad(*item.mesh);
    if (!quad) return std::nullopt;
    DrawBounds inside = *quad;
    if (!texture.Opaque()) {
        // The texture coordinate must follow x alone along x and y alone along y.
        float uAt[2] = {}, vAt[2] = {};
        bool seenU[2] = {}, seenV[2] = {};
        for (const Vertex& v : item.mesh->vertices) {
            const int ix = v.position.x == quad->x1 ? 1 : 0, iy = v.position.y == quad->y1 ? 1 : 0;
            if ((seenU[ix] && uAt[ix] != v.uv0.x) || (seenV[iy] && vAt[iy] != v.uv0.y)) return std::nullopt;
            uAt[ix] = v.uv0.x;
            vAt[iy] = v.uv0.y;
            seenU[ix] = seenV[iy] = true;
        }
        if (uAt[0] == uAt[1] || vAt[0] == vAt[1]) return std::nullopt;
        const DrawBounds drawn{std::min(uAt[0], uAt[1]), std::min(vAt[0], vAt[1]), std::max(uAt[0], uAt[1]),
                               std::max(vAt[0], vAt[1])};
        constexpr float kSlack = 1e-6f;
        const OpaquePart* part = nullptr;
        for (const OpaquePart& candidate : texture.OpaqueParts())
            if (drawn.Within(DrawBounds::Of(candidate.region).Grown(kSlack))) {
                part = &candidate;
                break;
            }
        if (!part) return std::nullopt;
        // A bilinear sample reaches a texel and a half of the level it reads, and trilinear
        // sampling reads the level its scale asks for and the next coarser one. Levels count
        // from the picture's full size, whether or not the page keeps it.
        const PixelSize picture = texture.PictureSize(), held = texture.Size();
        int skipped = 0;
        while (skipped < 16 && (picture.width >> skipped) > held.width)
            ++skipped;
        const float across = (quad->x1 - quad->x0) / unitsX, up = (quad->y1 - quad->y0) / unitsY;
        const float texelsPerPixel =
            std::max((drawn.x1 - drawn.x0) * picture.width / across, (drawn.y1 - drawn.y0) * picture.height / up) /
            static_cast<float>(1 << skipped);
        const int coarser = texelsPerPixel <= 1 ? 1 : static_cast<int>(std::ceil(std::log2(texelsPerPixel) + 0.1f));
        const float reach = 1.5f * static_cast<float>(1 << std::min(skipped + coarser, 16));
        DrawBounds opaque = DrawBounds::Of(part->opaque).Cut(drawn);
        opaque = {opaque.x0 + reach / picture.width, opaque.y0 + reach / picture.height,
                  opaque.x1 - reach / picture.width, opaque.y1 - reach / picture.height};
        if (!(opaque.Area() > 0)) return std::nullopt;
        const auto x = [&](float u) { return quad->x0 + (u - uAt[0]) / (uAt[1] - uAt[0]) * (quad->x1 - quad->x0); };
        const auto y = [&](float v) { return quad->y0 + (v - vAt[0]) / (vAt[1] - vAt[0]) * (quad->y1 - quad->y0); };
        inside = {std::min(x(opaque.x0), x(opaque.x1)), std::min(y(opaque.y0), y(opaque.y1)),
                  std::max(x(opaque.x0), x(opaque.x1)), std::max(y(opaque.y0), y(opaque.y1))};
    }
    // A pixel less all round, for where the rasterizer puts pixel centres and for rounding in
    // the interpolation of texture coordinates.
    inside = inside.Grown(-std::max(unitsX, unitsY));
    if (item.clip) inside = inside.Cut(DrawBounds::Of(*item.clip));
    // Less than a few pixels across hides too little to pay for writing it.
    if (!(inside.x1 - inside.x0 > 4 * unitsX) || !(inside.y1 - inside.y0 > 4 * unitsY)) return std::nullopt;
    return inside;
}

/// Whether a command can be depth-tested without changing what it draws: a plain colour pass
/// whose vertices all lie at depth zero (a vertex elsewhere could have been clipped away).
bool MayBeDepthTested(const DrawCommand& item) {
    if (item.stencil != StencilStep::None || !item.colorWrite) return false;
    for (const Vertex& v : item.mesh->vertices)
        if (v.position.z != 0) return false;
    return true;
}

/// The depth of the command at a place in the draw order, as a vertex's z: later commands
/// lie nearer. A cover's interior is written half a step behind its own command, so that the
/// command itself and all after it pass a test of greater or equal while all before it fail.
float DepthOf(double place, std::size_t count) {
    const double window = (place + 1) / (static_cast<double>(count) + 2);
    // The projection maps z to -z, and depth ranges over 0 to 1.
    return static_cast<float>(1 - 2 * window);
}

/// The area of the union of a few rectangles, swept slab by slab along x.
float UnionArea(std::span<const DrawBounds> boxes, std::vector<float>& xs,
                std::vector<std::pair<float, float>>& spans) {
    xs.clear();
    for (const DrawBounds& b : boxes)
        xs.insert(xs.end(), {b.x0, b.x1});
    std::sort(xs.begin(), xs.end());
    float area = 0;
    for (std::size_t k = 0; k + 1 < xs.size(); ++k) {
        const float a = xs[k], b = xs[k + 1];
        if (!(b > a)) continue;
        spans.clear();
        for (const DrawBounds& box : boxes)
            if (box.x0 <= a && box.x1 >= b) spans.emplace_back(box.y0, box.y1);
        std::sort(spans.begin(), spans.end());
        float covered = 0, top = -std::numeric_limits<float>::max();
        for (const auto& [y0, y1] : spans) {
            const float from = std::max(y0, top);
            if (y1 > from) covered += y1 - from;
            top = std::max(top, y1);
        }
        area += covered * (b - a);
    }
    return area;
}

}  // namespace

Renderer::Renderer() : mGl(std::make_unique<Gl>()) {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    if (!id) throw StateError("the renderer needs a current GL context");
    mGl->vao = gl::VertexArrayName(id);
    glGenBuffers(1, &id);
    mGl->vertices = gl::BufferName(id);
    glGenBuffers(1, &id);
    mGl->indices = gl::BufferName(id);
    if (WindowCopy::Pays()) mGl->windowCopy.emplace();
    gl::StateGuard guard;
    glBindVertexArray(mGl->vao.Get());
    glBindBuffer(GL_ARRAY_BUFFER, mGl->vertices.Get());
    draw::DescribeVertexLayout();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mGl->indices.Get());
    glBindVertexArray(0);
}

Renderer::~Renderer() = default;

void Renderer::Draw(const DrawCommands& items, const Rect& world, RenderTarget& target, std::optional<Color> clear) {
    mStats = {};
    Prepare(items, world, target);
    WriteCovers(target, world, {});
    DrawPart(items, world, target, clear, std::nullopt);
    target.ColorTexture()->MarkChanged();
}

void Renderer::Prepare(const DrawCommands& items, const Rect& world, const RenderTarget& target) {
    Gl& gl = *mGl;
    gl.order.resize(items.size());
    std::iota(gl.order.begin(), gl.order.end(), 0);
    // Stable by the list's own order; a stable sort would take a buffer of its own each frame,
    // also in the frames that then find nothing to draw.
    std::sort(gl.order.begin(), gl.order.end(), [&](std::size_t a, std::size_t b) {
        return items[a].sortOrder != items[b].sortOrder ? items[a].sortOrder < items[b].sortOrder : a < b;
    });

    // What lies wholly outside the target or its clip touches no pixel. The bounds are a pixel
    // wider all round than the vertices and the clip, for the snapping of vertices to the
    // pixel grid and the scissor's whole pixels.
    const DrawBounds screen = DrawBounds::Of(world);
    gl.pixel = std::max(world.width / static_cast<float>(std::max(target.Size().width, 1)),
                        world.height / static_cast<float>(std::max(target.Size().height, 1)));
    const float unitsX = world.width / static_cast<float>(std::max(target.Size().width, 1));
    const float unitsY = world.height / static_cast<float>(std::max(target.Size().height, 1));
    const bool covers = mLeaveHidden && target.HasDepth();
    gl.bounds.resize(items.size());
    gl.place.resize(items.size());
    gl.tested.resize(items.size());
    gl.interior.resize(items.size());
    for (std::size_t at = 0; at < gl.order.size(); ++at) {
        const std::size_t i = gl.order[at];
        const DrawCommand& item = items[i];
        gl.place[i] = at;
        gl.interior[i].reset();
        gl.tested[i] = false;
        if (!item.mesh || item.mesh->Empty()) {
            gl.bounds[i].reset();
            continue;
        }
        DrawBounds bounds = DrawBounds::Of(*item.mesh).Grown(gl.pixel).Cut(screen);
        if (item.clip) bounds = bounds.Cut(DrawBounds::Of(*item.clip).Grown(gl.pixel));
        gl.bounds[i] = bounds.Inside(screen) ? std::optional(bounds) : std::nullopt;
        if (!gl.bounds[i]) continue;
        gl.tested[i] = MayBeDepthTested(item);
        if (covers && gl.tested[i]) gl.interior[i] = OpaqueInterior(item, unitsX, unitsY);
    }
}

void Renderer::WriteCovers(const RenderTarget& target, const Rect& world, std::span<const PixelRect> parts) {
    Gl& gl = *mGl;
    gl.coversWritten = false;
    if (!mLeaveHidden || !target.HasDepth()) return;
    const PixelSize size = target.Size();
    const float unitsX = world.width / size.width, unitsY = world.height / size.height;
    const auto toWorld = [&](const PixelRect& r) {
        return DrawBounds{world.x + r.x * unitsX, world.y + r.y * unitsY, world.x + (r.x + r.width) * unitsX,
                          world.y + (r.y + r.height) * unitsY};
    };
    // The covers' own draw, depth clear and depth-tested drawing cost more than they spare on
    // a frame that redraws little, such as a button's hop: they are written only where at
    // least a sixteenth of the target is redrawn, as when cards fly.
    long long redrawn = 0;
    for (const PixelRect& part : parts)
        redrawn += static_cast<long long>(part.width) * part.height;
    if (!parts.empty() && redrawn * kCoverShare < static_cast<long long>(size.width) * size.height) return;
    // All the parts' interiors go in one draw, scissored to the box around the parts.
    PixelRect around{0, 0, size.width, size.height};
    if (!parts.empty()) {
        int x0 = size.width, y0 = size.height, x1 = 0, y1 = 0;
        for (const PixelRect& part : parts) {
            x0 = std::min(x0, part.x);
            y0 = std::min(y0, part.y);
            x1 = std::max(x1, part.x + part.width);
            y1 = std::max(y1, part.y + part.height);
        }
        around = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    const DrawBounds area = toWorld(around).Grown(gl.pixel).Cut(DrawBounds::Of(world));
    // An interior is worth writing only where something depth-tested was drawn before it.
    gl.covers.clear();
    std::optional<DrawBounds> before;
    for (std::size_t i : gl.order) {
        if (!gl.bounds[i] || !gl.bounds[i]->Inside(area)) continue;
        if (gl.interior[i] && before) {
            const DrawBounds box = gl.interior[i]->Cut(area);
            if (box.Area() > 0 && box.Inside(*before)) gl.covers.push_back({box, gl.place[i]});
        }
        if (!gl.tested[i]) continue;
        const DrawBounds reach = gl.bounds[i]->Cut(area);
        if (before)
            before->Grow(reach);
        else
            before = reach;
    }
    if (gl.covers.empty()) return;

    gl::StateGuard guard;
    glBindFramebuffer(GL_FRAMEBUFFER, target.Framebuffer());
    glViewport(0, 0, size.width, size.height);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearDepthf(0);
    if (parts.empty()) {
        glScissor(around.x, around.y, around.width, around.height);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    for (const PixelRect& part : parts) {
        glScissor(part.x, part.y, part.width, part.height);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    gl.coverVertices.clear();
    gl.coverIndices.clear();
    const std::size_t count = gl.order.size();
    for (const Gl::Cover& cover : gl.covers) {
        Vertex corner;
        corner.position.z = DepthOf(static_cast<double>(cover.place) - 0.5, count);
        const auto base = static_cast<std::uint32_t>(gl.coverVertices.size());
        for (const auto& [x, y] : {std::pair{cover.box.x0, cover.box.y0}, std::pair{cover.box.x0, cover.box.y1},
                                   std::pair{cover.box.x1, cover.box.y1}, std::pair{cover.box.x1, cover.box.y0}}) {
            corner.position.x = x;
            corner.position.y = y;
            gl.coverVertices.push_back(corner);
        }
        gl.coverIndices.insert(gl.coverIndices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
    }
    if (!gl.depthOnly)
        gl.depthOnly = Shader::Compile("Hidden/DepthOnly", {{R"(#version 300 es
precision mediump float;
out vec4 fragColor;
void main() {
    fragColor = vec4(0.0);
}
)",
                                                             false}});
    glScissor(around.x, around.y, around.width, around.height);
    float matrix[16];
    draw::OrthoMatrix(world.x, world.XMax(), world.y, world.YMax(), matrix);
    draw::ApplyPass(*gl.depthOnly, 0, nullptr, *draw::WhiteTexture(), matrix, 0);
    glColorMask(0, 0, 0, 0);
    glEnable(GL_DEPTH_TEST);
    // Where interiors overlap, the latest command's stays.
    glDepthFunc(GL_GREATER);
    glBindVertexArray(gl.vao.Get());
    glBindBuffer(GL_ARRAY_BUFFER, gl.vertices.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gl.coverVertices.size() * sizeof(Vertex)),
                 gl.coverVertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(gl.coverIndices.size() * sizeof(std::uint32_t)),
                 gl.coverIndices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(gl.coverIndices.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    glColorMask(1, 1, 1, 1);
    glDepthMask(GL_FALSE);
    ++mStats.drawCalls;
    mStats.opaqueCovers = static_cast<int>(gl.covers.size());
    gl.coversWritten = true;
    if (!mCountHidden) return;
    if (parts.empty()) CountHiddenIn(area, unitsX * unitsY);
    for (const PixelRect& part : parts)
        CountHiddenIn(toWorld(part).Cut(DrawBounds::Of(world)), unitsX * unitsY);
}

void Renderer::CountHiddenIn(const DrawBounds& area, float pixelArea) {
    Gl& gl = *mGl;
    for (std::size_t i : gl.order) {
        if (!gl.bounds[i] || !gl.tested[i]) continue;
        const DrawBounds reach = gl.bounds[i]->Cut(area);
        if (!(reach.Area() > 0)) continue;
        gl.hiding.clear();
        for (const Gl::Cover& cover : gl.covers)
            if (cover.place > gl.place[i])
                if (const DrawBounds under = cover.box.Cut(reach); under.Area() > 0) gl.hiding.push_back(under);
        mStats.pixelsReached += std::llround(reach.Area() / pixelArea);
        mStats.pixelsHidden += std::llround(UnionArea(gl.hiding, gl.xs, gl.spans) / pixelArea);
    }
}

void Renderer::DrawPart(const DrawCommands& items, const Rect& world, RenderTarget& target, std::optional<Color> clear,
                        std::optional<PixelRect> part) {
    PlanPart(items, world, target, part);
    DrawPlan(items, world, target, clear, part);
}

int Renderer::PlanPart(const DrawCommands& items, const Rect& world, const RenderTarget& target,
                       std::optional<PixelRect> part) {
    Gl& gl = *mGl;
    // Only what reaches into the part is drawn, as far as it does: a pixel beyond the part on
    // each side, so that what covers the part's pixels is judged as on the whole target.
    DrawBounds area = DrawBounds::Of(world);
    if (part) {
        const float ux = world.width / target.Size().width, uy = world.height / target.Size().height;
        area = area.Cut(DrawBounds{world.x + part->x * ux, world.y + part->y * uy,
                                   world.x + (part->x + part->width) * ux, world.y + (part->y + part->height) * uy}
                            .Grown(gl.pixel));
    }
    gl.partBounds.resize(items.size());
    for (std::size_t i : gl.order) {
        gl.partBounds[i].reset();
        if (!gl.bounds[i]) continue;
        const DrawBounds cut = part ? gl.bounds[i]->Cut(area) : *gl.bounds[i];
        if (cut.Inside(area)) gl.partBounds[i] = cut;
    }
    // What a later opaque rectangle covers wholly comes out the same undrawn. A full-window
    // photo over the screen's own background is the usual case, and a software renderer
    // pays for every pixel it fills, hidden or not.
    std::optional<DrawBounds> cover;
    for (auto at = gl.order.rbegin(); at != gl.order.rend(); ++at) {
        const std::size_t i = *at;
        if (!gl.partBounds[i]) continue;
        if (cover && gl.partBounds[i]->Within(*cover)) {
            gl.partBounds[i].reset();
            continue;
        }
        if (auto covers = CoveredBy(items[i]); covers && (!cover || covers->Area() > cover->Area())) cover = covers;
    }
    gl.plan.Clear();
    gl.planItems = 0;
    for (std::size_t i : gl.order) {
        if (!gl.partBounds[i]) continue;
        const DrawCommand& item = items[i];
        ++gl.planItems;
        BatchKey key;
        key.material = item.material ? item.material.get() : draw::DefaultMaterial().get();
        key.texture = item.texture.get();
        if (!key.texture) {
            auto own = key.material->MainTexture();
            key.texture = own ? own.get() : draw::WhiteTexture().get();
        }
        key.clip = item.clip;
        key.stencil = item.stencil;
        key.stencilRef = item.stencilRef;
        key.colorWrite = item.colorWrite;
        key.depthTested = gl.tested[i];
        gl.plan.Add(i, key, *gl.partBounds[i], key.material->PassCount() == 1);
    }
    int calls = 0;
    for (std::size_t batch = 0; batch < gl.plan.BatchCount(); ++batch)
        calls += gl.plan.KeyOf(batch).material->PassCount();
    return calls;
}

void Renderer::DrawPlan(const DrawCommands& items, const Rect& world, RenderTarget& target, std::optional<Color> clear,
                        std::optional<PixelRect> part) {
    Gl& gl = *mGl;
    mStats.items += gl.planItems;
    gl::StateGuard guard;
    glBindFramebuffer(GL_FRAMEBUFFER, target.Framebuffer());
    glViewport(0, 0, target.Size().width, target.Size().height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    if (clear) {
        // Cleared through the same scissor as the drawing, so a part clears only itself.
        if (part) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(part->x, part->y, part->width, part->height);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glColorMask(1, 1, 1, 1);
        glClearColor(clear->r * clear->a, clear->g * clear->a, clear->b * clear->a, clear->a);
        glClearStencil(0);
        glStencilMask(0xff);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    float matrix[16];
    draw::OrthoMatrix(world.x, world.XMax(), world.y, world.YMax(), matrix);
    // All the batches' vertices go up in one upload, each batch a run of the indices: a
    // buffer specified anew for every batch costs the driver fresh storage each time.
    gl.vertexData.clear();
    gl.indexData.clear();
    gl.batchEnds.clear();
    for (std::size_t batch = 0; batch < gl.plan.BatchCount(); ++batch) {
        const bool placed = gl.coversWritten && gl.plan.KeyOf(batch).depthTested;
        gl.plan.ForEachCommand(batch, [&](std::size_t i) {
            const Mesh& mesh = *items[i].mesh;
            const auto base = static_cast<std::uint32_t>(gl.vertexData.size());
            gl.vertexData.insert(gl.vertexData.end(), mesh.vertices.begin(), mesh.vertices.end());
            if (placed) {
                const float z = DepthOf(static_cast<double>(gl.place[i]), gl.order.size());
                for (std::size_t v = base; v < gl.vertexData.size(); ++v)
                    gl.vertexData[v].position.z = z;
            }
            for (std::uint32_t index : mesh.indices) {
                if (index >= mesh.vertices.size()) throw IndexError("mesh index past its vertices");
                gl.indexData.push_back(base + index);
            }
        });
        gl.batchEnds.push_back(gl.indexData.size());
    }
    if (gl.indexData.empty()) return;
    glBindVertexArray(gl.vao.Get());
    glBindBuffer(GL_ARRAY_BUFFER, gl.vertices.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gl.vertexData.size() * sizeof(Vertex)), gl.vertexData.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(gl.indexData.size() * sizeof(std::uint32_t)),
                 gl.indexData.data(), GL_STREAM_DRAW);
    std::size_t begin = 0;
    for (std::size_t batch = 0; batch < gl.plan.BatchCount(); ++batch) {
        const std::size_t end = gl.batchEnds[batch];
        if (end > begin) Flush(gl.plan.KeyOf(batch), begin, end - begin, matrix, target, world, part);
        begin = end;
    }
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

void Renderer::Flush(const BatchKey& batch, std::size_t firstIndex, std::size_t indexCount, const float* matrix,
                     RenderTarget& target, const Rect& world, const std::optional<PixelRect>& part) {
    ++mStats.batches;

    if (batch.clip || part) {
        const PixelSize size = target.Size();
        int x0 = 0, y0 = 0, x1 = size.width, y1 = size.height;
        if (batch.clip) {
            const float sx = size.width / world.width, sy = size.height / world.height;
            x0 = static_cast<int>(std::floor((batch.clip->x - world.x) * sx));
            y0 = static_cast<int>(std::floor((batch.clip->y - world.y) * sy));
            x1 = static_cast<int>(std::ceil((batch.clip->XMax() - world.x) * sx));
            y1 = static_cast<int>(std::ceil((batch.clip->YMax() - world.y) * sy));
        }
        if (part) {
            x0 = std::max(x0, part->x);
            y0 = std::max(y0, part->y);
            x1 = std::min(x1, part->x + part->width);
            y1 = std::min(y1, part->y + part->height);
        }
        glEnable(GL_SCISSOR_TEST);
        glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    float alphaClip = 0;
    if (batch.stencil == StencilStep::None) {
        glDisable(GL_STENCIL_TEST);
    } else {
        glEnable(GL_STENCIL_TEST);
        glStencilMask(0xff);
        glStencilFunc(GL_EQUAL, batch.stencilRef, 0xff);
        const GLenum op = batch.stencil == StencilStep::Increment   ? GL_INCR
                          : batch.stencil == StencilStep::Decrement ? GL_DECR
                                                                    : GL_KEEP;
        glStencilOp(GL_KEEP, GL_KEEP, op);
        // A mask shapes the stencil only where its picture is visible.
        if (batch.stencil != StencilStep::Test) alphaClip = 0.01f;
    }
    if (mGl->coversWritten && batch.depthTested) {
        // Shaded only where no later command's opaque interior lies; depth is never written.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_GEQUAL);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    const GLboolean write = batch.colorWrite ? GL_TRUE : GL_FALSE;
    glColorMask(write, write, write, write);
    const Shader& shader = *batch.material->GetShader();
    for (int pass = 0; pass < shader.PassCount(); ++pass) {
        draw::ApplyPass(shader, pass, batch.material, *batch.texture, matrix, alphaClip);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(firstIndex * sizeof(std::uint32_t)));
        ++mStats.drawCalls;
    }
    glColorMask(1, 1, 1, 1);
}

bool Renderer::DrawFrame(const DrawCommands& items, const Rect& world, std::optional<Color> clear) {
    mStats = {};
    mFrameWorld = world;
    mFrameClear = clear;
    RenderTarget& frame = Frame();
    Gl& gl = *mGl;
    Prepare(items, world, frame);
    gl.drawnOver = frame.ColorTexture()->Version();
    gl.drawnInPart = gl.damage.Compare(items, gl.order, gl.bounds, world, frame, clear);
    if (gl.drawnInPart && !gl.damage.Regions().empty()) {
        const int wholeCalls = PlanPart(items, world, frame, std::nullopt);
        // The planner holds one reference, which the function that Settle takes keeps in
        // itself: a frame drawn in part allocates nothing.
        const auto planPart = [&](const PixelRect& part) { return PlanPart(items, world, frame, part); };
        gl.drawnInPart = gl.damage.Settle([&planPart](const PixelRect& part) { return planPart(part); }, wholeCalls);
    }
    if (gl.drawnInPart) {
        gl.coversWritten = false;
        if (!gl.damage.Regions().empty()) WriteCovers(frame, world, gl.damage.Regions());
        for (const PixelRect& part : gl.damage.Regions()) {
            DrawPart(items, world, frame, clear, part);
            mStats.pixelsDrawn += static_cast<long long>(part.width) * part.height;
        }
        mStats.parts = static_cast<int>(gl.damage.Regions().size());
    } else {
        WriteCovers(frame, world, {});
        DrawPart(items, world, frame, clear, std::nullopt);
        mStats.pixelsDrawn = static_cast<long long>(frame.Size().width) * frame.Size().height;
    }
    const bool drew = !gl.drawnInPart || !gl.damage.Regions().empty();
    if (drew) frame.ColorTexture()->MarkChanged();
    gl.damage.Drawn(frame);
    gl.drawn = frame.ColorTexture()->Version();
    return drew;
}

void Renderer::SetRenderSize(PixelSize size) {
    if (size.Empty()) throw StateError("the rendering resolution needs at least one pixel");
    if (size == mRenderSize) return;
    mRenderSize = size;
    mFrame.reset();
}

RenderTarget& Renderer::Frame() {
    if (!mFrame) mFrame = RenderTarget::Make(mRenderSize);
    return *mFrame;
}

Presented Renderer::Present(PixelSize drawable, bool backBufferKept) {
    Gl& gl = *mGl;
    RenderTarget& frame = Frame();
    // The back buffer needs only the parts just drawn when it still shows the frame as it was
    // before them, pixel for pixel: kept across the swap, of the frame's own size, and nothing
    // else (an image effect) drew into the frame since.
    const bool inPart = backBufferKept && gl.drawnInPart && drawable == frame.Size() && gl.shown == gl.drawnOver &&
                        frame.ColorTexture()->Version() == gl.drawn;
    gl.shown = backBufferKept ? frame.ColorTexture()->Version() : 0;
    if (inPart && gl.damage.Regions().empty()) return {false, {}};
    gl::StateGuard guard;
    if (drawable == frame.Size()) {
        const PixelRect all{0, 0, drawable.width, drawable.height};
        const std::span<const PixelRect> parts = inPart ? gl.damage.Regions() : std::span(&all, 1);
        if (gl.windowCopy) {
            // A copy by GL would be drawn (the window's rows lie the other way up), a second
            // pass of the renderer's threads in the frame; through memory it is a copy.
            gl.windowCopy->Copy(frame, parts);
        } else {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, frame.Framebuffer());
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            glDisable(GL_SCISSOR_TEST);
            glColorMask(1, 1, 1, 1);
            for (const PixelRect& r : parts)
                glBlitFramebuffer(r.x, r.y, r.x + r.width, r.y + r.height, r.x, r.y, r.x + r.width, r.y + r.height,
                                  GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        if (!inPart) return {};
        return {false, gl.damage.Regions()};
    }
    // A frame of another size is stretched over the window.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawable.width, drawable.height);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(1, 1, 1, 1);
    static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    draw::ApplyPass(*draw::DefaultMaterial()->GetShader(), 0, nullptr, *frame.ColorTexture(), kIdentity, 0);
    glDisable(GL_BLEND);
    draw::DrawFullQuad();
    return {true, {}, 1};
}

Pixels Renderer::CaptureFrame(std::optional<PixelRect> rect) { return Frame().Read(rect); }

}  // namespace sol
