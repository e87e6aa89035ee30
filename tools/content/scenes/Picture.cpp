/*
 * Turns SVG text into pixels with librsvg and cairo, and pixels into files. Pictures and frames
 * pass between the steps as tightly packed Pixels, copied out of a cairo surface once drawing is
 * done. JPEG and video go as raw bytes to an ffmpeg process, while PNG is written by cairo. The
 * file writers work on a temporary neighbour and rename it as the last step, so a run that fails
 * before then leaves the earlier file in place.
 */
#include "Picture.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <csignal>
#include <cstring>
#include <stdexcept>

#include "Program.h"

namespace content::scenes {

namespace {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct HandleDeleter {
    void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
struct ErrorDeleter {
    void operator()(GError* e) const { g_error_free(e); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;
using Handle = std::unique_ptr<RsvgHandle, HandleDeleter>;

// Cairo reports failure through the status of the surface it returns, not through a null pointer,
// so the status is what must be tested. A new surface starts fully transparent.
Surface NewSurface(int width, int height) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot make a surface");
    return surface;
}

/// Draws an SVG document into a rectangle of a cairo context.
void DrawSvg(cairo_t* cr, const std::string& svg, double x, double y, double width, double height) {
    GError* raw = nullptr;
    Handle handle(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &raw));
    std::unique_ptr<GError, ErrorDeleter> error(raw);
    if (!handle) throw std::runtime_error(std::string("bad SVG: ") + (error ? error->message : "?"));
    RsvgRectangle viewport{x, y, width, height};
    // GLib expects the error pointer to be null going into a call, and a failing call fills it.
    // The smart pointer then takes over the error so that it is freed after the message is copied.
    raw = nullptr;
    if (!rsvg_handle_render_document(handle.get(), cr, &viewport, &raw)) {
        error.reset(raw);
        throw std::runtime_error(std::string("cannot draw SVG: ") + (error ? error->message : "?"));
    }
}

Pixels FromSurface(cairo_surface_t* surface) {
    // Finishes any pending drawing before the memory is read directly.
    cairo_surface_flush(surface);
    Pixels pixels;
    pixels.width = cairo_image_surface_get_width(surface);
    pixels.height = cairo_image_surface_get_height(surface);
    pixels.data.resize(static_cast<std::size_t>(pixels.width) * pixels.height);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    for (int row = 0; row < pixels.height; ++row) {
        // Copies row by row because cairo chooses the stride of its surface, while Pixels has no
        // padding between rows.
        std::memcpy(&pixels.data[static_cast<std::size_t>(row) * pixels.width],
                    data + static_cast<std::size_t>(row) * stride, static_cast<std::size_t>(pixels.width) * 4);
    }
    return pixels;
}

std::string Size(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

// The temporary file lies in the same directory, so the later rename stays on one file system. For
// a/b.jpg it is a/b.jpg.part.
std::filesystem::path TempBeside(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    auto temp = file;
    temp += ".part";
    return temp;
}

}  // namespace

Pixels RenderSvg(const std::string& svg, int width, int height) {
    Surface surface = NewSurface(width, height);
    Context cr(cairo_create(surface.get()));
    DrawSvg(cr.get(), svg, 0, 0, width, height);
    return FromSurface(surface.get());
}

void WriteJpeg(const Pixels& pixels, const std::filesystem::path& file, int quality) {
    auto temp = TempBeside(file);
    // Premultiplied ARGB of an opaque picture is plain BGRA in memory on this little-endian build.
    std::string bytes(reinterpret_cast<const char*>(pixels.data.data()), pixels.data.size() * 4);
    // The output format has to be named, since ffmpeg can't tell it from the ending .part. The -y
    // lets it overwrite a leftover from an earlier run.
    RunProgram({"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y",
                "-f",     "rawvideo", "-pix_fmt",     "bgra",      "-s",    Size(pixels.width, pixels.height),
                "-i",     "pipe:0",   "-frames:v",    "1",         "-q:v",  std::to_string(quality),
                "-f",     "mjpeg",    temp.string()},
               bytes);
    std::filesystem::rename(temp, file);
}

// Goes back through a cairo surface, whose PNG writer turns premultiplied colours into the plain
// ones PNG stores. Transparency is therefore kept here, unlike in the JPEG.
void WritePng(const Pixels& pixels, const std::filesystem::path& file) {
    auto temp = TempBeside(file);
    Surface surface = NewSurface(pixels.width, pixels.height);
    cairo_surface_flush(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    for (int row = 0; row < pixels.height; ++row) {
        std::memcpy(data + static_cast<std::size_t>(row) * stride,
                    &pixels.data[static_cast<std::size_t>(row) * pixels.width],
                    static_cast<std::size_t>(pixels.width) * 4);
    }
    // Tells cairo that its memory was changed from outside; it must follow the copy and come
    // before the surface is used.
    cairo_surface_mark_dirty(surface.get());
    if (cairo_surface_write_to_png(surface.get(), temp.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + file.string());
    std::filesystem::rename(temp, file);
}

void LayeredFrames::AddStill(const std::string& svg) { mPieces.push_back({RenderSvg(svg, mWidth, mHeight), {}}); }

void LayeredFrames::AddMoving(std::function<std::string(double)> svg) { mPieces.push_back({{}, std::move(svg)}); }

// Lays the pieces over each other in the order they were added, on a surface made for this call.
// With several threads, the functions of moving pieces are called at the same time and must allow
// for that.
Pixels LayeredFrames::Render(double phase) const {
    Surface surface = NewSurface(mWidth, mHeight);
    Context cr(cairo_create(surface.get()));
    for (const auto& piece : mPieces) {
        if (piece.moving) {
            DrawSvg(cr.get(), piece.moving(phase), 0, 0, mWidth, mHeight);
            continue;
        }
        // A surface of this thread's own over the still's pixels, which are only read.
        auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(piece.still.data.data()));
        // The surface borrows the pixels without copying them, so they must stay alive and in
        // place while it is in use. That is why no piece may be added during a render. The stride
        // is width times 4 because Pixels is packed.
        Surface still(cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, mWidth, mHeight, mWidth * 4));
        cairo_set_source_surface(cr.get(), still.get(), 0, 0);
        cairo_paint(cr.get());
    }
    return FromSurface(surface.get());
}

struct VideoWriter::Encoder {
    explicit Encoder(const std::vector<std::string>& arguments) : pipe(arguments) {}
    ProgramPipe pipe;
};

// Starts ffmpeg at once, reading bare frames from its input. Width and height should be even, as
// 4:2:0 video stores colour at half the size in both directions.
VideoWriter::VideoWriter(const std::filesystem::path& file, int width, int height, int fps)
    : mFile(file), mTemp(TempBeside(file)), mWidth(width), mHeight(height) {
    // If ffmpeg ends early, writing to its pipe would otherwise kill this process by signal; now
    // the write returns an error. The setting holds for the whole process and isn't undone.
    std::signal(SIGPIPE, SIG_IGN);
    // Small files that every phone decodes: main profile, 4:2:0, the index at the front.
    // clang-format off
    std::vector<std::string> arguments{
        "ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y",
        "-f", "rawvideo", "-pix_fmt", "bgra", "-s", Size(width, height), "-r", std::to_string(fps), "-i", "pipe:0",
        "-c:v", "libx264", "-preset", "medium", "-crf", std::to_string(kVideoQuality), "-profile:v", "main",
        "-pix_fmt", "yuv420p", "-threads", "2", "-movflags", "+faststart", "-an", "-f", "mp4", mTemp.string()};
    // clang-format on
    mEncoder = std::make_unique<Encoder>(arguments);
}

// Defined here because the unique_ptr needs the full Encoder type to delete it, and the header
// just declares that type. Without a call to Finish, nothing is renamed to the final name.
VideoWriter::~VideoWriter() = default;

void VideoWriter::Add(const Pixels& frame) {
    // Raw video has no marks between frames, so one frame of another size would shift all that
    // follow. At 1080 x 1920 each frame is 8,294,400 bytes.
    if (frame.width != mWidth || frame.height != mHeight) throw std::logic_error("a frame of the wrong size");
    mEncoder->pipe.Write(frame.data.data(), frame.data.size() * 4);
}

// The stream has to end before the rename, because ffmpeg writes the MP4 index last and then moves
// it to the front.
void VideoWriter::Finish() {
    mEncoder->pipe.Finish();
    std::filesystem::rename(mTemp, mFile);
}

Pixels ContactSheet(const std::string& title, const std::vector<SheetItem>& items, int columns, int thumbWidth,
                    int thumbHeight) {
    const int gap = 24, caption = 34, header = 90;
    // Rounds up, so 7 items in 3 columns take 3 rows. No items give 0 rows and a sheet with just
    // the header. The number of columns must be at least 1.
    int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
    int width = gap + columns * (thumbWidth + gap);
    int height = header + rows * (thumbHeight + caption + gap) + gap;
    Surface surface = NewSurface(width, height);
    Context cr(cairo_create(surface.get()));
    cairo_set_source_rgb(cr.get(), 0x10 / 255.0, 0x26 / 255.0, 0x2e / 255.0);
    cairo_paint(cr.get());
    cairo_select_font_face(cr.get(), "Manrope", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_source_rgb(cr.get(), 1.0, 0xfa / 255.0, 0xf0 / 255.0);
    cairo_set_font_size(cr.get(), 40);
    cairo_move_to(cr.get(), gap, 60);
    cairo_show_text(cr.get(), title.c_str());
    cairo_set_font_size(cr.get(), 18);
    for (std::size_t i = 0; i < items.size(); ++i) {
        int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        double x = gap + column * (thumbWidth + gap), y = header + row * (thumbHeight + caption + gap);
        // The clip keeps a picture inside its own cell. It must be undone before the caption,
        // which is written below that rectangle and would be cut away.
        cairo_save(cr.get());
        cairo_rectangle(cr.get(), x, y, thumbWidth, thumbHeight);
        cairo_clip(cr.get());
        DrawSvg(cr.get(), items[i].svg, x, y, thumbWidth, thumbHeight);
        cairo_restore(cr.get());
        cairo_set_source_rgb(cr.get(), 0xff / 255.0, 0xb4 / 255.0, 0x3a / 255.0);
        cairo_move_to(cr.get(), x, y + thumbHeight + 24);
        cairo_show_text(cr.get(), items[i].caption.c_str());
    }
    return FromSurface(surface.get());
}

}  // namespace content::scenes
