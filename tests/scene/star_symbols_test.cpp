// Star symbols and magnitude labels in the display list.
#include "scene/star_symbols.hpp"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

namespace skelmar {
namespace {

// Ten pixels per field unit, no offsets: pixels are the field coordinates
// times ten, rounded, so lengths and angles can be measured to 0.1 unit.
constexpr ScreenTransform fine_transform{10.0f, 0, 10.0f, 0};

void add_star(StarPlotList& plot, float x, float y, int16_t m10, int16_t colour) {
    const auto i = static_cast<std::size_t>(++plot.count);
    plot.x[i] = x;
    plot.y[i] = y;
    plot.m10[i] = m10;
    plot.size[i] = 12.0f - 0.1f * m10;
    plot.colour[i] = colour;
}

// Three strokes per star through its centre, each size long either side,
// at 0, 60 and 120 degrees: a six-pointed asterisk of arm length 12 for
// magnitude 0, 8 for 4.0 and 13.6 for -1.6.
TEST(StarSymbols, SixPointedAsteriskOfArmLengthBySize) {
    auto list = std::make_unique<DisplayList>();
    StarPlotList plot;
    add_star(plot, 300.0f, 200.0f, 0, 3);
    add_star(plot, 500.0f, 400.0f, 40, 5);
    add_star(plot, 700.0f, 600.0f, -16, 1);
    draw_star_symbols(plot, *list, fine_transform);
    ASSERT_EQ(list->polyline_count, 9);
    ASSERT_EQ(list->point_count, 18);
    const float arms[3] = {12.0f, 8.0f, 13.6f};
    const float centres[3][2] = {{300, 200}, {500, 400}, {700, 600}};
    const int16_t colours[3] = {3, 5, 1};
    const double angles_deg[3] = {0.0, 60.0, 120.0};
    for (int s = 0; s < 3; ++s)
        for (int k = 0; k < 3; ++k) {
            const auto n = static_cast<std::size_t>(3 * s + k + 1);
            ASSERT_EQ(list->polylines[n].length, 2);
            EXPECT_EQ(list->polyline_colour[n], colours[s]);
            const PixelPoint a = list->points[static_cast<std::size_t>(list->polylines[n].first)];
            const PixelPoint b = list->points[static_cast<std::size_t>(list->polylines[n].first + 1)];
            // Midpoint at the centre, half length the arm, direction the angle.
            EXPECT_NEAR((a.x + b.x) / 20.0, centres[s][0], 0.1) << s << " " << k;
            EXPECT_NEAR((a.y + b.y) / 20.0, centres[s][1], 0.1) << s << " " << k;
            EXPECT_NEAR(std::hypot(a.x - b.x, a.y - b.y) / 20.0, arms[s], 0.1) << s << " " << k;
            EXPECT_NEAR(std::atan2(a.y - b.y, a.x - b.x) * 180.0 / pi, angles_deg[k], 0.5) << s << " " << k;
        }
}

TEST(StarSymbols, SymbolsAreNotClippedAtTheFieldWindow) {
    auto list = std::make_unique<DisplayList>();
    StarPlotList plot;
    add_star(plot, 162.0f, 34.0f, 0, 2);
    draw_star_symbols(plot, *list, ScreenTransform{1.0f, 0, 1.0f, 0});
    EXPECT_EQ(list->points[2].x, 150);  // 12 units left of the window's edge
}

// The label of a star drawn character by character with the stroke font at
// the cells a reader expects.
struct Cell {
    char what;  // '-' minus, or a digit
    float x;
};

std::unique_ptr<DisplayList> expected_label(const DisplayState& display, float y, std::initializer_list<Cell> cells) {
    auto list = std::make_unique<DisplayList>();
    StrokeFont font;
    for (const Cell& c : cells) {
        if (c.what == '-')
            draw_minus(*list, display, c.x, y);
        else
            draw_digit(font, *list, display, c.x, y, c.what == '0' ? 10 : c.what - '0');
    }
    return list;
}

void expect_same_points(const DisplayList& got, const DisplayList& want, const char* what) {
    ASSERT_EQ(got.point_count, want.point_count) << what;
    ASSERT_EQ(got.polyline_count, want.polyline_count) << what;
    for (int i = 1; i <= got.point_count; ++i) {
        EXPECT_EQ(got.points[static_cast<std::size_t>(i)].x, want.points[static_cast<std::size_t>(i)].x) << what << " " << i;
        EXPECT_EQ(got.points[static_cast<std::size_t>(i)].y, want.points[static_cast<std::size_t>(i)].y) << what << " " << i;
    }
}

TEST(StarLabels, MagnitudeInTenthsFromTheStarsCentre) {
    struct Case {
        const char* what;
        int32_t adapter;
        int16_t m10;
        std::initializer_list<Cell> cells;
    };
    // EGA cells are 12 units apart, CGA cells 21.
    const Case cases[] = {
        {"45 on EGA", 2, 45, {{'4', 400}, {'5', 412}}},
        {"05 on EGA", 2, 5, {{'0', 400}, {'5', 412}}},
        {"-16 on EGA", 2, -16, {{'-', 400}, {'1', 412}, {'6', 424}}},
        {"00 on Hercules", 3, 0, {{'0', 400}, {'0', 412}}},
        {"123 on EGA", 2, 123, {{'1', 400}, {'2', 412}, {'3', 424}}},
        {"-16 on CGA", 1, -16, {{'-', 400}, {'1', 421}, {'6', 442}}},
    };
    for (const Case& c : cases) {
        DisplayState display;
        display.display_adapter = c.adapter;
        display.screen_transform = ScreenTransform{1.0f, 0, 1.0f, 0};
        StarPlotList plot;
        add_star(plot, 400.0f, 300.0f, c.m10, 4);
        auto list = std::make_unique<DisplayList>();
        StrokeFont font;
        draw_star_labels(plot, font, *list, display);
        expect_same_points(*list, *expected_label(display, 300.0f, c.cells), c.what);
    }
}

}  // namespace
}  // namespace skelmar
