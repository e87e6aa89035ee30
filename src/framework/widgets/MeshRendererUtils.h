#pragma once
/// Exchanges the parts of a skinned model: takes one part (a mesh bound to bones) out of a
/// model asset and puts it onto a model whose skeleton is already in the scene, matching bones
/// by name. The loading forms report success only through their callback: a failed load, or
/// a model without the part, its renderer or a material, changes nothing and calls nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Handle.h"

namespace sol {

class Object;
class SkinnedMeshRenderer;
class Texture;

/// A loaded model: its root object, built inactive into the scene by the model loader, which
/// the parts are taken from.
struct ModelAsset {
    Handle<Object> root;
};

class MeshRendererUtils {
public:
    /// The part at targetPartName below obj gives meshRenderer its mesh, its bones matched by
    /// name in allBones and, with changeMaterial, its materials. A missing part throws.
    static void UpdateSkeleton(Object& obj, const std::vector<Object*>& allBones, bool changeMaterial,
                               SkinnedMeshRenderer& meshRenderer, const std::string& targetPartName);
    /// The same from the model modelName, loaded first; then callback.
    static void UpdateSkeleton(const std::vector<Object*>& allBones, bool changeMaterial,
                               SkinnedMeshRenderer& meshRenderer, const std::string& modelName,
                               const std::string& targetPartName, std::function<void()> callback);
    /// Mesh and bones from the loaded model; the texture becomes the main texture of the
    /// renderer's first own material; its object is activated; then callback.
    static void UpdateSkeleton(const std::vector<Object*>& allBones, SkinnedMeshRenderer& meshRenderer,
                               const std::string& modelName, const std::string& targetPartName,
                               std::shared_ptr<Texture> texture, std::function<void()> callback);
    /// A copy of the part under parent, at the world origin with no rotation, with mesh,
    /// matched bones, materials and the texture; then callback with the copy.
    static void CreateSkeleton(const std::vector<Object*>& allBones, Object& parent, const std::string& modelName,
                               const std::string& targetPartName, std::shared_ptr<Texture> texture,
                               std::function<void(Object&)> callback);

    /// The bones for a source renderer: for each of its bones in order, every bone of
    /// allBones with that name, in allBones order.
    static std::vector<Handle<Object>> MatchedBones(const SkinnedMeshRenderer& source,
                                                    const std::vector<Object*>& allBones);
};

}  // namespace sol
