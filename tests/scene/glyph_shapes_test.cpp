// Every glyph of the stroke font, checked point by point against the font's
// drawings typed in again here (cell points, 7 x 10 field units, origin at
// the cell's top-left corner), on EGA and, doubled, on CGA.
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "scene/stroke_font.hpp"

namespace skelmar {
namespace {

using CellPoints = std::vector<std::pair<int, int>>;

// A letter and its cell points in drawing order; the test expects each letter to come out as
// exactly one polyline through these points, so order and repeated points both matter.
struct LetterShape {
    char letter;
    CellPoints points;
};

struct DigitShape {
    int32_t code;  // 10 is the digit zero
    CellPoints points;
};

// Kept in A to Z order because the test draws them as one string and pairs the i-th polyline with
// the i-th entry; points may lie outside the 0..7 cell, as X's (-1, 10) does.
const std::vector<LetterShape> letter_shapes = {
    {'A', {{0, 10}, {0, 0}, {7, 0}, {7, 5}, {0, 5}, {7, 5}, {7, 10}}},
    {'B', {{0, 0}, {7, 0}, {7, 5}, {2, 5}, {7, 5}, {7, 10}, {0, 10}, {2, 10}, {2, 0}}},
    {'C', {{7, 0}, {0, 0}, {0, 10}, {7, 10}}},
    {'D', {{0, 0}, {7, 0}, {7, 10}, {0, 10}, {2, 10}, {2, 0}}},
    {'E', {{7, 0}, {0, 0}, {0, 5}, {5, 5}, {0, 5}, {0, 10}, {7, 10}}},
    {'F', {{7, 0}, {0, 0}, {0, 5}, {5, 5}, {0, 5}, {0, 10}}},
    {'G', {{7, 0}, {0, 0}, {0, 10}, {7, 10}, {7, 6}, {3, 6}}},
    {'H', {{0, 0}, {0, 10}, {0, 5}, {7, 5}, {7, 10}, {7, 0}}},
    {'I', {{4, 0}, {4, 10}}},
    {'J', {{6, 0}, {6, 10}, {1, 10}}},
    {'K', {{0, 0}, {0, 10}, {0, 5}, {6, 0}, {0, 5}, {6, 10}}},
    {'L', {{0, 0}, {0, 10}, {7, 10}}},
    {'M', {{0, 10}, {0, 0}, {4, 5}, {7, 0}, {7, 10}}},
    {'N', {{0, 10}, {0, 0}, {7, 10}, {7, 0}}},
    {'O', {{0, 0}, {0, 10}, {7, 10}, {7, 0}, {0, 0}}},
    {'P', {{0, 0}, {0, 10}, {0, 5}, {7, 5}, {7, 0}, {0, 0}}},
    {'Q', {{0, 0}, {0, 10}, {7, 10}, {4, 7}, {7, 10}, {7, 0}, {0, 0}}},
    {'R', {{0, 10}, {0, 0}, {7, 0}, {7, 4}, {0, 4}, {7, 10}}},
    {'S', {{7, 0}, {0, 0}, {0, 5}, {7, 5}, {7, 10}, {0, 10}}},
    {'T', {{0, 0}, {7, 0}, {3, 0}, {3, 10}}},
    {'U', {{0, 0}, {0, 10}, {7, 10}, {7, 0}}},
    {'V', {{0, 0}, {4, 10}, {7, 0}}},
    {'W', {{0, 0}, {0, 10}, {4, 5}, {7, 10}, {7, 0}}},
    {'X', {{0, 0}, {7, 10}, {3, 5}, {6, 0}, {-1, 10}}},
    {'Y', {{0, 0}, {4, 5}, {7, 0}, {4, 5}, {4, 10}}},
    {'Z', {{0, 0}, {7, 0}, {0, 10}, {7, 10}}},
};

// Each digit is drawn alone on a cleared list, so this order does not affect matching.
const std::vector<DigitShape> digit_shapes = {
    {1, {{4, 0}, {4, 10}}},
    {2, {{0, 0}, {7, 0}, {7, 5}, {0, 5}, {0, 10}, {7, 10}}},
    {3, {{0, 0}, {7, 0}, {7, 5}, {0, 5}, {7, 5}, {7, 10}, {0, 10}}},
    {4, {{0, 0}, {0, 5}, {7, 5}, {7, 0}, {7, 10}}},
    {5, {{7, 0}, {0, 0}, {0, 5}, {7, 5}, {7, 10}, {0, 10}}},
    {6, {{0, 0}, {0, 10}, {7, 10}, {7, 5}, {0, 5}}},
    {7, {{0, 0}, {7, 0}, {0, 10}}},
    {8, {{0, 5}, {0, 10}, {7, 10}, {7, 0}, {0, 0}, {0, 5}, {7, 5}}},
    {9, {{7, 5}, {0, 5}, {0, 0}, {7, 0}, {7, 10}}},
    {10, {{0, 0}, {0, 10}, {7, 10}, {7, 0}, {0, 0}}},
};

// One polyline as read back from the list; the defaulted equality compares the colour and every
// point in order, and PrintTo lets a failed EXPECT_EQ show both strokes readably.
struct Stroke {
    int16_t colour;
    CellPoints points;  // pixels
    friend bool operator==(const Stroke&, const Stroke&) = default;
    friend void PrintTo(const Stroke& s, std::ostream* os) {
        *os << "colour " << s.colour << ":";
        for (auto [x, y] : s.points) *os << " (" << x << "," << y << ")";
    }
};

// The list is 1-based: polyline i takes its colour from the parallel polyline_colour array and its
// points from the shared point array, indices first to first + length - 1.
std::vector<Stroke> strokes_of(const DisplayList& list) {
    std::vector<Stroke> out;
    for (int32_t i = 1; i <= list.polyline_count; ++i) {
        const PolylineRecord& r = list.polylines[static_cast<std::size_t>(i)];
        Stroke s{list.polyline_colour[static_cast<std::size_t>(i)], {}};
        for (int32_t k = r.first; k < r.first + r.length; ++k) {
            const PixelPoint& p = list.points[static_cast<std::size_t>(k)];
            s.points.emplace_back(p.x, p.y);
        }
        out.push_back(s);
    }
    return out;
}

// One glyph in colour 2 with its cell corner at (x0, y0), offsets times factor.
Stroke placed(const CellPoints& cell, int x0, int y0, int factor) {
    // Glyphs are expected in colour 2 whatever the adapter.
    Stroke s{2, {}};
    for (auto [dx, dy] : cell) s.points.emplace_back(x0 + factor * dx, y0 + factor * dy);
    return s;
}

// Adapters 2 and 3 draw at cell size, adapter 1 at twice the size.
struct AdapterCase {
    int32_t adapter;
    int factor;   // cell enlargement
    int spacing;  // field units from one cell to the next
};

const AdapterCase adapters[] = {{2, 1, 12}, {3, 1, 12}, {1, 2, 21}};

// Scale 1 and no offsets: pixels are field units.
DisplayState display_of(int32_t adapter) { return DisplayState{adapter, ScreenTransform{1.0f, 0, 1.0f, 0}, 4}; }

// All 26 letters go out in one call, so the test also checks that each cell starts spacing units
// after the previous one.
TEST(GlyphShapes, EveryLetterAsDrawn) {
    ASSERT_EQ(letter_shapes.size(), 26u);
    for (const auto& a : adapters) {
        SCOPED_TRACE(a.adapter);
        auto list = std::make_unique<DisplayList>();
        StrokeFont font;
        std::string alphabet;
        for (const auto& shape : letter_shapes) alphabet += shape.letter;
        draw_text(font, *list, display_of(a.adapter), 20, 100, alphabet, 26);
        const std::vector<Stroke> drawn = strokes_of(*list);
        ASSERT_EQ(drawn.size(), 26u);
        for (std::size_t i = 0; i < 26; ++i) {
            // Example: on adapter 1, 'I' is entry 8, so x0 = 20 + 21 x 8 = 188, and its points (4,
            // 0) and (4, 10) become (196, 100) and (196, 120).
            const int x0 = 20 + a.spacing * static_cast<int>(i);
            EXPECT_EQ(drawn[i], placed(letter_shapes[i].points, x0, 100, a.factor)) << letter_shapes[i].letter;
        }
    }
}

// The list is cleared before each digit, so the whole list must equal that one digit's stroke,
// with its cell corner at (30, 40).
TEST(GlyphShapes, EveryDigitAsDrawn) {
    ASSERT_EQ(digit_shapes.size(), 10u);
    for (const auto& a : adapters) {
        SCOPED_TRACE(a.adapter);
        auto list = std::make_unique<DisplayList>();
        StrokeFont font;
        for (const auto& shape : digit_shapes) {
            clear_display_list(*list);
            draw_digit(font, *list, display_of(a.adapter), 30, 40, shape.code);
            EXPECT_EQ(strokes_of(*list), std::vector<Stroke>{placed(shape.points, 30, 40, a.factor)})
                << "code " << shape.code;
        }
    }
}

}  // namespace
}  // namespace skelmar
