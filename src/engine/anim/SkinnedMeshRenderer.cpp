/*
 * Holds a mesh, its bones and its materials, and marks the scene changed when a setter replaces
 * one of them. Private material copies are made lazily by Materials and remembered through
 * mOwnMade.
 */
#include "engine/anim/SkinnedMeshRenderer.h"

#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace sol {

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<const SkinnedMesh> mesh) {
    mSharedMesh = std::move(mesh);
    GetScene().MarkChanged();
}

void SkinnedMeshRenderer::SetBones(std::vector<Handle<Object>> bones) {
    mBones = std::move(bones);
    GetScene().MarkChanged();
}

void SkinnedMeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    mSharedMaterials = std::move(materials);
    // Drops the copies of the old materials, together with changes made to them, so the next
    // Materials call clones the new set.
    mOwnMaterials.clear();
    mOwnMade = false;
    GetScene().MarkChanged();
}

const std::vector<std::shared_ptr<Material>>& SkinnedMeshRenderer::Materials() {
    if (!mOwnMade) {
        mOwnMaterials.clear();
        for (const auto& material : mSharedMaterials)
            mOwnMaterials.push_back(material ? material->Clone() : nullptr);
        mOwnMade = true;
    }
    return mOwnMaterials;
}

void SkinnedMeshRenderer::CopyState(const Component& original) {
    // The cast requires original to be of this same type. The private copies are not taken over,
    // so this method does not make two renderers share them.
    const auto& from = static_cast<const SkinnedMeshRenderer&>(original);
    mSharedMesh = from.mSharedMesh;
    mBones = from.mBones;
    mSharedMaterials = from.mSharedMaterials;
}

std::vector<Handle<Object>> MatchBones(const std::vector<std::string>& meshBones,
                                       const std::vector<Object*>& modelBones) {
    std::vector<Handle<Object>> out;
    for (const auto& name : meshBones) {
        for (Object* bone : modelBones) {
            // Null entries in the model's list are skipped.
            if (bone && bone->Name() == name) out.emplace_back(bone);
        }
    }
    return out;
}

}  // namespace sol
