#include "framework/widgets/GaussianBlur.h"

#include "base/Error.h"
#include "base/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

namespace sol {

std::vector<GaussianBlur::Made>& GaussianBlur::Copies() {
    static std::vector<Made> copies;
    return copies;
}

void GaussianBlur::Awake() {
    if (!mMat && !mMaterialName.empty()) mMat = UiSystem::Of(GetScene()).FindMaterial(mMaterialName);
}

std::shared_ptr<RenderTarget> GaussianBlur::BlurShrunk(const Texture& source) {
    if (downSample <= 0) throw ArgumentError("GaussianBlur on " + Name() + ": downSample must be at least 1");
    PixelSize small{std::max(source.Width() / downSample, 1), std::max(source.Height() / downSample, 1)};
    auto current = RenderTarget::Temporary(small);
    Blit(source, *current);
    for (int i = 0; i < iterations; ++i) {
        mMat->SetFloat("_BlurSize", blurSpread * static_cast<float>(i) + 1);
        auto buff1 = RenderTarget::Temporary(small);
        Blit(*current->ColorTexture(), *buff1, mMat.get(), 0);
        RenderTarget::ReleaseTemporary(current);
        auto buff2 = RenderTarget::Temporary(small);
        Blit(*buff1->ColorTexture(), *buff2, mMat.get(), 1);
        RenderTarget::ReleaseTemporary(buff1);
        current = buff2;
    }
    return current;
}

void GaussianBlur::OnRenderImage(const Texture& source, RenderTarget& destination) {
    if (!mMat) {
        Blit(source, destination);
        return;
    }
    auto blurred = BlurShrunk(source);
    Blit(*blurred->ColorTexture(), destination);
    RenderTarget::ReleaseTemporary(blurred);
}

GaussianBlur::Made GaussianBlur::Recipe(const Sprite& sprite) const {
    Made recipe;
    recipe.source = sprite.texture->Name();
    recipe.name = sprite.name;
    recipe.pixels = sprite.texture->Size();
    recipe.size = sprite.size;
    recipe.material = mMat.get();
    recipe.iterations = iterations;
    recipe.downSample = downSample;
    recipe.blurSpread = blurSpread;
    return recipe;
}

bool GaussianBlur::SameRecipe(const Made& a, const Made& b) {
    // A picture is known by its asset name: one without a name (drawn in code) is never
    // taken for another.
    return !a.source.empty() && a.source == b.source && a.name == b.name && a.pixels == b.pixels && a.size == b.size &&
           a.material == b.material && a.iterations == b.iterations && a.downSample == b.downSample &&
           a.blurSpread == b.blurSpread;
}

std::shared_ptr<const Sprite> GaussianBlur::FindCopy(const Made& recipe) {
    auto& copies = Copies();
    std::erase_if(copies, [](const Made& made) { return made.blurred.expired(); });
    for (const Made& made : copies)
        if (SameRecipe(made, recipe)) return made.blurred.lock();
    return nullptr;
}

void GaussianBlur::PutCopy(Image& image, const Sprite& sprite, const RenderTarget* shrunk, Made recipe) {
    const Texture& source = *sprite.texture;
    // The copy is opaque RGB, as drawn: transparent parts become black. It is drawn straight
    // into a texture without alpha, which stays on the GPU (reading it back would take a
    // frame's time for a large picture), and the target is made only now, after the passes,
    // so that it costs no extra round of drawing of its own.
    auto target = RenderTarget::MakeOpaque(source.Size());
    Blit(shrunk ? *shrunk->ColorTexture() : source, *target);
    target->ColorTexture()->SetName("xxx" + source.Name());
    auto blurred = std::make_shared<Sprite>();
    blurred->name = "xxx" + sprite.name;
    blurred->texture = target->ColorTexture();
    blurred->uv = {0, 0, 1, 1};
    // The size the picture is shown at, not the texture's: a texture may be held smaller.
    blurred->size = sprite.size;
    blurred->pivot = {0.5f, 0.5f};
    recipe.blurred = blurred;
    Copies().push_back(std::move(recipe));
    mLast = blurred;
    // The sprite it replaces, and a texture only it held, go with the last reference.
    image.SetSprite(std::move(blurred));
}

void GaussianBlur::RenderImage() {
    // The image is looked up now rather than at creation, so that a layout may list it after
    // the blur; an object without a picture has nothing to blur.
    auto* image = Get<Image>();
    auto sprite = image ? image->GetSprite() : nullptr;
    StopSteps(image);
    if (!sprite || !sprite->texture) return;
    Made recipe = Recipe(*sprite);
    if (auto copy = FindCopy(recipe)) {
        mLast = copy;
        image->SetSprite(std::move(copy));
        return;
    }
    auto shrunk = mMat ? BlurShrunk(*sprite->texture) : nullptr;
    PutCopy(*image, *sprite, shrunk.get(), std::move(recipe));
    RenderTarget::ReleaseTemporary(shrunk);
}

void GaussianBlur::RenderImageInSteps(std::shared_ptr<const Sprite> picture) {
    auto* image = Get<Image>();
    if (!image) return;
    const bool keepShowing = picture != nullptr;
    auto sprite = keepShowing ? std::move(picture) : image->GetSprite();
    if (!sprite || !sprite->texture || !mMat || FindCopy(Recipe(*sprite))) {
        if (keepShowing) image->SetSprite(sprite);
        RenderImage();
        return;
    }
    if (downSample <= 0) throw ArgumentError("GaussianBlur on " + Name() + ": downSample must be at least 1");
    StopSteps(image);
    if (!keepShowing && image->Enabled()) {
        image->SetEnabled(false);
        mHidden = true;
    }
    mStepping = StartRoutine(BlurInSteps(sprite, Recipe(*sprite), image->GetSprite()));
}

Routine GaussianBlur::BlurInSteps(std::shared_ptr<const Sprite> sprite, Made recipe,
                                  std::shared_ptr<const Sprite> shown) {
    const Texture& source = *sprite->texture;
    const PixelSize small{std::max(source.Width() / downSample, 1), std::max(source.Height() / downSample, 1)};
    auto current = RenderTarget::Temporary(small);
    Blit(source, *current);
    // The material may serve other blurs between the frames: each pass sets its spread anew.
    for (int i = 0; i < iterations; ++i) {
        const float spread = blurSpread * static_cast<float>(i) + 1;
        co_await NextFrame();
        auto buff1 = RenderTarget::Temporary(small);
        mMat->SetFloat("_BlurSize", spread);
        Blit(*current->ColorTexture(), *buff1, mMat.get(), 0);
        RenderTarget::ReleaseTemporary(std::exchange(current, {}));
        co_await NextFrame();
        current = RenderTarget::Temporary(small);
        mMat->SetFloat("_BlurSize", spread);
        Blit(*buff1->ColorTexture(), *current, mMat.get(), 1);
        RenderTarget::ReleaseTemporary(buff1);
    }
    co_await NextFrame();
    mStepping = {};
    // A picture given to the image meanwhile without a blur is left as it is.
    if (auto* image = Get<Image>()) {
        if (image->GetSprite() == shown) PutCopy(*image, *sprite, current.get(), std::move(recipe));
        if (mHidden) image->SetEnabled(true);
    }
    mHidden = false;
    RenderTarget::ReleaseTemporary(current);
}

void GaussianBlur::StopSteps(Image* image) {
    if (mStepping) StopRoutine(std::exchange(mStepping, {}));
    if (mHidden && image) image->SetEnabled(true);
    mHidden = false;
}

void ScreenBlurEffect::Start() {
    // Nothing edits the values while the game runs, so start is the one place they are
    // published; the frame step then makes every instance follow the last one started.
    sChangeValue = DownSampleNum;
    sChangeValue2 = BlurSpreadSize;
    sChangeValue3 = BlurIterations;
    // Every device here draws into textures (GLES 3), so none lacks image effects and the
    // component is never switched off for it.
}

void ScreenBlurEffect::Update() {
    DownSampleNum = sChangeValue;
    BlurSpreadSize = sChangeValue2;
    BlurIterations = sChangeValue3;
}

void ScreenBlurEffect::OnRenderImage(const Texture& source, RenderTarget& destination) {
    if (!CurMaterial && !mNoShader) {
        // Looked up on the first frame rather than at start, so that a scene loads without a
        // GL context. A name that names no shader is not an error: the frame shows unblurred.
        try {
            CurMaterial = Material::Make(ShaderName);
        } catch (const KeyError&) {
            mNoShader = true;
            Log::Warning("ScreenBlurEffect on " + Name() + ": no shader named \"" + ShaderName + "\"");
        }
    }
    if (!CurMaterial) {
        Blit(source, destination);
        return;
    }
    // The source keeps its own filtering: a camera's frame is always sampled bilinearly.
    float scale = 1.0f / static_cast<float>(1 << DownSampleNum);
    CurMaterial->SetFloat("_DownSampleValue", BlurSpreadSize * scale);
    PixelSize small{std::max(source.Width() >> DownSampleNum, 1), std::max(source.Height() >> DownSampleNum, 1)};
    auto current = RenderTarget::Temporary(small);
    Blit(source, *current, CurMaterial.get(), 0);
    for (int i = 0; i < BlurIterations; ++i) {
        CurMaterial->SetFloat("_DownSampleValue", BlurSpreadSize * scale + static_cast<float>(i));
        auto pass1 = RenderTarget::Temporary(small);
        Blit(*current->ColorTexture(), *pass1, CurMaterial.get(), 1);
        RenderTarget::ReleaseTemporary(current);
        auto pass2 = RenderTarget::Temporary(small);
        Blit(*pass1->ColorTexture(), *pass2, CurMaterial.get(), 2);
        RenderTarget::ReleaseTemporary(pass1);
        current = pass2;
    }
    Blit(*current->ColorTexture(), destination);
    RenderTarget::ReleaseTemporary(current);
}

}  // namespace sol
