// Lines, boxes and dash patterns on the three graphics screens, checked
// pixel by pixel in the frame the hosts show.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "device/graphics_device.hpp"
#include "device_rig.hpp"

namespace skelmar::test {
namespace {

struct AdapterCase {
    int adapter;
    int width, height;
};

class DrawOnEveryAdapter : public ::testing::TestWithParam<AdapterCase> {
protected:
    Rig rig{GetParam().adapter};
    void SetUp() override { enter_graphics(rig.dev); }
    int32_t line(int x1, int y1, int x2, int y2, int xor_flag = 0, int length = 0,
                 std::span<const uint8_t> pattern = {}) {
        return draw_shape(rig.dev, 0, x1, y1, x2, y2, 1, 0, xor_flag, length, pattern);
    }
};

TEST_P(DrawOnEveryAdapter, GraphicsScreenHasTheAdaptersSize) {
    const Frame f = rig.frame();
    EXPECT_EQ(f.width, GetParam().width);
    EXPECT_EQ(f.height, GetParam().height);
    EXPECT_EQ(lit_count(f), 0);
}

TEST_P(DrawOnEveryAdapter, EndPointOffTheLeftEdgeIsMovedOntoIt) {
    ASSERT_EQ(line(-100, 50, 100, 50), 0);
    const Frame f = rig.frame();
    EXPECT_EQ(lit_count(f, 0, 50, 100, 50), 101);
    EXPECT_EQ(lit_count(f), 101);
}

TEST_P(DrawOnEveryAdapter, LineWhollyLeftOfTheScreenRunsDownColumnZero) {
    ASSERT_EQ(line(-50, 10, -10, 30), 0);
    const Frame f = rig.frame();
    EXPECT_EQ(lit_count(f, 0, 10, 0, 30), 21);
    EXPECT_EQ(lit_count(f), 21);
}

TEST_P(DrawOnEveryAdapter, EndPointsBeyondTheLowerRightAreClamped) {
    const int w = GetParam().width, h = GetParam().height;
    ASSERT_EQ(line(w - 5, h + 40, w + 300, h + 40), 0);
    const Frame f = rig.frame();
    EXPECT_EQ(lit_count(f, w - 5, h - 1, w - 1, h - 1), 5);
    EXPECT_EQ(lit_count(f), 5);
}

TEST_P(DrawOnEveryAdapter, CoincidentEndsDrawOneDot) {
    ASSERT_EQ(line(37, 21, 37, 21), 0);
    const Frame f = rig.frame();
    EXPECT_NE(f.at(37, 21), 0);
    EXPECT_EQ(lit_count(f), 1);
}

// (0, 0) to (10, 3): one dot per column, y = trunc(3x / 10) worked by hand.
TEST_P(DrawOnEveryAdapter, ShallowLineHasOneDotPerColumn) {
    ASSERT_EQ(line(0, 0, 10, 3), 0);
    const std::array<int, 11> y_of_x = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3};
    const Frame f = rig.frame();
    for (int x = 0; x <= 10; ++x) EXPECT_NE(f.at(x, y_of_x[x]), 0) << "x = " << x;
    EXPECT_EQ(lit_count(f), 11);
}

// (20, 30) to (17, 20): one dot per row, x = trunc(3y / 10) + 20 - 9,
// worked by hand for y = 20 to 30.
TEST_P(DrawOnEveryAdapter, SteepLineHasOneDotPerRow) {
    ASSERT_EQ(line(20, 30, 17, 20), 0);
    const std::array<int, 11> x_of_y = {17, 17, 17, 17, 18, 18, 18, 19, 19, 19, 20};
    const Frame f = rig.frame();
    for (int y = 20; y <= 30; ++y) EXPECT_NE(f.at(x_of_y[y - 20], y), 0) << "y = " << y;
    EXPECT_EQ(lit_count(f), 11);
}

TEST_P(DrawOnEveryAdapter, ExclusiveOrBoxOutlineLeavesItsCorners) {
    ASSERT_EQ(draw_shape(rig.dev, 0, 40, 30, 10, 12, 1, 1, 1, 0, {}), 0);
    const Frame f = rig.frame();
    for (auto [x, y] : std::array<std::pair<int, int>, 4>{{{10, 12}, {40, 12}, {10, 30}, {40, 30}}})
        EXPECT_EQ(f.at(x, y), 0) << x << "," << y;
    EXPECT_NE(f.at(25, 12), 0);
    EXPECT_NE(f.at(25, 30), 0);
    EXPECT_NE(f.at(10, 20), 0);
    EXPECT_NE(f.at(40, 20), 0);
    // Two rows of 31, two columns of 19, the four corners out.
    EXPECT_EQ(lit_count(f), 2 * 31 + 2 * 19 - 2 * 4);
}

TEST_P(DrawOnEveryAdapter, FilledBoxCoversItsRectangle) {
    ASSERT_EQ(draw_shape(rig.dev, 0, 5, 6, 2, 3, 1, 2, 0, 0, {}), 0);
    const Frame f = rig.frame();
    EXPECT_EQ(lit_count(f, 2, 3, 5, 6), 16);
    EXPECT_EQ(lit_count(f), 16);
}

// Pattern F0h: four dots on, four off. A negative length keeps the dash
// phase of the previous call; a positive one restarts it.
TEST_P(DrawOnEveryAdapter, NegativePatternLengthContinuesTheDashes) {
    const std::array<uint8_t, 1> dash = {0xF0};
    ASSERT_EQ(line(0, 5, 5, 5, 0, 1, dash), 0);    // dots 0..5
    ASSERT_EQ(line(0, 7, 5, 7, 0, -1, dash), 0);   // dots 6..11
    ASSERT_EQ(line(0, 9, 5, 9, 0, 1, dash), 0);    // restarted: 0..5
    const Frame f = rig.frame();
    const std::array<int, 6> first = {1, 1, 1, 1, 0, 0};
    const std::array<int, 6> continued = {0, 0, 1, 1, 1, 1};
    for (int x = 0; x < 6; ++x) {
        EXPECT_EQ(f.at(x, 5) != 0, first[x] != 0) << x;
        EXPECT_EQ(f.at(x, 7) != 0, continued[x] != 0) << x;
        EXPECT_EQ(f.at(x, 9) != 0, first[x] != 0) << x;
    }
}

// A 0 pattern bit paints colour 0 without exclusive-or and leaves the pixel
// alone with it.
TEST_P(DrawOnEveryAdapter, ZeroPatternBitsPaintBlackOrNothing) {
    const std::array<uint8_t, 1> alternate = {0xAA};
    ASSERT_EQ(draw_shape(rig.dev, 0, 0, 0, 7, 1, 1, 2, 0, 0, {}), 0);  // two lit rows
    ASSERT_EQ(line(0, 0, 7, 0, 0, 1, alternate), 0);
    ASSERT_EQ(line(0, 1, 7, 1, 1, 1, alternate), 0);
    const Frame f = rig.frame();
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(f.at(x, 0) != 0, x % 2 == 0) << x;  // 1 bits lit, 0 bits painted dark
        EXPECT_EQ(f.at(x, 1) != 0, x % 2 == 1) << x;  // 1 bits toggled dark, 0 bits kept lit
    }
}

