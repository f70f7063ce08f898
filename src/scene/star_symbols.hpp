// Drawing the selected stars (star_field.hpp) through the display list.
#pragma once

#include "state/program_state.hpp"
#include "scene/display_list.hpp"
#include "scene/star_field.hpp"
#include "scene/stroke_font.hpp"

namespace skelmar {

// Adds a six-pointed asterisk per plotted star: three strokes through the
// star's centre at 0, 60 and 120 degrees, each reaching size units (field
// units) either side, in the star's colour (a pen-up point at centre +
// direction x size, a pen-down point at centre - direction x size). Symbols
// are not clipped at the field window.
void draw_star_symbols(const StarPlotList& plot_list, DisplayList& list, const ScreenTransform& transform);

// Adds each plotted star's magnitude in tenths as a stroke label whose
// top-left corner is the star's centre: a minus sign for negative
// magnitudes, the hundreds digit unless zero, then tens and units always
// ("45" for 4.5, "05" for 0.5, "-16" for -1.6), character_spacing apart.
// The scene drawing calls it at label level 2 only.
void draw_star_labels(const StarPlotList& plot_list, StrokeFont& font, DisplayList& list,
                      const DisplayState& display);

}  // namespace skelmar
