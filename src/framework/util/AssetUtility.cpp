/*
 * Turns short asset names into full path strings by filling one fixed pattern per kind of asset.
 * Nothing here opens or looks up a file, so a misspelt name still yields a path. Apart from config
 * assets and combined paths, the methods read the resource folder afresh through Folder(), so a
 * path built earlier keeps the old folder after the configuration changes. Names are inserted as
 * they come and may therefore carry subfolders.
 */
#include "framework/util/AssetUtility.h"

#include <filesystem>

#include "base/Format.h"
#include "base/Text.h"
#include "framework/core/GameEntryBase.h"
#include "services/localization/LocalizationComponent.h"

namespace sol {
namespace {

// Tools and bare tests run without the configuration or localization component: they read
// as no resource folder (as an empty custom value does) and as English.
std::string Folder() { return GameEntryBase::QXConfig ? GameEntryBase::QXConfig->Resources() : std::string(); }

// Asked again for each dictionary path, so a language switch affects the next path built and not
// those already handed out.
std::string LanguageFolder() {
    return std::string(
        LanguageName(GameEntryBase::Localization ? GameEntryBase::Localization->GetLanguage() : Language::English));
}

std::string Template() { return std::string(AssetUtility::kTemplateExtension); }

}  // namespace

// Configs sit outside the resource folder, so the same files serve whichever folder is configured.
// Json is not told apart here: anything but Text ends in "bytes".
std::string AssetUtility::GetConfigAsset(std::string_view name, QXLoadType type) {
    return Format("Assets/GameMain/Configs/{0}.{1}", name, type == QXLoadType::Text ? "txt" : "bytes");
}

std::string AssetUtility::GetDataTableAsset(std::string_view name, QXLoadType type) {
    // The load type picks the subfolder and the extension together, Txt with .txt or Bytes with
    // .bytes; Json takes the second path.
    if (type == QXLoadType::Text) return Format("Assets/GameMain/{0}/DataTables/Txt/{1}.txt", Folder(), name);
    return Format("Assets/GameMain/{0}/DataTables/Bytes/{1}.bytes", Folder(), name);
}

std::string AssetUtility::GetDictionaryAsset(std::string_view name, QXLoadType type) {
    // Text means "xml" for dictionaries, not "txt" as for configs and data tables, and Json has an
    // extension of its own.
    const char* extension = type == QXLoadType::Json ? "json" : (type == QXLoadType::Text ? "xml" : "bytes");
    return Format("Assets/GameMain/{0}/Localization/{1}/Dictionaries/{2}.{3}", Folder(), LanguageFolder(), name,
                  extension);
}

std::string AssetUtility::GetFontAsset(std::string_view name) {
    return Format("Assets/GameMain/{0}/Fonts/{1}.ttf", Folder(), name);
}

std::string AssetUtility::GetSceneAsset(std::string_view name) {
    return Format("Assets/GameMain/{0}/Scenes/{1}.{2}", Folder(), name, kSceneExtension);
}

// The pattern supplies the dot, so the format is passed bare: "wav", not ".wav".
std::string AssetUtility::GetSoundAsset(std::string_view name, std::string_view format) {
    return Format("Assets/GameMain/{0}/Sounds/{1}.{2}", Folder(), name, format);
}

std::string AssetUtility::GetEntityAsset(std::string_view name, bool isCust) {
    // A custom entity is placed by its name alone: with the folder "Res", "Cust/Hero" gives
    // Assets/GameMain/Res/Cust/Hero.xml, without the Entity folder.
    if (isCust) return Format("Assets/GameMain/{0}/{1}.{2}", Folder(), name, Template());
    return Format("Assets/GameMain/{0}/Entity/{1}.{2}", Folder(), name, Template());
}

std::string AssetUtility::GetUIFormAsset(std::string_view name, std::string_view module, std::string_view root) {
    // Without a module the root is ignored and the form is taken from the fixed UI folder. With
    // root "Modules" and module "Shop", "Main" becomes Modules/Shop/Templates/Main.xml below the
    // resource folder.
    if (module.empty()) return Format("Assets/GameMain/{0}/UI/{1}.{2}", Folder(), name, Template());
    return Format("Assets/GameMain/{0}/{1}/{2}/{3}/{4}.{5}", Folder(), root, module, kTemplatesFolder, name,
                  Template());
}

std::string AssetUtility::GetUISpriteAsset(std::string_view name, std::string_view module, std::string_view root) {
    // Unlike for forms, the root still counts without a module; only the module and Sprites
    // folders drop out.
    if (module.empty()) return Format("Assets/GameMain/{0}/{1}/{2}.png", Folder(), root, name);
    return Format("Assets/GameMain/{0}/{1}/{2}/Sprites/{3}.png", Folder(), root, module, name);
}

std::string AssetUtility::GetUIAsset(std::string_view name, std::string_view root) {
    return Format("Assets/GameMain/{0}/{1}/{2}.png", Folder(), root, name);
}

// No extension is added, so the name has to bring its own.
std::string AssetUtility::GetUIFullPathAsset(std::string_view name, std::string_view root) {
    return Format("Assets/GameMain/{0}/{1}/{2}", Folder(), root, name);
}

std::string AssetUtility::GetModuleFullPathAsset(std::string_view name, std::string_view root) {
    return GetUIFullPathAsset(name, root);
}

std::string AssetUtility::GetMaterialAsset(std::string_view name, bool isOther) {
    if (isOther) return Format("Assets/GameMain/{0}/{1}.mat", Folder(), name);
    return Format("Assets/GameMain/{0}/Material/{1}.mat", Folder(), name);
}

std::string AssetUtility::GetUIMaterialAsset(std::string_view name, std::string_view root) {
    return Format("Assets/GameMain/{0}/{1}/Material/{2}.mat", Folder(), root, name);
}

std::string AssetUtility::GetTextureAsset(std::string_view name, std::string_view root) {
    return Format("Assets/GameMain/{0}/{1}/{2}.png", Folder(), root, name);
}

std::string AssetUtility::GetTemplateAsset(std::string_view name, std::string_view root) {
    return Format("Assets/GameMain/{0}/{1}/{2}/{3}.{4}", Folder(), root, kTemplatesFolder, name, Template());
}

std::string AssetUtility::GetEffectTemplateAsset(std::string_view name) {
    return Format("Assets/GameMain/{0}/Effects/{1}/{2}.{3}", Folder(), kTemplatesFolder, name, Template());
}

std::string AssetUtility::GetAtlasAsset(std::string_view name, std::string_view root) {
    auto cut = name.find('_');
    // The atlas group is the text before the first underscore: "Bag_Icons_2" lies in Bag/Atlas. A
    // name with no underscore, or with one at the front, is its own group, which keeps the folder
    // from being empty.
    std::string_view group = (cut == std::string_view::npos || cut == 0) ? name : name.substr(0, cut);
    return Format("Assets/GameMain/{0}/{1}/{2}/Atlas/{3}.spriteatlas", Folder(), root, group, name);
}

std::string AssetUtility::GetModelAsset(std::string_view name, std::string_view root) {
    return Format("Assets/GameMain/{0}/{1}/{2}.FBX", Folder(), root, name);
}

std::string AssetUtility::GetAnimationAsset(std::string_view name, std::string_view root) {
    return Format("Assets/GameMain/{0}/{1}/{2}.anim", Folder(), root, name);
}

std::string AssetUtility::GetAssetFile(std::string_view name) {
    return Format("Assets/GameMain/{0}/{1}.asset", Folder(), name);
}

std::string AssetUtility::GetHotfixDLLAsset(std::string_view name) {
    return Format("Assets/GameMain/{0}/HotfixDLL/{1}.bytes", Folder(), name);
}

std::string AssetUtility::GetCombinePath(const std::vector<std::string>& args) {
    std::filesystem::path path;
    // An empty part adds nothing: appending it would leave a trailing separator.
    for (auto& part : args)
        if (!part.empty()) path /= part;
    // The path's text uses the platform's separator, a backslash on Windows, while asset paths use
    // "/". Backslashes inside the parts are turned as well; "." and ".." stay as written.
    return Utf8::ReplaceAll(path.string(), "\\", "/");
}

}  // namespace sol
