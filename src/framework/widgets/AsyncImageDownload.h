#pragma once
/// Shows a picture from a web address in an image and keeps every downloaded picture as a PNG
/// file in the cache folder "ImageCache", so that the next request for the address reads the
/// file. One shared instance can serve everything, or a layout places its own.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

namespace sol {

class Image;
class WebClient;
struct Pixels;

class AsyncImageDownload : public Component {
public:
    /// Shown while a picture loads; when none is set, the picture a layout names, else the one
    /// named "placeholder", is taken when the component is prepared.
    std::shared_ptr<const Sprite> placeholder;

    /// The shared instance, made on first use on an object of its own in the scene.
    static AsyncImageDownload& GetInstance(Scene& scene);
    /// A web client for the downloads in place of the framework's web requests' one.
    static void SetWebClient(WebClient* client) { sWeb = client; }
    /// Prepares the cache folder; always true.
    bool Init();
    void SetAsyncImage(const std::string& url, Image& image);
    /// Fills the cache only, when the address is not cached yet.
    Routine DownloadImage(std::string url);
    Routine LoadNetworkImage(std::string url, Handle<Image> image);
    Routine LoadLocalImage(std::string url, Handle<Image> image);
    /// The cache folder in the game's own data folder, ending in "/".
    static std::string path();
    /// The cache file of an address: the decimal text of its stable 32-bit signed hash.
    static std::string CacheFile(const std::string& url);
    static std::int32_t StableHash(const std::string& text);
    int Downloads() const { return mDownloads; }

    static constexpr auto Fields() { return std::tuple{Field{"placeholder", &AsyncImageDownload::mPlaceholderName}}; }

protected:
    void Start() override;

private:
    std::shared_ptr<const Sprite> SpriteFor(const std::string& url, const Pixels& pixels);
    inline static WebClient* sWeb = nullptr;
    inline static Handle<AsyncImageDownload> _instance;
    std::shared_ptr<const Sprite> sprite;
    std::string mSpriteUrl;
    std::string mPlaceholderName;
    int mDownloads = 0;
};

}  // namespace sol
