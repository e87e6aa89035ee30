#pragma once
/// Switches a list of mesh renderers to one shared sprite material while keeping each one's
/// texture: the material takes the texture of each renderer as that renderer is switched, so
/// after the walk every switched renderer draws with the texture of the last one.
#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace sol {

class Material;

class ShaderHelper : public Component {
public:
    std::shared_ptr<Material> SpriteDefaultMat;

    /// An object without a mesh renderer is named in an error line and skipped.
    void ConvertGradientMat(const std::vector<Object*>& objects);

    static constexpr auto Fields() { return std::tuple{Field{"SpriteDefaultMat", &ShaderHelper::mMaterialName}}; }

private:
    // The shader the layout names, when SpriteDefaultMat is not set from code.
    std::string mMaterialName;
};

}  // namespace sol
