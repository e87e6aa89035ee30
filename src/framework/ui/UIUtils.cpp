/*
 * Puts sprites, textures and materials from the resource manager into images, renderers and
 * materials, and also captures the screen, measures elements and fetches web pictures. A sprite or
 * atlas request looks in the static caches first; on a miss it joins the waiting list of its path,
 * and only the request that creates the list starts a load. When the load ends, the asset is
 * cached and the list is served in order. ReleaseUnused later drops cached assets by their use
 * counts, so a new holder inside this code changes its arithmetic. Load handlers reach scene
 * components through handles, since these may go before the load ends.
 */
#include "framework/ui/UIUtils.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "base/File.h"
#include "base/Log.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/render/AtlasLibrary.h"
#include "engine/render/Material.h"
#include "engine/render/PictureLoader.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/text/FontShaper.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXConstant.h"
#include "framework/core/QXDebug.h"
#include "framework/online/NetService.h"
#include "framework/ui/UIScreen.h"
#include "framework/util/AssetUtility.h"
#include "framework/util/FileUtils.h"
#include "framework/util/QXString.h"
#include "framework/widgets/SpriteRenderer.h"
#include "services/resource/ResourceComponent.h"

namespace sol {

namespace {

// The screen height in pixels up to which GetHeightScale answers 1.
constexpr float kReferenceHeight = 1920;
const std::string kUIRoot(QXConstant::Standard::PATH_UI);
const std::string kModulesRoot(QXConstant::Standard::PATH_Modules);
const std::string kTextureRoot = "Texture";

/// An atlas path and a sprite name from "atlas/sprite", cut at the last "/".
std::optional<std::pair<std::string, std::string>> SplitImagePath(const std::string& imagePath, const char* where) {
    // "ui/icons/coin" is cut at index 8 into the atlas "ui/icons" and the sprite "coin". A path
    // without a slash is logged and gives nothing, and the callers then leave their target as it
    // is.
    auto cut = imagePath.rfind('/');
    if (cut == std::string::npos) {
        Log::Error(QXString::Format("{0} needs an atlas and a sprite name,{1}", where, imagePath));
        return std::nullopt;
    }
    return std::pair{imagePath.substr(0, cut), imagePath.substr(cut + 1)};
}

// Enables the image because an earlier request may have hidden it in Wait; a sprite from the cache
// would otherwise be set on an invisible image.
void Show(Image& image, std::shared_ptr<const Sprite> sprite) {
    if (!image.Enabled()) image.SetEnabled(true);
    image.SetSprite(std::move(sprite));
}

/// Gives a renderer a sprite and keeps its drawn size unless the sprite's own is asked for.
void ShowKeepingSize(SpriteRenderer& renderer, std::shared_ptr<const Sprite> sprite, bool nativeSize) {
    // Read before the sprite changes, so that the old size can be put back whatever SetSprite does
    // to it.
    Vec2 size = renderer.Size();
    if (!renderer.Enabled()) renderer.SetEnabled(true);
    renderer.SetSprite(std::move(sprite));
    if (!nativeSize) renderer.SetSize(size);
}

/// Gives a waiting image or renderer its sprite now that it has come.
void ShowLoaded(const OnImageLoadTask& task, const std::shared_ptr<const Sprite>& sprite) {
    // The sprite goes in before the image is enabled, so the image does not appear with its former
    // picture, and before the native size is taken, which is computed from the sprite. A target
    // that has gone gives an empty handle and is passed over.
    if (Image* image = task.Img.Get()) {
        image->SetSprite(sprite);
        if (task.SetNativeSize) UIUtils::SetNativeSize(*image);
        image->SetEnabled(true);
    } else if (SpriteRenderer* renderer = task.Renderer.Get()) {
        ShowKeepingSize(*renderer, sprite, task.SetNativeSize);
    }
}

// Turns a request's path into an asset path by its style. A number that matches no case behaves
// like AsGiven: the path is used unchanged.
std::string SpriteAsset(const std::string& imagePath, int pathStyle) {
    switch (static_cast<SpritePathStyle>(pathStyle)) {
        case SpritePathStyle::UISprite: return AssetUtility::GetUISpriteAsset(imagePath, "", kUIRoot);
        case SpritePathStyle::Texture: return AssetUtility::GetTextureAsset(imagePath, kTextureRoot);
        case SpritePathStyle::UIFullPath: return AssetUtility::GetUIFullPathAsset(imagePath, kUIRoot);
        case SpritePathStyle::ModuleFullPath: return AssetUtility::GetModuleFullPathAsset(imagePath, kModulesRoot);
        case SpritePathStyle::AsGiven: break;
    }
    return imagePath;
}

template <class T>
void Load(const std::string& asset, std::function<void(std::shared_ptr<T>)> success) {
    // Without a resource manager the success handler is never called, so a caller must not count
    // on an answer.
    if (!GameEntryBase::Resource) {
        Log::Warning("no resource manager to load " + asset);
        return;
    }
    // A failed load does nothing: the requests that wait for it stay waiting.
    GameEntryBase::Resource->LoadAsset<T>(asset, std::move(success), [](const std::string&) {});
}

}  // namespace

// Registers how atlases, pictures and materials are loaded. Atlases and pictures get three
// functions each: one that loads, one that reads ahead and one that tells whether the load can go
// on. Materials get only the load.
void UIUtils::RegisterLoaders(ResourceComponent& resources) {
    // The preload and a screen may both ask for an atlas or a picture: one that is still held
    // somewhere is handed out again rather than read and uploaded a second time, and it is not
    // read ahead or uploaded ahead for the load that will take it either.
    static std::map<std::string, std::weak_ptr<SpriteAtlas>> atlases;
    // Weak pointers, here and for the atlases, keep these lists from counting as holders:
    // ReleaseUnused reads use counts, and a strong pointer here would make each asset look used.
    static std::map<std::string, std::weak_ptr<Texture>> pictures;
    // Searches with find instead of the index operator, so that asking about a path adds no entry
    // for it.
    auto held = [](auto& loaded, const std::string& path) {
        auto found = loaded.find(path);
        return found != loaded.end() && !found->second.expired();
    };
    resources.RegisterLoader<SpriteAtlas>(
        [](const std::string& path, const std::string&) {
            // Locking tests and takes the asset in one step. An unknown or expired entry gives
            // null, and the fresh load then overwrites it.
            if (auto kept = atlases[path].lock()) return kept;
            auto atlas = SpriteAtlas::Load(path);
            atlases[path] = atlas;
            return atlas;
        },
        [held](const std::string& path) {
            if (!held(atlases, path)) SpriteAtlas::Prefetch(path);
        },
        [held](const std::string& path) { return held(atlases, path) || SpriteAtlas::Ready(path); });
    resources.RegisterLoader<Texture>(
        [](const std::string& path, const std::string& name) {
            if (auto kept = pictures[path].lock()) return kept;
            auto texture = Texture::Load(path);
            // Only a fresh load sets the name; a texture that is handed out again keeps the one it
            // has.
            texture->SetName(name);
            pictures[path] = texture;
            return texture;
        },
        [held](const std::string& path) {
            if (!held(pictures, path)) PictureLoader::Shared().Prefetch(path);
        },
        [held](const std::string& path) {
            return held(pictures, path) || PictureLoader::Shared().Advance(path, TextureOptions{});
        });
    resources.RegisterLoader<Material>([](const std::string& path, const std::string&) {
        auto text = File::TryRead(path);
        if (!text) throw IoError("cannot read " + path);
        // With exceptions turned off, malformed text parses to a discarded value, which is not an
        // object. Broken JSON therefore ends in the same ParseError as a material without a
        // shader.
        auto json = nlohmann::json::parse(*text, nullptr, false);
        if (!json.is_object() || !json.contains("Shader") || !json["Shader"].is_string())
            throw ParseError(path + ": a material names its shader under \"Shader\"");
        auto material = Material::Make(json["Shader"].get<std::string>());
        std::string name = File::Name(path);
        // "dim.mat" becomes "dim", and "a.b.mat" becomes "a.b". The name matters beyond display:
        // SetGray compares it with kGrayMaterial to see whether an image is gray already.
        if (auto dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
        material->SetName(name);
        return material;
    });
    // Runs the clean-up of this class as part of the resource manager's own. The number it returns
    // counts what left the caches, not the dead weak entries removed here.
    resources.AddAssetKeeper([] {
        // The loaders' own lists only point at what others hold; their dead entries go too.
        std::erase_if(atlases, [](const auto& entry) { return entry.second.expired(); });
        std::erase_if(pictures, [](const auto& entry) { return entry.second.expired(); });
        // Assets freed by this call leave expired weak entries behind, which the next run of the
        // keeper removes.
        return ReleaseUnused();
    });
}

void UIUtils::InstallEntryHandlers() {
    // Names that come in through this handler are looked up under the modules root, since
    // ReplaceAtlas2 uses that one.
    GameEntryBase::ReplaceAtlasHandler = [](const std::string& name, AtlasLibrary::Receiver receiver) {
        ReplaceAtlas2(name, std::move(receiver));
    };
    GameEntryBase::CleanImageCaches = [] { CleanCache(); };
}

// Queues a request and tells whether it is the first for its path, which is the caller's sign to
// start the load. Three images asking for one atlas get true, false, false, and one load serves
// them all. A list that was served and emptied still counts as existing, so ReleaseUnused has to
// erase it together with the cached asset.
bool UIUtils::Wait(const std::string& path, OnImageLoadTask task) {
    // The target stays hidden until its sprite comes, rather than showing the one it had.
    if (Image* image = task.Img.Get(); image && image->Enabled()) image->SetEnabled(false);
    if (SpriteRenderer* renderer = task.Renderer.Get(); renderer && renderer->Enabled()) renderer->SetEnabled(false);
    auto [it, first] = sOnLoadTask.try_emplace(path);
    it->second.push_back(std::move(task));
    return first;
}

// Gives 0 both for a path that was never asked for and for one whose requests have been served.
std::size_t UIUtils::Waiting(const std::string& path) {
    auto it = sOnLoadTask.find(path);
    return it == sOnLoadTask.end() ? 0 : it->second.size();
}

// Tries three sources in turn: the sprite cache, a cached atlas, and a load. The first two show
// the sprite before the call returns; the last hides the image until ServeAtlas reaches it. The
// root is no part of the cache keys: it only says where a load looks, so a cached atlas path is
// used whichever root is passed.
void UIUtils::ReplaceImageInAtlas(Image* obj, const std::string& atlasPath, const std::string& imageName,
                                  bool setNativeSize, const std::string& rootName) {
    if (!obj) {
        QXDebug::Error(QXString::Format("ReplaceImageInAtlas obj is null,{0}-{1}", atlasPath, imageName));
        return;
    }
    const std::string key = FormatImagePath(atlasPath, imageName);
    if (auto sprite = sSpriteDict.find(key); sprite != sSpriteDict.end()) {
        Show(*obj, sprite->second);
    } else if (auto atlas = sAtlasDict.find(atlasPath); atlas != sAtlasDict.end()) {
        auto found = atlas->second ? atlas->second->Find(imageName) : nullptr;
        // The result is stored even when it is null, so the next request for this name ends at the
        // sprite cache without searching the atlas again.
        sSpriteDict[key] = found;
        Show(*obj, found);
    } else {
        OnImageLoadTask task;
        task.Img = Handle<Image>(obj);
        task.SetNativeSize = setNativeSize;
        task.AtlasImageName = imageName;
        if (Wait(atlasPath, std::move(task))) LoadAtlas(atlasPath, rootName);
        // Leaves before the native size is applied, because the sprite is not there yet. The task
        // carries the flag, and ShowLoaded applies it when the sprite comes.
        return;
    }
    if (setNativeSize) SetNativeSize(*obj);
}

void UIUtils::ReplaceImageInAtlas(Image* obj, const std::string& imagePath, bool setNativeSize) {
    if (auto parts = SplitImagePath(imagePath, "ReplaceImageInAtlas"))
        ReplaceImageInAtlas(obj, parts->first, parts->second, setNativeSize, kUIRoot);
}

void UIUtils::ReplaceImageAtlasInModules(Image* obj, const std::string& atlasPath, const std::string& imageName,
                                         bool setNativeSize) {
    ReplaceImageInAtlas(obj, atlasPath, imageName, setNativeSize, kModulesRoot);
}

void UIUtils::ReplaceImageAtlasInModules(Image* obj, const std::string& imagePath, bool setNativeSize) {
    if (auto parts = SplitImagePath(imagePath, "ReplaceImageAtlasInModules"))
        ReplaceImageInAtlas(obj, parts->first, parts->second, setNativeSize, kModulesRoot);
}

// The same as ReplaceImageAtlasInModules with a combined path, under a second name.
void UIUtils::ReplaceImageInMAtlas(Image* obj, const std::string& imagePath, bool setNativeSize) {
    ReplaceImageAtlasInModules(obj, imagePath, setNativeSize);
}

// Works like ReplaceImageInAtlas and shares its caches and waiting lists, but a renderer keeps its
// drawn size unless the native size is asked for.
void UIUtils::ReplaceSpriteRendererInAtlas(SpriteRenderer* obj, const std::string& atlasPath,
                                           const std::string& imageName, bool setNativeSize,
                                           const std::string& rootName) {
    if (!obj) {
        QXDebug::Error(QXString::Format("ReplaceSpriteRendererInAtlas obj is null,{0}-{1}", atlasPath, imageName));
        return;
    }
    const std::string key = FormatImagePath(atlasPath, imageName);
    if (auto sprite = sSpriteDict.find(key); sprite != sSpriteDict.end()) {
        ShowKeepingSize(*obj, sprite->second, setNativeSize);
    } else if (auto atlas = sAtlasDict.find(atlasPath); atlas != sAtlasDict.end()) {
        auto found = atlas->second ? atlas->second->Find(imageName) : nullptr;
        sSpriteDict[key] = found;
        ShowKeepingSize(*obj, found, setNativeSize);
    } else {
        OnImageLoadTask task;
        task.Renderer = Handle<SpriteRenderer>(obj);
        task.SetNativeSize = setNativeSize;
        task.AtlasImageName = imageName;
        // Image and renderer requests for one atlas wait in the same list, so whichever came first
        // has started the load for both kinds.
        if (Wait(atlasPath, std::move(task))) LoadAtlas(atlasPath, rootName);
    }
}

void UIUtils::ReplaceSpriteRendererInAtlas(SpriteRenderer* obj, const std::string& imagePath, bool setNativeSize) {
    if (auto parts = SplitImagePath(imagePath, "ReplaceSpriteRendererInAtlas"))
        ReplaceSpriteRendererInAtlas(obj, parts->first, parts->second, setNativeSize, kUIRoot);
}

void UIUtils::ReplaceSpriteRendererInMAtlas(SpriteRenderer* obj, const std::string& imagePath, bool setNativeSize) {
    if (auto parts = SplitImagePath(imagePath, "ReplaceSpriteRendererInMAtlas"))
        ReplaceSpriteRendererInAtlas(obj, parts->first, parts->second, setNativeSize, kModulesRoot);
}

void UIUtils::ReplaceSpriteAtlasInModules(SpriteRenderer* obj, const std::string& atlasPath,
                                          const std::string& imageName, bool setNativeSize) {
    ReplaceSpriteRendererInAtlas(obj, atlasPath, imageName, setNativeSize, kModulesRoot);
}

// Hands the whole atlas to the callback. With a cached atlas the callback runs before this
// returns, otherwise when the load ends, so it must work in both cases. An empty callback is
// allowed and simply brings the atlas into the cache.
void UIUtils::ReplaceAtlasByRootName(const std::string& atlasPath, AtlasAction callback, const std::string& rootName) {
    if (auto atlas = sAtlasDict.find(atlasPath); atlas != sAtlasDict.end()) {
        if (callback) callback(atlas->second);
        return;
    }
    OnImageLoadTask task;
    task.AtlasCallback = std::move(callback);
    if (Wait(atlasPath, std::move(task))) LoadAtlas(atlasPath, rootName);
}

void UIUtils::ReplaceAtlas(const std::string& atlasPath, AtlasAction callback) {
    ReplaceAtlasByRootName(atlasPath, std::move(callback), kUIRoot);
}

void UIUtils::ReplaceAtlas2(const std::string& atlasPath, AtlasAction callback) {
    ReplaceAtlasByRootName(atlasPath, std::move(callback), kModulesRoot);
}

// The path is captured by value because the caller's string may be gone when the load ends.
void UIUtils::LoadAtlas(const std::string& atlasPath, const std::string& rootName) {
    Load<SpriteAtlas>(AssetUtility::GetAtlasAsset(atlasPath, rootName),
                      [atlasPath](std::shared_ptr<SpriteAtlas> atlas) {
                          // A null atlas is not stored, so ServeAtlas finds nothing in the cache
                          // and leaves the requests waiting.
                          if (atlas) sAtlasDict[atlasPath] = std::move(atlas);
                          ServeAtlas(atlasPath);
                      });
}

// Answers the requests that wait for an atlas, in the order they came. It needs the atlas in the
// cache first, which is why LoadAtlas stores it before calling here.
void UIUtils::ServeAtlas(const std::string& atlasPath) {
    auto atlas = sAtlasDict.find(atlasPath);
    auto waiting = sOnLoadTask.find(atlasPath);
    if (atlas == sAtlasDict.end() || waiting == sOnLoadTask.end()) return;
    // Taken out first: a callback may ask for more of the same atlas, which is cached now.
    auto list = std::move(waiting->second);
    // The list is emptied but stays in the map, where it marks the path as already requested; see
    // Wait.
    waiting->second.clear();
    for (auto& task : list) {
        // A sprite name marks a request for one sprite and is tested first; a request without one
        // wants the whole atlas. A task with neither only wanted the atlas loaded.
        if (!task.AtlasImageName.empty()) {
            auto sprite = atlas->second->Find(task.AtlasImageName);
            // Stored under the combined key, so later requests for this sprite no longer go
            // through the atlas.
            sSpriteDict[FormatImagePath(atlasPath, task.AtlasImageName)] = sprite;
            ShowLoaded(task, sprite);
        } else if (task.AtlasCallback) {
            task.AtlasCallback(atlas->second);
        }
    }
}

// Shows a whole picture, cached under the path as it was given. The path style matters only for
// the load and is not part of the key. The callback runs before the return when the sprite is
// cached, otherwise after the load. The cache is shared with atlas sprites, whose keys have the
// form "atlas/sprite".
void UIUtils::ReplaceUIImage(Image* obj, const std::string& imagePath, bool setNativeSize, int pathStyle,
                             SpriteAction callBack) {
    if (!obj) {
        QXDebug::Error(QXString::Format("ReplaceUIImage obj is null,{0}", imagePath));
        return;
    }
    if (auto sprite = sSpriteDict.find(imagePath); sprite != sSpriteDict.end()) {
        Show(*obj, sprite->second);
        if (setNativeSize) SetNativeSize(*obj);
        if (callBack) callBack(obj->GetSprite());
        return;
    }
    OnImageLoadTask task;
    task.Img = Handle<Image>(obj);
    task.SetNativeSize = setNativeSize;
    task.SpriteCallback = std::move(callBack);
    if (Wait(imagePath, std::move(task))) LoadSprite(imagePath, pathStyle);
}

// Differs from ReplaceUIImage only in the message for a null image. It adds no modules root by
// itself; the path style has to choose that.
void UIUtils::ReplaceModuleImage(Image* obj, const std::string& imagePath, bool setNativeSize, int pathStyle,
                                 SpriteAction callBack) {
    if (!obj) {
        QXDebug::Error(QXString::Format("ReplaceModuleImage obj is null,{0}", imagePath));
        return;
    }
    ReplaceUIImage(obj, imagePath, setNativeSize, pathStyle, std::move(callBack));
}

// The renderer's counterpart of ReplaceUIImage, with the same cache and waiting lists, so a
// picture loaded for an image is ready for a renderer too.
void UIUtils::ReplaceSpriteRenderer(SpriteRenderer* obj, const std::string& imagePath, bool setNativeSize,
                                    int pathStyle, SpriteAction callBack) {
    if (!obj) {
        QXDebug::Error(QXString::Format("ReplaceSpriteRenderer obj is null,{0}", imagePath));
        return;
    }
    if (auto sprite = sSpriteDict.find(imagePath); sprite != sSpriteDict.end()) {
        ShowKeepingSize(*obj, sprite->second, setNativeSize);
        if (callBack) callBack(obj->GetSprite());
        return;
    }
    OnImageLoadTask task;
    task.Renderer = Handle<SpriteRenderer>(obj);
    task.SetNativeSize = setNativeSize;
    task.SpriteCallback = std::move(callBack);
    if (Wait(imagePath, std::move(task))) LoadSprite(imagePath, pathStyle);
}

void UIUtils::LoadSprite(const std::string& imagePath, int pathStyle) {
    // Pictures arrive as textures and become sprites over the whole picture, pivot centred.
    Load<Texture>(SpriteAsset(imagePath, pathStyle), [imagePath](std::shared_ptr<Texture> texture) {
        // The sprite must be cached before ServeSprite runs, which takes it from there. A null
        // texture stores nothing, and the requests stay in their list.
        if (texture) sSpriteDict[imagePath] = WholeTextureSprite(std::move(texture), {0.5f, 0.5f}, imagePath);
        ServeSprite(imagePath);
    });
}

// Does for whole pictures what ServeAtlas does for atlases, and likewise returns without touching
// the list when nothing was cached.
void UIUtils::ServeSprite(const std::string& imagePath) {
    // An error thrown by a callback here ends this load's handler and is logged, not hidden.
    auto sprite = sSpriteDict.find(imagePath);
    auto waiting = sOnLoadTask.find(imagePath);
    if (sprite == sSpriteDict.end() || waiting == sOnLoadTask.end()) return;
    // Taken out before the loop, so that a callback asking for the same picture, now cached,
    // cannot disturb the list being walked.
    auto list = std::move(waiting->second);
    waiting->second.clear();
    for (auto& task : list) {
        if (!task.AtlasImageName.empty() || task.AtlasCallback) continue;
        ShowLoaded(task, sprite->second);
        // A requester that has gone still hears of the sprite.
        if (task.SpriteCallback) task.SpriteCallback(sprite->second);
    }
}

void UIUtils::ReplaceRawImageInTextures(RawImage* obj, const std::string& imagePath) {
    // Without a raw image there is nothing to show the picture in, so nothing is loaded.
    if (!obj) return;
    // Raw images have a texture cache of their own and no waiting list. Each request that misses
    // starts a load, and the raw image stays visible with what it had until then.
    if (auto texture = sTextureDict.find(imagePath); texture != sTextureDict.end()) {
        obj->SetTexture(texture->second);
        return;
    }
    Handle<RawImage> target(obj);
    Load<Texture>(AssetUtility::GetTextureAsset(imagePath, kTextureRoot),
                  [target, imagePath](std::shared_ptr<Texture> texture) {
                      // When several loads of one picture overlap, the first to end fills the
                      // cache and the others use its texture, so all the raw images share one.
                      if (!sTextureDict.count(imagePath) && texture) sTextureDict[imagePath] = std::move(texture);
                      auto cached = sTextureDict.find(imagePath);
                      if (RawImage* image = target.Get(); image && cached != sTextureDict.end())
                          image->SetTexture(cached->second);
                  });
}

// Sizes the image by its sprite, then corrects for a sprite whose pixels per unit differ from the
// reference. A sprite covering 0.25 of a texture 1024 wide has 256 pixels; with a size of 128 its
// pixels per unit are twice the reference, and the rectangle grows by a factor of 2.
void UIUtils::SetNativeSize(Image& image) {
    image.SetNativeSize();
    auto sprite = image.GetSprite();
    // Without a texture or a positive width there is nothing to divide by, and the size set above
    // stands.
    if (!sprite || !sprite->texture || sprite->size.x <= 0) return;
    // The sprite's size holds its pixels per unit; its pixels are its share of the texture.
    float pixelsPerUnit = sprite->uv.width * static_cast<float>(sprite->texture->PictureSize().width) *
                          kReferencePixelsPerUnit / sprite->size.x;
    // Skips a resize that would come from rounding in the division alone.
    if (std::abs(pixelsPerUnit - kReferencePixelsPerUnit) < 1e-3f) return;
    image.Rect().SetSize(image.Rect().Size() * (pixelsPerUnit / kReferencePixelsPerUnit));
}

// Builds the sprite cache key: "Common" and "coin" give "Common/coin". ReleaseUnused builds the
// same key to find an atlas's cached sprites, so both must go on using this one function.
std::string UIUtils::FormatImagePath(const std::string& atlasPath, const std::string& imageName) {
    return QXString::Format("{0}/{1}", atlasPath, imageName);
}

// Keeps a single material for all images. Once it is loaded, it is set at once and the path and
// root are not read any more.
void UIUtils::ReplaceImageMaterial(Image& obj, const std::string& materialPath, const std::string& rootName) {
    if (sGrayMaterial) {
        obj.SetMaterial(sGrayMaterial);
        return;
    }
    Handle<Image> target(&obj);
    Load<Material>(AssetUtility::GetUIMaterialAsset(materialPath, rootName),
                   [target](std::shared_ptr<Material> material) {
                       // Loads for several images can overlap; the first to end is kept, so that
                       // all of them share one material.
                       if (!sGrayMaterial) sGrayMaterial = std::move(material);
                       // The image may have gone while the material loaded.
                       if (target && sGrayMaterial) target->SetMaterial(sGrayMaterial);
                   });
}

void UIUtils::SetGray(Object& root, bool gray, const std::string& rootName) {
    for (auto* image : root.FindAllInChildren<Image>(true)) {
        if (gray) {
            ReplaceImageMaterial(*image, kGrayMaterial, rootName);
        } else {
            // Clears whatever material the image had, not only the gray one.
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
    // An image whose material already has the gray name is left alone, so calling this again and
    // again starts no further loads.
    if (!current || current->Name() != kGrayMaterial) ReplaceImageMaterial(img, kGrayMaterial, rootName);
}

// Swaps the main texture inside a material the renderer already uses. The material is changed in
// place, so whatever else holds it shows the new texture too.
void UIUtils::ReplaceMaterialTexture(SkinnedMeshRenderer& matRenderer, int idx, const std::string& materialPath) {
    Handle<SkinnedMeshRenderer> target(&matRenderer);
    Load<Texture>(AssetUtility::GetTextureAsset(materialPath, kTextureRoot), [target, idx](std::shared_ptr<Texture> t) {
        if (!target) return;
        const auto& materials = target->SharedMaterials();
        // The index is checked when the load ends, not at the call, because the material list may
        // have changed in between. A bad index or an empty slot drops the texture.
        if (idx >= 0 && idx < static_cast<int>(materials.size()) && materials[static_cast<std::size_t>(idx)])
            materials[static_cast<std::size_t>(idx)]->SetTexture("_MainTex", std::move(t));
    });
}

// The handler holds the material itself, which keeps it alive until the load ends even if its
// owner lets go of it.
void UIUtils::ReplaceMaterialTexture(std::shared_ptr<Material> material, const std::string& materialPath) {
    Load<Texture>(AssetUtility::GetTextureAsset(materialPath, kTextureRoot), [material](std::shared_ptr<Texture> t) {
        if (material) material->SetTexture("_MainTex", std::move(t));
    });
}

void UIUtils::ReplaceMaterialEmissionTexture(std::shared_ptr<Material> material, const std::string& emissionFile) {
    Load<Texture>(AssetUtility::GetTextureAsset(emissionFile, kTextureRoot), [material](std::shared_ptr<Texture> t) {
        if (material) material->SetTexture("_EmissionMap", std::move(t));
    });
}

void UIUtils::ReplaceMaterialEmissionTexture(Material& material, std::shared_ptr<Texture> mainTex,
                                             std::shared_ptr<Texture> emission) {
    // The main texture is set even when it is null, while a null emission texture leaves the
    // present one in place.
    material.SetTexture("_MainTex", std::move(mainTex));
    if (emission) material.SetTexture("_EmissionMap", std::move(emission));
}

void UIUtils::ReplaceMaterial(const std::string& materialPath,
                              std::function<void(std::shared_ptr<Material>)> onSucceed) {
    Load<Material>(AssetUtility::GetMaterialAsset(materialPath, false),
                   [onSucceed = std::move(onSucceed)](std::shared_ptr<Material> material) {
                       if (onSucceed) onSucceed(std::move(material));
                   });
}

// Puts a different material into one slot, where ReplaceMaterialTexture changes the material
// already in it.
void UIUtils::ReplaceMaterial(SkinnedMeshRenderer& matRenderer, int idx, const std::string& materialPath) {
    Handle<SkinnedMeshRenderer> target(&matRenderer);
    ReplaceMaterial(materialPath, [target, idx](std::shared_ptr<Material> material) {
        if (!target) return;
        // Works on a copy of the list and sets it back whole, since the renderer takes its
        // materials as one list.
        auto materials = target->SharedMaterials();
        if (idx < 0 || idx >= static_cast<int>(materials.size())) return;
        materials[static_cast<std::size_t>(idx)] = std::move(material);
        target->SetSharedMaterials(std::move(materials));
    });
}

// Loads a texture for the caller without storing it in the caches of this class. The callback has
// to keep the pointer if the texture is to outlive it.
void UIUtils::OutputTexture(const std::string& texPath, std::function<void(std::shared_ptr<Texture>)> callBack) {
    Load<Texture>(AssetUtility::GetTextureAsset(texPath, kTextureRoot),
                  [callBack = std::move(callBack)](std::shared_ptr<Texture> texture) {
                      if (callBack) callBack(std::move(texture));
                  });
}

// Like OutputTexture, it keeps no reference to what it hands out; isOther goes unchanged to the
// asset path lookup.
void UIUtils::OutputMaterial(const std::string& materialPath, std::function<void(std::shared_ptr<Material>)> callBack,
                             bool isOther) {
    Load<Material>(AssetUtility::GetMaterialAsset(materialPath, isOther),
                   [callBack = std::move(callBack)](std::shared_ptr<Material> material) {
                       if (callBack) callBack(std::move(material));
                   });
}

// Empties the caches whether or not their assets are in use; holders elsewhere keep theirs through
// their own shared pointers. Waiting requests are dropped as well, so an atlas or sprite load
// still running stores its asset when it ends but finds no list to serve.
void UIUtils::CleanCache() {
    sGrayMaterial = nullptr;
    sSpriteDict.clear();
    sAtlasDict.clear();
    sOnLoadTask.clear();
    sTextureDict.clear();
}

// Drops cached assets that only caches hold and returns how many entries went. Atlases are handled
// before single sprites: an atlas takes its cached sprites along, and what is left for the last
// step are sprites that belong to no released atlas.
std::size_t UIUtils::ReleaseUnused() {
    std::size_t released = 0;
    // A served load leaves its emptied waiting list behind; once its asset is forgotten the list
    // goes too, so that the next request loads it again instead of waiting behind it.
    auto forgetServed = [](const std::string& key) {
        if (auto waiting = sOnLoadTask.find(key); waiting != sOnLoadTask.end() && waiting->second.empty())
            sOnLoadTask.erase(waiting);
    };
    // Each cache entry holds one reference of its own; a use count of one is the cache alone.
    released += std::erase_if(sTextureDict, [](const auto& entry) { return entry.second.use_count() == 1; });
    // The holders beyond those the caller knows of: a use count of 4 with 3 known ones means one
    // outside user.
    auto spriteHolders = [](const std::shared_ptr<const Sprite>& sprite, long own) { return sprite.use_count() - own; };
    for (auto atlas = sAtlasDict.begin(); atlas != sAtlasDict.end();) {
        // The sprite library that layouts draw from keeps every atlas handed to it; that
        // reference is a cache's too, not a use.
        const std::string atlasName = atlas->second->Name();
        AtlasLibrary* library = GameEntryBase::Atlases;
        // Compares the atlas itself and not just its name, since the library may know another
        // atlas under that name, and then its reference is not one to this atlas.
        const bool inLibrary = library && library->Known(atlasName) == atlas->second;
        // An atlas in the library has two cache references, so a count of 2 is unused and 3 is in
        // use; outside the library the limit is 1.
        bool held = atlas->second.use_count() > 1 + (inLibrary ? 1 : 0);
        // A sprite can be in use while nobody holds its atlas, so the sprites are counted too. One
        // with an outside holder is enough to keep the whole atlas.
        for (const auto& name : atlas->second->Names()) {
            if (held) break;
            const auto sprite = atlas->second->Find(name);
            // The atlas, the sprite cache and this copy hold it; any other holder uses it.
            const bool cached = sSpriteDict.count(FormatImagePath(atlas->first, name)) > 0;
            // A cached sprite with a count of 3 is held by the atlas, the cache and the local copy
            // alone; a count of 4 means something shows it.
            held = spriteHolders(sprite, 2 + (cached ? 1 : 0)) > 0;
        }
        if (held) {
            ++atlas;
            continue;
        }
        for (const auto& sprite : atlas->second->Names())
            sSpriteDict.erase(FormatImagePath(atlas->first, sprite));
        // The library has to let go too, or its reference would keep the atlas alive after it left
        // this cache.
        if (inLibrary) library->Release(atlasName);
        // Comes before the erase, because the key belongs to the entry that is about to go.
        forgetServed(atlas->first);
        // The erase gives the next entry, which is why the loop header does not advance.
        atlas = sAtlasDict.erase(atlas);
        // An atlas counts as one, however many cached sprites went with it.
        ++released;
    }
    released += std::erase_if(sSpriteDict, [&](const auto& entry) {
        // Sprites of an atlas that was kept are still held by it, so they count more than one
        // holder and stay. A cached null has a use count of 0 and goes.
        if (spriteHolders(entry.second, 1) > 0) return false;
        forgetServed(entry.first);
        return true;
    });
    return released;
}

void UIUtils::Init() {
    sSpriteDict.clear();
    sAtlasDict.clear();
    sGrayMaterial = nullptr;
}

// Screen capture.

std::string UIUtils::CaptureFile(const std::string& name) {
    // The name comes without an extension: "shot" gives "shot.png" behind the folder. No separator
    // is added between the two here.
    return FileUtils::GetReadWritePath(kCacheImageFolder) + name + ".png";
}

// Saves the part of the screen that an object covers. The handle and the name are taken by value
// because the routine goes on after the caller's arguments are gone.
Routine UIUtils::CaptureScreenShot(Handle<Object> rectT, std::string name) {
    co_await EndOfFrame();
    // Captures copies, since it may run from the after-draw hook when this routine has already
    // ended. The rectangle is measured only then, and an object that has gone by that time gives
    // no picture.
    auto capture = [rectT, name] {
        if (rectT && rectT->Rect()) CaptureScreenShot(GetScreenCoordinates(*rectT->Rect()), name);
    };
    // A pass draws after its ticks: read at once, the frame would still be the one before.
    if (sAfterDraw) {
        sAfterDraw(std::move(capture));
    } else {
        capture();
    }
}

Pixels UIUtils::CaptureScreenShot(Rect rect, const std::string& name) { return CaptureScreenShot(rect, true, name); }

namespace {

PixelRect WholePixels(Rect rect) {
    // Fractions are cut off, not rounded: a left edge of 10.9 becomes 10 and a width of 99.9
    // becomes 99.
    return {static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.width),
            static_cast<int>(rect.height)};
}

/// 24-bit RGB: the alpha is dropped, as the saved file and the picture both have none.
Pixels Opaque(Pixels pixels) {
    // Each pixel takes four bytes with the alpha last, so the loop touches indices 3, 7, 11 and so
    // on.
    for (std::size_t i = 3; i < pixels.rgba.size(); i += 4)
        pixels.rgba[i] = 255;
    return pixels;
}

void Save(const Pixels& picture, const std::string& name) {
    std::string file = UIUtils::CaptureFile(name);
    picture.SavePng(file, true);
    QXDebug::Log("Took a screenshot of an image: " + file);
}

}  // namespace

// Reads the area from the frame and saves it when asked. Without a frame reader the caller still
// gets an opaque black picture of the requested size, and it is saved just the same.
Pixels UIUtils::CaptureScreenShot(Rect rect, bool save, const std::string& name) {
    PixelRect area = WholePixels(rect);
    Pixels picture = sFrameReader ? Opaque(sFrameReader(area)) : Pixels::Make(area.width, area.height, {0, 0, 0, 1});
    if (!sFrameReader) Log::Warning("no frame reader: the capture is black");
    if (save) Save(picture, name);
    return picture;
}

Pixels UIUtils::CaptureCamera(Object& camera, Rect rect, const std::string& name) {
    PixelRect area = WholePixels(rect);
    Vec2 screen = UIScreen::Size();
    Pixels picture;
    if (sCameraRenderer) {
        // The camera draws the whole screen, and the wanted area is cut out below, so the
        // rectangle is in screen pixels and not relative to the camera's picture.
        Pixels view = sCameraRenderer(camera, {static_cast<int>(screen.x), static_cast<int>(screen.y)});
        picture = Pixels::Make(area.width, area.height, {0, 0, 0, 1});
        for (int y = 0; y < area.height; ++y)
            for (int x = 0; x < area.width; ++x) {
                int sx = area.x + x, sy = area.y + y;
                // Pixels outside the view stay black. With an area starting at x = -5, columns 0
                // to 4 are black and column 5 shows the view's column 0.
                if (sx >= 0 && sy >= 0 && sx < view.width && sy < view.height) picture.Set(x, y, view.At(sx, sy));
            }
        picture = Opaque(std::move(picture));
    } else {
        Log::Warning("no camera renderer: the capture is black");
        picture = Pixels::Make(area.width, area.height, {0, 0, 0, 1});
    }
    Save(picture, name);
    return picture;
}

// Measures.

Rect UIUtils::GetScreenCoordinates(const LayoutRect& uiElement, const ScreenMapping& watchCamera) {
    auto corners = uiElement.WorldCorners();
    // The mapping passed in wins over the UI camera's. Only when both are empty is the canvas
    // scaler used, and without a scaler the world coordinates are taken as screen coordinates.
    ScreenMapping map = watchCamera ? watchCamera : sUICamera;
    // Without a camera of its own the UI camera sees the canvas the element is drawn on.
    if (!map) {
        if (auto* scaler = uiElement.Owner().FindInParents<CanvasScaler>())
            map = [scaler](Vec3 world) { return scaler->CanvasToScreen(world.XY()); };
    }
    // Two opposite corners are enough for the rectangle: (10, 20) and (110, 70) give x 10, y 20,
    // width 100 and height 50.
    Vec2 first = map ? map(corners[0]) : corners[0].XY();
    Vec2 third = map ? map(corners[2]) : corners[2].XY();
    return {first.x, first.y, third.x - first.x, third.y - first.y};
}

float UIUtils::GetHeightScale() { return GetHeightScale(UIScreen::Size().y); }

float UIUtils::GetHeightScale(float screenHeight) {
    // Never goes below 1: a height of 1600 gives 1, while 2400 gives 2400 / 1920 = 1.25.
    return screenHeight < kReferenceHeight ? 1 : screenHeight / kReferenceHeight;
}

void UIUtils::SetParticleOrder(Object& transform, Object& targer, int zOrder) {
    Canvas* canvas = transform.FindInParents<Canvas>();
    // Outside any canvas the effect sorts from the bottom order, 0, rather than failing.
    SetParticleOrder(targer, canvas ? canvas->SortingOrder() : 0, zOrder);
}

// Gives all particle systems it finds the same order: a base of 5 and a zOrder of 2 make 7.
void UIUtils::SetParticleOrder(Object& targer, int targerOrder, int zOrder) {
    for (auto* particles : targer.FindAllInChildren<ParticleSystem>(true))
        particles->SetSortingOrder(targerOrder + zOrder);
}

// Adds up the widths of the single characters, so no line wrapping enters into it. A null text, or
// a scene without a UI system or glyph source, gives 0.
float UIUtils::GetTextWidth(Text* text, bool isSplit) {
    if (!text) return 0;
    std::string chars = text->Value();
    if (isSplit) {
        // Measures the first line only: "ab\ncd" is cut to "ab".
        if (auto cut = chars.find('\n'); cut != std::string::npos) chars.resize(cut);
    }
    auto* ui = text->GetScene().FindSystem<UiSystem>();
    // A FontShaper can tell the advance of a character directly; any other glyph source has to
    // shape each character as a text of its own.
    auto* shaper = ui ? dynamic_cast<FontShaper*>(ui->Glyphs()) : nullptr;
    float width = 0;
    for (std::size_t i = 0; i < chars.size();) {
        // One UTF-8 character at a time.
        auto lead = static_cast<unsigned char>(chars[i]);
        // The lead byte tells the length: 0xC3 lies below 0xE0, so its character has 2 bytes.
        // Should the text end inside a character, substr returns just the bytes that are left.
        std::size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
        std::string one = chars.substr(i, length);
        i += length;
        if (shaper) {
            // The lead byte gives the top bits and each further byte six more. For 0xC3 0xA9 that
            // is 3, then 3 * 64 + 41 = 233, the code of "é".
            char32_t code = lead < 0x80 ? lead : lead < 0xe0 ? lead & 0x1f : lead < 0xf0 ? lead & 0x0f : lead & 0x07;
            for (std::size_t k = 1; k < one.size(); ++k)
                code = (code << 6) | (static_cast<unsigned char>(one[k]) & 0x3f);
            width += shaper->CharacterAdvance(text->Font(), text->FontSize(), false, code);
        } else if (ui && ui->Glyphs()) {
            TextRequest request;
            request.font = text->Font();
            request.size = text->FontSize();
            request.text = one;
            // A box this large, with wrapping off, keeps the character from being limited by it;
            // with rich text off, a "<" is measured as an ordinary character.
            request.box = {1e6f, 1e6f};
            request.wrap = false;
            request.richText = false;
            width += ui->Glyphs()->Shape(request).extent.x;
        }
    }
    return width;
}

// Web pictures.

void UIUtils::GetNetImage(const std::string& url, Image* uiImage, SpriteAction onSucceed, std::function<void()> onFail,
                          bool isCenterPivot) {
    // Hidden until the picture comes, so the old one is not seen meanwhile. The image may be null;
    // then the callbacks alone carry the result.
    if (uiImage) uiImage->SetEnabled(false);
    if (url.empty() || !sSender) {
        if (!url.empty()) Log::Warning("no sender for web pictures: " + url);
        // An empty address or a missing sender fails before the call returns, so onFail may run
        // while the caller is still in it.
        if (onFail) onFail();
        return;
    }
    Handle<Image> target(uiImage);
    // Shared because both handlers of the request need it: the success handler also fails when the
    // bytes cannot be decoded.
    auto fail = std::make_shared<std::function<void()>>(std::move(onFail));
    auto request = std::make_shared<CustomWebRequest>(
        url,
        [target, onSucceed, fail, isCenterPivot](std::string_view bytes) {
            std::shared_ptr<Texture> texture;
            try {
                texture = Texture::Decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
            } catch (const ParseError&) {
                // Bytes that are no picture count as a failed fetch.
                if (*fail) (*fail)();
                // Leaves here so that a failed fetch does not also report success.
                return;
            }
            auto sprite = WholeTextureSprite(std::move(texture), isCenterPivot ? Vec2{0.5f, 0.5f} : Vec2{0, 0});
            // An image that has gone is skipped, but onSucceed still receives the sprite. Web
            // pictures are not put into the sprite cache, so asking for the same address again
            // sends a new request.
            if (Image* image = target.Get()) {
                image->SetSprite(sprite);
                image->SetEnabled(true);
            }
            if (onSucceed) onSucceed(sprite);
        },
        [fail](std::string_view) {
            if (*fail) (*fail)();
        });
    sSender(std::move(request));
}

// Adds a fallback picture to the plain fetch. On failure onFail runs first, then the default
// picture is requested through ReplaceUIImage, which also makes the hidden image visible again
// once the sprite is there.
void UIUtils::GetNetImage(const std::string& url, Image* uiImage, const std::string& defaultImage,
                          SpriteAction onSucceed, std::function<void()> onFail, bool isCenterPivot) {
    Handle<Image> target(uiImage);
    GetNetImage(
        url, uiImage, std::move(onSucceed),
        [onFail = std::move(onFail), target, defaultImage] {
            if (onFail) onFail();
            // An image gone while the picture was fetched needs no fallback and is no error.
            if (Image* image = target.Get())
                ReplaceUIImage(image, defaultImage, false, static_cast<int>(SpritePathStyle::UISprite));
        },
        isCenterPivot);
}

// Like the overload above, but the fallback is a sprite of an atlas. The root name serves that
// atlas only and has no effect on the web address.
void UIUtils::GetNetImage(const std::string& url, Image* uiImage, const std::string& defaultAltas,
                          const std::string& defaultImage, SpriteAction onSucceed, std::function<void()> onFail,
                          const std::string& rootName, bool isCenterPivot) {
    Handle<Image> target(uiImage);
    GetNetImage(
        url, uiImage, std::move(onSucceed),
        [onFail = std::move(onFail), target, defaultAltas, defaultImage, rootName] {
            if (onFail) onFail();
            // As above: an image that has gone gets no fallback.
            if (Image* image = target.Get()) ReplaceImageInAtlas(image, defaultAltas, defaultImage, false, rootName);
        },
        isCenterPivot);
}

}  // namespace sol
