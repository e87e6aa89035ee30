#pragma once
/// How screens, card views and list cells change pictures at run time: sprites from atlases,
/// single sprites, pictures and materials loaded through the resource manager, cached by path,
/// with any number of images waiting for one load; the grey look of disabled buttons; screen
/// captures written to the cache folder; pictures from web addresses; and small measures.
///
/// The caches hold what the resource manager loaded until CleanCache, or until ReleaseUnused
/// (which the resource manager's UnloadUnusedAssets runs) finds nothing else holding it. While a load is under
/// way the images that wait for it are disabled, and enabled when it arrives. A failed load
/// is not asked again: its waiting list keeps its key, and later requests join it, until
/// CleanCache.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Vec.h"
#include "engine/render/Pixels.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"

namespace sol {

class CustomWebRequest;
class Image;
class LayoutRect;
class Material;
class Object;
class RawImage;
class ResourceComponent;
class SkinnedMeshRenderer;
class SpriteAtlas;
class SpriteRenderer;
class Text;
class Texture;
struct Sprite;

using SpriteAction = std::function<void(std::shared_ptr<const Sprite>)>;
using AtlasAction = std::function<void(std::shared_ptr<SpriteAtlas>)>;

/// A request waiting for an atlas or a single sprite.
struct OnImageLoadTask {
    Handle<Image> Img;
    Handle<SpriteRenderer> Renderer;
    bool SetNativeSize = false;
    std::string AtlasImageName;   // set for a sprite of an atlas
    AtlasAction AtlasCallback;    // set for a request of the whole atlas
    SpriteAction SpriteCallback;  // set for a single sprite
};

/// Where a single sprite's path points (LoadSprite).
enum class SpritePathStyle { AsGiven = 0, UISprite = 1, Texture = 2, UIFullPath = 3, ModuleFullPath = 4 };

class UIUtils {
public:
    static inline const std::string kGrayMaterial = "GrayImage";
    static inline const std::string kCacheImageFolder = "CacheImage";

    /// Teaches the resource manager to load what these operations ask for: sprite atlases
    /// (their JSON description), pictures (PNG or JPEG) and materials (a JSON text naming a
    /// built-in shader, {"Shader": "UI/Grey"}, named after the file).
    static void RegisterLoaders(ResourceComponent& resources);
    /// Gives the entry component the late atlas handler (ReplaceAtlas2) and the cache reset.
    static void InstallEntryHandlers();

    // Atlas sprites into images. obj may be null: that is logged as an error.
    static void ReplaceImageInAtlas(Image* obj, const std::string& atlasPath, const std::string& imageName,
                                    bool setNativeSize, const std::string& rootName);
    /// imagePath is the atlas path and the sprite name joined at the last "/", root "UI".
    static void ReplaceImageInAtlas(Image* obj, const std::string& imagePath, bool setNativeSize);
    static void ReplaceImageAtlasInModules(Image* obj, const std::string& atlasPath, const std::string& imageName,
                                           bool setNativeSize);
    /// "Common_Common/ui_Open_icon_4": the atlas and the sprite, root "Modules".
    static void ReplaceImageAtlasInModules(Image* obj, const std::string& imagePath, bool setNativeSize);
    static void ReplaceImageInMAtlas(Image* obj, const std::string& imagePath, bool setNativeSize);

    // Atlas sprites into sprite renderers; the drawn size is kept unless setNativeSize.
    static void ReplaceSpriteRendererInAtlas(SpriteRenderer* obj, const std::string& atlasPath,
                                             const std::string& imageName, bool setNativeSize,
                                             const std::string& rootName);
    static void ReplaceSpriteRendererInAtlas(SpriteRenderer* obj, const std::string& imagePath, bool setNativeSize);
    static void ReplaceSpriteRendererInMAtlas(SpriteRenderer* obj, const std::string& imagePath, bool setNativeSize);
    static void ReplaceSpriteAtlasInModules(SpriteRenderer* obj, const std::string& atlasPath,
                                            const std::string& imageName, bool setNativeSize);

