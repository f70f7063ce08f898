#include "geometry/clipper.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace skelmar {
namespace {

struct Out { float x, y; bool pen_up; };

// Clips one polyline from a fresh start and collects what comes out.
std::vector<Out> clip(ClipperState& state, const std::vector<std::pair<float, float>>& points) {
    std::vector<Out> out;
    bool started = false;
    for (auto [x, y] : points) {
        const ClippedPoints r = clip_to_window(state, started, x, y);
        for (int i = 0; i < r.n; ++i) out.push_back({r.x[i], r.y[i], r.pen_up[i]});
    }
    return out;
}

TEST(WindowRegion, EdgesBelongToTheLeftAndTopOnly) {
    struct Case { float x, y; int32_t code; };
    const Case cases[] = {
        {500, 300, 9}, {162, 34, 9}, {861.9f, 733.9f, 9},
        {500, 33.9f, 1}, {862, 300, 2}, {500, 734, 3}, {161.9f, 300, 4},
        {862, 10, 5}, {900, 734, 6}, {100, 800, 7}, {100, 10, 8},
    };
    for (const auto& c : cases) EXPECT_EQ(window_region(c.x, c.y), c.code) << c.x << "," << c.y;
}

TEST(ClipToWindow, InsidePolylinePassesUnchanged) {
    ClipperState s;
    const auto out = clip(s, {{200, 100}, {300, 200}, {400, 150}});
    ASSERT_EQ(out.size(), 3u);
    EXPECT_TRUE(out[0].pen_up);
    EXPECT_FALSE(out[1].pen_up);
    EXPECT_FALSE(out[2].pen_up);
    EXPECT_EQ(out[2].x, 400);
    EXPECT_EQ(out[2].y, 150);
}

TEST(ClipToWindow, EnteringAndLeavingGivesEntryInsideAndExitPoints) {
    ClipperState s;
    const auto out = clip(s, {{100, 200}, {500, 200}, {1000, 200}});
    ASSERT_EQ(out.size(), 3u);
    EXPECT_FLOAT_EQ(out[0].x, 162);  // entry on the left edge, new stroke
    EXPECT_TRUE(out[0].pen_up);
    EXPECT_EQ(out[1].x, 500);
    EXPECT_FALSE(out[1].pen_up);
    EXPECT_FLOAT_EQ(out[2].x, 862);  // exit on the right edge, stroke ends there
    EXPECT_FALSE(out[2].pen_up);
}

TEST(ClipToWindow, FirstPointOutsideGivesNothing) {
    ClipperState s;
    bool started = false;
    EXPECT_EQ(clip_to_window(s, started, 50, 50).n, 0);
    EXPECT_TRUE(started);
}

TEST(CrossingBothOutside, HorizontalSegmentThroughTheWindow) {
    // Slope 0 is taken as 0.0001: both crossings lie a little below y = 100,
    // and the right edge is found first whatever the direction of travel.
    ClipperState s;
    const auto out = clip(s, {{100, 100}, {900, 100}});
    ASSERT_EQ(out.size(), 2u);
    EXPECT_FLOAT_EQ(out[0].x, 862);
    EXPECT_NEAR(out[0].y, 100.0762f, 1e-4);
    EXPECT_TRUE(out[0].pen_up);
    EXPECT_FLOAT_EQ(out[1].x, 162);
    EXPECT_NEAR(out[1].y, 100.0062f, 1e-4);
    EXPECT_FALSE(out[1].pen_up);

    // To the bit, the crossings follow the 32-bit slope-intercept rule:
    // b = y0 - m x0, y = m x + b. The point-slope form m (x - x0) + y0 lands
    // one unit in the last place away on both edges.
    const float m = 0.0001f;
    const float b = 100.0f - m * 100.0f;
    EXPECT_EQ(out[0].y, m * 862.0f + b);
    EXPECT_EQ(out[1].y, m * 162.0f + b);
    EXPECT_NE(out[0].y, m * (862.0f - 100.0f) + 100.0f);
    EXPECT_NE(out[1].y, m * (162.0f - 100.0f) + 100.0f);
}

TEST(CrossingBothOutside, SegmentsThatMissTheWindow) {
    struct Case { float x0, y0, x1, y1; };
    const Case cases[] = {
        {100, 10, 900, 10},   // codes 8 and 5: above the window
        {100, 10, 100, 800},  // codes 8 and 7: left of it
        {900, 10, 950, 800},  // codes 5 and 6
        {850, 0, 1000, 100},  // codes 1 and 2, cutting the top-right corner outside
    };
    for (const auto& c : cases) {
        ClipperState s;
        EXPECT_TRUE(clip(s, {{c.x0, c.y0}, {c.x1, c.y1}}).empty()) << c.x0 << "," << c.y0;
    }
}

TEST(CrossingBothOutside, VerticalSegmentCrossesAtItsOwnX) {
    ClipperState s;
    const auto out = clip(s, {{500, 0}, {500, 800}});
    ASSERT_EQ(out.size(), 2u);
    EXPECT_NEAR(out[0].x, 500, 1e-4);
    EXPECT_EQ(out[0].y, 34);
    EXPECT_TRUE(out[0].pen_up);
    EXPECT_NEAR(out[1].x, 500, 1e-4);
    EXPECT_EQ(out[1].y, 734);
    EXPECT_FALSE(out[1].pen_up);
}

TEST(EdgeCrossing, CornerRegionsFallBackToTheOtherEdge) {
    float x = 0, y = 0;
    // From inside towards the top-right corner region, steeply: meets y = 34.
    edge_crossing(800, 100, 9, 820, 0, 5, x, y);
    EXPECT_FLOAT_EQ(y, 34);
    EXPECT_NEAR(x, 813.2f, 1e-3);
    // Shallow: the x found on y = 34 is beyond 862, so the right edge is used.
    edge_crossing(800, 100, 9, 1000, 20, 5, x, y);
    EXPECT_FLOAT_EQ(x, 862);
    EXPECT_NEAR(y, 75.2f, 1e-3);
}

// Leaving into each corner region: the first edge tried gives the crossing
// when it lies on the window's side, else the other edge does. Hand values
// from the line through the two points.
TEST(EdgeCrossing, EveryCornerRegionBothWays) {
    struct Case { float x0, y0, x1, y1; int32_t corner; float x, y; };
    const Case cases[] = {
        {800, 100, 870, -40, 5, 833, 34},      // steep: top edge
        {800, 100, 1000, 20, 5, 862, 75.2f},   // shallow: right edge
        {800, 700, 900, 740, 6, 862, 724.8f},  // shallow: right edge
        {800, 700, 870, 800, 6, 823.8f, 734},  // steep: bottom edge
        {200, 700, 100, 800, 7, 166, 734},     // steep: bottom edge
        {200, 700, 100, 740, 7, 162, 715.2f},  // shallow: left edge
        {200, 100, 100, 0, 8, 162, 62},        // shallow: left edge
        {200, 100, 150, 0, 8, 167, 34},        // steep: top edge
    };
    for (const auto& c : cases) {
        ASSERT_EQ(window_region(c.x1, c.y1), c.corner);
        float x = 0, y = 0;
        edge_crossing(c.x0, c.y0, 9, c.x1, c.y1, c.corner, x, y);
        EXPECT_NEAR(x, c.x, 1e-3) << "corner " << c.corner << " to " << c.x1 << "," << c.y1;
        EXPECT_NEAR(y, c.y, 1e-3) << "corner " << c.corner << " to " << c.x1 << "," << c.y1;
    }
    // Entering from a corner region uses the same rule on the outside end.
    ClipperState s;
    const auto out = clip(s, {{100, 0}, {200, 100}});
    ASSERT_EQ(out.size(), 2u);
    EXPECT_NEAR(out[0].x, 162, 1e-3);
    EXPECT_NEAR(out[0].y, 62, 1e-3);
    EXPECT_TRUE(out[0].pen_up);
    EXPECT_EQ(out[1].x, 200);
    EXPECT_FALSE(out[1].pen_up);
}

// The crossings of a segment with both ends outside are taken on the closed
// edges (162 <= x <= 862): a line through a window corner gives the corner
// twice and no stray point on the far edge.
TEST(CrossingBothOutside, LineThroughAWindowCornerGivesTheCornerTwice) {
    struct Case { float x0, y0, x1, y1, x, y; };
    const Case cases[] = {
        {812, -16, 912, 84, 862, 34},  // codes 1 and 2 through the top-right corner
        {100, 96, 200, -4, 162, 34},   // codes 4 and 1 through the top-left corner
    };
    for (const auto& c : cases) {
        ClipperState s;
        const auto out = clip(s, {{c.x0, c.y0}, {c.x1, c.y1}});
        ASSERT_EQ(out.size(), 2u) << c.x0 << "," << c.y0;
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(out[static_cast<std::size_t>(i)].x, c.x) << c.x0 << "," << c.y0 << " point " << i;
            EXPECT_EQ(out[static_cast<std::size_t>(i)].y, c.y) << c.x0 << "," << c.y0 << " point " << i;
        }
        EXPECT_TRUE(out[0].pen_up);
        EXPECT_FALSE(out[1].pen_up);
    }
}

}  // namespace
}  // namespace skelmar
