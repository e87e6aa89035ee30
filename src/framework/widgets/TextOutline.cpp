#include "framework/widgets/TextOutline.h"

#include <algorithm>
#include <cmath>

#include "base/Format.h"
#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "engine/ui/UiSystem.h"
#include "framework/util/QXMath.h"

namespace sol {

namespace {
constexpr float kTinyLength = 0.00001f;

Vec2 Normalised(Vec2 v) {
    float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > kTinyLength ? Vec2{v.x / length, v.y / length} : Vec2{};
}
float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
}  // namespace

void TextOutline::OnEnable() {
    // Every UI vertex carries the two extra texture channels, so no canvas has to be told to
    // keep them.
    SetUpMaterial();
    Refresh();
}

void TextOutline::OnDisable() {
    if (auto* graphic = Get<Graphic>()) graphic->SetMaterial(nullptr);
    Refresh();
}

void TextOutline::ChangeColor(Color color) {
    OutlineColor = color;
    OnEnable();
}

void TextOutline::ChangeColor(const std::string& html) { ChangeColor(ColorUtils::TryParseHtmlString(html)); }

void TextOutline::SetUpMaterial() {
    auto* graphic = Get<Graphic>();
    if (!graphic) return;
    if (OutlineWidth == 0 || !IsActiveAndEnabled()) {
        graphic->SetMaterial(nullptr);
        return;
    }
    if (!mTemplate && !mTemplateName.empty()) mTemplate = UiSystem::Of(GetScene()).FindMaterial(mTemplateName);
    std::string key =
        Format("{0},{1},{2},{3}|{4}", OutlineColor.r, OutlineColor.g, OutlineColor.b, OutlineColor.a, OutlineWidth);
    // The game always runs: there is no editor preview that would make materials outside the
    // cache. A colour or width the cache lacks gets a material of its own even when this text
    // has one already: keeping the old one would go on drawing the old colour and width.
    auto cached = sMaterials.find(key);
    if (cached != sMaterials.end()) {
        mOutlineMat = cached->second;
    } else if (mTemplate) {
        mOutlineMat = Material::Make(mTemplate->GetShader());
        mOutlineMat->SetColor("_OutlineColor", OutlineColor);
        mOutlineMat->SetFloat("_OutlineWidth", static_cast<float>(OutlineWidth));
        sMaterials[key] = mOutlineMat;
    }
    if (mOutlineMat) graphic->SetMaterial(mOutlineMat);
}

void TextOutline::ModifyMesh(Mesh& mesh, const Graphic&) {
    if (!IsActiveAndEnabled()) return;
    // The glyph quads as a plain triangle list, each triangle with its own vertices. The list
    // is this rebuild's own rather than one shared by every outline: shaping the text has
    // allocated already, and one list more per rebuild is not worth a shared buffer.
    std::vector<Vertex> list;
    list.reserve(mesh.indices.size());
    for (auto index : mesh.indices)
        list.push_back(mesh.vertices[index]);
    const float width = static_cast<float>(OutlineWidth);
    for (std::size_t i = 0; i + 3 <= list.size(); i += 3) {
        Vertex& p = list[i];
        Vertex& q = list[i + 1];
        Vertex& r = list[i + 2];
        Vec2 min{std::min({p.position.x, q.position.x, r.position.x}),
                 std::min({p.position.y, q.position.y, r.position.y})};
        Vec2 max{std::max({p.position.x, q.position.x, r.position.x}),
                 std::max({p.position.y, q.position.y, r.position.y})};
        Vec2 centre{(min.x + max.x) / 2, (min.y + max.y) / 2};
        Vec2 e1 = q.position.XY() - p.position.XY();
        Vec2 e2 = r.position.XY() - q.position.XY();
        Vec2 triX, triY, uvX, uvY;
        if (std::abs(Normalised(e1).x) > std::abs(Normalised(e2).x)) {
            triX = e1, triY = e2, uvX = q.uv0 - p.uv0, uvY = r.uv0 - q.uv0;
        } else {
            triX = e2, triY = e1, uvX = r.uv0 - q.uv0, uvY = q.uv0 - p.uv0;
        }
        Vec2 uvMin{std::min({p.uv0.x, q.uv0.x, r.uv0.x}), std::min({p.uv0.y, q.uv0.y, r.uv0.y})};
        Vec2 uvMax{std::max({p.uv0.x, q.uv0.x, r.uv0.x}), std::max({p.uv0.y, q.uv0.y, r.uv0.y})};
        float sx = triX.x > 0 ? 1.0f : -1.0f;
        float sy = triY.y > 0 ? 1.0f : -1.0f;
        float lx = Length(triX), ly = Length(triY);
        // A triangle with an edge of no length has no texture rate along it; its coordinates
        // stay rather than becoming infinite.
        for (Vertex* v : {&p, &q, &r}) {
            float dx = v->position.x > centre.x ? width : -width;
            float dy = v->position.y > centre.y ? width : -width;
            v->position.x += dx;
            v->position.y += dy;
            Vec2 growX = lx > 0 ? uvX * (dx * sx / lx) : Vec2{};
            Vec2 growY = ly > 0 ? uvY * (dy * sy / ly) : Vec2{};
            v->uv0 = v->uv0 + growX + growY;
            v->uv1 = uvMin;
            v->uv2 = uvMax;
        }
    }
    mesh.vertices = std::move(list);
    mesh.indices.resize(mesh.vertices.size());
    for (std::uint32_t i = 0; i < mesh.indices.size(); ++i)
        mesh.indices[i] = i;
}

}  // namespace sol
