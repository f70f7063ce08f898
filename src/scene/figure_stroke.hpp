// A polyline of the body figures drawn with the scene pen, with what the
// figure drawing needs to know about the points the pen has added (how many,
// the last one, its pen flag).
#pragma once

#include <cstdint>

#include "scene/scene_pen.hpp"

namespace skelmar {

class FigureStroke {
public:
    explicit FigureStroke(ScenePen& pen) : pen_(pen) {}

    // Starts a new polyline in `colour` (scene palette); the counts restart.
    void start(int16_t colour) {
        colour_ = colour;
        started_ = false;
        added_ = 0;
        last_pen_up_ = false;
    }

    // Breaks the polyline: the next point starts a new stroke (the counts go on).
    void lift() { started_ = false; }

    // The next point (x, y), field units, through the pen's clipper.
    void to(float x, float y) {
        if (pass_inside_point(pen_.clipper, started_, x, y)) {
            // Most points: inside after a point inside, added as they are.
            add_point(pen_.list, pen_.display.screen_transform, x, y, 0, false);
            ++added_;
            last_x_ = x;
            last_y_ = y;
            last_pen_up_ = false;
            return;
        }
        if (pass_missing_point(pen_.clipper, started_, x, y)) return;  // outside, nothing added
        const ClippedPoints c = add_clipped_point(pen_, started_, x, y, colour_);
        if (c.n == 0) return;
        const auto last = static_cast<std::size_t>(c.n - 1);
        added_ += c.n;
        last_x_ = c.x[last];
        last_y_ = c.y[last];
        last_pen_up_ = c.pen_up[last];
    }

    // Adds the last point once more with the pen down, so that a stroke of
    // one point shows as a dot.
    void dot() {
        add_scene_point(pen_, last_x_, last_y_, colour_, false);
        ++added_;
        last_pen_up_ = false;
    }

    int32_t added() const { return added_; }
    bool last_pen_up() const { return added_ > 0 && last_pen_up_; }
    float last_x() const { return last_x_; }
    float last_y() const { return last_y_; }

private:
    ScenePen& pen_;
    int16_t colour_ = 0;
    bool started_ = false;
    int32_t added_ = 0;
    float last_x_ = 0, last_y_ = 0;
    bool last_pen_up_ = false;
};

}  // namespace skelmar