// Slopes of opposite sign make the products negative: the quotients are
// truncated toward zero, not rounded down. Worked by hand:
// (0, 3) to (10, 0): y = 3 - trunc(3x / 10); (3, 0) to (0, 10): x = 3 - trunc(3y / 10).
TEST_P(DrawOnEveryAdapter, NegativeSlopesTruncateTowardZero) {
    ASSERT_EQ(line(0, 3, 10, 0), 0);
    ASSERT_EQ(line(23, 20, 20, 30), 0);  // the steep one moved to (20..23, 20..30)
    const std::array<int, 11> y_of_x = {3, 3, 3, 3, 2, 2, 2, 1, 1, 1, 0};
    const std::array<int, 11> x_of_y = {3, 3, 3, 3, 2, 2, 2, 1, 1, 1, 0};
    const Frame f = rig.frame();
    for (int x = 0; x <= 10; ++x) EXPECT_NE(f.at(x, y_of_x[x]), 0) << "x = " << x;
    for (int y = 20; y <= 30; ++y) EXPECT_NE(f.at(20 + x_of_y[y - 20], y), 0) << "y = " << y;
    EXPECT_EQ(lit_count(f), 22);
}

// The dash phase shows the order of the dots: horizontal and vertical runs go
// from the smaller coordinate to the larger, sloped lines from the first end
// point to the second. Pattern F0h: dots 0 to 3 on, 4 to 7 off, 8 on.
TEST_P(DrawOnEveryAdapter, DashesRunInTheOrderOfTheDots) {
    const std::array<uint8_t, 1> dash = {0xF0};
    ASSERT_EQ(line(10, 5, 0, 5, 0, 1, dash), 0);    // horizontal, given right to left
    ASSERT_EQ(line(50, 10, 50, 0, 0, 1, dash), 0);  // vertical, given bottom to top
    ASSERT_EQ(line(30, 20, 20, 23, 0, 1, dash), 0); // shallow, right to left
    ASSERT_EQ(line(60, 30, 63, 20, 0, 1, dash), 0); // steep, bottom to top
    const Frame f = rig.frame();
    auto on = [](int k) { return k % 8 < 4; };
    for (int k = 0; k <= 10; ++k) {
        EXPECT_EQ(f.at(k, 5) != 0, on(k)) << "horizontal dot " << k;
        EXPECT_EQ(f.at(50, k) != 0, on(k)) << "vertical dot " << k;
        EXPECT_EQ(lit_count(f, 30 - k, 20, 30 - k, 23) != 0, on(k)) << "shallow dot " << k;
        EXPECT_EQ(lit_count(f, 60, 30 - k, 63, 30 - k) != 0, on(k)) << "steep dot " << k;
    }
}

