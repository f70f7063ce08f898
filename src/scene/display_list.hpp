// The display list: every line of a picture on its way to the screen.
//
// Producers add points in field units, one at a time; a pen-up point starts
// a new polyline with a colour, any other point continues the current one.
// Each point is turned into 16-bit pixels at once (screen_transform.hpp) and
// stored. replace_picture (picture.hpp) then removes the previous picture,
// draws this list and keeps a copy so that the next picture can erase it by
// drawing it again in colour 0.
//
// All tables are 1-based, element 0 unused, so indices read as the list
// numbers its points and polylines. The list is one plain struct passed by
// reference; a fresh DisplayList is the state at program start.
#pragma once

#include <array>
#include <cstdint>

#include "state/program_state.hpp"
#include "scene/picture_screen.hpp"
#include "scene/screen_transform.hpp"

namespace skelmar {

inline constexpr int32_t display_list_capacity = 4000;  // points per picture (not 4096)
// A new list of fewer points than this erases the previous picture line by
// line; a larger one clears the whole screen, which is quicker.
inline constexpr int32_t erase_point_limit = 150;

// Points polyline i occupies: first .. first + length - 1.
struct PolylineRecord {
    int16_t length = 0;
    int16_t first = 0;
    friend bool operator==(const PolylineRecord&, const PolylineRecord&) = default;
};

// The list as it stood when the last non-empty picture was drawn. No
// colours: it is only ever drawn in colour 0.
struct PreviousPicture {
    int32_t polyline_count = 0;  // previous_polyline_count
    std::array<PixelPoint, display_list_capacity + 1> points{};
    std::array<PolylineRecord, display_list_capacity + 1> polylines{};
};

struct DisplayList {
    int32_t point_count = 0;     // 0 .. 4000
    int32_t polyline_count = 0;  // 0 .. point_count
    std::array<PixelPoint, display_list_capacity + 1> points{};           // [1..point_count]
    std::array<int16_t, display_list_capacity + 1> polyline_colour{};     // [1..polyline_count]
    std::array<PolylineRecord, display_list_capacity + 1> polylines{};    // [1..polyline_count]
    int32_t running_count = 0;   // points of the current polyline (add_point)

    PreviousPicture previous_picture{};

    // Kept by draw_display_list: the graphics screen is entered on the first drawing of the run.
    bool graphics_entered = false;
    // Kept by replace_picture from one picture to the next.
    bool picture_shown = false;
    int32_t previous_erase_previous = 1;
    int32_t previous_label_level = 0;

    // Screen to return to text when a full list ends the program; may be
    // null (the top level returns the screen to text in any case). Not owned.
    PictureScreen* screen = nullptr;
};

// Empties the list for a new scene (point and polyline counts to 0). The
// previous picture and the remembered state stay.
void clear_display_list(DisplayList& list);

// Appends the field point (x, y) (field units, 32-bit). pen_up starts a new
// polyline of the given colour (scene palette index); otherwise the point
// continues the current polyline and colour is ignored (callers pass 0).
// The first point of a scene must be pen-up. The 4001st point of a scene
// returns the screen to text and ends the program with
// " Scene too complicated - program terminated" (ProgramStop); nothing is stored.
// Inline: every point of every picture comes through here.
inline void add_point(DisplayList& list, const ScreenTransform& transform, float x, float y, int16_t colour,
                      bool pen_up);

// The stop add_point makes on a full list (out of line: it never returns).
[[noreturn]] void stop_scene_too_complicated(DisplayList& list);

// Saves the list into previous_picture and draws it, polyline by polyline in
// list order. Enters graphics (enter_graphics, clear_and_show_panel) on the
// first call of the run. An empty list draws nothing and keeps the previous copy.
void draw_display_list(DisplayList& list, PictureScreen& screen);

// Draws polylines keep_count + 1 .. previous polyline count of the previous
// picture in colour 0, wiping them from the screen (and whatever else lies
// on their pixels).
void erase_previous_picture(DisplayList& list, PictureScreen& screen, int32_t keep_count);

inline void add_point(DisplayList& list, const ScreenTransform& transform, float x, float y, int16_t colour,
                      bool pen_up) {
    if (list.point_count >= display_list_capacity) [[unlikely]] stop_scene_too_complicated(list);
    const int32_t count = list.point_count + 1;
    list.point_count = count;
    if (pen_up || list.polyline_count == 0) {
        // A pen-down point with no polyline open would have nowhere to go;
        // it starts one (colour 0, invisible) rather than writing record 0.
        const int32_t polyline = list.polyline_count + 1;
        list.polyline_count = polyline;
        const auto i = static_cast<std::size_t>(polyline);
        list.polylines[i].first = static_cast<int16_t>(count);
        list.polyline_colour[i] = pen_up ? colour : int16_t{0};
        list.running_count = 1;
        list.polylines[i].length = 1;
    } else {
        const int32_t running = list.running_count + 1;
        list.running_count = running;
        list.polylines[static_cast<std::size_t>(list.polyline_count)].length = static_cast<int16_t>(running);
    }
    list.points[static_cast<std::size_t>(count)] = field_to_pixel(transform, x, y);
}

}  // namespace skelmar
