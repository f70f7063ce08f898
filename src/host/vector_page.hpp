// The displayed page as a vector page: what the SVG and PDF writers draw.
//
// The page has the monitor's 4:3 shape: `width` page units across (the
// screen's width in pixels) and three quarters of that down, so each screen
// pixel is `pixel_width` x `pixel_height` page units and circles come out
// round. On a graphics screen it holds the kept picture's polylines at the
// program's pixel positions (not traced dot by dot) and the characters of
// the text shadow; on a text screen the characters and their cell colours.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "host/monitor_colours.hpp"
#include "platform/host_port.hpp"

namespace skelmar {

struct VectorPolyline {
    Rgb colour;
    std::vector<std::array<float, 2>> points;  // screen pixels; (x + 0.5, y + 0.5) is the pixel's centre
};

// Characters of one row that share a colour, blanks between them included.
struct VectorTextRun {
    int row = 0;        // 0-based text row
    int column = 0;     // 0-based column of the first character
    int cells = 0;      // characters in the run
    std::string utf8;   // the characters as Unicode text
    Rgb colour;
};

struct VectorCell {
    int row = 0, column = 0;
    Rgb colour;
};

struct VectorPage {
    double width = 0, height = 0;                // page units
    double pixel_width = 1, pixel_height = 1;    // page units per screen pixel
    int screen_width = 0, screen_height = 0;     // pixels
    int cell_width = 8, cell_height = 14;        // text cells, pixels
    Rgb background;
    std::vector<VectorCell> cell_backgrounds;    // text screens: cells not in the background colour
    std::vector<VectorPolyline> polylines;       // in drawing order
    std::vector<VectorTextRun> text;
};

// The pictures on the page: the last one drawn and those it was drawn over
// (trace), oldest first. Cleared by a picture drawn on a cleared page.
class KeptPictures {
public:
    void add(const PublishedPicture& picture);
    const std::vector<PublishedPicture>& pictures() const { return pictures_; }

private:
    std::vector<PublishedPicture> pictures_;
};

// Builds the page from the displayed page, its characters (the 80 x 25 text
// shadow) and the kept pictures, which are drawn only on a graphics screen.
// Each character's colour is read from the frame: the colour most of its
// cell's lit pixels show (the background colour of the cell being the one
// most of the cell shows; on a graphics screen always colour 0).
VectorPage vector_page(const Frame& frame, const std::array<std::string, 25>& characters,
                       const std::vector<PublishedPicture>& pictures, MonitorColour monitor);

}  // namespace skelmar
