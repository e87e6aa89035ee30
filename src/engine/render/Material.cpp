/*
 * Builds and copies materials and reads their properties by name and kind. The getters go through
 * one lookup that throws rather than return a default.
 */
#include "engine/render/Material.h"

#include "base/Error.h"
#include "engine/render/Shader.h"

namespace sol {

std::shared_ptr<Material> Material::Make(std::shared_ptr<Shader> shader, std::string name) {
    // PassCount and the default name dereference the shader without a check, so null is refused
    // here.
    if (!shader) throw StateError("a material needs a shader");
    auto m = std::make_shared<Material>();
    // Must come before the shader pointer is moved away below.
    if (name.empty()) name = shader->Name();
    m->mName = std::move(name);
    m->mShader = std::move(shader);
    return m;
}

std::shared_ptr<Material> Material::Make(std::string_view shaderName) { return Make(Shader::Find(shaderName)); }

// The property map is copied but its texture pointers are not followed: the clone shares the
// shader and textures.
std::shared_ptr<Material> Material::Clone() const { return std::make_shared<Material>(*this); }

int Material::PassCount() const { return mShader->PassCount(); }

namespace {
template <class T>
const T& Get(const std::map<std::string, Material::Property, std::less<>>& props, std::string_view name) {
    auto it = props.find(name);
    if (it == props.end()) throw KeyError("material has no property " + std::string(name));
    // Kinds are not converted: a value stored by SetFloat and read by GetColor throws CastError.
    // The reference returned points into the map, and the getters copy from it.
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    throw CastError("material property " + std::string(name) + " is of another kind");
}
}  // namespace

float Material::GetFloat(std::string_view name) const { return Get<float>(mProperties, name); }
Color Material::GetColor(std::string_view name) const {
    Vec4 v = Get<Vec4>(mProperties, name);
    return {v.x, v.y, v.z, v.w};
}
std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    return Get<std::shared_ptr<Texture>>(mProperties, name);
}

}  // namespace sol
