#include "scene/picture.hpp"

namespace skelmar {

void replace_picture(DisplayList& list, PictureScreen& screen, StatusLineHook& status,
                     const ViewSettings& view, int32_t graphics_lost) {
    if (list.picture_shown && graphics_lost == 1) {
        // The text screen replaced the picture: start a fresh graphics screen.
        // With trace on as well, since nothing can be drawn on a text screen
        // (the command dispatcher switches trace off in that case anyway).
        screen.enter_graphics();
    } else if (list.picture_shown && view.erase_previous != 0) {
        if (list.previous_erase_previous == 0) {
            // Traced pictures overlap; they cannot be erased line by line.
            screen.clear_and_show_panel();
        } else if (list.point_count < erase_point_limit) {
            // A small new picture: redrawing the old one in colour 0 is quicker
            // than clearing and redrawing the help panel.
            erase_previous_picture(list, screen, 0);
            if (view.label_level == 0 && list.previous_label_level != 0) status.clear_status_lines();
        } else {
            screen.clear_and_show_panel();
        }
    }
    draw_display_list(list, screen);
    if (view.label_level != 0) status.write_status_lines();
    list.picture_shown = true;
    list.previous_erase_previous = view.erase_previous;
    list.previous_label_level = view.label_level;
}

}  // namespace skelmar
