#pragma once
/// Blur effects on one scheme: shrink the picture into a small temporary target, run the two
/// blur passes over it for a number of iterations with a growing spread, and stretch the
/// result back. GaussianBlur replaces an image's sprite with a blurred, opaque copy once on
/// request; ScreenBlurEffect blurs every frame a camera hands it.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Pixels.h"
#include "engine/scene/Component.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Sprite.h"

namespace sol {

class Image;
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
    /// The same picture blurred the same way while a copy made of it is still held (by this
    /// blur, which keeps its last one, or by any other holder: a screen that builds its cards
    /// anew loads their pictures anew) gets that copy rather than a new round of drawing.
    void RenderImage();
    /// As RenderImage, one pass of drawing a frame, so that a large picture's blur costs no
    /// single frame much: the image stays hidden until its copy is in place (a copy found is
    /// put in place at once). Given a picture, the blur works on that one and the image
    /// shows what it showed until the copy replaces it. A newer call drops a blur under way,
    /// and one whose image meanwhile took another sprite ends without a copy.
    void RenderImageInSteps(std::shared_ptr<const Sprite> picture = nullptr);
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
    /// A copy made and what it was made of: the picture's name (its asset) and size, the
    /// sprite's name and size and the settings of the blur.
    struct Made {
        std::string source, name;
        PixelSize pixels;
        Vec2 size;
        const Material* material = nullptr;
        int iterations = 0, downSample = 0;
        float blurSpread = 0;
        std::weak_ptr<const Sprite> blurred;
    };
    Made Recipe(const Sprite& sprite) const;
    /// A copy still held of the picture made the same way, or null.
    static std::shared_ptr<const Sprite> FindCopy(const Made& recipe);
    /// Stretches the shrunk, blurred picture (or the picture itself, without a material) into
    /// the opaque copy, keeps it and gives it to the image.
    void PutCopy(Image& image, const Sprite& sprite, const RenderTarget* shrunk, Made recipe);
    Routine BlurInSteps(std::shared_ptr<const Sprite> sprite, Made recipe, std::shared_ptr<const Sprite> shown);
    /// Drops a blur under way and shows the image again if the blur hid it.
    void StopSteps(Image* image);
    RoutineId mStepping;
    bool mHidden = false;  // the image was hidden by the blur under way
    static bool SameRecipe(const Made& a, const Made& b);
    /// Every copy made that something may still hold; the dead ones go at the next lookup.
    static std::vector<Made>& Copies();
    std::string mMaterialName;
    /// The copy this blur made or took last.
    std::shared_ptr<const Sprite> mLast;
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
