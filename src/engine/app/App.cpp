#include "engine/app/App.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "base/Error.h"
#include "base/Log.h"
#include "base/Random.h"
#include "engine/anim/AnimSystem.h"
#include "engine/anim/Register.h"
#include "engine/anim/TweenSystem.h"
#include "engine/app/ContentPath.h"
#include "engine/app/Register.h"
#include "engine/host/Window.h"
#include "engine/input/PointerInput.h"
#include "engine/media/Sound.h"
#include "engine/net/WebClient.h"
#include "engine/render/AtlasLibrary.h"
#include "engine/render/Material.h"
#include "engine/render/PictureLoader.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "engine/scene/FrameClock.h"
#include "engine/scene/LayoutLibrary.h"
#include "engine/scene/Register.h"
#include "engine/scene/Scene.h"
#include "engine/text/FontShaper.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Register.h"
#include "engine/ui/UiSystem.h"

namespace sol {
namespace {

/// Allocations of at least this many bytes get pages of their own, returned when freed.
constexpr int kLargeBufferBytes = 1 << 20;

/// While minimised the loop only waits for the window to come back.
constexpr int kPausedWaitMs = 100;

std::optional<InputKey> EditingKey(Key key) {
    switch (key) {
        case Key::Escape: return InputKey::Escape;
        case Key::Backspace: return InputKey::Backspace;
        case Key::Delete: return InputKey::Delete;
        case Key::Return: return InputKey::Return;
        case Key::Left: return InputKey::Left;
        case Key::Right: return InputKey::Right;
        case Key::Home: return InputKey::Home;
        case Key::End: return InputKey::End;
        default: return std::nullopt;
    }
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw IoError("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// Declared in the order they come up; they go down in reverse, so the scene (whose graphics
// hold textures) goes before the fonts, atlases, renderer and the GL context of the window.
struct App::Parts {
    SteadyClock steady;
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    AtlasLibrary atlases;
    FontShaper fonts;
    std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> skeletons;
    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<LayoutLibrary> layouts;
    std::unique_ptr<WebClient> web;
    std::optional<FrameClock> frameClock;
    const Clock* clock = nullptr;
    HostEvents events;  // reused every pass, so a pass at rest allocates nothing
    HostEvents posted;
    std::vector<std::function<void()>> afterDraw;
    Handle<CanvasScaler> scaler;  // the first root canvas: what the frame shows
    // Every scaler and camera of the tree, active or not, in tree order. They are looked for
    // again only when components come or go; when objects merely move, as cards do all
    // through a deal, the lists are put back in tree order, which decides the canvas shown
    // and the order of the image effects.
    std::vector<Handle<CanvasScaler>> scalers;
    std::vector<Handle<Camera>> cameras;
    std::uint64_t viewsComponents = 0;
    std::uint64_t viewsStructure = 0;
};

namespace {

int Depth(const Object* object) {
    int depth = 0;
    for (; object->Parent(); object = object->Parent())
        ++depth;
    return depth;
}

/// Whether a comes before b in the tree: a holder before what it holds, then child order.
bool Precedes(const Object& a, const Object& b) {
    const Object *x = &a, *y = &b;
    const int depthA = Depth(x), depthB = Depth(y);
    for (int d = depthA; d > depthB; --d)
        x = x->Parent();
    for (int d = depthB; d > depthA; --d)
        y = y->Parent();
    if (x == y) return depthA < depthB;
    while (x->Parent() != y->Parent()) {
        x = x->Parent();
        y = y->Parent();
    }
    return x->SiblingIndex() < y->SiblingIndex();
}

/// Tells the atlases how large this window draws the content's 1080 x 1920 screen, in either
/// orientation, so that pages load no finer than the window can show.
void TellAtlasesTheScale(PixelSize drawable) {
    const float longer = static_cast<float>(std::max(drawable.width, drawable.height));
    const float shorter = static_cast<float>(std::min(drawable.width, drawable.height));
    SpriteAtlas::SetDrawnScale(std::max(longer / 1920.0f, shorter / 1080.0f));
}

template <class T>
void SortInTreeOrder(std::vector<Handle<T>>& list) {
    std::stable_sort(list.begin(), list.end(), [](const Handle<T>& a, const Handle<T>& b) {
        const T *x = a.Get(), *y = b.Get();
        if (!x || !y) return x && !y;
        return Precedes(x->Owner(), y->Owner());
    });
}

}  // namespace

App::App(AppOptions options) : mOptions(std::move(options)), mParts(std::make_unique<Parts>()) {
    // Pictures pass through large buffers (decoded pages, their levels, software GL's texture
    // copies). Left to itself the allocator raises its threshold after the first such buffer
    // is freed and keeps the later ones in its heaps, where freed pages stay resident; a
    // fixed threshold gives each of them back to the system when it goes.
    mallopt(M_MMAP_THRESHOLD, kLargeBufferBytes);
    Parts& p = *mParts;
    p.window = Window::Open({mOptions.title, mOptions.windowSize, mOptions.hiddenWindow, mOptions.showWholeFrames});
    p.renderer = std::make_unique<Renderer>();
    p.renderer->SetRenderSize(p.window->DrawableSize());
    TellAtlasesTheScale(p.window->DrawableSize());
    // Once there is a window to show them in: a start that cannot open one reads no fonts.
    p.fonts.PrepareFallbacks();
    Audio::Open();

    RegisterSceneComponents();
    RegisterUiComponents();
    RegisterAnimComponents();
    RegisterAppComponents();

    p.scene = std::make_unique<Scene>();
    p.layouts = std::make_unique<LayoutLibrary>((mOptions.contentFolder / "layouts").string());
    std::vector<std::filesystem::path> roots;
    if (!mOptions.contentFolder.empty()) roots.push_back(mOptions.contentFolder);
    if (!mOptions.dataFolder.empty()) roots.push_back(mOptions.dataFolder);
    p.web = std::make_unique<WebClient>(roots);

    Scene& scene = *p.scene;
    auto& ui = UiSystem::Of(scene);
    ui.SetSprites(&p.atlases);
    ui.SetGlyphs(&p.fonts);
    ui.SetMaterials([&p](std::string_view name) -> std::shared_ptr<Material> {
        if (auto found = p.materials.find(name); found != p.materials.end()) return found->second;
        auto made = Material::Make(name);
        p.materials.emplace(std::string(name), made);
        return made;
    });
    const std::filesystem::path content = mOptions.contentFolder;
    AnimSystem::Of(scene).SetSkeletons([&p, content](std::string_view name) -> std::shared_ptr<const SkeletonData> {
        if (auto found = p.skeletons.find(name); found != p.skeletons.end()) return found->second;
        std::shared_ptr<const SkeletonData> data;
        Guarded("skeleton load", [&] {
            auto file = ContentPath(content / "skeletons", name, ".json");
            data = SkeletonData::Read(ReadText(file));
        });
        // A skeleton that failed stays failed rather than being read again every frame.
        p.skeletons.emplace(std::string(name), data);
        return data;
    });
    ContentFolders::Of(scene).content = mOptions.contentFolder;
    ContentFolders::Of(scene).data = mOptions.dataFolder;
    // Atlases named before anyone loaded them come from the content's atlas folder; the game
    // may install a handler of its own.
    p.atlases.SetLateHandler([content](const std::string& name, AtlasLibrary::Receiver receive) {
        Guarded("atlas load", [&] { receive(SpriteAtlas::Load(ContentPath(content / "atlases", name, ".json"))); });
    });
    PointerInput::Of(scene);
    scene.System<TweenSystem>().SetSeed(mOptions.seed);
    // The game's own draws (deals, the lottery) repeat with the run's seed too.
    Random::Shared().Seed(mOptions.seed);
    AnimSystem::Of(scene).SetSeed(mOptions.seed);
    p.clock = mOptions.clock ? mOptions.clock : &p.steady;
    p.frameClock.emplace(*p.clock);
}

App::~App() {
    // Pictures uploaded ahead for loads that never took them are textures of this context.
    PictureLoader::Shared().Forget();
}

Scene& App::GetScene() { return *mParts->scene; }
Window& App::GetWindow() { return *mParts->window; }
Renderer& App::GetRenderer() { return *mParts->renderer; }
LayoutLibrary& App::Layouts() { return *mParts->layouts; }
AtlasLibrary& App::Atlases() { return mParts->atlases; }
FontShaper& App::Fonts() { return mParts->fonts; }
WebClient& App::Web() { return *mParts->web; }

Object& App::Open(std::string_view layout) {
    Object& made = mParts->layouts->Instantiate(layout, mParts->scene->Root());
    FitCanvases();
    return made;
}

void App::Post(HostEvent event) { mParts->posted.push_back(std::move(event)); }

bool App::RunFrame() {
    if (!mRunning) return false;
    Parts& p = *mParts;
    p.events.clear();
    p.window->PumpEvents(p.events);
    const double pumped = p.clock->Now();
    p.events.insert(p.events.end(), p.posted.begin(), p.posted.end());
    p.posted.clear();
    mLastPass = {};
    // The pictures this pass moves on towards the GPU share one budget.
    PictureLoader::Shared().BeginFrame();
    const auto updateStart = std::chrono::steady_clock::now();
    int ticks = 0;
    bool inputAfterTicks = false;  // handled after this pass's last tick, so not laid out yet
    auto step = [&](int due) {
        for (int i = 0; i < due; ++i) {
            Guarded("frame", [&] { p.scene->Step(FrameClock::kTick); });
            ++mTicks;
        }
        ticks += due;
        if (due > 0) inputAfterTicks = false;
    };
    for (const HostEvent& event : p.events) {
        // A loop that ran late first catches up to the moment of the input, so that what was
        // due before it (a cool-down ending, a card landing) came before it, as for the player.
        if (event.age >= 0 && !mPaused) {
            step(p.frameClock->TicksDueBy(pumped - event.age));
            inputAfterTicks = true;
        }
        Guarded("input", [&] { HandleEvent(event); });
        if (!mRunning) return false;
    }
    if (mPaused) return true;

    FitCanvases();
    step(p.frameClock->TicksDue());
    if (ticks > 0) mLastPass.update = SecondsSince(updateStart);
    if (p.scene->QuitRequested()) {
        mRunning = false;
        return false;
    }
    // Layout runs inside a tick, so a frame is only drawn once one ran after the change.
    if (ticks > 0 && !inputAfterTicks) {
        Draw();
        if (!p.afterDraw.empty()) {
            auto due = std::move(p.afterDraw);
            p.afterDraw.clear();
            for (auto& work : due)
                Guarded("after draw", [&] { work(); });
        }
    }
    Guarded("web replies", [&] { p.web->Poll(); });

    const bool wantsText = PointerInput::Of(*p.scene).Focus() != nullptr;
    if (wantsText != mTextInput) {
        mTextInput = wantsText;
        p.window->SetTextInput(wantsText);
    }
    return mRunning;
}

void App::Run() {
    while (RunFrame())
        WaitForNextTick();
}

void App::WaitForNextTick() {
    if (mPaused) {
        mParts->window->WaitEvent(kPausedWaitMs);
        return;
    }
    // Rounded up: the last part of a millisecond was spun through pass after pass, which at
    // rest cost more than the frames; a tick that comes a hair late is still counted.
    const int waitMs = static_cast<int>(std::ceil(mParts->frameClock->UntilNextTick() * 1000));
    if (waitMs > 0) mParts->window->WaitEvent(waitMs);
}

void App::Quit() {
    if (!mRunning) return;
    mParts->scene->Quit();
    mRunning = false;
}

Pixels App::Capture() { return mParts->renderer->CaptureFrame(); }

void App::AfterDraw(std::function<void()> work) { mParts->afterDraw.push_back(std::move(work)); }

Pixels App::DrawView(PixelSize size) {
    Parts& p = *mParts;
    auto& ui = UiSystem::Of(*p.scene);
    ui.Collect(*p.scene);
    // The window's list was rebuilt here, so the window is drawn from it again.
    p.scene->MarkChanged();
    Rect world{-size.width / 2.0f, -size.height / 2.0f, static_cast<float>(size.width),
               static_cast<float>(size.height)};
    if (CanvasScaler* scaler = p.scaler.Get()) world = scaler->WorldRect();
    auto target = RenderTarget::Make(size);
    p.renderer->Draw(ui.Commands(), world, *target, mOptions.background);
    return target->Read();
}

Vec2 App::ScreenToCanvas(Vec2 pixels) {
    Parts& p = *mParts;
    const PixelSize drawable = p.window->DrawableSize();
    const PixelSize render = p.renderer->RenderSize();
    if (!drawable.Empty()) {
        pixels.x *= static_cast<float>(render.width) / drawable.width;
        pixels.y *= static_cast<float>(render.height) / drawable.height;
    }
    if (CanvasScaler* scaler = p.scaler.Get()) return scaler->ScreenToCanvas(pixels);
    return {pixels.x - render.width / 2.0f, pixels.y - render.height / 2.0f};
}

Vec2 App::CanvasToScreen(Vec2 units) {
    Parts& p = *mParts;
    const PixelSize drawable = p.window->DrawableSize();
    const PixelSize render = p.renderer->RenderSize();
    Vec2 pixels = {units.x + render.width / 2.0f, units.y + render.height / 2.0f};
    if (CanvasScaler* scaler = p.scaler.Get()) pixels = scaler->CanvasToScreen(units);
    if (render.width > 0 && render.height > 0) {
        pixels.x *= static_cast<float>(drawable.width) / render.width;
        pixels.y *= static_cast<float>(drawable.height) / render.height;
    }
    return pixels;
}

void App::HandleEvent(const HostEvent& event) {
    Parts& p = *mParts;
    Scene& scene = *p.scene;
    auto& pointer = PointerInput::Of(scene);
    switch (event.kind) {
        case HostEventKind::PointerDown: pointer.Press(scene, ScreenToCanvas(event.position)); break;
        case HostEventKind::PointerMove: pointer.Move(scene, ScreenToCanvas(event.position)); break;
        case HostEventKind::PointerUp: pointer.Release(scene, ScreenToCanvas(event.position)); break;
        case HostEventKind::Wheel: pointer.Wheel(scene, ScreenToCanvas(event.position), event.wheel); break;
        case HostEventKind::TextInput: pointer.TypeText(event.text); break;
        case HostEventKind::KeyDown:
            if (auto key = EditingKey(event.key)) pointer.PressKey(*key);
            break;
        case HostEventKind::Resized:
            p.renderer->SetRenderSize(p.window->DrawableSize());
            TellAtlasesTheScale(p.window->DrawableSize());
            FitCanvases();
            scene.MarkChanged();
            break;
        case HostEventKind::Minimised:
            if (!mPaused) {
                mPaused = true;
                scene.SetPaused(true);
            }
            break;
        case HostEventKind::Restored: Resume(); break;
        case HostEventKind::Quit: Quit(); break;
    }
}

void App::Resume() {
    if (!mPaused) return;
    mPaused = false;
    mParts->scene->SetPaused(false);
    // Time spent minimised is not replayed: the clock starts counting afresh.
    mParts->frameClock.emplace(*mParts->clock);
    mParts->scene->MarkChanged();
}

void App::FindViews() {
    Parts& p = *mParts;
    Scene& scene = *p.scene;
    if (p.viewsComponents != scene.ComponentVersion()) {
        p.scalers.clear();
        for (CanvasScaler* scaler : scene.Root().FindAllInChildren<CanvasScaler>(true))
            p.scalers.emplace_back(scaler);
        p.cameras.clear();
        for (Camera* camera : scene.Root().FindAllInChildren<Camera>(true))
            p.cameras.emplace_back(camera);
    } else if (p.viewsStructure != scene.StructureVersion()) {
        SortInTreeOrder(p.scalers);
        SortInTreeOrder(p.cameras);
    }
    p.viewsComponents = scene.ComponentVersion();
    p.viewsStructure = scene.StructureVersion();
}

void App::FitCanvases() {
    Parts& p = *mParts;
    const PixelSize size = p.renderer->RenderSize();
    const std::uint64_t structure = p.scene->StructureVersion();
    if (structure == mFittedStructure && size == mFittedSize) {
        // A canvas may change how it matches the window without a change of structure (the
        // game screen does as it turns): glyphs follow its scale at once, or texts laid out
        // in the meantime are measured at the old one.
        if (CanvasScaler* scaler = p.scaler.Get()) {
            const std::uint64_t shaped = p.fonts.Version();
            p.fonts.SetPixelsPerUnit(scaler->Scale());
            if (p.fonts.Version() != shaped) p.scene->MarkChanged();
        }
        return;
    }
    mFittedStructure = structure;
    mFittedSize = size;
    FindViews();
    p.scaler = nullptr;
    const Vec2 screen{static_cast<float>(size.width), static_cast<float>(size.height)};
    for (const Handle<CanvasScaler>& held : p.scalers) {
        CanvasScaler* scaler = held.Get();
        if (!scaler) continue;
        auto* canvas = scaler->Get<Canvas>();
        if (canvas && !canvas->IsRoot()) continue;
        if (scaler->ScreenSize() != screen) scaler->SetScreenSize(screen);
        if (!p.scaler.Get() && scaler->Owner().ActiveInHierarchy()) {
            p.scaler = scaler;
            // Glyphs are rasterised at the size they are shown.
            p.fonts.SetPixelsPerUnit(scaler->Scale());
        }
    }
    for (const Handle<Camera>& held : p.cameras)
        if (Camera* camera = held.Get()) camera->SetScreenSize(screen);
}

void App::ApplyImageEffects() {
    Parts& p = *mParts;
    FindViews();
    for (const Handle<Camera>& held : p.cameras) {
        Camera* camera = held.Get();
        if (!camera || !camera->Owner().ActiveInHierarchy() || !camera->Enabled()) continue;
        for (ImageEffect* effect : camera->Owner().FindAllInChildren<ImageEffect>()) {
            auto* component = dynamic_cast<Component*>(effect);
            if (!component || &component->Owner() != &camera->Owner() || !component->Enabled()) continue;
            // Each effect writes into a pooled target, which is then copied back over the frame,
            // so the next effect (and the window) sees its result.
            RenderTarget& frame = p.renderer->Frame();
            auto result = RenderTarget::Temporary(frame.Size());
            Guarded("image effect", [&] {
                effect->OnRenderImage(*frame.ColorTexture(), *result);
                Blit(*result->ColorTexture(), frame);
            });
            RenderTarget::ReleaseTemporary(std::move(result));
        }
    }
}

void App::Draw() {
    Parts& p = *mParts;
    auto& ui = UiSystem::Of(*p.scene);
    const PixelSize render = p.renderer->RenderSize();
    Rect world{-render.width / 2.0f, -render.height / 2.0f, static_cast<float>(render.width),
               static_cast<float>(render.height)};
    if (CanvasScaler* scaler = p.scaler.Get()) world = scaler->WorldRect();
    const auto batchStart = std::chrono::steady_clock::now();
    if (ui.SetPixelGrid(world, render)) p.scene->MarkChanged();
    if (p.scene->Changed()) ++mPassesChanged;
    const bool changed = ui.Refresh(*p.scene);
    mLastPass.batch = SecondsSince(batchStart);
    if (!changed) return;
    ++mFramesChanged;
    if (!mDrawing) return;
    const auto drawStart = std::chrono::steady_clock::now();
    bool shown = false;
    Guarded("drawing", [&] {
        const bool drew = p.renderer->DrawFrame(ui.Commands(), world, mOptions.background);
        const std::uint64_t drawn = p.renderer->Frame().ColorTexture()->Version();
        ApplyImageEffects();
        // A list that draws the pixels of the last frame again leaves the window as it is.
        if (!drew && p.renderer->Frame().ColorTexture()->Version() == drawn) return;
        const Presented presented = p.renderer->Present(p.window->DrawableSize(), p.window->KeepsBackBuffer());
        if (presented.whole)
            p.window->SwapBuffers();
        else
            p.window->ShowParts(presented.parts);
        shown = true;
    });
    if (!shown) return;
    mLastPass.draw = SecondsSince(drawStart);
    ++mFramesDrawn;
}

}  // namespace sol
