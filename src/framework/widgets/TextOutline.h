#pragma once
/// Outlines a text's glyphs in one pass: every glyph quad grows outward by the width, its
/// texture coordinates stretch with it, and the glyph's own rectangle rides along in two
/// extra channels so the outline shader can tell the glyph from the margin. Texts with the
/// same colour and width share one material.
#include <map>
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace sol {

class Material;

class TextOutline : public MeshModifier {
public:
    Color OutlineColor{1, 1, 1, 1};
    int OutlineWidth = 0;  // in the text's local units; 0 turns the outline off

    /// The template whose shader the outline materials use; a layout names it by material.
    void SetOutlineMat(std::shared_ptr<Material> material) { mTemplate = std::move(material); }
    const std::shared_ptr<Material>& OutlineMaterial() const { return mOutlineMat; }
    void ChangeColor(Color color);
    /// An HTML colour text ("#rrggbb", "#rrggbbaa" or a name); one that does not parse gives
    /// transparent black.
    void ChangeColor(const std::string& html);
    void ModifyMesh(Mesh& mesh, const Graphic& graphic) override;
    /// How many outline materials the process has made.
    static std::size_t CachedMaterials() { return sMaterials.size(); }

    static constexpr auto Fields() {
        return std::tuple{Field{"OutlineColor", &TextOutline::OutlineColor},
                          Field{"OutlineWidth", &TextOutline::OutlineWidth},
                          Field{"OutlineMat", &TextOutline::mTemplateName}};
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetUpMaterial();
    std::string mTemplateName;
    std::shared_ptr<Material> mTemplate;
    std::shared_ptr<Material> mOutlineMat;
    inline static std::map<std::string, std::shared_ptr<Material>> sMaterials;
};

}  // namespace sol