// Every edge of an outline and every row of a filled box starts the dashes
// afresh; a 0 bit paints colour 0 over the corner an earlier edge lit.
TEST_P(DrawOnEveryAdapter, BoxEdgesAndRowsRestartTheDashes) {
    const std::array<uint8_t, 1> dash = {0xF0};
    ASSERT_EQ(draw_shape(rig.dev, 0, 9, 5, 0, 0, 1, 1, 0, -1, dash), 0);
    ASSERT_EQ(draw_shape(rig.dev, 0, 0, 10, 9, 12, 1, 2, 0, 1, dash), 0);
    const std::array<const char*, 10> picture = {
        "1111000011",  // top edge
        "1000000001",
        "1000000001",
        "1000000001",
        "0000000000",  // left and right edges in their off dashes
        "0111000010",  // bottom edge, its corners painted over by the sides
        "0000000000", "0000000000", "0000000000", "0000000000"};
    const Frame f = rig.frame();
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool lit = y < 10 ? picture[y][x] == '1' : (x < 4 || x > 7);  // rows 10 to 12 filled
            EXPECT_EQ(f.at(x, y) != 0, lit) << x << "," << y;
        }
}

TEST_P(DrawOnEveryAdapter, StatusesOfBadRequests) {
    const int32_t first_missing_colour = GetParam().adapter == 2 ? 16 : 2;
    EXPECT_EQ(draw_shape(rig.dev, 0, 0, 0, 5, 5, first_missing_colour, 0, 0, 0, {}), 2);
    EXPECT_EQ(draw_shape(rig.dev, 0, 0, 0, 5, 5, 1, 3, 0, 0, {}), 3);
    EXPECT_EQ(draw_shape(rig.dev, 0, 0, 0, 5, 5, -1, 0, 0, 0, {}), 2);
    EXPECT_EQ(draw_shape(rig.dev, -1, 0, 0, 5, 5, 1, 0, 0, 0, {}), 4);
    EXPECT_EQ(draw_shape(rig.dev, 2, 0, 0, 5, 5, 1, 0, 0, 0, {}), 4);
    EXPECT_EQ(lit_count(rig.frame()), 0);
}

TEST_P(DrawOnEveryAdapter, PolylineUsesTheDrawingColourOnEveryScreen) {
    set_draw_colour(rig.dev, 5);
    EXPECT_EQ(rig.dev.draw_colour, GetParam().adapter == 2 ? 5 : 1);
    const std::array<PixelPoint, 3> points = {{{10, 10}, {20, 10}, {20, 15}}};
    draw_polyline(rig.dev, 2, points);
    const Frame f = rig.frame();
    EXPECT_EQ(lit_count(f), 11 + 6 - 1);
    draw_polyline(rig.dev, 0, points);  // nothing
    set_draw_colour(rig.dev, 0);
    EXPECT_EQ(rig.dev.draw_colour, 0);
    draw_polyline(rig.dev, 2, points);
    EXPECT_EQ(lit_count(rig.frame()), 0);
}

