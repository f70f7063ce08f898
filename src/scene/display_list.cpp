/*
 * Empties, draws and erases the display list. draw_display_list copies the current points and
 * polyline records into previous_picture, then hands the polylines to the screen in batches.
 * erase_previous_picture later draws those saved records again in colour 0. The copy is taken only
 * for a non-empty list, so an empty picture leaves the older copy for the next erase.
 */
#include "scene/display_list.hpp"

#include <span>

#include "base/program_stop.hpp"

namespace skelmar {

namespace {

// Draws polylines 1..count of the records over the points, each in its
// colour, handed to the screen some at a time.
void draw_in_batches(PictureScreen& screen, int32_t count,
                     const std::array<PolylineRecord, display_list_capacity + 1>& polylines,
                     const std::array<PixelPoint, display_list_capacity + 1>& points,
                     const std::array<int16_t, display_list_capacity + 1>& colours) {
    constexpr int32_t batch_size = 256;
    std::array<ColouredPolyline, batch_size> batch;
    int32_t filled = 0;
    for (int32_t i = 1; i <= count; ++i) {
        const auto ui = static_cast<std::size_t>(i);
        const PolylineRecord& rec = polylines[ui];
        // The record holds a point count, but the screen takes a segment count, one less. A length
        // of 3 gives n = 2 and three points; a length of 1 gives n = 0 and an empty span.
        const int32_t n = rec.length - 1;
        const std::size_t given = n >= 1 ? static_cast<std::size_t>(n) + 1 : 0;
        batch[static_cast<std::size_t>(filled++)] = ColouredPolyline{
            colours[ui], n, std::span<const PixelPoint>(&points[static_cast<std::size_t>(rec.first)], given)};
        // A batch is sent when it is full or at the last polyline, so 600 polylines go out in
        // calls of 256, 256 and 88.
        if (filled == batch_size || i == count) {
            screen.draw_polylines(std::span<const ColouredPolyline>(batch.data(), static_cast<std::size_t>(filled)));
            filled = 0;
        }
    }
}

}  // namespace

void clear_display_list(DisplayList& list) {
    list.point_count = 0;
    list.polyline_count = 0;
}

void stop_scene_too_complicated(DisplayList& list) {
    // Nothing is stored: the scene cannot be drawn in part.
    if (list.screen != nullptr) list.screen->leave_graphics_bw();
    stop_program({" Scene too complicated - program terminated"});
}

void draw_display_list(DisplayList& list, PictureScreen& screen) {
    if (!list.graphics_entered) {
        screen.enter_graphics();
        screen.clear_and_show_panel();
        list.graphics_entered = true;
    }
    // Graphics has already been entered by this point, even when the list is empty.
    if (list.point_count == 0) return;

    PreviousPicture& prev = list.previous_picture;
    prev.polyline_count = list.polyline_count;
    for (int32_t k = 1; k <= list.point_count; ++k) {
        prev.points[static_cast<std::size_t>(k)] = list.points[static_cast<std::size_t>(k)];
    }
    for (int32_t i = 1; i <= list.polyline_count; ++i) {
        prev.polylines[static_cast<std::size_t>(i)] = list.polylines[static_cast<std::size_t>(i)];
    }

    draw_in_batches(screen, list.polyline_count, list.polylines, list.points, list.polyline_colour);
}

void erase_previous_picture(DisplayList& list, PictureScreen& screen, int32_t keep_count) {
    const PreviousPicture& prev = list.previous_picture;
    if (keep_count == prev.polyline_count) return;
    screen.set_draw_colour(0);
    for (int32_t i = keep_count + 1; i <= prev.polyline_count; ++i) {
        // Indices below 1 are skipped, so a negative keep_count never reaches element 0 or below.
        if (i < 1) continue;
        const PolylineRecord& rec = prev.polylines[static_cast<std::size_t>(i)];
        screen.draw_polyline(rec.length - 1, &prev.points[static_cast<std::size_t>(rec.first)]);
    }
}

}  // namespace skelmar
