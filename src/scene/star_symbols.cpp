/*
 * Turns the star plot list built by select_stars into display-list content: one asterisk of three
 * strokes per star and, in a separate pass, a label of its magnitude in tenths. Both functions
 * walk the 1-based list from 1 to count, so element 0 is never drawn. The labels move a cursor
 * right by one character spacing per character, starting at the star's centre.
 */
#include "scene/star_symbols.hpp"

#include <array>
#include <cstdlib>

namespace skelmar {

namespace {
// Unit directions of the asterisk's three strokes: 0, 60 and 120 degrees.
constexpr std::array<float, 3> stroke_dx{1.0f, 0.5f, -0.5f};
// This is sin 60 degrees. The 120-degree stroke is the 60-degree one mirrored in x, so both share
// this y.
constexpr std::array<float, 3> stroke_dy{0.0f, 0.8660254f, 0.8660254f};
}  // namespace

void draw_star_symbols(const StarPlotList& plot_list, DisplayList& list, const ScreenTransform& transform) {
    for (int32_t i = 1; i <= plot_list.count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const float x = plot_list.x[k];
        const float y = plot_list.y[k];
        const float size = plot_list.size[k];
        for (std::size_t d = 0; d < stroke_dx.size(); ++d) {
            const float dx = stroke_dx[d] * size;
            const float dy = stroke_dy[d] * size;
            // A stroke is two points mirrored through the centre, and only the first carries the
            // star's colour. With size 12 - 0.1 m10, a 4.5 star (m10 45) gets arms of 7.5 field
            // units.
            add_point(list, transform, x + dx, y + dy, plot_list.colour[k], true);
            add_point(list, transform, x - dx, y - dy, 0, false);
        }
    }
}

void draw_star_labels(const StarPlotList& plot_list, StrokeFont& font, DisplayList& list,
                      const DisplayState& display) {
    const float spacing = character_spacing(display.display_adapter);
    for (int32_t i = 1; i <= plot_list.count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const int32_t m10 = plot_list.m10[k];
        // The sign is drawn separately as a minus, so only |m10| is split into digit codes: -16
        // becomes a minus, then the tens 1 and the units 6.
        const DigitCodes digits = number_to_digits(std::abs(m10));
        float x = plot_list.x[k];
        const float y = plot_list.y[k];
        if (m10 < 0) {
            draw_minus(list, display, x, y);
            x += spacing;
        }
        // Codes [8], [9], [10] are the hundreds, tens and units; 10 is a zero.
        if (digits[8] != 10) {
            draw_digit(font, list, display, x, y, digits[8]);
            x += spacing;
        }
        draw_digit(font, list, display, x, y, digits[9]);
        x += spacing;
        draw_digit(font, list, display, x, y, digits[10]);
    }
}

}  // namespace skelmar
