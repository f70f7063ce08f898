#include "scene/display_list.hpp"

#include "base/program_stop.hpp"
#include "scene/screen_transform.hpp"

namespace skelmar {

void clear_display_list(DisplayList& list) {
    list.point_count = 0;
    list.polyline_count = 0;
}

void add_point(DisplayList& list, const ScreenTransform& transform, float x, float y, int16_t colour,
               bool pen_up) {
    if (list.point_count >= display_list_capacity) {
        // Nothing is stored: the scene cannot be drawn in part.
        if (list.screen != nullptr) list.screen->leave_graphics_bw();
        stop_program({" Scene too complicated - program terminated"});
    }
    ++list.point_count;
    const auto p = static_cast<std::size_t>(list.point_count);
    if (pen_up || list.polyline_count == 0) {
        // A pen-down point with no polyline open would have nowhere to go;
        // it starts one (colour 0, invisible) rather than writing record 0.
        ++list.polyline_count;
        const auto i = static_cast<std::size_t>(list.polyline_count);
        list.polylines[i].first = static_cast<int16_t>(list.point_count);
        list.polyline_colour[i] = pen_up ? colour : int16_t{0};
        list.running_count = 1;
        list.polylines[i].length = 1;
    } else {
        ++list.running_count;
        list.polylines[static_cast<std::size_t>(list.polyline_count)].length =
            static_cast<int16_t>(list.running_count);
    }
    list.points[p] = field_to_pixel(transform, x, y);
}

void draw_display_list(DisplayList& list, PictureScreen& screen) {
    if (!list.graphics_entered) {
        screen.enter_graphics();
        screen.clear_and_show_panel();
        list.graphics_entered = true;
    }
    if (list.point_count == 0) return;

    PreviousPicture& prev = list.previous_picture;
    prev.polyline_count = list.polyline_count;
    for (int32_t k = 1; k <= list.point_count; ++k) {
        prev.points[static_cast<std::size_t>(k)] = list.points[static_cast<std::size_t>(k)];
    }
    for (int32_t i = 1; i <= list.polyline_count; ++i) {
        prev.polylines[static_cast<std::size_t>(i)] = list.polylines[static_cast<std::size_t>(i)];
    }

    for (int32_t i = 1; i <= list.polyline_count; ++i) {
        const auto ui = static_cast<std::size_t>(i);
        const PolylineRecord& rec = list.polylines[ui];
        screen.set_draw_colour(list.polyline_colour[ui]);
        screen.draw_polyline(rec.length - 1, &list.points[static_cast<std::size_t>(rec.first)]);
    }
}

void erase_previous_picture(DisplayList& list, PictureScreen& screen, int32_t keep_count) {
    const PreviousPicture& prev = list.previous_picture;
    if (keep_count == prev.polyline_count) return;
    screen.set_draw_colour(0);
    for (int32_t i = keep_count + 1; i <= prev.polyline_count; ++i) {
        if (i < 1) continue;
        const PolylineRecord& rec = prev.polylines[static_cast<std::size_t>(i)];
        screen.draw_polyline(rec.length - 1, &prev.points[static_cast<std::size_t>(rec.first)]);
    }
}

}  // namespace skelmar
