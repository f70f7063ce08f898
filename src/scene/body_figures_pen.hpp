// A polyline of the body figures on its way through the field window
// clipper into the display list, with what the figure drawing needs to know
// about the points it has added (how many, the last one, its pen flag).
#pragma once

#include <cstdint>

#include "geometry/clipper.hpp"
#include "scene/display_list.hpp"

namespace skelmar {

class FigurePen {
public:
    FigurePen(DisplayList& list, ClipperState& clipper, const ScreenTransform& transform)
        : list_(list), clipper_(clipper), transform_(transform) {}

    // Starts a new polyline in `colour` (scene palette); the counts restart.
    void start(int16_t colour) {
        colour_ = colour;
        started_ = false;
        added_ = 0;
        last_pen_up_ = false;
    }

    // Breaks the polyline: the next point starts a new stroke (the counts go on).
    void lift() { started_ = false; }

    // Clips the next point (x, y), field units, and adds what the clipper
    // hands on; pen-up points carry the colour, pen-down points colour 0.
    void to(float x, float y) {
        const ClippedPoints c = clip_to_window(clipper_, started_, x, y);
        for (int32_t i = 0; i < c.n; ++i) {
            add(c.x[static_cast<std::size_t>(i)], c.y[static_cast<std::size_t>(i)], c.pen_up[static_cast<std::size_t>(i)]);
        }
    }

    // Adds the last point once more with the pen down, so that a stroke of
    // one point shows as a dot.
    void dot() { add(last_x_, last_y_, false); }

    int32_t added() const { return added_; }
    bool last_pen_up() const { return added_ > 0 && last_pen_up_; }
    float last_x() const { return last_x_; }
    float last_y() const { return last_y_; }

private:
    void add(float x, float y, bool pen_up) {
        add_point(list_, transform_, x, y, pen_up ? colour_ : int16_t{0}, pen_up);
        ++added_;
        last_x_ = x;
        last_y_ = y;
        last_pen_up_ = pen_up;
    }

    DisplayList& list_;
    ClipperState& clipper_;
    const ScreenTransform& transform_;
    int16_t colour_ = 0;
    bool started_ = false;
    int32_t added_ = 0;
    float last_x_ = 0, last_y_ = 0;
    bool last_pen_up_ = false;
};

}  // namespace skelmar
