/*
 * Writes labels beside the drawn bodies in the stroke font. draw_body_labels picks a number, or
 * SC, for each body whose centre lies inside the window, then writes R and the range rank.
 * draw_two_digits writes each of those numbers.
 */
#include "scene/object_label.hpp"

#include "geometry/clipper.hpp"
#include "scene/stroke_font.hpp"

namespace skelmar {

float draw_two_digits(ScenePen& pen, float x, float y, int32_t value, float spacing) {
    // Index 10 holds the units digit, and code 10 is the zero glyph. A value of 7 therefore writes
    // only 7, and a value of 0 writes a single zero.
    const DigitCodes codes = number_to_digits(value);
    if (codes[9] != 10) {  // tens digit, left out when it is a zero
        draw_digit(pen.font, pen.list, pen.display, x, y, codes[9]);
        x += spacing;
    }
    draw_digit(pen.font, pen.list, pen.display, x, y, codes[10]);
    return x + spacing;
}

void draw_body_labels(ScenePen& pen, const DrawnBodyTable& drawn, const BodyConstants& constants,
                      int32_t body_number) {
    const float s = character_spacing(pen.display.display_adapter);
    const int32_t n = constants.satellite_count;
    for (int32_t i = 1; i <= drawn.count && i <= max_drawn_bodies; ++i) {
        const DrawnBody& body = drawn.body[static_cast<std::size_t>(i)];
        if (window_region(body.x, body.y) != region_inside) continue;
        const int32_t k = body.slot;
        float x = body.x;
        const float y = body.y;
        if (k == n + 2) {
            draw_text(pen.font, pen.list, pen.display, x, y, "SC", 2);
            x += 2 * s;
        } else {
            int32_t v = k;
            // A slot above max_satellites keeps v = k, the slot number, instead of reading past
            // sat_id.
            if (k >= 1 && k <= n && k <= max_satellites) {
                v = constants.sat_id[static_cast<std::size_t>(k)] % 100;
            } else if (k == n + 1) {
                if (body_number == 15) continue;  // this central body carries no label at all
                v = body_number;
            }
            x = draw_two_digits(pen, x, y, v < 0 ? -v : v, s);
        }
        draw_text(pen.font, pen.list, pen.display, x, y, "R", 1);
        x += s;
        draw_two_digits(pen, x, y, body.range_rank, s);
    }
}

}  // namespace skelmar
