#pragma once
/// Draws the widgets' draw list into a render target. Commands are stably sorted by their
/// sort order; commands that share material, texture, clip and stencil are drawn as one
/// batch, also across others that they share no pixel with (BatchPlan), and commands wholly
/// outside the target are left out. Faces are never culled. The frame is drawn at the rendering resolution
/// into an offscreen target and then copied to the window (stretched over it at another size).
///
/// The frame target keeps what it holds from frame to frame, so a frame redraws only where it
/// differs from the one before (FrameDamage): a button's hop or a clock's tick costs the few
/// pixels it moves, not the window. Such a frame equals the frame drawn whole, pixel for pixel.
///
/// What a later command hides is not shaded: the opaque interior of each quad drawn plainly at
/// full opacity (an opaque picture, or an atlas sprite's opaque rectangle less the reach of its
/// filtering) goes into the depth buffer ahead of the drawing, and earlier commands are
/// depth-tested against it. A card in a fanned pile hides most of the one before it, and a
/// software renderer pays for every fragment it samples and blends; the colours come out the
/// same, since such a quad replaces whatever was beneath its interior.
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "base/Vec.h"
#include "engine/render/Mesh.h"
#include "engine/render/Pixels.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/DrawList.h"

namespace sol {

class Material;
class Texture;
struct BatchKey;
struct DrawBounds;

struct DrawStats {
    int items = 0;
    int batches = 0;
    /// GL draw calls: one per batch and pass.
    int drawCalls = 0;
    /// Of a frame drawn in part, the rectangles redrawn; 0 for one drawn whole.
    int parts = 0;
    /// The pixels cleared and drawn over.
    long long pixelsDrawn = 0;
    /// Opaque interiors written to the depth buffer ahead of the drawing.
    int opaqueCovers = 0;
    /// Counted only while Renderer::CountHidden is on: the pixels the depth-tested commands
    /// reach within what is redrawn, and of those the pixels that lie under a later command's
    /// opaque interior, which are not shaded.
    long long pixelsReached = 0;
    long long pixelsHidden = 0;
};

/// Where a Present drew on the window's back buffer: all of it, or only some parts of it.
struct Presented {
    bool whole = true;
    /// When not whole, the parts drawn over; none when nothing had changed.
    std::span<const PixelRect> parts;
    /// The draw calls made into the window: none where the frame is copied there as it is.
    int drawCalls = 0;
};

class Renderer {
public:
    /// Needs the GL context to be current.
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Draws the commands with the world rectangle mapped onto the whole target; clears the
    /// target first when a clear colour is given.
    void Draw(const DrawCommands& items, const Rect& world, RenderTarget& target,
              std::optional<Color> clear = Color{0, 0, 0, 1});
    /// The same into the frame target, redrawing only the pixels where this list differs from
    /// the one drawn last: all of them after a change of size, world or clear colour, when
    /// something else drew into the frame since (an image effect), when most of it changed or
    /// when its parts would cost more draw calls and pixels than the whole. Parts close together
    /// are redrawn as one. False when the list draws the very pixels of the last one: nothing
    /// was drawn, and the frame's colour keeps its version.
    bool DrawFrame(const DrawCommands& items, const Rect& world, std::optional<Color> clear = Color{0, 0, 0, 1});
    const DrawStats& LastStats() const { return mStats; }
    /// The world and clear colour of the last DrawFrame: with its list, what draws the same
    /// frame again elsewhere.
    const Rect& FrameWorld() const { return mFrameWorld; }
    const std::optional<Color>& FrameClear() const { return mFrameClear; }

    /// The rendering resolution, apart from the window's size.
    void SetRenderSize(PixelSize size);
    PixelSize RenderSize() const { return mRenderSize; }
    /// The offscreen target the frame is drawn into (made at the rendering resolution).
    RenderTarget& Frame();
    /// Shows the frame on a default framebuffer of this size (the window): copied there when
    /// of the same size, else stretched over it. On a back buffer that keeps its content
    /// across swaps, only the parts the last DrawFrame redrew are copied, when that is all
    /// that changed since the frame shown last. Where the renderer draws on the CPU the copy
    /// goes by way of main memory, so that its threads pass over the frame once, not twice.
    Presented Present(PixelSize drawable, bool backBufferKept = false);
    /// Reads a part (or all) of the last frame drawn, for screen capture.
    Pixels CaptureFrame(std::optional<PixelRect> rect = std::nullopt);
    /// Whether what lies under a later command's opaque interior is left unshaded (on at
    /// first). The pixels come out the same either way; off is there to compare the two.
    void LeaveHiddenUnshaded(bool on) { mLeaveHidden = on; }
    /// Counts DrawStats::pixelsReached and pixelsHidden, work that drawing does not need.
    void CountHidden(bool on) { mCountHidden = on; }

private:
    struct Gl;
    /// Sorts the commands and finds their bounds on the target.
    void Prepare(const DrawCommands& items, const Rect& world, const RenderTarget& target);
    /// Draws what reaches into a part of the target (all of it for none), scissored to it.
    void DrawPart(const DrawCommands& items, const Rect& world, RenderTarget& target, std::optional<Color> clear,
                  std::optional<PixelRect> part);
    /// Finds what reaches into the part and batches it; returns the draw calls that makes.
    int PlanPart(const DrawCommands& items, const Rect& world, const RenderTarget& target,
                 std::optional<PixelRect> part);
    /// Writes the opaque interiors that hide something into the depth buffer of the parts about
    /// to be drawn (all of the target for none), after clearing its depth there.
    void WriteCovers(const RenderTarget& target, const Rect& world, std::span<const PixelRect> parts);
    /// Adds to the stats what the commands reach in an area and what the covers hide of it.
    void CountHiddenIn(const DrawBounds& area, float pixelArea);
    /// Draws the batches PlanPart found.
    void DrawPlan(const DrawCommands& items, const Rect& world, RenderTarget& target, std::optional<Color> clear,
                  std::optional<PixelRect> part);
    /// Draws a run of the uploaded indices in one batch's state.
    void Flush(const BatchKey& batch, std::size_t firstIndex, std::size_t indexCount, const float* matrix,
               RenderTarget& target, const Rect& world, const std::optional<PixelRect>& part);
    std::unique_ptr<Gl> mGl;
    DrawStats mStats;
    Rect mFrameWorld;
    std::optional<Color> mFrameClear;
    PixelSize mRenderSize{1080, 1920};
    std::shared_ptr<RenderTarget> mFrame;
    bool mLeaveHidden = true;
    bool mCountHidden = false;
};

}  // namespace sol
