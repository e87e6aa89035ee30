#include "framework/widgets/ShaderHelper.h"

#include "base/Log.h"
#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "framework/util/QXString.h"

namespace sol {

void ShaderHelper::ConvertGradientMat(const std::vector<Object*>& objects) {
    // Made on first use, not on waking, so that a layout loads without a GL context.
    if (!SpriteDefaultMat && !mMaterialName.empty()) SpriteDefaultMat = Material::Make(mMaterialName);
    for (Object* object : objects) {
        // The engine's mesh renderers are its skinned-mesh renderers.
        auto* renderer = object ? object->Get<SkinnedMeshRenderer>() : nullptr;
        if (!renderer) {
            Log::Error(QXString::Format("{0} has no MeshRenderer", object ? object->Name() : std::string("null")));
            continue;
        }
        if (!SpriteDefaultMat) continue;
        const auto& present = renderer->SharedMaterials();
        SpriteDefaultMat->SetTexture("_MainTex",
                                     !present.empty() && present.front() ? present.front()->MainTexture() : nullptr);
        renderer->SetSharedMaterials({SpriteDefaultMat});
    }
}

}  // namespace sol