    // Whole atlases.
    static void ReplaceAtlasByRootName(const std::string& atlasPath, AtlasAction callback, const std::string& rootName);
    static void ReplaceAtlas(const std::string& atlasPath, AtlasAction callback);
    /// The late atlas requests of the engine, served under "Modules".
    static void ReplaceAtlas2(const std::string& atlasPath, AtlasAction callback);
    static void LoadAtlas(const std::string& atlasPath, const std::string& rootName);

    // Single sprites.
    static void ReplaceUIImage(Image* obj, const std::string& imagePath, bool setNativeSize, int pathStyle,
                               SpriteAction callBack = {});
    static void ReplaceModuleImage(Image* obj, const std::string& imagePath, bool setNativeSize, int pathStyle,
                                   SpriteAction callBack = {});
    static void ReplaceSpriteRenderer(SpriteRenderer* obj, const std::string& imagePath, bool setNativeSize,
                                      int pathStyle, SpriteAction callBack = {});
    static void LoadSprite(const std::string& imagePath, int pathStyle);
    /// A picture under the "Texture" root into a raw image; each request made before the
    /// picture is cached starts its own load.
    static void ReplaceRawImageInTextures(RawImage* obj, const std::string& imagePath);
    /// The sprite's native size in its own pixels (a sprite of 200 pixels per unit shows
    /// twice as large as the engine's native size).
    static void SetNativeSize(Image& image);
    /// The sprite cache key of an atlas sprite.
    static std::string FormatImagePath(const std::string& atlasPath, const std::string& imageName);

    // Grey.
    /// Gives the image the grey material, loading it first when it is not cached.
    static void ReplaceImageMaterial(Image& obj, const std::string& materialPath, const std::string& rootName);
    /// Every image under root, inactive ones included, grey or back to its default material.
    static void SetGray(Object& root, bool gray, const std::string& rootName);
    /// One image grey, unless it has the grey material already; or back to the default.
    static void SetGray(Image& img, bool gray, const std::string& rootName);

    // Textures and materials; nothing of these is cached.
    static void ReplaceMaterialTexture(SkinnedMeshRenderer& matRenderer, int idx, const std::string& materialPath);
    static void ReplaceMaterialTexture(std::shared_ptr<Material> material, const std::string& materialPath);
    static void ReplaceMaterialEmissionTexture(std::shared_ptr<Material> material, const std::string& emissionFile);
    static void ReplaceMaterialEmissionTexture(Material& material, std::shared_ptr<Texture> mainTex,
                                               std::shared_ptr<Texture> emission);
    static void ReplaceMaterial(const std::string& materialPath,
                                std::function<void(std::shared_ptr<Material>)> onSucceed);
    static void ReplaceMaterial(SkinnedMeshRenderer& matRenderer, int idx, const std::string& materialPath);
    static void OutputTexture(const std::string& texPath, std::function<void(std::shared_ptr<Texture>)> callBack);
    static void OutputMaterial(const std::string& materialPath, std::function<void(std::shared_ptr<Material>)> callBack,
                               bool isOther);

    /// Forgets every cached asset and waiting list.
    static void CleanCache();
    /// Forgets the cached sprites, atlases and pictures that nothing outside the caches holds
    /// (an atlas counts as held while one of its sprites is); the number forgotten.
    static std::size_t ReleaseUnused();
    /// Forgets the sprites, the atlases and the grey material, keeping the waiting lists and
    /// the pictures.
    static void Init();

    // Screen capture. Captures are 24-bit RGB, written as name + ".png" to "CacheImage" below
    // the read-write folder, replacing a file of that name.
    /// How the host reads a rectangle (pixels, origin bottom-left) of the frame being drawn.
    using FrameReader = std::function<Pixels(PixelRect rect)>;
    /// How the host lets a camera (the root of what it sees) draw once into a picture of the
    /// screen's size.
    using CameraRenderer = std::function<Pixels(Object& camera, PixelSize size)>;
    static void SetFrameReader(FrameReader reader) { sFrameReader = std::move(reader); }
    /// How the host runs work once the pass has drawn what the current tick changed.
    using AfterDraw = std::function<void(std::function<void()> work)>;
    static void SetAfterDraw(AfterDraw afterDraw) { sAfterDraw = std::move(afterDraw); }
    static void SetCameraRenderer(CameraRenderer renderer) { sCameraRenderer = std::move(renderer); }
    /// A routine for the caller to start: at the end of the frame, once it is drawn, the screen
    /// area of rectT.
    static Routine CaptureScreenShot(Handle<Object> rectT, std::string name);
    static Pixels CaptureScreenShot(Rect rect, const std::string& name);
    static Pixels CaptureScreenShot(Rect rect, bool save, const std::string& name);
    static Pixels CaptureCamera(Object& camera, Rect rect, const std::string& name);
    /// The file a capture of that name is written to.
    static std::string CaptureFile(const std::string& name);

