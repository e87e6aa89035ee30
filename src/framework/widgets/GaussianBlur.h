#pragma once
/// Blur effects on one scheme: shrink the picture into a small temporary target, run the two
/// blur passes over it for a number of iterations with a growing spread, and stretch the
/// result back. GaussianBlur replaces an image's sprite with a blurred, opaque copy once on
/// request; ScreenBlurEffect blurs every frame a camera hands it.
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Camera.h"

namespace sol {

class Material;
class RenderTarget;
class Texture;

class GaussianBlur : public Component {
public:
    /// The two-pass blur material; "_BlurSize" is the spread of one iteration.
    std::shared_ptr<Material> mMat;
    int iterations = 3;
    float blurSpread = 0.6f;
    int downSample = 2;  // divisor of the picture's width and height

    /// Blurs the image's current texture into a new sprite, leaving the texture itself alone.
    void RenderImage();
    void OnRenderImage(const Texture& source, RenderTarget& destination);

    static constexpr auto Fields() {
        return std::tuple{
            Field{"Material", &GaussianBlur::mMaterialName}, Field{"Iterations", &GaussianBlur::iterations},
            Field{"BlurSpread", &GaussianBlur::blurSpread}, Field{"DownSample", &GaussianBlur::downSample}};
    }

protected:
    void Awake() override;

private:
    /// The picture shrunk and put through the passes, in a temporary target the caller gives
    /// back; needs the material.
    std::shared_ptr<RenderTarget> BlurShrunk(const Texture& source);
    std::string mMaterialName;
};

/// A camera's image effect: on a camera's object it blurs every frame that camera shows.
class ScreenBlurEffect : public Component, public ImageEffect {
public:
    std::string ShaderName = "Custom/GaussianBlur";
    int DownSampleNum = 2;  // the picture is shrunk by 2 to this power
    float BlurSpreadSize = 3;
    int BlurIterations = 3;

    /// The image step: blurs what the camera rendered into what it shows.
    void OnRenderImage(const Texture& source, RenderTarget& destination) override;
    /// The values all instances follow, the ones published last: the down-sample exponent,
    /// the spread and the iteration count.
    static int ChangeValue() { return sChangeValue; }
    static float ChangeValue2() { return sChangeValue2; }
    static int ChangeValue3() { return sChangeValue3; }

    static constexpr auto Fields() {
        return std::tuple{Field{"ShaderName", &ScreenBlurEffect::ShaderName},
                          Field{"DownSampleNum", &ScreenBlurEffect::DownSampleNum},
                          Field{"BlurSpreadSize", &ScreenBlurEffect::BlurSpreadSize},
                          Field{"BlurIterations", &ScreenBlurEffect::BlurIterations}};
    }

protected:
    void Start() override;
    void Update() override;

private:
    std::shared_ptr<Material> CurMaterial;
    bool mNoShader = false;  // the name was looked up and named no shader
    inline static int sChangeValue = 2;
    inline static float sChangeValue2 = 3;
    inline static int sChangeValue3 = 3;
};

}  // namespace sol
