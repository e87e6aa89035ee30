#pragma once
/// A mesh bound to bones, as data: the shared mesh with the names of the bones it was made for,
/// the bone objects it follows, and its materials. Parts of a model are exchanged by handing
/// meshes, bones and materials between renderers; nothing here deforms or draws the mesh.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace sol {

class Material;
class Object;

struct SkinnedMesh {
    std::string name;
    Mesh mesh;
    std::vector<std::string> boneNames;  // the bones the mesh was made for, in the order it uses
};

class SkinnedMeshRenderer : public Component {
public:
    const std::shared_ptr<const SkinnedMesh>& SharedMesh() const { return mSharedMesh; }
    void SetSharedMesh(std::shared_ptr<const SkinnedMesh> mesh);
    /// The bone objects, in the mesh's order; a destroyed bone reads as absent.
    const std::vector<Handle<Object>>& Bones() const { return mBones; }
    void SetBones(std::vector<Handle<Object>> bones);
    /// The materials as shared with other renderers.
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return mSharedMaterials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    /// This renderer's own copies of its materials, made on first use, so that changing one
    /// (a new main texture) changes no other renderer.
    const std::vector<std::shared_ptr<Material>>& Materials();

protected:
    void CopyState(const Component& original) override;

private:
    std::shared_ptr<const SkinnedMesh> mSharedMesh;
    std::vector<Handle<Object>> mBones;
    std::vector<std::shared_ptr<Material>> mSharedMaterials;
    std::vector<std::shared_ptr<Material>> mOwnMaterials;
    bool mOwnMade = false;
};

/// Bones for a mesh from a model's bones: for each bone the mesh names, in its order, every
/// bone of the model with that name, in the model's order. A name the model lacks adds
/// nothing; a name the model has twice adds both.
std::vector<Handle<Object>> MatchBones(const std::vector<std::string>& meshBones,
                                       const std::vector<Object*>& modelBones);

}  // namespace sol
