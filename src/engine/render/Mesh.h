#pragma once
/// What a graphic hands to the renderer: a triangle list in canvas units with a colour and
/// three UV channels per vertex. Mesh modifiers (outline, shadow, mirror, light sweep) edit
/// it before it is drawn.
#include <cstdint>
#include <vector>

#include "base/Vec.h"

namespace sol {

struct Vertex {
    Vec3 position;
    Color color;
    Vec2 uv0;  // the texture coordinate
    Vec2 uv1;  // free for effects: the glyph's own rectangle corner, a sweep phase
    Vec2 uv2;  // free for effects: the glyph's rectangle size
};

/// Every three indices make one triangle; faces are never culled.
struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    bool Empty() const { return indices.empty(); }
    /// Appends a quad from its four corners in the order bottom-left, top-left, top-right,
    /// bottom-right.
    void AddQuad(const Vertex& bl, const Vertex& tl, const Vertex& tr, const Vertex& br) {
        auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.push_back(bl);
        vertices.push_back(tl);
        vertices.push_back(tr);
        vertices.push_back(br);
        indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
    }
};

}  // namespace sol
