/*
 * Moves pictures between image files, packed RGBA bytes and float colours. Load hands a file's
 * bytes to Decode and SavePng writes what EncodePng returns, so memory and disk share one
 * conversion each way. Rows are turned over only in Decode and EncodePng, which lets At and Set
 * index them directly. Failures leave as exceptions, and the SDL surfaces made on the way live no
 * longer than the call.
 */
#include "engine/render/Pixels.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>

#include "base/Error.h"

namespace sol {
namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Clamping first makes values outside 0 to 1 saturate instead of wrapping. Rounding gives 128 for
// 0.5 (127.5), and returns a byte that At divided by 255 unchanged.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The image library and PNG files keep the top row first; we keep the bottom row first.
void CopyFlipped(const std::uint8_t* src, int pitch, int width, int height, std::uint8_t* dst) {
    // Source rows lie pitch bytes apart, which may include padding, while the destination is
    // packed. With height 3, source row 0 lands in row 2.
    const int row = width * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(dst + (height - 1 - y) * row, src + y * pitch, row);
}

}  // namespace

Pixels Pixels::Make(int width, int height, Color fill) {
    Pixels p;
    p.width = width;
    p.height = height;
    // Widened before multiplying, since 20000 by 30000 pixels need 2400000000 bytes, more than a
    // 32-bit int holds.
    p.rgba.resize(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < p.rgba.size(); i += 4) {
        p.rgba[i] = Byte(fill.r);
        p.rgba[i + 1] = Byte(fill.g);
        p.rgba[i + 2] = Byte(fill.b);
        p.rgba[i + 3] = Byte(fill.a);
    }
    return p;
}

Color Pixels::At(int x, int y) const {
    // Checked per axis, because x equal to width would otherwise reach the next row's first pixel.
    if (x < 0 || y < 0 || x >= width || y >= height) throw IndexError("pixel outside the picture");
    const auto* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Pixels::Set(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width || y >= height) throw IndexError("pixel outside the picture");
    auto* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = Byte(c.r);
    p[1] = Byte(c.g);
    p[2] = Byte(c.b);
    p[3] = Byte(c.a);
}

Pixels Pixels::Decode(std::span<const std::uint8_t> bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes the image library close the reader, even when decoding fails.
    SurfacePtr loaded(rw ? IMG_Load_RW(rw, 1) : nullptr);
    if (!loaded) throw ParseError(std::string("not a picture: ") + IMG_GetError());
    // This format names a packed 32-bit value, so on a little-endian machine its bytes lie in
    // memory as R, G, B, A.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ABGR8888, 0));
    if (!rgba) throw ParseError(std::string("picture conversion failed: ") + SDL_GetError());
    Pixels p;
    p.width = rgba->w;
    p.height = rgba->h;
    p.rgba.resize(static_cast<size_t>(p.width) * p.height * 4);
    SDL_LockSurface(rgba.get());
    CopyFlipped(static_cast<const std::uint8_t*>(rgba->pixels), rgba->pitch, p.width, p.height, p.rgba.data());
    SDL_UnlockSurface(rgba.get());
    return p;
}

Pixels Pixels::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw IoError("cannot read picture " + file.string());
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        return Decode(bytes);
    } catch (const ParseError& e) {
        throw ParseError(file.string() + ": " + e.what());
    }
}

std::vector<std::uint8_t> Pixels::EncodePng(bool opaque) const {
    if (Empty()) throw StateError("cannot encode an empty picture");
    // The surface below borrows this buffer instead of copying it, so the buffer is declared first
    // and outlives it.
    std::vector<std::uint8_t> top(rgba.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(&top[static_cast<size_t>(y) * width * 4], &rgba[static_cast<size_t>(height - 1 - y) * width * 4],
                    width * 4);
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormatFrom(top.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_ABGR8888));
    if (!surface) throw IoError(std::string("cannot encode PNG: ") + SDL_GetError());
    SurfacePtr out =
        opaque ? SurfacePtr(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGB24, 0)) : std::move(surface);
    std::vector<std::uint8_t> bytes;
    SDL_RWops* rw = SDL_AllocRW();
    // A growing memory writer: the image library writes through these callbacks.
    rw->hidden.unknown.data1 = &bytes;
    rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
    // The writer only appends, so asking for the current position gets the length so far, and a
    // seek to an absolute position is refused with -1.
    rw->seek = [](SDL_RWops* ctx, Sint64, int whence) -> Sint64 {
        auto* v = static_cast<std::vector<std::uint8_t>*>(ctx->hidden.unknown.data1);
        return whence == RW_SEEK_CUR || whence == RW_SEEK_END ? static_cast<Sint64>(v->size()) : -1;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ctx, const void* ptr, size_t size, size_t num) -> size_t {
        auto* v = static_cast<std::vector<std::uint8_t>*>(ctx->hidden.unknown.data1);
        const auto* b = static_cast<const std::uint8_t*>(ptr);
        v->insert(v->end(), b, b + size * num);
        return num;
    };
    // Frees the writer alone; the vector belongs to EncodePng, which returns it.
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    if (IMG_SavePNG_RW(out.get(), rw, 1) != 0) throw IoError(std::string("cannot encode PNG: ") + IMG_GetError());
    return bytes;
}

void Pixels::SavePng(const std::filesystem::path& file, bool opaque) const {
    // Encoded before the file is opened, because opening truncates it: a picture that fails to
    // encode leaves the old file as it was.
    auto bytes = EncodePng(opaque);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) throw IoError("cannot write " + file.string());
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw IoError("cannot write " + file.string());
}

}  // namespace sol
