/*
 * Draws a VectorPage with cairo, either as an SVG string or as pages of a PDF. draw_page paints
 * the background, coloured cell backgrounds and polylines in screen-pixel units, and the
 * characters when asked. SVG output is drawn without characters and gets its <text> elements
 * spliced in before the closing tag, while PDF pages draw the characters through cairo. A
 * PdfDocument is used as open, then add_page for each page, then finish; cairo's bytes stream into
 * a PartFile that finish commits.
 */
#include "host/vector_files.hpp"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <cstdio>

namespace skelmar {

namespace {

constexpr const char* text_font = "DejaVu Sans Mono";

// The monospaced font's proportions at size 1: ascent and descent (the
// height a cell must hold) and the advance of one character.
struct MonoMetrics {
    // Fallback proportions, kept when the font query gives no usable numbers.
    double ascent = 0.76, descent = 0.24, advance = 0.6;
};

MonoMetrics mono_metrics(cairo_t* cr) {
    MonoMetrics m;
    // Measured at size 1 under the identity matrix, so the caller's scale does not distort the
    // numbers; save and restore give the caller back its font and matrix.
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_select_font_face(cr, text_font, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 1.0);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    cairo_text_extents_t text;
    cairo_text_extents(cr, "M", &text);
    if (font.ascent > 0 && font.descent >= 0 && text.x_advance > 0) {
        m.ascent = font.ascent;
        m.descent = font.descent;
        m.advance = text.x_advance;
    }
    cairo_restore(cr);
    return m;
}

void set_colour(cairo_t* cr, const Rgb& c) { cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0); }

// The page in cairo's user space (page units); characters too when `with_text`.
void draw_page(cairo_t* cr, const VectorPage& page, bool with_text) {
    set_colour(cr, page.background);
    cairo_rectangle(cr, 0, 0, page.width, page.height);
    cairo_fill(cr);

    // A cell in page units: its size in pixels times the page size of one screen pixel.
    const double cell_w = page.cell_width * page.pixel_width;
    const double cell_h = page.cell_height * page.pixel_height;
    for (const VectorCell& cell : page.cell_backgrounds) {
        set_colour(cr, cell.colour);
        cairo_rectangle(cr, cell.column * cell_w, cell.row * cell_h, cell_w, cell_h);
        cairo_fill(cr);
    }

    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, page.width, page.height);
    cairo_clip(cr);
    // Pixel space: a pen one unit wide is one screen pixel each way.
    cairo_scale(cr, page.pixel_width, page.pixel_height);
    cairo_set_line_width(cr, 1.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    // The inner loop advances i, so each pass strokes one run of same-coloured polylines. Order is
    // kept, so later colours still paint over earlier ones. Every polyline needs a first point;
    // vector_page only passes ones with two or more.
    for (std::size_t i = 0; i < page.polylines.size();) {
        // Neighbouring polylines of one colour share a path.
        const Rgb colour = page.polylines[i].colour;
        for (; i < page.polylines.size() && page.polylines[i].colour == colour; ++i) {
            const VectorPolyline& line = page.polylines[i];
            cairo_move_to(cr, line.points[0][0], line.points[0][1]);
            for (std::size_t k = 1; k < line.points.size(); ++k)
                cairo_line_to(cr, line.points[k][0], line.points[k][1]);
        }
        set_colour(cr, colour);
        cairo_stroke(cr);
    }
    cairo_restore(cr);

    if (!with_text || page.text.empty()) return;
    const MonoMetrics m = mono_metrics(cr);
    cairo_save(cr);
    cairo_select_font_face(cr, text_font, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_matrix_t font_matrix;
    // The font is scaled so that ascent plus descent fills the cell height and one advance fills
    // the cell width. For an 8 x 14 cell with the fallback metrics, the y scale is 14 and the x
    // scale is 8 / 0.6 = 13.33.
    const double scale_y = cell_h / (m.ascent + m.descent);
    cairo_matrix_init_scale(&font_matrix, cell_w / m.advance, scale_y);
    cairo_set_font_matrix(cr, &font_matrix);
    for (const VectorTextRun& run : page.text) {
        set_colour(cr, run.colour);
        // The baseline sits the scaled ascent below the cell's top.
        cairo_move_to(cr, run.column * cell_w, run.row * cell_h + m.ascent * scale_y);
        cairo_show_text(cr, run.utf8.c_str());
    }
    cairo_restore(cr);
}

std::string cairo_problem(cairo_status_t status) { return cairo_status_to_string(status); }

// Cairo's stream callback for SVG: appends every chunk to the string and never fails.
cairo_status_t append_to_string(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Escapes the characters that would end or break XML element content or a quoted attribute.
void append_escaped(std::string& out, const std::string& text) {
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
}

std::string hex_colour(const Rgb& c) {
    char buffer[8];
    // Eight bytes hold '#', six hex digits and the terminator.
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", c.r, c.g, c.b);
    return buffer;
}

std::string number(double v) {
    char buffer[32];
    // Four significant digits: 13.3333 is written as 13.33.
    std::snprintf(buffer, sizeof buffer, "%.4g", v);
    return buffer;
}

// The characters as SVG text: each run placed at its first cell and
// stretched across so that every character fills its own cell. Blanks are
// kept: xml:space on each element, where browsers look for it.
std::string svg_text(const VectorPage& page, const MonoMetrics& m) {
    const double cell_w = page.cell_width * page.pixel_width;
    const double cell_h = page.cell_height * page.pixel_height;
    const double size = cell_h / (m.ascent + m.descent);
    // Horizontal stretch that makes one advance at this size exactly one cell wide, matching the x
    // scale that draw_page uses for PDF text.
    const double stretch = cell_w / (m.advance * size);
    std::string out = "<g font-family=\"DejaVu Sans Mono, monospace\" font-size=\"" + number(size) +
                      "\">\n";
    for (const VectorTextRun& run : page.text) {
        out += "<text xml:space=\"preserve\" transform=\"translate(" + number(run.column * cell_w) + " " +
               number(run.row * cell_h + m.ascent * size) + ") scale(" + number(stretch) + " 1)\" fill=\"" +
               hex_colour(run.colour) + "\">";
        append_escaped(out, run.utf8);
        out += "</text>\n";
    }
    out += "</g>\n";
    return out;
}

}  // namespace

// For leak checkers (AddressSanitizer builds): fontconfig, which cairo asks
// for the text font, keeps a few records of its own for the life of the
// process and never frees them. Not ours to free; not reported, and the
// count of what was passed over not printed (standard error is the run's).
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

std::string svg_document(const VectorPage& page, std::string& problem) {
    std::string svg;
    // The SVG surface streams the document into `svg` through append_to_string.
    cairo_surface_t* surface = cairo_svg_surface_create_for_stream(append_to_string, &svg, page.width, page.height);
    cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(surface);
    draw_page(cr, page, false);
    // The metrics come from the same context, before it is destroyed, so the text placement uses
    // the font as cairo measures it.
    const MonoMetrics m = mono_metrics(cr);
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    // Finishing flushes the document into the string; the surface status covers failures during
    // that flush, which the context's status cannot report.
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        problem = cairo_problem(status);
        return {};
    }
    const std::size_t end = svg.rfind("</svg>");
    if (end == std::string::npos) {
        problem = "the SVG writer gave no document";
        return {};
    }
    // Text goes in last, just before the closing tag, so it lies on top of the drawing.
    if (!page.text.empty()) svg.insert(end, svg_text(page, m));
    return svg;
}

std::string write_svg(const std::string& path, const VectorPage& page) {
    std::string problem;
    const std::string svg = svg_document(page, problem);
    if (!problem.empty()) return path + ": cannot draw the SVG (" + problem + ")";
    return write_whole_file(path, svg);
}

struct PdfDocument::Impl {
    PartFile file;
    cairo_surface_t* surface = nullptr;
    int pages = 0;