    // Measures.
    /// The element's screen rectangle (x, y, width, height) through the screen mapping of the
    /// watching camera: the UI camera when none is given, and without one set, the scaler of
    /// the canvas the element is on.
    using ScreenMapping = std::function<Vec2(Vec3 world)>;
    static Rect GetScreenCoordinates(const LayoutRect& uiElement, const ScreenMapping& watchCamera = {});
    /// How world points map to screen pixels for the UI camera; the host sets it.
    static void SetUICamera(ScreenMapping mapping) { sUICamera = std::move(mapping); }
    /// 1 below a 1920-pixel screen height, else height / 1920.
    static float GetHeightScale();
    static float GetHeightScale(float screenHeight);
    /// Every particle system under targer, inactive ones included, at the order of the
    /// nearest canvas at or above transform plus zOrder.
    static void SetParticleOrder(Object& transform, Object& targer, int zOrder);
    static void SetParticleOrder(Object& targer, int targerOrder, int zOrder);
    /// The sum of the glyph advances of the text (only up to its first line break with
    /// isSplit); 0 without a text.
    static float GetTextWidth(Text* text, bool isSplit);

    // Web pictures. The picture is fetched every time; undecodable bytes count as a failure.
    using CustomRequestSender = std::function<void(std::shared_ptr<CustomWebRequest>)>;
    /// How plain requests go out (the network service's custom request); the host sets it.
    static void SetCustomRequestSender(CustomRequestSender sender) { sSender = std::move(sender); }
    static void GetNetImage(const std::string& url, Image* uiImage, SpriteAction onSucceed,
                            std::function<void()> onFail, bool isCenterPivot);
    /// After a failure or for an empty address the image shows defaultImage from the "UI" root.
    static void GetNetImage(const std::string& url, Image* uiImage, const std::string& defaultImage,
                            SpriteAction onSucceed, std::function<void()> onFail, bool isCenterPivot);
    /// ... or defaultImage of the atlas defaultAltas under rootName.
    static void GetNetImage(const std::string& url, Image* uiImage, const std::string& defaultAltas,
                            const std::string& defaultImage, SpriteAction onSucceed, std::function<void()> onFail,
                            const std::string& rootName, bool isCenterPivot);

    static const std::shared_ptr<Material>& GrayMaterial() { return sGrayMaterial; }
    static bool HasSprite(const std::string& key) { return sSpriteDict.count(key) > 0; }
    static bool HasAtlas(const std::string& atlasPath) { return sAtlasDict.count(atlasPath) > 0; }
    /// The requests still waiting for a path (0 when none or when it has no list).
    static std::size_t Waiting(const std::string& path);

private:
    static void ServeAtlas(const std::string& atlasPath);
    static void ServeSprite(const std::string& imagePath);
    /// Queues a request behind the load of a path; true for the first, which starts the load.
    static bool Wait(const std::string& path, OnImageLoadTask task);

    inline static std::map<std::string, std::shared_ptr<SpriteAtlas>> sAtlasDict;
    inline static std::map<std::string, std::shared_ptr<const Sprite>> sSpriteDict;
    inline static std::map<std::string, std::vector<OnImageLoadTask>> sOnLoadTask;
    inline static std::map<std::string, std::shared_ptr<Texture>> sTextureDict;
    inline static std::shared_ptr<Material> sGrayMaterial;
    inline static FrameReader sFrameReader;
    inline static AfterDraw sAfterDraw;
    inline static CameraRenderer sCameraRenderer;
    inline static ScreenMapping sUICamera;
    inline static CustomRequestSender sSender;
};

}  // namespace sol
