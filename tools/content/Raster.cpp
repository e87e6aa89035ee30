/*
 * Draws and converts pictures by moving pixels between Image buffers and cairo surfaces. The
 * drawing functions copy their input into a surface, let cairo or librsvg paint, and copy the
 * result back into an Image, whose pixels are tightly packed 32-bit premultiplied ARGB like
 * cairo's own. Filling and plain copying work on the pixels directly. PNG goes through cairo and
 * JPEG through libjpeg. A file that cannot be opened or an SVG that cannot be parsed ends in a
 * std::runtime_error naming it.
 */
#include "Raster.h"

#include <cairo.h>
#include <jpeglib.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace content {

namespace {

// These deleters let unique_ptr release the C libraries' handles, also when an exception leaves a
// function halfway.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct ObjectDeleter {
    void operator()(void* o) const { g_object_unref(o); }
};
struct FileDeleter {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

/// A cairo surface over a copy of the image's pixels.
Surface MakeSurface(int width, int height) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    // Cairo reports failure through a surface in an error state, not a null pointer, so the status
    // has to be asked. A new surface starts fully transparent.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot make a surface");
    return surface;
}

// Copies row by row because cairo may pad its rows: the stride is in bytes and can exceed width *
// 4, while Image rows follow each other without gaps. The flush completes pending drawing before
// the memory is read.
Image FromSurface(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    Image image(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(&image.pixels[static_cast<std::size_t>(y) * image.width],
                    data + static_cast<std::size_t>(y) * stride, static_cast<std::size_t>(image.width) * 4);
    }
    return image;
}

Surface ToSurface(const Image& image) {
    Surface surface = MakeSurface(image.width, image.height);
    cairo_surface_flush(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(data + static_cast<std::size_t>(y) * stride,
                    &image.pixels[static_cast<std::size_t>(y) * image.width],
                    static_cast<std::size_t>(image.width) * 4);
    }
    // Cairo must be told that its memory was changed directly, or it may go on using what it had
    // cached.
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

}  // namespace

// The document is fitted into a width by height viewport, so the caller and not the SVG decides
// the size of the result. `where` only labels the error messages.
Image RenderSvg(const std::string& svg, int width, int height, const std::string& where) {
    // Text goes through the font machinery, which is not safe to enter from several threads.
    static std::mutex textMutex;
    // The lock starts open and is taken only for documents containing "<text", so the others can
    // render in parallel. Once taken, it is held through parsing and drawing until the function
    // returns.
    std::unique_lock<std::mutex> textLock(textMutex, std::defer_lock);
    if (svg.find("<text") != std::string::npos) textLock.lock();
    GError* error = nullptr;
    std::unique_ptr<RsvgHandle, ObjectDeleter> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
    if (!handle) {
        std::string message = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        throw std::runtime_error(where + ": not a valid SVG document: " + message);
    }
    Surface surface = MakeSurface(width, height);
    Context cr(cairo_create(surface.get()));
    RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &error)) {
        std::string message = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        throw std::runtime_error(where + ": cannot draw: " + message);
    }
    return FromSurface(surface.get());
}

// Scales the image to cover the whole target and cuts the overflow evenly from both sides. The
// larger ratio wins: 400x200 into 100x100 gives max(0.25, 0.5) = 0.5, a 200x100 picture shifted by
// (100 - 200) / 2 = -50, losing 50 pixels left and right. The source must not have a zero side.
Image CoverCrop(const Image& image, int width, int height) {
    Surface source = ToSurface(image);
    Surface target = MakeSurface(width, height);
    Context cr(cairo_create(target.get()));
    const double scale = std::max(static_cast<double>(width) / image.width, static_cast<double>(height) / image.height);
    cairo_translate(cr.get(), (width - image.width * scale) / 2, (height - image.height * scale) / 2);
    cairo_scale(cr.get(), scale, scale);
    cairo_set_source_surface(cr.get(), source.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_BEST);
    cairo_paint(cr.get());
    return FromSurface(target.get());
}

// Replaces target pixels outright, alpha included, without blending; whatever falls outside the
// target is skipped, so x and y may be negative.
void Blit(const Image& from, Image& into, int x, int y) {
    for (int row = 0; row < from.height; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= into.height) continue;
        for (int col = 0; col < from.width; ++col) {
            const int tx = x + col;
            if (tx < 0 || tx >= into.width) continue;
            into.At(tx, ty) = from.At(col, row);
        }
    }
}

