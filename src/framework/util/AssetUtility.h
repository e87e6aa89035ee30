#pragma once
/// The full asset path of a short asset name: everything lives under "Assets/GameMain", below
/// the configured resource folder (the custom value "CustomQXResources"), in the fixed folder
/// and with the fixed extension of its kind.
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/QXConfigComponent.h"

namespace sol {

class AssetUtility {
public:
    /// The file extensions of the engine's scene and template files: both are layouts.
    static constexpr std::string_view kSceneExtension = "xml";
    static constexpr std::string_view kTemplateExtension = "xml";
    static constexpr std::string_view kTemplatesFolder = "Templates";

    static std::string GetConfigAsset(std::string_view assetName, QXLoadType loadType);
    static std::string GetDataTableAsset(std::string_view assetName, QXLoadType loadType);
    static std::string GetDictionaryAsset(std::string_view assetName, QXLoadType loadType);
    static std::string GetFontAsset(std::string_view assetName);
    static std::string GetSceneAsset(std::string_view assetName);
    static std::string GetSoundAsset(std::string_view assetName, std::string_view format);
    static std::string GetEntityAsset(std::string_view assetName, bool isCust);
    static std::string GetUIFormAsset(std::string_view assetName, std::string_view moduleName,
                                      std::string_view rootName);
    static std::string GetUISpriteAsset(std::string_view assetName, std::string_view moduleName,
                                        std::string_view rootName);
    static std::string GetUIAsset(std::string_view assetName, std::string_view rootName);
    static std::string GetUIFullPathAsset(std::string_view assetName, std::string_view rootName);
    static std::string GetModuleFullPathAsset(std::string_view assetName, std::string_view rootName);
    static std::string GetMaterialAsset(std::string_view assetName, bool isOther);
    static std::string GetUIMaterialAsset(std::string_view assetName, std::string_view rootName);
    static std::string GetTextureAsset(std::string_view assetName, std::string_view rootName);
    static std::string GetTemplateAsset(std::string_view assetName, std::string_view rootName);
    static std::string GetEffectTemplateAsset(std::string_view assetName);
    static std::string GetAtlasAsset(std::string_view assetName, std::string_view rootName);
    static std::string GetModelAsset(std::string_view assetName, std::string_view rootName);
    static std::string GetAnimationAsset(std::string_view assetName, std::string_view rootName);
    static std::string GetAssetFile(std::string_view assetName);
    static std::string GetHotfixDLLAsset(std::string_view assetName);
    /// The parts joined as paths (a later absolute part replaces what came before), with "/".
    static std::string GetCombinePath(const std::vector<std::string>& args);
};

}  // namespace sol
