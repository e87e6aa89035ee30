#include "framework/widgets/AsyncImageDownload.h"

#include "base/File.h"
#include "base/Log.h"
#include "engine/net/WebClient.h"
#include "engine/render/Pixels.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "framework/core/GameEntryBase.h"
#include "services/core/AppPaths.h"
#include "services/webrequest/WebRequestComponent.h"

namespace sol {

namespace {
constexpr std::uint32_t kFnvOffset = 2166136261u;
constexpr std::uint32_t kFnvPrime = 16777619u;
constexpr std::string_view kPlaceholderName = "placeholder";

/// A web answer as a routine waits for it.
struct Answer {
    bool done = false;
    WebResponse response;
};

/// The client set for this process, else the one the framework's web requests go through.
WebClient* Web(WebClient* set) {
    if (set) return set;
    return GameEntryBase::WebRequest ? &GameEntryBase::WebRequest->Client() : nullptr;
}

std::shared_ptr<Answer> Ask(WebClient& web, const std::string& url) {
    Log::Info("downloading new image :" + AsyncImageDownload::path() +
              std::to_string(AsyncImageDownload::StableHash(url)));
    auto answer = std::make_shared<Answer>();
    web.Get(url, [answer](const WebResponse& response) {
        answer->response = response;
        answer->done = true;
    });
    return answer;
}

/// The picture of a reply, kept in the cache. A failed transfer or bytes that are no picture
/// give no pixels and write no file.
Pixels KeepPicture(const std::string& url, const WebResponse& response) {
    if (!response.ok) return {};
    Pixels pixels;
    try {
        pixels = Pixels::Decode(
            std::span(reinterpret_cast<const std::uint8_t*>(response.body.data()), response.body.size()));
    } catch (const std::exception&) {
        return {};
    }
    if (!pixels.Empty()) pixels.SavePng(AsyncImageDownload::CacheFile(url));
    return pixels;
}
}  // namespace

std::int32_t AsyncImageDownload::StableHash(const std::string& text) {
    std::uint32_t hash = kFnvOffset;
    for (unsigned char c : text)
        hash = (hash ^ c) * kFnvPrime;
    return static_cast<std::int32_t>(hash);
}

std::string AsyncImageDownload::path() { return AppPaths::PersistentDataPath() + "/ImageCache/"; }

std::string AsyncImageDownload::CacheFile(const std::string& url) {
    return path() + std::to_string(StableHash(url)) + ".png";
}

AsyncImageDownload& AsyncImageDownload::GetInstance(Scene& scene) {
    if (!_instance) {
        // The game has one scene for its whole run, so the holder outlives every screen.
        Object& holder = scene.Create("AsyncImageLoad");
        _instance = Handle<AsyncImageDownload>(&holder.Add<AsyncImageDownload>());
        _instance->Init();
    }
    return *_instance;
}

bool AsyncImageDownload::Init() {
    File::CreateDirectories(path());
    // With none set, the placeholder is looked up by name among the atlases' pictures, as a
    // layout's picture is; when there is no picture of that name, nothing shows while it loads.
    if (!placeholder) {
        auto* ui = GetScene().FindSystem<UiSystem>();
        SpriteSource* sprites = ui ? ui->Sprites() : nullptr;
        if (sprites) placeholder = sprites->Find(mPlaceholderName.empty() ? kPlaceholderName : mPlaceholderName);
    }
    return true;
}

void AsyncImageDownload::Start() {
    Init();
    sprite = nullptr;
    mSpriteUrl.clear();
}

std::shared_ptr<const Sprite> AsyncImageDownload::SpriteFor(const std::string& url, const Pixels& pixels) {
    // One sprite per address: a component that showed one picture never shows it for another.
    if (sprite && mSpriteUrl == url) return sprite;
    auto made = std::make_shared<Sprite>();
    made->texture = Texture::FromPixels(pixels);
    made->uv = {0, 0, 1, 1};
    made->size = {static_cast<float>(pixels.width), static_cast<float>(pixels.height)};
    made->pivot = {0, 0};
    sprite = made;
    mSpriteUrl = url;
    return sprite;
}

void AsyncImageDownload::SetAsyncImage(const std::string& url, Image& image) {
    image.SetSprite(placeholder);
    Handle<Image> target(&image);
    if (File::Exists(CacheFile(url))) {
        StartRoutine(LoadLocalImage(url, target));
    } else {
        StartRoutine(LoadNetworkImage(url, target));
    }
}

Routine AsyncImageDownload::LoadNetworkImage(std::string url, Handle<Image> image) {
    WebClient* web = Web(sWeb);
    if (!web) co_return;
    ++mDownloads;
    auto answer = Ask(*web, url);
    // The wait reads the answer through a plain pointer: this frame's shared pointer keeps it
    // alive, and g++ 12 destroys owning captures of a temporary inside co_await twice.
    auto* pending = answer.get();
    co_await WaitUntil([pending] { return pending->done; });
    // Without a picture the placeholder stays.
    Pixels pixels = KeepPicture(url, answer->response);
    if (pixels.Empty()) co_return;
    auto shown = SpriteFor(url, pixels);
    if (image) image->SetSprite(shown);
}

Routine AsyncImageDownload::LoadLocalImage(std::string url, Handle<Image> image) {
    if (!sprite || mSpriteUrl != url) {
        std::string file = CacheFile(url);
        Log::Info("getting local image: file:///" + file);
        co_await NextFrame();
        Pixels pixels;
        try {
            pixels = Pixels::Load(file);
        } catch (const std::exception& e) {
            Log::Warning(std::string("cached picture unreadable, fetched again: ") + e.what());
        }
        // A file that gives no picture is no cache: the address is fetched and written anew,
        // rather than showing the placeholder for good.
        if (pixels.Empty()) {
            StartRoutine(LoadNetworkImage(url, image));
            co_return;
        }
        SpriteFor(url, pixels);
    }
    if (image) image->SetSprite(sprite);
}

Routine AsyncImageDownload::DownloadImage(std::string url) {
    WebClient* web = Web(sWeb);
    if (File::Exists(CacheFile(url)) || !web) co_return;
    ++mDownloads;
    auto answer = Ask(*web, url);
    // As in LoadNetworkImage, the wait holds a plain pointer and this frame the owner.
    auto* pending = answer.get();
    co_await WaitUntil([pending] { return pending->done; });
    Pixels pixels = KeepPicture(url, answer->response);
    if (!pixels.Empty()) SpriteFor(url, pixels);
}

}  // namespace sol
