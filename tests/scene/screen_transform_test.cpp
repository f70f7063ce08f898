#include "scene/screen_transform.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "recording_screen.hpp"

namespace skelmar {
namespace {

using test::XY;
using test::xy;

// The 32-bit value nearest to num / den: no neighbour is closer.
void expect_nearest_float(float value, double num, double den) {
    const double exact = num / den;
    const double err = std::fabs(static_cast<double>(value) - exact);
    EXPECT_LE(err, std::fabs(static_cast<double>(std::nextafter(value, 2.0f)) - exact)) << num << "/" << den;
    EXPECT_LE(err, std::fabs(static_cast<double>(std::nextafter(value, 0.0f)) - exact)) << num << "/" << den;
}

TEST(ScreenTransform, StartUpValuesAreTheNearestRealsOfTheScreenFractions) {
    const ScreenTransform cga = default_screen_transform(1);
    expect_nearest_float(cga.scale_x, 640, 1023);
    expect_nearest_float(cga.scale_y, 200, 767);
    EXPECT_EQ(cga.offset_x, -101);
    EXPECT_EQ(cga.offset_y, -1);
    const ScreenTransform ega = default_screen_transform(2);
    expect_nearest_float(ega.scale_x, 640, 1023);
    expect_nearest_float(ega.scale_y, 350, 767);
    EXPECT_EQ(ega.offset_x, -101);
    EXPECT_EQ(ega.offset_y, -1);
    const ScreenTransform herc = default_screen_transform(3);
    expect_nearest_float(herc.scale_x, 720, 1023);
    expect_nearest_float(herc.scale_y, 348, 767);
    EXPECT_EQ(herc.offset_x, -113);
    EXPECT_EQ(herc.offset_y, -1);
    // The printed seven-decimal values are within a unit of the seventh decimal.
    EXPECT_NEAR(cga.scale_x, 0.6256109, 1e-7);
    EXPECT_NEAR(herc.scale_y, 0.4537158, 1e-7);
}

TEST(ScreenTransform, SetDefaultFollowsTheAdapter) {
    DisplayState display;
    display.display_adapter = 3;
    set_default_screen_transform(display);
    EXPECT_EQ(display.screen_transform, default_screen_transform(3));
    display.display_adapter = 1;
    set_default_screen_transform(display);
    EXPECT_EQ(display.screen_transform, default_screen_transform(1));
}

struct PixelCase {
    int32_t adapter;
    float x, y;
    int16_t px, py;
};

TEST(ScreenTransform, KnownFieldPointsLandOnKnownPixels) {
    const PixelCase cases[] = {
        {1, 512, 384, 421, 99},   // picture centre on CGA
        {1, 162, 34, 202, 8},     // window's top-left corner
        {1, 0, 0, 101, -1},
        {2, 512, 384, 421, 174},  // EGA centre
        {3, 512, 384, 473, 173},  // Hercules centre
        // The window's right edge falls one column past the last pixel.
        {1, 862, 384, 640, 99},
        {2, 862, 384, 640, 174},
        {3, 862, 384, 720, 173},
    };
    for (const auto& c : cases) {
        const PixelPoint p = field_to_pixel(default_screen_transform(c.adapter), c.x, c.y);
        EXPECT_EQ(p.x, c.px) << "adapter " << c.adapter << " (" << c.x << ", " << c.y << ")";
        EXPECT_EQ(p.y, c.py) << "adapter " << c.adapter << " (" << c.x << ", " << c.y << ")";
    }
}

TEST(ScreenTransform, HalfWidthKeepsTheCentreColumn) {
    // Horizontal factor 0.5 on CGA: scale halved, offset moved by (1 - 0.5) x 640 / 2.
    ScreenTransform t = default_screen_transform(1);
    t.scale_x = 0.3128055f;
    t.offset_x = -261;
    EXPECT_EQ(field_to_pixel(t, 512, 384).x, 421);
    EXPECT_EQ(field_to_pixel(t, 162, 384).x, 312);  // 162 x 0.3128 = 50.67 -> 51 + 261
}

TEST(ScreenTransform, NintRoundsHalvesAwayFromZero) {
    const std::pair<float, int32_t> cases[] = {
        {0.5f, 1},   {-0.5f, -1}, {1.5f, 2},     {-1.5f, -2},    {2.5f, 3},       {-2.5f, -3},
        {2.49f, 2},  {-2.49f, -2}, {0.0f, 0},    {-0.0f, 0},     {7.0f, 7},       {-7.51f, -8},
    };
    for (const auto& [v, expected] : cases) EXPECT_EQ(nint(v), expected) << v;
}

// Against the library's rounding (halves away from zero) with the range
// saturated, over reals spread across every exponent, and the neighbours of
// each half and of the 32-bit limits, where a shortcut would slip.
TEST(ScreenTransform, NintAgreesWithLibraryRoundingOverTheReals) {
    const auto reference = [](float v) -> int32_t {
        if (std::isnan(v)) return 0;
        const double r = std::round(static_cast<double>(v));
        if (r >= 2147483648.0) return std::numeric_limits<int32_t>::max();
        if (r < -2147483648.0) return std::numeric_limits<int32_t>::min();
        return static_cast<int32_t>(r);
    };
    for (uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 4099) {
        const float v = std::bit_cast<float>(static_cast<uint32_t>(bits));
        ASSERT_EQ(nint(v), reference(v)) << v;
    }
    for (float half : {0.5f, 1.5f, 2.5f, 1023.5f, 4194303.5f, 8388607.5f, 8388608.0f, 2147483648.0f, 2147483520.0f}) {
        for (float v : {half, -half}) {
            for (float w : {std::nextafter(v, 0.0f), v, std::nextafter(v, 2 * v)}) ASSERT_EQ(nint(w), reference(w)) << w;
        }
    }
    ASSERT_EQ(nint(std::numeric_limits<float>::infinity()), std::numeric_limits<int32_t>::max());
    ASSERT_EQ(nint(-std::numeric_limits<float>::infinity()), std::numeric_limits<int32_t>::min());
}

TEST(ScreenTransform, NintAndPixelsSaturateInsteadOfOverflowing) {
    EXPECT_EQ(nint(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(nint(1e20f), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(nint(-1e20f), std::numeric_limits<int32_t>::min());
    const ScreenTransform t{1.0f, 0, 1.0f, 0};
    EXPECT_EQ(xy(field_to_pixel(t, 1e9f, -1e9f)), (XY{32767, -32768}));
    EXPECT_EQ(field_to_pixel(t, 40000.0f, 0.0f).x, 32767);
}

TEST(ScreenTransform, ScaledHalvesRoundAwayFromZeroInPixels) {
    // Scale 1 and no offsets: the pixel is the rounded field coordinate.
    const ScreenTransform t{1.0f, 0, 1.0f, 0};
    EXPECT_EQ(xy(field_to_pixel(t, 10.5f, -10.5f)), (XY{11, -11}));
    EXPECT_EQ(xy(field_to_pixel(t, -0.5f, 0.49f)), (XY{-1, 0}));
}

}  // namespace
}  // namespace skelmar