TEST_P(DrawOnEveryAdapter, ClearScreenBlanksTheDrawingAndHomesTheCursor) {
    ASSERT_EQ(draw_shape(rig.dev, 0, 0, 0, 50, 50, 1, 2, 0, 0, {}), 0);
    ASSERT_EQ(set_cursor(rig.dev, 10, 20, 0), 0);
    clear_screen(rig.dev);
    EXPECT_EQ(lit_count(rig.frame()), 0);
    const CursorPosition c = get_cursor(rig.dev, 0);
    EXPECT_EQ(c.row, 1);
    EXPECT_EQ(c.column, 1);
}

INSTANTIATE_TEST_SUITE_P(Adapters, DrawOnEveryAdapter,
                         ::testing::Values(AdapterCase{1, 640, 200}, AdapterCase{2, 640, 350},
                                           AdapterCase{3, 720, 348}),
                         [](const auto& info) { return adapter_name(info.param.adapter); });

// Polylines across each other and off the screen, exclusive-or boxes,
// dashed lines and both pages: what the service's dot requests make, dot by
// dot, is the reference for the direct writes of a run of dots.
void draw_mixture(Rig& rig) {
    const std::array<PixelPoint, 7> star = {
        {{5, 5}, {700, 190}, {-40, 120}, {330, -20}, {330, 400}, {17, 3}, {18, 3}}};
    for (int32_t colour : {7, 3, 0, 12}) {
        set_draw_colour(rig.dev, colour);
        draw_polyline(rig.dev, 6, star);
        const std::array<PixelPoint, 3> vee = {{{static_cast<int16_t>(100 + 9 * colour), 30}, {140, 180}, {600, 31}}};
        draw_polyline(rig.dev, 2, vee);
    }
    const std::array<uint8_t, 2> dashes = {0xF0, 0x3C};
    draw_shape(rig.dev, 0, 20, 20, 300, 150, 1, 1, 1, 0, {});
    draw_shape(rig.dev, 0, 25, 140, 400, 60, 1, 2, 1, 2, dashes);
    draw_shape(rig.dev, 0, 400, 10, 20, 190, 1, 0, 0, -2, dashes);
    draw_shape(rig.dev, 0, 600, 190, 610, 5, 1, 0, 1, 1, dashes);
    draw_shape(rig.dev, 1, 3, 3, 200, 100, 1, 0, 0, 0, {});
}

TEST_P(DrawOnEveryAdapter, DirectDotsMatchTheServiceDotByDot) {
    Rig dot_by_dot{GetParam().adapter};
    dot_by_dot.dev.direct_dots = false;
    enter_graphics(dot_by_dot.dev);
    draw_mixture(dot_by_dot);
    draw_mixture(rig);
    EXPECT_EQ(rig.dev.pattern_counter, dot_by_dot.dev.pattern_counter);
    EXPECT_EQ(rig.machine.video().graphics, dot_by_dot.machine.video().graphics);
    EXPECT_EQ(rig.machine.hercules().memory, dot_by_dot.machine.hercules().memory);
    const Frame direct = rig.frame();
    EXPECT_GT(lit_count(direct), 1000);
    EXPECT_EQ(direct.pixels, dot_by_dot.frame().pixels);
}

// Many random polylines, short and long, in every direction and reaching
// off every edge, with colours the screen has and has not, drawn as one
// batch, one polyline at a time, and dot by dot through the service: the
// same pages, dash counter and drawing colour all three ways.
TEST_P(DrawOnEveryAdapter, PolylineBatchMatchesSinglePolylinesAndTheServiceDotByDot) {
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> coordinate(-120, 850);
    std::uniform_int_distribution<int> nearby(-12, 12);
    std::uniform_int_distribution<int> colour(-1, 17);
    std::uniform_int_distribution<int> points_in(1, 9);
    std::vector<std::vector<PixelPoint>> shapes;
    for (int i = 0; i < 400; ++i) {
        std::vector<PixelPoint> shape;
        const int count = points_in(random);
        const bool short_steps = i % 2 == 0;
        int x = coordinate(random), y = coordinate(random) / 2;
        for (int k = 0; k < count; ++k) {
            shape.push_back({static_cast<int16_t>(x), static_cast<int16_t>(y)});
            x = short_steps ? x + nearby(random) : coordinate(random);
            y = short_steps ? y + nearby(random) : coordinate(random) / 2;
        }
        shapes.push_back(shape);
    }
    std::vector<ColouredPolyline> batch;
    for (const auto& shape : shapes) {
        const auto n = static_cast<int32_t>(shape.size()) - 1;
        batch.push_back({static_cast<int16_t>(colour(random)), n, shape});
    }

    Rig one_by_one{GetParam().adapter}, dot_by_dot{GetParam().adapter};
    dot_by_dot.dev.direct_dots = false;
    enter_graphics(one_by_one.dev);
    enter_graphics(dot_by_dot.dev);
    draw_polylines(rig.dev, batch);
    for (Rig* r : {&one_by_one, &dot_by_dot}) {
        for (const ColouredPolyline& line : batch) {
            set_draw_colour(r->dev, line.colour);
            draw_polyline(r->dev, line.n, line.points);
        }
    }
    EXPECT_GT(lit_count(rig.frame()), 5000);
    for (Rig* r : {&one_by_one, &dot_by_dot}) {
        EXPECT_EQ(rig.dev.pattern_counter, r->dev.pattern_counter);
        EXPECT_EQ(rig.dev.draw_colour, r->dev.draw_colour);
        EXPECT_EQ(rig.machine.video().graphics, r->machine.video().graphics);
        EXPECT_EQ(rig.machine.hercules().memory, r->machine.hercules().memory);
    }
}

