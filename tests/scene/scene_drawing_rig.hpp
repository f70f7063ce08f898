// A scene drawing stage on its own: the records and tables draw_scene reads,
// filled by hand, a display list with the identity screen transform (one
// pixel per field unit, so list points are field units rounded to the
// nearest integer), a recording picture screen and an emulated EGA for the
// status lines.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "device/device_rig.hpp"
#include "device/graphics_device.hpp"
#include "recording_screen.hpp"
#include "scene/display_list.hpp"
#include "scene/scene_drawing.hpp"
#include "scene/star_field.hpp"

namespace skelmar::test {

struct ListPolyline {
    int colour = 0;
    std::vector<XY> points;
};

// The polylines of a display list in order, 1-based list read into a vector.
inline std::vector<ListPolyline> list_polylines(const DisplayList& list) {
    std::vector<ListPolyline> out;
    for (int32_t i = 1; i <= list.polyline_count; ++i) {
        const PolylineRecord& r = list.polylines[static_cast<std::size_t>(i)];
        ListPolyline p;
        p.colour = list.polyline_colour[static_cast<std::size_t>(i)];
        for (int32_t k = 0; k < r.length; ++k) p.points.push_back(xy(list.points[static_cast<std::size_t>(r.first + k)]));
        out.push_back(p);
    }
    return out;
}

// A pen over a fresh list with the identity transform, for the single drawing operations.
struct PenRig {
    explicit PenRig(int32_t adapter = 2) {
        display.display_adapter = adapter;
        display.screen_transform = ScreenTransform{1.0f, 0, 1.0f, 0};
    }
    DisplayState display;
    std::unique_ptr<DisplayList> list = std::make_unique<DisplayList>();
    ClipperState clipper;
    StrokeFont font;
    ScenePen pen{*list, clipper, font, display};
    std::vector<ListPolyline> polylines() const { return list_polylines(*list); }
};

struct SceneRig {
    SceneRig() {
        state->display.display_adapter = 2;
        state->display.screen_transform = ScreenTransform{1.0f, 0, 1.0f, 0};
        state->mission.mission_code.assign("vgr2");
        state->mission.body_number = 6;
        state->mission.frame_width = {0.0075f, 0.015f, 0.06f};
        state->view.label_level = 2;
        state->view.resolution_step = 1.2f;
        enter_graphics(rig.dev);
    }
    std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
    DrawnBodyTable drawn;
    std::unique_ptr<BodyFiguresState> figures = std::make_unique<BodyFiguresState>();
    FrameBoxes boxes{};
    std::unique_ptr<StarField> stars = std::make_unique<StarField>();
    std::unique_ptr<DisplayList> list = std::make_unique<DisplayList>();
    ClipperState clipper;
    StrokeFont font;
    RecordingScreen screen;
    Rig rig{2};
    std::unique_ptr<SceneDrawingState> scene = std::make_unique<SceneDrawingState>();
    float vertical_adjustment = 0;
    int32_t graphics_lost = 0;

    DrawnBody& add_body(int16_t slot, float x, float y, int32_t rank) {
        drawn.count = static_cast<int16_t>(drawn.count + 1);
        DrawnBody& b = drawn.body[static_cast<std::size_t>(drawn.count)];
        b.slot = slot;
        b.x = x;
        b.y = y;
        b.radius = 20;
        b.step = 90;
        b.range_rank = rank;
        b.limb_matrix(1, 1) = 20;
        b.limb_matrix(2, 2) = 20;
        return b;
    }
    void add_star(float x, float y, float size, int16_t colour, int16_t m10) {
        StarPlotList& p = stars->plot_list;
        p.count = static_cast<int16_t>(p.count + 1);
        const auto i = static_cast<std::size_t>(p.count);
        p.x[i] = x;
        p.y[i] = y;
        p.size[i] = size;
        p.colour[i] = colour;
        p.m10[i] = m10;
    }

    // One pass's drawing stage: the figures stage would have emptied the list.
    void draw(const StatusValues& values = {}) {
        clear_display_list(*list);
        SceneContext c{*state, drawn, *figures, boxes, *stars, *list, clipper, font, screen, rig.dev,
                       vertical_adjustment, graphics_lost};
        draw_scene(*scene, c, values);
    }
    std::vector<ListPolyline> polylines() const { return list_polylines(*list); }
};

}  // namespace skelmar::test
