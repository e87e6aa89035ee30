/*
 * Carries finished pixels from a render target to the default framebuffer in strips. Each strip is
 * read into main memory, turned over there, uploaded to a band texture and blitted to its place on
 * the window. The band, its framebuffer and the two buffers are kept between calls and made anew
 * only when the frame's width changes.
 */
#include "engine/render/WindowCopy.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "base/Error.h"

#ifndef GL_BGRA_EXT
#define GL_BGRA_EXT 0x80E1
#endif

namespace sol {
namespace {

// Rows copied at a time: the band is a strip of the window this tall, so that the memory it
// takes stays small beside the window's.
constexpr int kBandRows = 64;
constexpr int kPixelBytes = 4;

// Matches whole words of the space-separated list: a name that is merely the beginning of a longer
// one is passed over and the search goes on. No list at all counts as not having it.
bool HasExtension(std::string_view name) {
    const auto* listed = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!listed) return false;
    const std::string_view all(listed);
    for (std::size_t at = all.find(name); at != std::string_view::npos; at = all.find(name, at + 1)) {
        const std::size_t end = at + name.size();
        if ((at == 0 || all[at - 1] == ' ') && (end == all.size() || all[end] == ' ')) return true;
    }
    return false;
}

}  // namespace

bool WindowCopy::Pays() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!name) return false;
    const std::string_view renderer(name);
    // The renderer string goes on after the name with details such as the LLVM version, so only
    // its beginning is compared.
    return renderer.starts_with("llvmpipe") || renderer.starts_with("softpipe");
}

void WindowCopy::Prepare(int width) {
    if (mBand && mBandWidth == width) return;
    GLint readFormat = 0;
    // The read format is a property of the framebuffer bound for reading, so the window has to be
    // bound before asking.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_FORMAT, &readFormat);
    // A band in another layout than the window's would be converted on the way, by drawing.
    mBlueFirst = readFormat == GL_BGRA_EXT && HasExtension("GL_EXT_texture_format_BGRA8888");
    GLuint id = 0;
    glGenTextures(1, &id);
    mBand = gl::TextureName(id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    const GLenum format = mBlueFirst ? GL_BGRA_EXT : GL_RGBA;
    // With BGRA the extension wants the internal format to equal the pixel format, so the unsized
    // name stands in both places.
    glTexImage2D(GL_TEXTURE_2D, 0, mBlueFirst ? GL_BGRA_EXT : GL_RGBA8, width, kBandRows, 0, format, GL_UNSIGNED_BYTE,
                 nullptr);
    glGenFramebuffers(1, &id);
    mBandTarget = gl::FramebufferName(id);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, id);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mBand.Get(), 0);
    if (glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Dropping the band makes the next call build it again instead of returning early with an
        // incomplete one.
        mBand.Reset();
        mBandTarget.Reset();
        throw StateError("the band that copies frames to the window is not complete");
    }
    mBandWidth = width;
    // Room for one full strip: a width of 1280 takes 1280 * 64 * 4 = 327680 bytes in each buffer.
    // A part wider than the frame would overrun them.
    const std::size_t bytes = static_cast<std::size_t>(width) * kBandRows * kPixelBytes;
    mRead.resize(bytes);
    mTurned.resize(bytes);
}

void WindowCopy::Copy(const RenderTarget& frame, std::span<const PixelRect> parts) {
    Prepare(frame.Size().width);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A blit obeys the scissor test, which would cut off parts of the window.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(1, 1, 1, 1);
    const GLenum format = mBlueFirst ? GL_BGRA_EXT : GL_RGBA;
    for (const PixelRect& part : parts) {
        const std::size_t rowBytes = static_cast<std::size_t>(part.width) * kPixelBytes;
        for (int y = part.y; y < part.y + part.height; y += kBandRows) {
            // The last strip may be shorter: a part at y 10 with height 100 goes as rows 10 to 73,
            // then 36 rows from 74.
            const int rows = std::min(kBandRows, part.y + part.height - y);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, frame.Framebuffer());
            glReadPixels(part.x, y, part.width, rows, GL_RGBA, GL_UNSIGNED_BYTE, mRead.data());
            // The band's first row is the part's top one, as the window stores it.
            for (int row = 0; row < rows; ++row) {
                const unsigned char* from = &mRead[static_cast<std::size_t>(row) * rowBytes];
                unsigned char* to = &mTurned[static_cast<std::size_t>(rows - 1 - row) * rowBytes];
                if (!mBlueFirst) {
                    std::memcpy(to, from, rowBytes);
                    continue;
                }
                // The read always delivers red first, so red and blue change places: 10, 20, 30,
                // 255 becomes 30, 20, 10, 255.
                for (std::size_t i = 0; i < rowBytes; i += kPixelBytes) {
                    to[i] = from[i + 2];
                    to[i + 1] = from[i + 1];
                    to[i + 2] = from[i];
                    to[i + 3] = from[i + 3];
                }
            }
            glBindTexture(GL_TEXTURE_2D, mBand.Get());
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, part.width, rows, format, GL_UNSIGNED_BYTE, mTurned.data());
            glBindFramebuffer(GL_READ_FRAMEBUFFER, mBandTarget.Get());
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            // Turned over once more on the way, which leaves the rows in memory as they lie.
            glBlitFramebuffer(0, 0, part.width, rows, part.x, y + rows, part.x + part.width, y, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
        }
    }
}

}  // namespace sol
