// A stand-in for the graphics screen that writes down every call, so tests
// can check what the display list asked the device to do.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "scene/picture_screen.hpp"

namespace skelmar::test {

// Pixel points compared as (x, y) pairs.
using XY = std::pair<int, int>;
inline XY xy(const PixelPoint& p) { return {p.x, p.y}; }

struct DrawnPolyline {
    int16_t colour = 0;
    std::vector<XY> points;  // the n + 1 points handed over
};

class RecordingScreen : public PictureScreen {
public:
    std::vector<std::string> calls;      // "enter", "clear", "leave", "colour c", "polyline n"
    std::vector<DrawnPolyline> polylines;
    int16_t colour = -1;

    void enter_graphics() override { calls.push_back("enter"); }
    void clear_and_show_panel() override { calls.push_back("clear"); }
    void leave_graphics_bw() override { calls.push_back("leave"); }
    void set_draw_colour(int16_t c) override {
        colour = c;
        calls.push_back("colour " + std::to_string(c));
    }
    void draw_polyline(int32_t n, const PixelPoint* points) override {
        calls.push_back("polyline " + std::to_string(n));
        DrawnPolyline p;
        p.colour = colour;
        for (int32_t k = 0; k <= n; ++k) p.points.push_back(xy(points[k]));
        polylines.push_back(p);
    }
    // Calls other than polyline drawing and colour setting, in order.
    std::vector<std::string> screen_calls() const {
        std::vector<std::string> out;
        for (const auto& c : calls) {
            if (c == "enter" || c == "clear" || c == "leave") out.push_back(c);
        }
        return out;
    }
    void reset() {
        calls.clear();
        polylines.clear();
    }
};

class RecordingStatus : public StatusLineHook {
public:
    std::vector<std::string> calls;
    void clear_status_lines() override { calls.push_back("clear status"); }
    void write_status_lines() override { calls.push_back("write status"); }
};

}  // namespace skelmar::test
