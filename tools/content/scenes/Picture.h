#pragma once
/// Pixels for the scene build: an SVG drawn at a size, written as JPEG or PNG, frames fed to
/// the video encoder, and the contact sheets that show a whole set at a glance.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace content::scenes {

/// Premultiplied ARGB in native byte order (what cairo draws), row after row.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> data;
};

/// Draws an SVG document to fill width x height. Throws on a document librsvg rejects.
Pixels RenderSvg(const std::string& svg, int width, int height);

/// Writes an opaque picture as JPEG (through ffmpeg); `quality` is ffmpeg's 2 (best) .. 31.
void WriteJpeg(const Pixels& pixels, const std::filesystem::path& file, int quality);
void WritePng(const Pixels& pixels, const std::filesystem::path& file);

/// Frames made of pieces laid one over another: pieces that never change are drawn once, the
/// others every frame. Laying pieces over each other gives what drawing them all at once would.
/// `Render` may run on several threads at a time once every piece is added.
class LayeredFrames {
public:
    LayeredFrames(int width, int height) : mWidth(width), mHeight(height) {}
    /// A piece drawn the same in every frame; it is drawn now.
    void AddStill(const std::string& svg);
    /// A piece drawn anew for every frame from its phase, 0 <= phase < 1.
    void AddMoving(std::function<std::string(double)> svg);
    Pixels Render(double phase) const;

private:
    struct Piece {
        Pixels still;                               ///< empty for a moving piece
        std::function<std::string(double)> moving;  ///< empty for a still one
    };
    int mWidth, mHeight;
    std::vector<Piece> mPieces;
};

/// The encoder's constant quality for loops (lower is better and larger).
inline constexpr int kVideoQuality = 23;

/// Encodes frames one by one into an H.264 MP4 file.
class VideoWriter {
public:
    VideoWriter(const std::filesystem::path& file, int width, int height, int fps);
    ~VideoWriter();
    void Add(const Pixels& frame);
    /// Ends the stream and moves the finished file into place.
    void Finish();

private:
    struct Encoder;
    std::filesystem::path mFile;
    std::filesystem::path mTemp;
    int mWidth, mHeight;
    std::unique_ptr<Encoder> mEncoder;
};

struct SheetItem {
    std::string svg;      ///< the picture, any portrait shape
    std::string caption;  ///< a line under it
};

/// A grid of captioned thumbnails on the panel colour, with a title.
Pixels ContactSheet(const std::string& title, const std::vector<SheetItem>& items, int columns, int thumbWidth,
                    int thumbHeight);

}  // namespace content::scenes
