// The bare window: what drawing one picture and 80 quads costs on this machine, so that the
// game's figures can be read against it.
#include <algorithm>
#include <chrono>
#include <numeric>
#include <vector>

#include "Parts.h"
#include "Probe.h"
#include "Rest.h"
#include "engine/app/App.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/FrameClock.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace sol::bench {
namespace {

constexpr int kQuads = 80, kColumns = 8;
constexpr Vec2 kQuadSize{120, 168};

/// A picture of the built content to stand as the background: the largest JPEG there is.
std::filesystem::path BackgroundPicture(const std::filesystem::path& content) {
    std::filesystem::path best;
    std::uintmax_t bestSize = 0;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(content, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file() || it->path().extension() != ".jpg") continue;
        const auto size = it->file_size();
        if (size > bestSize) bestSize = size, best = it->path();
    }
    return best;
}

/// Stepped while frames are timed, then the machine's own time from where it stood, so that
/// the window can rest on the real loop as the game does.
class BenchClock : public Clock {
public:
    double Now() const override { return mReal ? mStepped + MonotonicSeconds() - mRealFrom : mStepped; }
    void Advance(double seconds) { mStepped += seconds; }
    void FollowMachine() {
        mReal = true;
        mRealFrom = MonotonicSeconds();
    }

private:
    double mStepped = 0, mRealFrom = 0;
    bool mReal = false;
};

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

void RunBare(const BenchOptions& options, Results& results) {
    UseSoftwareOffscreen();
    BenchClock clock;
    AppOptions appOptions;
    appOptions.title = "Bare";
    appOptions.windowSize = options.size;
    appOptions.hiddenWindow = true;
    // A plain program shows its whole frame each time; the game is read against that, also
    // where its own window is shown only the parts it redraws.
    appOptions.showWholeFrames = true;
    appOptions.clock = &clock;
    App app(appOptions);
    results.PutText("renderer", GlRenderer());

    Object& root = app.GetScene().Root().CreateChild("Bare");
    root.Add<LayoutRect>().Stretch();
    root.Add<Canvas>();
    auto& scaler = root.Add<CanvasScaler>();
    scaler.SetReferenceResolution({1080, 1920});
    scaler.SetMatch(0);
    Object& background = root.CreateChild("Background");
    background.Add<LayoutRect>().Stretch();
    const auto picture = BackgroundPicture(options.content);
    if (!picture.empty()) {
        background.Add<RawImage>().SetTexture(Texture::Load(picture));
        results.PutText("bare.background", picture.filename().string());
    } else {
        background.Add<Image>().SetColor({0.09f, 0.22f, 0.26f, 1});
        results.PutText("bare.background", "a flat colour");
    }
    std::vector<LayoutRect*> quads;
    for (int i = 0; i < kQuads; ++i) {
        Object& quad = root.CreateChild("Quad" + std::to_string(i));
        auto& rect = quad.Add<LayoutRect>();
        rect.SetSizeDelta(kQuadSize);
        const int row = i / kColumns, column = i % kColumns;
        rect.SetAnchoredPosition(
            {(static_cast<float>(column) - (kColumns - 1) / 2.0f) * 130, (static_cast<float>(row) - 4.5f) * 180});
        quad.Add<Image>().SetColor({1, 0.98f, 0.94f, 1});
        quads.push_back(&rect);
    }
    clock.Advance(FrameClock::kTick);
    app.RunFrame();
    FinishGl();
    results.Put("bare.first_frame_at", MonotonicSeconds());
    results.Put("bare.first_frames_drawn", static_cast<double>(app.FramesDrawn()));

    // Each pass moves every quad, so every pass draws the whole frame again, as a plain
    // program does: one quad moved would be redrawn in part, and the frame the game's are
    // read against would be a sliver of one.
    std::vector<double> frames;
    const auto drawnBefore = app.FramesDrawn();
    for (int i = 0; i < options.frames; ++i) {
        for (LayoutRect* rect : quads)
            rect->SetAnchoredPosition(rect->AnchoredPosition() + Vec2{i % 2 ? -2.0f : 2.0f, 0});
        clock.Advance(FrameClock::kTick);
        const auto start = std::chrono::steady_clock::now();
        app.RunFrame();
        FinishGl();
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (app.GetRenderer().LastStats().parts > 0) throw StateError("the bare window drew a frame in part");
    }
    results.Put("bare.frame_ms", Median(frames));
    results.Put("bare.frames_drawn", static_cast<double>(app.FramesDrawn() - drawnBefore));
    results.Put("bare.draw_calls", app.GetRenderer().LastStats().drawCalls);
    // For the reader: one quad moved a pass, which the renderer redraws in part.
    std::vector<double> partFrames;
    for (int i = 0; i < options.frames; ++i) {
        LayoutRect& rect = *quads[static_cast<std::size_t>(i % kQuads)];
        rect.SetAnchoredPosition(rect.AnchoredPosition() + Vec2{i % 2 ? -2.0f : 2.0f, 0});
        clock.Advance(FrameClock::kTick);
        const auto start = std::chrono::steady_clock::now();
        app.RunFrame();
        FinishGl();
        partFrames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    results.Put("bare.part_frame_ms", Median(partFrames));
    results.Put("bare.rss_mib", ResidentMiB());

    // At rest on the machine's clock, as the game rests: what the loop alone costs here.
    clock.FollowMachine();
    WatchRest(app, options.restSeconds, [&app] {
        app.RunFrame();
        app.WaitForNextTick();
    }).Put(results, "bare.rest");
}

}  // namespace sol::bench
