#include "framework/widgets/MeshRendererUtils.h"

#include "base/Log.h"
#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "framework/core/GameEntryBase.h"
#include "framework/util/AssetUtility.h"
#include "services/resource/ResourceComponent.h"

namespace sol {

namespace {

const std::string kModelRoot = "Model";

/// The skinned renderer of the part at a path below the model, when both are there.
SkinnedMeshRenderer* PartRenderer(const ModelAsset* model, const std::string& targetPartName) {
    Object* root = model ? model->root.Get() : nullptr;
    Object* part = root ? root->Find(targetPartName) : nullptr;
    return part ? part->Get<SkinnedMeshRenderer>() : nullptr;
}

/// The game ships no models and registers no model loader: whoever brings models registers a
/// loader of ModelAsset, and until then every load fails and, like any failed load, does nothing.
void LoadModel(const std::string& modelName, std::function<void(std::shared_ptr<ModelAsset>)> loaded) {
    // A failed load is silent; having no resource manager at all is a set-up fault, so it is told.
    if (!GameEntryBase::Resource) {
        Log::Warning("no resource manager to load the model " + modelName);
        return;
    }
    GameEntryBase::Resource->LoadAsset<ModelAsset>(AssetUtility::GetModelAsset(modelName, kModelRoot),
                                                   std::move(loaded), [](const std::string&) {});
}

/// The bones as they are now; one that has gone is a null, which matches no bone's name.
std::vector<Object*> Alive(const std::vector<Handle<Object>>& bones) {
    std::vector<Object*> alive;
    alive.reserve(bones.size());
    for (const auto& bone : bones)
        alive.push_back(bone.Get());
    return alive;
}

/// Gives a renderer a part's mesh and the part's bones, found by name among the given ones.
void TakePart(SkinnedMeshRenderer& target, const SkinnedMeshRenderer& source, const std::vector<Object*>& allBones) {
    target.SetSharedMesh(source.SharedMesh());
    target.SetBones(MeshRendererUtils::MatchedBones(source, allBones));
}

/// Puts a texture on a renderer's first material; false when it has none.
bool PaintFirstMaterial(SkinnedMeshRenderer& renderer, std::shared_ptr<Texture> texture) {
    const auto& own = renderer.Materials();
    if (own.empty() || !own.front()) return false;
    own.front()->SetTexture("_MainTex", std::move(texture));
    return true;
}

}  // namespace

std::vector<Handle<Object>> MeshRendererUtils::MatchedBones(const SkinnedMeshRenderer& source,
                                                            const std::vector<Object*>& allBones) {
    std::vector<std::string> names;
    for (const auto& bone : source.Bones()) {
        // A bone destroyed under the source has no name left, so it matches nothing.
        if (bone) names.push_back(bone->Name());
    }
    return MatchBones(names, allBones);
}

void MeshRendererUtils::UpdateSkeleton(Object& obj, const std::vector<Object*>& allBones, bool changeMaterial,
                                       SkinnedMeshRenderer& meshRenderer, const std::string& targetPartName) {
    auto& source = obj.At(targetPartName).Need<SkinnedMeshRenderer>();
    TakePart(meshRenderer, source, allBones);
    if (changeMaterial) meshRenderer.SetSharedMaterials(source.SharedMaterials());
}

void MeshRendererUtils::UpdateSkeleton(const std::vector<Object*>& allBones, bool changeMaterial,
                                       SkinnedMeshRenderer& meshRenderer, const std::string& modelName,
                                       const std::string& targetPartName, std::function<void()> callback) {
    std::vector<Handle<Object>> bones(allBones.begin(), allBones.end());
    Handle<SkinnedMeshRenderer> target(&meshRenderer);
    LoadModel(modelName, [bones, target, changeMaterial, targetPartName, callback](std::shared_ptr<ModelAsset> model) {
        SkinnedMeshRenderer* source = PartRenderer(model.get(), targetPartName);
        if (!source || !target) return;
        TakePart(*target, *source, Alive(bones));
        if (changeMaterial) target->SetSharedMaterials(source->SharedMaterials());
        if (callback) callback();
    });
}

void MeshRendererUtils::UpdateSkeleton(const std::vector<Object*>& allBones, SkinnedMeshRenderer& meshRenderer,
                                       const std::string& modelName, const std::string& targetPartName,
                                       std::shared_ptr<Texture> texture, std::function<void()> callback) {
    std::vector<Handle<Object>> bones(allBones.begin(), allBones.end());
    Handle<SkinnedMeshRenderer> target(&meshRenderer);
    LoadModel(modelName, [bones, target, targetPartName, texture, callback](std::shared_ptr<ModelAsset> model) {
        SkinnedMeshRenderer* source = PartRenderer(model.get(), targetPartName);
        if (!source || !target) return;
        TakePart(*target, *source, Alive(bones));
        if (!PaintFirstMaterial(*target, texture)) return;
        if (!target->Owner().ActiveInHierarchy()) target->Owner().SetActive(true);
        if (callback) callback();
    });
}

void MeshRendererUtils::CreateSkeleton(const std::vector<Object*>& allBones, Object& parent,
                                       const std::string& modelName, const std::string& targetPartName,
                                       std::shared_ptr<Texture> texture, std::function<void(Object&)> callback) {
    std::vector<Handle<Object>> bones(allBones.begin(), allBones.end());
    Handle<Object> under(&parent);
    LoadModel(modelName, [bones, under, targetPartName, texture, callback](std::shared_ptr<ModelAsset> model) {
        SkinnedMeshRenderer* source = PartRenderer(model.get(), targetPartName);
        if (!source || !under) return;
        auto alive = Alive(bones);
        Object& copy = source->Owner().Clone(under.Get());
        copy.SetWorldPosition({0, 0, 0});
        copy.SetLocalRotation({0, 0, -under->WorldRotationZ()});
        auto* renderer = copy.Get<SkinnedMeshRenderer>();
        if (!renderer) return;
        TakePart(*renderer, *source, alive);
        renderer->SetSharedMaterials(source->SharedMaterials());
        if (!PaintFirstMaterial(*renderer, texture)) return;
        if (callback) callback(copy);
    });
}

}  // namespace sol
