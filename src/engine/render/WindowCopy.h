#pragma once
/// Internal to render/: shows parts of the frame target on the window (the default
/// framebuffer) by way of main memory, for a renderer that draws on the CPU. Such a renderer
/// keeps the window's rows the other way up from a target's, so a copy between the two by GL
/// turns the rows over, which it can only do by drawing: all of its threads pass over the
/// window a second time in the frame. Rows read back, turned over here and handed to a band of
/// the window's own layout are then copied onto the window as they lie, a plain copy of memory
/// on the calling thread. The pixels arrive unchanged either way.
#include <span>
#include <vector>

#include "engine/render/GlApi.h"
#include "engine/render/RenderTarget.h"

namespace sol {

class WindowCopy {
public:
    /// Whether the current context's renderer draws on the CPU, where reading a target back
    /// costs a copy of memory. On a GPU a read-back would wait for the frame to be drawn.
    static bool Pays();
    /// Copies these parts of the frame (pixels, origin bottom-left) to the same places on the
    /// window, which has the frame's size. Needs the GL context current; leaves the read and
    /// draw framebuffers and the bound texture changed (the caller guards the state).
    void Copy(const RenderTarget& frame, std::span<const PixelRect> parts);

private:
    /// Makes the band as wide as the frame, in the window's own pixel layout.
    void Prepare(int width);
    gl::TextureName mBand;
    gl::FramebufferName mBandTarget;
    int mBandWidth = 0;
    // The window reads back, and so stores, blue before red.
    bool mBlueFirst = false;
    // Kept from frame to frame, so that showing a frame allocates nothing.
    std::vector<unsigned char> mRead, mTurned;
};

}  // namespace sol