TEST(DrawShape, PolylineBatchInTextModeSetsTheColourOnly) {
    Rig rig{2};
    const std::array<PixelPoint, 2> points = {{{0, 0}, {10, 10}}};
    const std::array<ColouredPolyline, 2> batch = {{{3, 1, points}, {5, 1, points}}};
    draw_polylines(rig.dev, batch);
    EXPECT_EQ(rig.dev.draw_colour, 5);
    EXPECT_EQ(rig.dev.pattern_counter, 0);
    for (const auto& line : displayed_text(rig.machine)) EXPECT_EQ(line, std::string(80, ' '));
}

TEST(DrawShape, CodeInFrontOfTheVideoServiceSeesEveryDot) {
    Rig plain{2}, watched{2};
    enter_graphics(plain.dev);
    enter_graphics(watched.dev);
    const RequestCounter& dots = count_video_requests(watched, 0x0C);  // write dot
    const std::array<PixelPoint, 4> points = {{{5, 5}, {700, 190}, {-40, 120}, {330, -20}}};
    for (Rig* r : {&plain, &watched}) {
        set_draw_colour(r->dev, 6);
        draw_polyline(r->dev, 3, points);
        draw_shape(r->dev, 0, 20, 20, 300, 150, 3, 1, 1, 0, {});
    }
    // One dot per column of each clamped segment: (5, 5) to (639, 190),
    // on to (0, 120), on to (330, 0); then the four edges of the box.
    EXPECT_EQ(dots.count, 635 + 640 + 331 + 2 * 281 + 2 * 131);
    EXPECT_EQ(watched.machine.video().graphics, plain.machine.video().graphics);
}

TEST(DrawShape, TextModeDrawsNothing) {
    Rig rig{2};
    EXPECT_EQ(draw_shape(rig.dev, 0, 0, 0, 10, 10, 1, 0, 0, 0, {}), 1);
    const Frame f = rig.frame();
    const auto text = displayed_text(rig.machine);
    for (const auto& line : text) EXPECT_EQ(line, std::string(80, ' '));
    EXPECT_EQ(f.width, 640);
}

TEST(DrawShape, EgaDrawsInItsSixteenColours) {
    Rig rig{2};
    enter_graphics(rig.dev);
    ASSERT_EQ(draw_shape(rig.dev, 0, 0, 0, 3, 0, 13, 0, 0, 0, {}), 0);
    ASSERT_EQ(draw_shape(rig.dev, 1, 0, 0, 3, 0, 5, 0, 0, 0, {}), 0);  // second page, not shown
    ASSERT_EQ(draw_shape(rig.dev, 0, 2, 0, 3, 0, 6, 0, 1, 0, {}), 0);  // 13 xor 6 = 11
    const Frame f = rig.frame();
    EXPECT_EQ(f.at(0, 0), 13);
    EXPECT_EQ(f.at(2, 0), 11);
    EXPECT_EQ(f.palette[13], (Rgb{170, 85, 0}));   // brown
    EXPECT_EQ(f.palette[11], (Rgb{170, 0, 0}));    // red
    EXPECT_EQ(lit_count(f), 4);
}

}  // namespace
}  // namespace skelmar::test
