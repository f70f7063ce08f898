/*
 * Draws text, digits and minus signs as polylines in the display list. At the first call,
 * draw_text or draw_digit converts the cumulative glyph tables into successive differences and
 * scales them by the adapter factor. It caches the result in the caller's StrokeFont and sets a
 * ready flag, so each table is prepared once. draw_glyph then adds the differences back up from
 * the cell corner. number_to_digits yields the codes that draw_digit accepts.
 */
#include "scene/stroke_font.hpp"

#include <cstddef>

namespace skelmar {

namespace {

constexpr int32_t cga_adapter = 1;

// Turns cumulative glyph points into successive differences, doubled on CGA
// so that labels keep their size on its coarse 200-line screen.
Glyph adjusted(const Glyph& table_glyph, int16_t factor) {
    Glyph out;
    out.count = table_glyph.count;
    std::array<int16_t, 2> prev{0, 0};
    for (int32_t k = 0; k < table_glyph.count; ++k) {
        const auto& p = table_glyph.points[static_cast<std::size_t>(k)];
        auto& d = out.points[static_cast<std::size_t>(k)];
        // For example, cumulative points (2,3) and (5,3) become differences (2,3) and (3,0), and
        // on CGA these become (4,6) and (6,0).
        d[0] = static_cast<int16_t>((p[0] - prev[0]) * factor);
        d[1] = static_cast<int16_t>((p[1] - prev[1]) * factor);
        prev = p;
    }
    return out;
}

// Draws a glyph whose points are successive differences, starting at (x, y)
// plus the first difference. X and Y accumulate in 32-bit reals point by point.
void draw_glyph(DisplayList& list, const ScreenTransform& transform, const Glyph& glyph, float x,
                float y) {
    for (int32_t k = 0; k < glyph.count; ++k) {
        const auto& d = glyph.points[static_cast<std::size_t>(k)];
        x += static_cast<float>(d[0]);
        y += static_cast<float>(d[1]);
        const bool first = (k == 0);
        // The first point carries label_colour and a true flag; every later point passes colour 0
        // and false.
        add_point(list, transform, x, y, first ? label_colour : int16_t{0}, first);
    }
}

}  // namespace

float character_spacing(int32_t display_adapter) {
    return display_adapter == cga_adapter ? 21.0f : 12.0f;
}

void draw_text(StrokeFont& font, DisplayList& list, const DisplayState& display, float x, float y,
               std::string_view chars, int32_t n) {
    // The factor is fixed by the adapter at this first call, and the cache is never rebuilt
    // afterwards.
    if (!font.letters_ready) {
        const int16_t factor = display.display_adapter == cga_adapter ? 2 : 1;
        for (std::size_t i = 0; i < letter_glyphs.size(); ++i) {
            font.letters[i] = adjusted(letter_glyphs[i], factor);
        }
        font.letters_ready = true;
    }
    const float spacing = character_spacing(display.display_adapter);
    // The count is n clamped to between 0 and the length of chars: n = -3 draws nothing, and n =
    // 10 with "SUN" draws 3 cells.
    const auto count = static_cast<std::size_t>(n < 0 ? 0 : n) < chars.size()
                           ? static_cast<std::size_t>(n < 0 ? 0 : n)
                           : chars.size();
    for (std::size_t i = 0; i < count; ++i) {
        const char c = chars[i];
        if (c >= 'A' && c <= 'Z') {
            // c - 'A' runs from 0 to 25, which matches the 26 entries of letters.
            draw_glyph(list, display.screen_transform, font.letters[static_cast<std::size_t>(c - 'A')], x,
                       y);
        }
        // The cell advances even when nothing was drawn, so blanks and other characters still take
        // up space.
        x += spacing;
    }
}

void draw_digit(StrokeFont& font, DisplayList& list, const DisplayState& display, float x, float y,
                int32_t code) {
    if (!font.digits_ready) {
        const int16_t factor = display.display_adapter == cga_adapter ? 2 : 1;
        for (std::size_t i = 0; i < digit_glyphs.size(); ++i) {
            font.digits[i] = adjusted(digit_glyphs[i], factor);
        }
        font.digits_ready = true;
    }
    // Codes above 10 come from callers that add 10 or 20 to mark a digit;
    // they draw as the digit itself.
    for (int reductions = 0; reductions < 2 && code > 10; ++reductions) code -= 10;
    // After reduction, 25 becomes 5 and 30 becomes 10 (zero), but 31 only reaches 11 and is
    // rejected; entry 0 of digits is never drawn.
    if (code < 1 || code > 10) return;
    draw_glyph(list, display.screen_transform, font.digits[static_cast<std::size_t>(code)], x, y);
}

void draw_minus(DisplayList& list, const DisplayState& display, float x, float y) {
    const bool cga = display.display_adapter == cga_adapter;
    const float x1 = x + (cga ? 4.0f : 2.0f);
    const float x2 = x + (cga ? 13.0f : 7.0f);
    const float ym = y + (cga ? 10.0f : 5.0f);
    add_point(list, display.screen_transform, x1, ym, label_colour, true);
    add_point(list, display.screen_transform, x2, ym, 0, false);
}

DigitCodes number_to_digits(int32_t value) {
    DigitCodes codes{};
    // 10^9 is the largest power of ten that fits in int32_t.
    int32_t power = 1000000000;  // 10^9, position 1
    int32_t v = value;
    bool started = false;
    for (std::size_t i = 1; i <= 10; ++i) {
        // Digits are emitted only from the first nonzero one; before that every position gets 10.
        // For 305, positions 1 to 7 are 10, then 3, 10 (the zero) and 5. Zero and negative values
        // never start, so they give all 10s.
        if (!started && v >= power && v > 0) started = true;
        if (started) {
            const int32_t d = v / power;  // 0 to 9
            v -= d * power;
            codes[i] = d == 0 ? 10 : d;
        } else {
            codes[i] = 10;
        }
        power /= 10;
    }
    return codes;
}

}  // namespace skelmar
