/*
 * Rebuilds the displayed screen as a VectorPage of polylines and text runs. The page is the
 * frame's width across and three quarters of it down. Graphics screens take their lines from the
 * published pictures, and text screens add a background rectangle per cell. On both kinds of
 * screen, the characters become runs of one colour, found by counting each cell's pixel colours.
 * KeptPictures keeps the pictures drawn since the last one that was not drawn over its
 * predecessor.
 */
#include "host/vector_page.hpp"

#include <algorithm>

#include "host/text_dump.hpp"

namespace skelmar {

namespace {

constexpr int text_rows = 25;

// Control codes, the space, 127 and 255 are treated as blank.
bool blank_character(unsigned char c) { return c <= ' ' || c == 0x7F || c == 0xFF; }

// Colour counts of the pixels of one cell (clipped to the frame).
std::array<int, 16> cell_histogram(const Frame& frame, int x0, int y0, int cell_width, int cell_height) {
    std::array<int, 16> counts{};
    const int x1 = std::min(x0 + cell_width, frame.width);
    const int y1 = std::min(y0 + cell_height, frame.height);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) ++counts[frame.at(x, y) & 15];
    return counts;
}

// Returns -1 when every colour but `except` is absent; ties go to the lower index.
int most_common(const std::array<int, 16>& counts, int except) {
    int best = -1;
    for (int i = 0; i < 16; ++i) {
        if (i == except || counts[static_cast<std::size_t>(i)] == 0) continue;
        if (best < 0 || counts[static_cast<std::size_t>(i)] > counts[static_cast<std::size_t>(best)]) best = i;
    }
    return best;
}

}  // namespace

void KeptPictures::add(const PublishedPicture& picture) {
    if (!picture.over_previous) pictures_.clear();
    pictures_.push_back(picture);
}

VectorPage vector_page(const Frame& frame, const std::array<std::string, 25>& characters,
                       const std::vector<PublishedPicture>& pictures, MonitorColour monitor) {
    const std::array<Rgb, 16> colours = screen_colours(frame, monitor);
    VectorPage page;
    page.screen_width = frame.width;
    page.screen_height = frame.height;
    page.width = frame.width;
    // A 640 x 350 frame gives a 640 x 480 page, so one pixel is 1 wide and 480 / 350 = 1.37 tall.
    page.height = frame.width * 0.75;
    page.pixel_width = frame.width > 0 ? page.width / frame.width : 1.0;
    page.pixel_height = frame.height > 0 ? page.height / frame.height : 1.0;
    page.background = colours[0];

    const bool text_screen = frame.text_columns > 0;
    // A 640 x 350 graphics frame gives 80 columns of 8 x 14 cells.
    const int columns = text_screen ? frame.text_columns : std::min(80, frame.width / 8);
    page.cell_width = columns > 0 ? frame.width / columns : 8;
    page.cell_height = text_screen ? frame.height / text_rows : (frame.height >= 348 ? 14 : 8);

    if (!text_screen) {
        for (const PublishedPicture& picture : pictures) {
            for (const PicturePolyline& line : picture.polylines) {
                // Lines with fewer than two points, or whose points run past the end of the
                // picture's list, are skipped.
                if (line.count < 2 || line.first + line.count > picture.points.size()) continue;
                VectorPolyline out;
                out.colour = colours[line.colour & 15];
                out.points.reserve(line.count);
                for (uint32_t k = 0; k < line.count; ++k) {
                    const PicturePoint& p = picture.points[line.first + k];
                    // Half a pixel moves each point to the pixel's centre, so the one-pixel pen
                    // covers that pixel exactly.
                    out.points.push_back({static_cast<float>(p.x) + 0.5f, static_cast<float>(p.y) + 0.5f});
                }
                page.polylines.push_back(std::move(out));
            }
        }
    }

    for (int row = 0; row < text_rows; ++row) {
        const std::string& line = characters[static_cast<std::size_t>(row)];
        const int y0 = row * page.cell_height;
        if (y0 >= frame.height) break;
        VectorTextRun run;
        int run_end = 0;  // column after the run's last character
        int run_colour = -1;
        // A run takes every column from its start up to run_end, including the blanks between its
        // characters.
        auto close_run = [&]() {
            if (run_colour >= 0) {
                run.cells = run_end - run.column;
                run.utf8.clear();
                for (int c = run.column; c < run_end; ++c)
                    run.utf8 += cp437_to_utf8(static_cast<unsigned char>(line[static_cast<std::size_t>(c)]));
                page.text.push_back(run);
            }
            run_colour = -1;
        };
        const int row_columns = std::min<int>(columns, static_cast<int>(line.size()));
        for (int column = 0; column < row_columns; ++column) {
            const unsigned char c = static_cast<unsigned char>(line[static_cast<std::size_t>(column)]);
            const std::array<int, 16> counts =
                cell_histogram(frame, column * page.cell_width, y0, page.cell_width, page.cell_height);
            // On a text screen the cell's most common colour is its background; on graphics
            // screens colour 0 is taken as the background.
            const int cell_background = text_screen ? most_common(counts, -1) : 0;
            if (text_screen && cell_background > 0 && colours[static_cast<std::size_t>(cell_background)] != page.background)
                page.cell_backgrounds.push_back({row, column, colours[static_cast<std::size_t>(cell_background)]});
            if (blank_character(c)) continue;
            const int foreground = most_common(counts, cell_background);
            if (foreground < 0) continue;  // nothing of it shows
            // Only a change of colour starts a new run. Blank cells do not close one, so "A B" in
            // one colour is a single run three cells wide.
            if (foreground != run_colour) {
                close_run();
                run = VectorTextRun{};
                run.row = row;
                run.column = column;
                run.colour = colours[static_cast<std::size_t>(foreground)];
                run_colour = foreground;
            }
            run_end = column + 1;
        }
        close_run();
    }
    return page;
}

}  // namespace skelmar