    // Cairo's PDF stream callback: a PartFile write failure becomes a write error, which puts the
    // surface in an error state.
    static cairo_status_t write(void* closure, const unsigned char* data, unsigned int length) {
        return static_cast<Impl*>(closure)->file.write(data, length) ? CAIRO_STATUS_SUCCESS
                                                                       : CAIRO_STATUS_WRITE_ERROR;
    }
    void close_surface() {
        if (surface == nullptr) return;
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);
        surface = nullptr;
    }
    // Closes the surface, drops the part file and clears the page count, then hands back the
    // message so that a caller can return it in one step.
    std::string fail(const std::string& what) {
        close_surface();
        file.abandon();
        pages = 0;
        return what;
    }
};

PdfDocument::PdfDocument() : impl_(std::make_unique<Impl>()) {}

PdfDocument::~PdfDocument() {
    impl_->close_surface();
    impl_->file.abandon();
}

bool PdfDocument::is_open() const { return impl_->surface != nullptr; }

int PdfDocument::pages() const { return impl_->pages; }

// The part file is opened before the surface is created, so every byte cairo streams has a file to
// go to.
std::string PdfDocument::open(const std::string& path) {
    impl_->close_surface();
    impl_->pages = 0;
    if (std::string problem = impl_->file.open(path); !problem.empty()) return problem;
    // The 640 x 480 starting size is replaced by each page's own size in add_page.
    impl_->surface = cairo_pdf_surface_create_for_stream(Impl::write, impl_.get(), 640, 480);
    if (cairo_surface_status(impl_->surface) != CAIRO_STATUS_SUCCESS)
        return impl_->fail(path + ": cannot start the PDF (" + cairo_problem(cairo_surface_status(impl_->surface)) + ")");
    cairo_pdf_surface_restrict_to_version(impl_->surface, CAIRO_PDF_VERSION_1_5);
    // No wall clock in the file: the same script gives the same bytes.
    cairo_pdf_surface_set_metadata(impl_->surface, CAIRO_PDF_METADATA_CREATE_DATE, "");
    return {};
}

