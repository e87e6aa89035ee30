#include "framework/widgets/UIAlphaButton.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"

namespace sol {

namespace {

/// The texture coordinate of a point inside a triangle of the mesh, if it lies in one.
std::optional<Vec2> UvAt(const Mesh& mesh, Vec2 p) {
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vertex& a = mesh.vertices[mesh.indices[i]];
        const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
        const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
        Vec2 v0 = b.position.XY() - a.position.XY();
        Vec2 v1 = c.position.XY() - a.position.XY();
        Vec2 v2 = p - a.position.XY();
        float den = v0.x * v1.y - v1.x * v0.y;
        if (std::abs(den) < 1e-12f) continue;
        float s = (v2.x * v1.y - v1.x * v2.y) / den;
        float t = (v0.x * v2.y - v2.x * v0.y) / den;
        if (s < 0 || t < 0 || s + t > 1) continue;
        return a.uv0 + (b.uv0 - a.uv0) * s + (c.uv0 - a.uv0) * t;
    }
    return std::nullopt;
}

}  // namespace

/// Read-back pictures shared by every filter on the same texture (an atlas page read once for
/// all its buttons), forgotten once the texture is gone.
static std::shared_ptr<const Pixels> ReadBack(const std::shared_ptr<Texture>& texture) {
    static std::map<std::weak_ptr<Texture>, std::shared_ptr<const Pixels>, std::owner_less<>> cache;
    std::erase_if(cache, [](const auto& entry) { return entry.first.expired(); });
    auto& pixels = cache[texture];
    if (!pixels) pixels = std::make_shared<const Pixels>(texture->Read());
    return pixels;
}

std::function<bool(Vec2)> AlphaHitFilter(Image& image, float threshold) {
    Handle<Image> target(&image);
    return [target, threshold](Vec2 local) {
        Image* image = target.Get();
        if (!image) return false;
        for (const auto& part : image->Parts()) {
            auto uv = UvAt(part.local, local);
            if (!uv) continue;
            // Without a picture the image is drawn solid in its colour.
            if (!part.texture) return true;
            auto pixels = ReadBack(part.texture);
            if (pixels->Empty()) return false;
            int x = std::clamp(static_cast<int>(uv->x * static_cast<float>(pixels->width)), 0, pixels->width - 1);
            int y = std::clamp(static_cast<int>(uv->y * static_cast<float>(pixels->height)), 0, pixels->height - 1);
            return pixels->At(x, y).a >= threshold;
        }
        // Nothing drawn under the point: a transparent pixel.
        return false;
    };
}

void UIAlphaButton::Start() {
    if (Image* image = Get<Image>()) image->SetHitFilter(AlphaHitFilter(*image, kAlphaHitThreshold));
}

}  // namespace sol
