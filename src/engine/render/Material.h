#pragma once
/// A shader with values for its named properties ("_OutlineColor", "_BlurSize", ...).
/// Materials are shared by pointer: graphics with the same material and texture draw in one
/// batch, so an effect keeps one material per distinct setting rather than one per graphic.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "base/Vec.h"

namespace sol {

class Shader;
class Texture;

class Material {
public:
    using Property = std::variant<float, Vec4, std::shared_ptr<Texture>>;

    static std::shared_ptr<Material> Make(std::shared_ptr<Shader> shader, std::string name = {});
    /// A built-in shader's material: Make(Shader::Find(shaderName)).
    static std::shared_ptr<Material> Make(std::string_view shaderName);
    /// A copy with its own property values.
    std::shared_ptr<Material> Clone() const;

    const std::shared_ptr<Shader>& GetShader() const { return mShader; }
    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    int PassCount() const;

    void SetFloat(std::string_view name, float value) { mProperties[std::string(name)] = value; }
    void SetColor(std::string_view name, Color c) { mProperties[std::string(name)] = Vec4{c.r, c.g, c.b, c.a}; }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t) {
        mProperties[std::string(name)] = std::move(t);
    }
    bool Has(std::string_view name) const { return mProperties.find(name) != mProperties.end(); }
    /// The value set under a name; throws KeyError when none is or it is of another kind.
    float GetFloat(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    /// The material's own "_MainTex", drawn when a draw item brings no texture.
    std::shared_ptr<Texture> MainTexture() const { return Has("_MainTex") ? GetTexture("_MainTex") : nullptr; }

    const std::map<std::string, Property, std::less<>>& Properties() const { return mProperties; }

private:
    std::shared_ptr<Shader> mShader;
    std::string mName;
    std::map<std::string, Property, std::less<>> mProperties;
};

}  // namespace sol
