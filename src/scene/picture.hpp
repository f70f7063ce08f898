// Putting a finished scene on the screen in place of the previous one.
#pragma once

#include <cstdint>

#include "state/program_state.hpp"
#include "scene/display_list.hpp"
#include "scene/picture_screen.hpp"

namespace skelmar {

// The end of every scene. Removes the previous picture by the cheapest safe
// means, draws the list and writes the status lines:
//  - no picture shown yet: nothing to remove;
//  - graphics_lost 1 (a command used the text screen) -> enter_graphics,
//    whatever the trace setting: a picture cannot be drawn on the text screen;
//  - trace off (view.erase_previous nonzero):
//      previous picture drawn with trace on -> clear_and_show_panel;
//      new list below 150 points -> erase the previous picture line by line,
//        and blank the status lines if labels were just switched off;
//      otherwise -> clear_and_show_panel;
//  - trace on: nothing removed, pictures accumulate.
// Then draw_display_list, write_status_lines when view.label_level is
// nonzero, and remember erase_previous and label_level for the next picture.
// graphics_lost is the flag the command dispatcher stored for this pass.
void replace_picture(DisplayList& list, PictureScreen& screen, StatusLineHook& status,
                     const ViewSettings& view, int32_t graphics_lost);

}  // namespace skelmar
