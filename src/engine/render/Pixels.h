#pragma once
/// A picture in main memory: RGBA bytes, four per pixel, rows from the bottom up so that it
/// matches what the GPU reads back and the y-up canvas. Used for decoding, read-back and PNG.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "base/Vec.h"

namespace sol {

/// A size in whole pixels.
struct PixelSize {
    int width = 0, height = 0;
    constexpr bool operator==(const PixelSize&) const = default;
    constexpr bool Empty() const { return width <= 0 || height <= 0; }
};

struct Pixels {
    int width = 0, height = 0;
    /// Straight (not premultiplied) RGBA, bottom row first.
    std::vector<std::uint8_t> rgba;

    static Pixels Make(int width, int height, Color fill = {0, 0, 0, 0});
    bool Empty() const { return width <= 0 || height <= 0; }
    /// The pixel at (x, y), y counted from the bottom; throws IndexError outside.
    Color At(int x, int y) const;
    void Set(int x, int y, Color c);
    /// Decodes PNG or JPEG bytes; throws ParseError for bytes that are no picture.
    static Pixels Decode(std::span<const std::uint8_t> bytes);
    /// Reads a PNG or JPEG file; throws IoError when it cannot be read, ParseError when it
    /// does not decode.
    static Pixels Load(const std::filesystem::path& file);
    /// Encodes as PNG (RGBA, or RGB when opaque is set).
    std::vector<std::uint8_t> EncodePng(bool opaque = false) const;
    /// Writes a PNG file, replacing one of the same name; throws IoError.
    void SavePng(const std::filesystem::path& file, bool opaque = false) const;
};

}  // namespace sol
