#pragma once
/// A GLSL ES 3.00 program of one or more passes. Every pass shares one vertex stage that
/// passes position, premultiplied colour and the three UV channels on; a pass supplies the
/// fragment stage. Fragment stages may declare `_MainTex` (sampler2D), `_MainTex_TexelSize`
/// (1/width, 1/height, width, height), `uAlphaClip` and any material property by its name:
/// floats as `float`, colours and vectors as `vec4`, textures as `sampler2D`. What a stage does
/// only for a mask (leaving out texels under `uAlphaClip`) goes between `#ifdef ALPHA_CLIP` and
/// `#endif`: such a pass is compiled twice, and the plain program draws everything else.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sol {

struct ShaderPass {
    /// The fragment stage's source, from "#version 300 es" on.
    std::string fragment;
    /// Premultiplied-alpha blending over what is there; off replaces it (blur steps).
    bool blend = true;
};

class Shader {
public:
    /// Compiles every pass; throws ParseError naming the shader and the compiler's message.
    static std::shared_ptr<Shader> Compile(std::string name, std::vector<ShaderPass> passes);
    /// A built-in shader by name: "UI/Default", "UI/Grey", "UI/TextOutline", "UI/FlowLight",
    /// "Custom/GaussianBlur" (shrink, vertical, horizontal), "UI/ImageBlur" (vertical,
    /// horizontal), or one added with Register. Throws KeyError for an unknown name.
    static std::shared_ptr<Shader> Find(std::string_view name);
    /// Makes a compiled shader findable by its name (content shaders).
    static void Register(std::shared_ptr<Shader> shader);
    ~Shader();

    const std::string& Name() const { return mName; }
    int PassCount() const { return static_cast<int>(mPasses.size()); }

    /// For the renderer: the GL program of a pass, its blending, and uniform locations. A
    /// clipped program leaves out texels under `uAlphaClip`; a pass with no clipped section
    /// gives its one program either way.
    std::uint32_t Program(int pass, bool clipped = false) const;
    bool Blends(int pass) const;
    int Location(int pass, std::string_view uniform, bool clipped = false) const;

private:
    struct Linked;
    struct Pass;
    const Linked& LinkedOf(int pass, bool clipped) const;
    Shader() = default;
    std::string mName;
    std::vector<std::unique_ptr<Pass>> mPasses;
};

}  // namespace sol
