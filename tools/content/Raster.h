#pragma once
/// Pictures in memory for the content build: SVG drawn at a chosen size, scaled, cropped,
/// copied into atlas pages and written as PNG or JPEG. Pixels are premultiplied ARGB, the
/// order cairo uses, so drawing and writing need no conversion.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace content {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  ///< premultiplied ARGB, row after row, no padding

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, 0) {}
    std::uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

/// Draws an SVG document so that its view box fills width x height exactly (the sources are
/// drawn for the shape they are shown in, so this never distorts). Throws on a bad document;
/// `where` names it in the message.
Image RenderSvg(const std::string& svg, int width, int height, const std::string& where);

/// Scales `image` to cover width x height and crops the overflow evenly: pictures are cropped,
/// never stretched.
Image CoverCrop(const Image& image, int width, int height);

/// Copies `from` into `into` with its top-left corner at (x, y), replacing what was there.
void Blit(const Image& from, Image& into, int x, int y);

/// Draws `from` over `into`, scaled into the rectangle (x, y, w, h), blending by alpha.
void DrawOver(const Image& from, Image& into, double x, double y, double w, double h);
/// Fills the whole image with one opaque colour (0xRRGGBB).
void Fill(Image& image, std::uint32_t rgb);
/// A copy scaled by `factor` with good filtering (for small previews).
Image Scaled(const Image& image, double factor);

void WritePng(const Image& image, const std::filesystem::path& file);
Image ReadPng(const std::filesystem::path& file);
/// Writes an opaque JPEG; transparent pixels come out over `background` (0xRRGGBB).
void WriteJpeg(const Image& image, const std::filesystem::path& file, int quality, std::uint32_t background = 0);

}  // namespace content
