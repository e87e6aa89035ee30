/*
 * Turns a sprite and a target rectangle into textured quads appended to a mesh. Both append
 * functions get texture coordinates from Uv and send their corners through Quad, which drops empty
 * pieces. The sliced form falls back to the simple one for a sprite without borders.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace sol {

Rect Sprite::Uv() const {
    if (!texture) return {0, 0, 1, 1};
    const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

std::shared_ptr<Sprite> Sprite::WholeTexture(std::shared_ptr<Texture> texture, Vec2 pivot, std::string name) {
    auto s = std::make_shared<Sprite>();
    // Size and name are read from the texture before the pointer is moved into the sprite.
    s->rect = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    s->name = name.empty() ? texture->Name() : std::move(name);
    s->texture = std::move(texture);
    s->pivot = pivot;
    return s;
}

namespace {

Vertex MakeVertex(float x, float y, float u, float v, Color c) {
    Vertex out;
    out.position = {x, y, 0};
    out.color = c;
    out.uv0 = {u, v};
    return out;
}

void Quad(Mesh& mesh, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color c) {
    // Pieces without area add nothing, so a sprite with only left and right borders yields three
    // quads, not nine.
    if (x1 <= x0 || y1 <= y0) return;
    mesh.AddQuad(MakeVertex(x0, y0, u0, v0, c), MakeVertex(x0, y1, u0, v1, c), MakeVertex(x1, y1, u1, v1, c),
                 MakeVertex(x1, y0, u1, v0, c));
}

}  // namespace

void AppendSimpleSprite(Mesh& mesh, const Sprite& sprite, const Rect& rect, Color color) {
    const Rect uv = sprite.Uv();
    Quad(mesh, rect.x, rect.y, rect.XMax(), rect.YMax(), uv.x, uv.y, uv.XMax(), uv.YMax(), color);
}

void AppendSlicedSprite(Mesh& mesh, const Sprite& sprite, const Rect& rect, Color color) {
    if (!sprite.HasBorder()) return AppendSimpleSprite(mesh, sprite, rect, color);
    const Rect uv = sprite.Uv();
    const float toUnits = kReferencePixelsPerUnit / sprite.pixelsPerUnit;
    float left = sprite.border.x * toUnits, bottom = sprite.border.y * toUnits;
    float right = sprite.border.z * toUnits, top = sprite.border.w * toUnits;
    // Borders 20 and 30 in a width of 40 give k = 0.8, so they become 16 and 24 and the middle
    // column vanishes. The second test prevents a division by zero.
    if (left + right > rect.width && left + right > 0) {
        const float k = rect.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > rect.height && bottom + top > 0) {
        const float k = rect.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    // Without a texture Uv spans 0 to 1, so borders are then measured against the sprite's own
    // size.
    const float w = sprite.texture ? static_cast<float>(sprite.texture->Width()) : sprite.rect.width;
    const float h = sprite.texture ? static_cast<float>(sprite.texture->Height()) : sprite.rect.height;
    const float xs[4] = {rect.x, rect.x + left, rect.XMax() - right, rect.XMax()};
    const float ys[4] = {rect.y, rect.y + bottom, rect.YMax() - top, rect.YMax()};
    // These cuts use the unscaled borders: a shrunken corner still shows its whole border.
    const float us[4] = {uv.x, uv.x + sprite.border.x / w, uv.XMax() - sprite.border.z / w, uv.XMax()};
    const float vs[4] = {uv.y, uv.y + sprite.border.y / h, uv.YMax() - sprite.border.w / h, uv.YMax()};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            Quad(mesh, xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1], color);
}

}  // namespace sol
