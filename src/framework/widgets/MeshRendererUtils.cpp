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

void LoadModel(const std::string& modelName, std::function<void(std::shared_ptr<ModelAsset>)> loaded) {
    if (!GameEntryBase::Resource) {
        Log::Warning("no resource manager to load the model " + modelName);
        return;
    }
    GameEntryBase::Resource->LoadAsset<ModelAsset>(AssetUtility::GetModelAsset(modelName, kModelRoot),
                                                   std::move(loaded), [](const std::string&) {});
}

}  // namespace

std::vector<Handle<Object>> MeshRendererUtils::MatchedBones(const SkinnedMeshRenderer& source,
                                                            const std::vector<Object*>& allBones) {
    std::vector<std::string> names;
    for (const auto& bone : source.Bones()) {
        if (bone) names.push_back(bone->Name());
    }
    return MatchBones(names, allBones);
}

void MeshRendererUtils::UpdateSkeleton(Object& obj, const std::vector<Object*>& allBones, bool changeMaterial,
                                       SkinnedMeshRenderer& meshRenderer, const std::string& targetPartName) {
    auto& source = obj.At(targetPartName).Need<SkinnedMeshRenderer>();
    meshRenderer.SetSharedMesh(source.SharedMesh());
    meshRenderer.SetBones(MatchedBones(source, allBones));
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
        std::vector<Object*> alive;
        for (const auto& bone : bones)
            alive.push_back(bone.Get());
        target->SetSharedMesh(source->SharedMesh());
        target->SetBones(MatchedBones(*source, alive));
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
        std::vector<Object*> alive;
        for (const auto& bone : bones)
            alive.push_back(bone.Get());
        target->SetSharedMesh(source->SharedMesh());
        target->SetBones(MatchedBones(*source, alive));
        const auto& own = target->Materials();
        if (own.empty() || !own.front()) return;
        own.front()->SetTexture("_MainTex", texture);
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
        std::vector<Object*> alive;
        for (const auto& bone : bones)
            alive.push_back(bone.Get());
        Object& copy = source->Owner().Clone(under.Get());
        copy.SetWorldPosition({0, 0, 0});
        copy.SetLocalRotation({0, 0, -under->WorldRotationZ()});
        auto* renderer = copy.Get<SkinnedMeshRenderer>();
        if (!renderer) return;
        renderer->SetSharedMesh(source->SharedMesh());
        renderer->SetBones(MatchedBones(*source, alive));
        renderer->SetSharedMaterials(source->SharedMaterials());
        const auto& own = renderer->Materials();
        if (own.empty() || !own.front()) return;
        own.front()->SetTexture("_MainTex", texture);
        if (callback) callback(copy);
    });
}

}  // namespace sol
