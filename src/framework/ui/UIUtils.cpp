#include "framework/ui/UIUtils.h"

#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "framework/core/GameEntryBase.h"
#include "framework/util/AssetUtility.h"
#include "services/resource/ResourceComponent.h"

namespace sol {

namespace {
constexpr float kReferenceHeight = 1920;
}

void UIUtils::ReplaceImageMaterial(Image& obj, const std::string& materialPath, const std::string& rootName) {
    if (sGrayMaterial) {
        obj.SetMaterial(sGrayMaterial);
        return;
    }
    if (!GameEntryBase::Resource) return;
    Handle<Image> target(&obj);
    GameEntryBase::Resource->LoadAsset<Material>(
        AssetUtility::GetUIMaterialAsset(materialPath, rootName),
        [target](std::shared_ptr<Material> material) {
            if (!sGrayMaterial) sGrayMaterial = std::move(material);
            // The image may have gone while the material loaded.
            if (target && sGrayMaterial) target->SetMaterial(sGrayMaterial);
        },
        [](const std::string&) {});
}

void UIUtils::SetGray(Object& root, bool gray, const std::string& rootName) {
    for (auto* image : root.FindAllInChildren<Image>(true)) {
        if (gray) {
            ReplaceImageMaterial(*image, kGrayMaterial, rootName);
        } else {
            image->SetMaterial(nullptr);
        }
    }
}

void UIUtils::SetGray(Image& img, bool gray, const std::string& rootName) {
    if (!gray) {
        img.SetMaterial(nullptr);
        return;
    }
    auto current = img.GetMaterial();
    if (!current || current->Name() != kGrayMaterial) ReplaceImageMaterial(img, kGrayMaterial, rootName);
}

std::string UIUtils::FormatImagePath(const std::string& atlasPath, const std::string& imageName) {
    return atlasPath + "/" + imageName;
}

float UIUtils::GetHeightScale(float screenHeight) {
    return screenHeight < kReferenceHeight ? 1 : screenHeight / kReferenceHeight;
}

void UIUtils::CleanCache() { sGrayMaterial = nullptr; }

}  // namespace sol