std::string PdfDocument::add_page(const VectorPage& page) {
    const std::string& path = impl_->file.path();
    if (impl_->surface == nullptr) return path + ": the PDF is not open";
    // The size must be set before anything is drawn on this page.
    cairo_pdf_surface_set_size(impl_->surface, page.width, page.height);
    cairo_t* cr = cairo_create(impl_->surface);
    draw_page(cr, page, true);
    cairo_show_page(cr);
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(impl_->surface);
    if (impl_->file.failed() || status != CAIRO_STATUS_SUCCESS) {
        PartFile& file = impl_->file;
        // The file's own failure says more than cairo's write error.
        std::string problem = file.failed() ? file.commit() : path + ": cannot draw the PDF (" + cairo_problem(status) + ")";
        return impl_->fail(problem);
    }
    // A page is counted only after both drawing and writing succeeded.
    ++impl_->pages;
    return {};
}

std::string PdfDocument::finish() {
    const std::string path = impl_->file.path();
    if (impl_->surface == nullptr) return path + ": the PDF is not open";
    // Finishing writes the rest of the PDF through the callback; the surface is then freed and the
    // page count cleared, whatever the outcome.
    cairo_surface_finish(impl_->surface);
    const cairo_status_t status = cairo_surface_status(impl_->surface);
    cairo_surface_destroy(impl_->surface);
    impl_->surface = nullptr;
    impl_->pages = 0;
    // A cairo failure with an intact file abandons the file. Otherwise commit reports the file's
    // own failure or puts the file under its name.
    if (status != CAIRO_STATUS_SUCCESS && !impl_->file.failed()) {
        impl_->file.abandon();
        return path + ": cannot finish the PDF (" + cairo_problem(status) + ")";
    }
    return impl_->file.commit();
}

}  // namespace skelmar
