/*
 * Goes over the entries twice: the first pass loads each PNG and finds the largest scaled width
 * and height, the second draws each picture centred in a cell of that size with its name below.
 * The pictures stay loaded in between, in the order of the entries, so that one index serves both
 * lists. An unreadable picture ends the work before the target file is touched. Owning pointers
 * release the cairo objects on each way out.
 */
#include "ContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace sol::tour {
namespace {

/// Pixels of the longer side of each small copy, of the gaps and of the name under it.
constexpr double kThumb = 240, kGap = 16, kLabel = 28, kLabelSize = 15;
constexpr int kColumns = 6;
/// Ink and cream of the palette.
constexpr double kInk[3] = {0x10 / 255.0, 0x26 / 255.0, 0x2e / 255.0};
constexpr double kCream[3] = {1.0, 0xfa / 255.0, 0xf0 / 255.0};

struct SurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextFree {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;
using Context = std::unique_ptr<cairo_t, ContextFree>;

}  // namespace

bool WriteContactSheet(const std::vector<SheetEntry>& entries, const std::filesystem::path& file, std::string& error) {
    std::vector<Surface> pictures;
    double cellWidth = 1, cellHeight = 1;
    for (auto& entry : entries) {
        Surface picture(cairo_image_surface_create_from_png(entry.picture.c_str()));
        // Cairo returns a surface in an error state instead of null, so the status has to be asked
        // before the size is used.
        if (cairo_surface_status(picture.get()) != CAIRO_STATUS_SUCCESS) {
            error = "cannot read " + entry.picture.string();
            return false;
        }
        const double w = cairo_image_surface_get_width(picture.get()),
                     h = cairo_image_surface_get_height(picture.get());
        // The longer side becomes kThumb: a 540x960 picture gets scale 0.25 and covers 135x240. A
        // smaller picture is enlarged in the same way.
        const double scale = kThumb / std::max(w, h);
        cellWidth = std::max(cellWidth, w * scale);
        cellHeight = std::max(cellHeight, h * scale);
        pictures.push_back(std::move(picture));
    }
    // Eight entries give 6 columns and (8 + 5) / 6 = 2 rows. With no entries the lower bound of 1
    // keeps the next line from dividing by zero.
    const int columns = std::max(1, std::min(kColumns, static_cast<int>(entries.size())));
    const int rows = (static_cast<int>(entries.size()) + columns - 1) / columns;
    const int width = static_cast<int>(std::ceil(kGap + columns * (cellWidth + kGap)));
    // One more gap than there are rows: two rows of cells 240 high need 16 + 2 * (240 + 28 + 16) =
    // 584 pixels. An empty list still gets the height of one row.
    const int height = static_cast<int>(std::ceil(kGap + std::max(rows, 1) * (cellHeight + kLabel + kGap)));
    Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    Context cr(cairo_create(sheet.get()));
    cairo_set_source_rgb(cr.get(), kInk[0], kInk[1], kInk[2]);
    cairo_paint(cr.get());
    cairo_select_font_face(cr.get(), "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr.get(), kLabelSize);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        cairo_surface_t* picture = pictures[i].get();
        const double w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
        const double scale = kThumb / std::max(w, h);
        const std::size_t row = i / columns, column = i % columns;
        const double x = kGap + static_cast<double>(column) * (cellWidth + kGap);
        const double y = kGap + static_cast<double>(row) * (cellHeight + kLabel + kGap);
        cairo_save(cr.get());
        // The move comes before the scaling, so that its distances count in sheet pixels.
        cairo_translate(cr.get(), x + (cellWidth - w * scale) / 2, y + (cellHeight - h * scale) / 2);
        cairo_scale(cr.get(), scale, scale);
        cairo_set_source_surface(cr.get(), picture, 0, 0);
        // The filter belongs to the source pattern that the line above has just put in place, so
        // it is set anew for each picture.
        cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_GOOD);
        cairo_paint(cr.get());
        cairo_restore(cr.get());

        // A name wider than its picture is set smaller, so that it does not run into its neighbours.
        cairo_set_font_size(cr.get(), kLabelSize);
        cairo_text_extents_t extents;
        cairo_text_extents(cr.get(), entries[i].name.c_str(), &extents);
        if (extents.x_advance > cellWidth) {
            // In a cell 135 wide, a name 180 wide at size 15 is set at 11.25. It is measured again
            // because the centring below needs the new width. The smaller size would last into the
            // next entry, which is why each one starts by setting kLabelSize.
            cairo_set_font_size(cr.get(), kLabelSize * cellWidth / extents.x_advance);
            cairo_text_extents(cr.get(), entries[i].name.c_str(), &extents);
        }
        cairo_set_source_rgb(cr.get(), kCream[0], kCream[1], kCream[2]);
        cairo_move_to(cr.get(), x + (cellWidth - extents.x_advance) / 2, y + cellHeight + kLabel - 8);
        cairo_show_text(cr.get(), entries[i].name.c_str());
    }
    cairo_surface_flush(sheet.get());
    if (cairo_surface_write_to_png(sheet.get(), file.c_str()) != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace sol::tour