// Blends `from`, stretched to w by h, over the target at a position that may be fractional. `from`
// must not have a zero side, as both scales divide by it.
void DrawOver(const Image& from, Image& into, double x, double y, double w, double h) {
    // Only the covered part of the target goes through cairo: sheets are large, sprites small.
    const int x0 = std::max(0, static_cast<int>(std::floor(x))), y0 = std::max(0, static_cast<int>(std::floor(y)));
    // Rounding outwards keeps partly covered edge pixels: x = 2.5 and w = 3 give columns 2 up to
    // but excluding 6, and the drawing then starts 0.5 into that region.
    const int x1 = std::min(into.width, static_cast<int>(std::ceil(x + w)));
    const int y1 = std::min(into.height, static_cast<int>(std::ceil(y + h)));
    if (x1 <= x0 || y1 <= y0) return;
    Image region(x1 - x0, y1 - y0);
    for (int row = 0; row < region.height; ++row) {
        for (int col = 0; col < region.width; ++col)
            region.At(col, row) = into.At(x0 + col, y0 + row);
    }
    Surface source = ToSurface(from);
    Surface target = ToSurface(region);
    {
        Context cr(cairo_create(target.get()));
        // Translating before scaling keeps the offset in target pixels; the other way round it
        // would be scaled too.
        cairo_translate(cr.get(), x - x0, y - y0);
        cairo_scale(cr.get(), w / from.width, h / from.height);
        cairo_set_source_surface(cr.get(), source.get(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_BEST);
        cairo_paint(cr.get());
    }
    region = FromSurface(target.get());
    for (int row = 0; row < region.height; ++row) {
        for (int col = 0; col < region.width; ++col)
            into.At(x0 + col, y0 + row) = region.At(col, row);
    }
}

// Makes every pixel opaque; the top byte of `rgb` is ignored.
void Fill(Image& image, std::uint32_t rgb) {
    for (auto& p : image.pixels)
        p = 0xff000000u | (rgb & 0xffffffu);
}

Image Scaled(const Image& image, double factor) {
    // Each side is rounded on its own and kept at one pixel or more: 3x100 at 0.1 becomes 1x10.
    Image out(std::max(1, static_cast<int>(std::lround(image.width * factor))),
              std::max(1, static_cast<int>(std::lround(image.height * factor))));
    DrawOver(image, out, 0, 0, out.width, out.height);
    return out;
}

void WritePng(const Image& image, const std::filesystem::path& file) {
    Surface surface = ToSurface(image);
    if (cairo_surface_write_to_png(surface.get(), file.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(file.string() + ": cannot write");
    }
}

Image ReadPng(const std::filesystem::path& file) {
    Surface surface(cairo_image_surface_create_from_png(file.c_str()));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(file.string() + ": not a readable PNG");
    }
    return FromSurface(surface.get());
}

// JPEG has no alpha channel, so the picture is flattened over `background`, given as 0xRRGGBB.
void WriteJpeg(const Image& image, const std::filesystem::path& file, int quality, std::uint32_t background) {
    std::unique_ptr<std::FILE, FileDeleter> out(std::fopen(file.c_str(), "wb"));
    if (!out) throw std::runtime_error(file.string() + ": cannot write");
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out.get());
    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; the quality follows
    // because this call would reset it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(image.width) * 3);
    const int bgR = (background >> 16) & 255, bgG = (background >> 8) & 255, bgB = background & 255;
    // libjpeg advances next_scanline with each row written, which is what ends this loop.
    while (info.next_scanline < info.image_height) {
        const int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < image.width; ++x) {
            // Half-transparent red over white: 0x80800000 has a = 128, so red is 128 + 255 * 127 /
            // 255 = 255, while green and blue are 0 + 127.
            const std::uint32_t p = image.At(x, y);
            const int a = p >> 24;
            // Premultiplied colour over the background: c + bg * (1 - a).
            row[x * 3 + 0] = static_cast<unsigned char>(((p >> 16) & 255) + bgR * (255 - a) / 255);
            row[x * 3 + 1] = static_cast<unsigned char>(((p >> 8) & 255) + bgG * (255 - a) / 255);
            row[x * 3 + 2] = static_cast<unsigned char>((p & 255) + bgB * (255 - a) / 255);
        }
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    // Finishing writes out the remaining data, so it has to happen while the file is still open.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
}

}  // namespace content
