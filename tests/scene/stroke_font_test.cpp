/*
 * Tests for drawing with the stroke font: text, single digits, the minus sign, number labels and
 * the centre cross. Each test draws into a DisplayList and reads it back with strokes_of. It then
 * compares the result with strokes built by placing the glyph point lists typed below at a corner
 * and a scale factor. The fixture's two DisplayStates differ only in their first field, and the
 * state holding 1 draws doubled cells with wider spacing.
 */
#include "scene/stroke_font.hpp"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "scene/centre_cross.hpp"
#include "scene/number_label.hpp"

namespace skelmar {
namespace {

// The defaulted equality compares both colour and points, so each expectation also checks the
// colour of every polyline.
struct Stroke {
    int16_t colour;
    std::vector<std::pair<int, int>> points;  // pixels
    friend bool operator==(const Stroke&, const Stroke&) = default;
};

// Reads the list back as strokes.
std::vector<Stroke> strokes_of(const DisplayList& list) {
    std::vector<Stroke> out;
    // Polylines are numbered from 1 through polyline_count inclusive, and each covers points
    // r.first to r.first + r.length - 1.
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

// Cell points (from the glyph drawings) placed at (x0, y0) with a factor.
Stroke placed(std::vector<std::pair<int, int>> cell, int x0, int y0, int factor = 1) {
    // Colour 2 is what every glyph stroke is drawn with, as the colour check in the
    // fractional-corner test confirms.
    Stroke s{2, {}};
    // For example, glyph_C placed at (121, 50) with factor 2 gives (135, 50), (121, 50), (121,
    // 70), (135, 70).
    for (auto [dx, dy] : cell) s.points.emplace_back(x0 + factor * dx, y0 + factor * dy);
    return s;
}

// Glyph shapes typed again from the font's drawings.
const std::vector<std::pair<int, int>> glyph_S = {{7, 0}, {0, 0}, {0, 5}, {7, 5}, {7, 10}, {0, 10}};
const std::vector<std::pair<int, int>> glyph_C = {{7, 0}, {0, 0}, {0, 10}, {7, 10}};
// The last point lies at x = -1, one unit left of the cell corner, so an X reaches slightly into
// the cell before it.
const std::vector<std::pair<int, int>> glyph_X = {{0, 0}, {7, 10}, {3, 5}, {6, 0}, {-1, 10}};
const std::vector<std::pair<int, int>> glyph_B = {{0, 0}, {7, 0}, {7, 5}, {2, 5}, {7, 5}, {7, 10}, {0, 10}, {2, 10}, {2, 0}};
const std::vector<std::pair<int, int>> digit_0 = {{0, 0}, {0, 10}, {7, 10}, {7, 0}, {0, 0}};
const std::vector<std::pair<int, int>> digit_2 = {{0, 0}, {7, 0}, {7, 5}, {0, 5}, {0, 10}, {7, 10}};
const std::vector<std::pair<int, int>> digit_3 = {{0, 0}, {7, 0}, {7, 5}, {0, 5}, {7, 5}, {7, 10}, {0, 10}};
const std::vector<std::pair<int, int>> digit_5 = {{7, 0}, {0, 0}, {0, 5}, {7, 5}, {7, 10}, {0, 10}};
const std::vector<std::pair<int, int>> digit_1 = {{4, 0}, {4, 10}};
const std::vector<std::pair<int, int>> digit_6 = {{0, 0}, {0, 10}, {7, 10}, {7, 5}, {0, 5}};
const std::vector<std::pair<int, int>> digit_8 = {{0, 5}, {0, 10}, {7, 10}, {7, 0}, {0, 0}, {0, 5}, {7, 5}};

Stroke minus_at(int x0, int y0, bool cga) {
    // The wide minus is drawn longer and lower, at y0 + 10, while the normal one sits at y0 + 5,
    // halfway down the 10-unit cell.
    return cga ? Stroke{2, {{x0 + 4, y0 + 10}, {x0 + 13, y0 + 10}}} : Stroke{2, {{x0 + 2, y0 + 5}, {x0 + 7, y0 + 5}}};
}

// A display with scale 1 and no offsets, so pixels are field units.
class StrokeFontTest : public ::testing::Test {
protected:
    // The list lives on the heap for the fixture's lifetime, and list is a reference to that
    // object.
    std::unique_ptr<DisplayList> owned = std::make_unique<DisplayList>();
    DisplayList& list = *owned;
    StrokeFont font;
    DisplayState ega{2, ScreenTransform{1.0f, 0, 1.0f, 0}, 4};
    DisplayState cga{1, ScreenTransform{1.0f, 0, 1.0f, 0}, 4};
};

TEST_F(StrokeFontTest, TextDrawsCapitalsInAdjacentCellsAndSkipsOtherCharacters) {
    draw_text(font, list, ega, 100, 200, "SCx", 3);
    // With this state cells are 12 units apart, so the second character starts at 100 + 12 = 112.
    EXPECT_EQ(strokes_of(list), (std::vector<Stroke>{placed(glyph_S, 100, 200), placed(glyph_C, 112, 200)}));
    clear_display_list(list);
    draw_text(font, list, ega, 100, 200, "a 9XB", 5);  // lower case, blank and digit leave empty cells
    // Skipped characters still use up their cells: X is the fourth character, so it lands at 100 +
    // 3 × 12 = 136, and B follows at 148.
    EXPECT_EQ(strokes_of(list), (std::vector<Stroke>{placed(glyph_X, 136, 200), placed(glyph_B, 148, 200)}));
}

TEST_F(StrokeFontTest, TextDrawsOnlyTheFirstNCharacters) {
    draw_text(font, list, ega, 0, 0, "SC", 1);
    EXPECT_EQ(strokes_of(list), std::vector<Stroke>{placed(glyph_S, 0, 0)});
    clear_display_list(list);
    draw_text(font, list, ega, 0, 0, "S", 5);  // a count past the text stops at its end
    EXPECT_EQ(list.polyline_count, 1);
    clear_display_list(list);
    // A negative count draws nothing at all, not even an empty polyline.
    draw_text(font, list, ega, 0, 0, "S", -1);
    EXPECT_EQ(list.point_count, 0);
}

TEST_F(StrokeFontTest, CgaDoublesTheCellAndSpacingOnceForTheRun) {
    draw_text(font, list, cga, 100, 50, "SC", 2);
    // The wide spacing is 21 units, so C starts at 100 + 21 = 121, and each glyph coordinate is
    // doubled.
    const std::vector<Stroke> expected{placed(glyph_S, 100, 50, 2), placed(glyph_C, 121, 50, 2)};
    EXPECT_EQ(strokes_of(list), expected);
    clear_display_list(list);
    // The same call gives the same strokes again, which shows the doubling is not carried over in
    // the display state.
    draw_text(font, list, cga, 100, 50, "SC", 2);  // a second call is not doubled again
    EXPECT_EQ(strokes_of(list), expected);
    EXPECT_EQ(character_spacing(1), 21.0f);
    EXPECT_EQ(character_spacing(2), 12.0f);
    EXPECT_EQ(character_spacing(3), 12.0f);
}

TEST_F(StrokeFontTest, DigitCodesAndTheirReductions) {
    // Code 0 draws nothing, while code 10 draws the glyph for 0.
    draw_digit(font, list, ega, 10, 20, 0);
    EXPECT_EQ(list.point_count, 0);
    // Code 13 draws a 3 and code 28 draws an 8, as the expectation below shows.
    draw_digit(font, list, ega, 10, 20, 13);
    draw_digit(font, list, ega, 30, 20, 10);
    draw_digit(font, list, ega, 50, 20, 28);
    draw_digit(font, list, ega, 70, 20, 31);  // beyond the last reduction: nothing
    draw_digit(font, list, ega, 70, 20, -4);
    EXPECT_EQ(strokes_of(list), (std::vector<Stroke>{placed(digit_3, 10, 20), placed(digit_0, 30, 20), placed(digit_8, 50, 20)}));
}

TEST_F(StrokeFontTest, CgaDigitsAreDoubled) {
    draw_digit(font, list, cga, 10, 20, 2);
    EXPECT_EQ(strokes_of(list), std::vector<Stroke>{placed(digit_2, 10, 20, 2)});
}

TEST_F(StrokeFontTest, GlyphPointsAccumulateFromAFractionalCorner) {
    // The corner (100.25, 200.75) rounds to (100, 201) and every point keeps that rounding.
    draw_digit(font, list, ega, 100.25f, 200.75f, 1);
    EXPECT_EQ(strokes_of(list), std::vector<Stroke>{placed(digit_1, 100, 201)});
    EXPECT_EQ(list.polyline_colour[1], 2);
}

TEST_F(StrokeFontTest, MinusSign) {
    draw_minus(list, ega, 10, 20);
    draw_minus(list, cga, 10, 20);
    EXPECT_EQ(strokes_of(list), (std::vector<Stroke>{minus_at(10, 20, false), minus_at(10, 20, true)}));
}

TEST(NumberToDigits, SplitsMostSignificantFirstWithTenForZero) {
    // Entry 0 is unused, and entries 1 to 10 hold digits from most to least significant, with 10
    // standing for a zero digit or an empty leading place. Zero and negative numbers give all
    // tens.
    const DigitCodes tens{0, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10};
    EXPECT_EQ(number_to_digits(0), tens);
    EXPECT_EQ(number_to_digits(-5), tens);
    EXPECT_EQ(number_to_digits(7), (DigitCodes{0, 10, 10, 10, 10, 10, 10, 10, 10, 10, 7}));
    EXPECT_EQ(number_to_digits(1234567890), (DigitCodes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(number_to_digits(1205), (DigitCodes{0, 10, 10, 10, 10, 10, 10, 1, 2, 10, 5}));
    EXPECT_EQ(number_to_digits(2147483647), (DigitCodes{0, 2, 1, 4, 7, 4, 8, 3, 6, 4, 7}));
    EXPECT_EQ(number_to_digits(1000000000), (DigitCodes{0, 1, 10, 10, 10, 10, 10, 10, 10, 10, 10}));
}

TEST_F(StrokeFontTest, NumberLabels) {
    // Landmark 1205: its last three digits.
    EXPECT_EQ(draw_number_label(font, list, ega, 100, 100, 1205, 3, 1), 136.0f);
    EXPECT_EQ(strokes_of(list), (std::vector<Stroke>{placed(digit_2, 100, 100), placed(digit_0, 112, 100), placed(digit_5, 124, 100)}));

    // A star of magnitude -1.6: minus, then the tens and units of 16.
    clear_display_list(list);
    // The kept digits of 16 are 0, 1, 6, with only 2 required, so the leading 0 is dropped. The
    // minus takes the first cell, and the call returns 136.
    EXPECT_EQ(draw_number_label(font, list, ega, 100, 100, -16, 3, 2), 136.0f);
    EXPECT_EQ(strokes_of(list), (std::vector<Stroke>{minus_at(100, 100, false), placed(digit_1, 112, 100), placed(digit_6, 124, 100)}));

    // Magnitude 0.5 keeps its tens digit; a body number 5 does not.
    clear_display_list(list);
    draw_number_label(font, list, ega, 0, 0, 5, 3, 2);
    EXPECT_EQ(strokes_of(list), (std::vector<Stroke>{placed(digit_0, 0, 0), placed(digit_5, 12, 0)}));
    clear_display_list(list);
    draw_number_label(font, list, ega, 0, 0, 105, 2, 1);  // only the last two digits: "5"
    EXPECT_EQ(strokes_of(list), std::vector<Stroke>{placed(digit_5, 0, 0)});

    // Nothing when every kept digit is zero and none is required.
    clear_display_list(list);
    // When nothing is drawn, the returned x is the starting x unchanged.
    EXPECT_EQ(draw_number_label(font, list, ega, 7, 0, 1000, 3, 0), 7.0f);
    EXPECT_EQ(list.point_count, 0);
}

TEST_F(StrokeFontTest, NumberLabelOnCgaUsesTheWideCells) {
    // On the wide cells the minus sits at 0, the 2 at 21 and the 5 at 42, and the call returns 63.
    EXPECT_EQ(draw_number_label(font, list, cga, 0, 0, -25, 2, 1), 63.0f);
    EXPECT_EQ(strokes_of(list), (std::vector<Stroke>{minus_at(0, 0, true), placed(digit_2, 21, 0, 2), placed(digit_5, 42, 0, 2)}));
}

TEST_F(StrokeFontTest, NumberLabelOfTheMostNegativeValue) {
    // The last three digits of the most negative value are 6, 4, 8, so the minus and the three
    // digits make 4 polylines, with the 8 in the fourth cell at 3 × 12 = 36.
    draw_number_label(font, list, ega, 0, 0, std::numeric_limits<int32_t>::min(), 3, 1);  // ...648
    ASSERT_EQ(list.polyline_count, 4);
    EXPECT_EQ(strokes_of(list)[3], placed(digit_8, 36, 0));
}

TEST(CentreCross, TwoStrokesAtTheCentreInEveryAdapter) {
    auto list = std::make_unique<DisplayList>();
    draw_centre_cross(*list, ScreenTransform{1.0f, 0, 1.0f, 0});
    // The cross is centred on (512, 384): a horizontal stroke comes first, then a vertical one,
    // each reaching 5 units either side of the centre.
    EXPECT_EQ(strokes_of(*list), (std::vector<Stroke>{Stroke{2, {{507, 384}, {517, 384}}}, Stroke{2, {{512, 379}, {512, 389}}}}));
}

}  // namespace
}  // namespace skelmar
