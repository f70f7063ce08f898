// The Space Telescope aperture overlay and its two drawing primitives.
#include <cmath>

#include <gtest/gtest.h>

#include "geometry/clipper.hpp"
#include "scene/aperture.hpp"
#include "scene_drawing_rig.hpp"

namespace skelmar {
namespace {

using test::ListPolyline;
using test::XY;

double distance(const XY& p, double cx, double cy) { return std::hypot(p.first - cx, p.second - cy); }

bool on_window_edge(const XY& p) {
    return p.first == 162 || p.first == 862 || p.second == 34 || p.second == 734;
}

// The focal-plane positions of the markers, radians, as the aperture table lists them.
struct MarkerPlace {
    double x, y, radius;
};
const MarkerPlace markers[] = {
    {-0.0001343, -0.0000004, 6e-06},        // a
    {-0.0000868, -0.0000868, 6e-06},        // b
    {0.0009545, 0.0016532, 0.0001823},      // 2
    {0.0016431, 0.0009500, 9.1145e-05},     // 3
    {-0.0008243, 0.0006308, 1.454e-05},     // 4
    {-0.0006303, 0.0008247, 1.454e-05},     // 5
    {-0.0011052, -0.0011052, 6.787e-06},    // 6
    {0.0009355, -0.0009355, 0.0001261},     // 7
    {0.0022305, -0.0007461, 0.0002036},     // 8
    {0.0016631, -0.0016631, 0.0002036},     // 9
    {0.0007468, -0.0022303, 0.0002036},     // 10
};

TEST(ApertureTable, MarkerPositionsAndSectorEnds) {
    ApertureState ap;
    prepare_apertures(ap);
    EXPECT_EQ(ap.marker_x[1], 0.0f);
    EXPECT_EQ(ap.marker_y[1], 0.0f);
    for (std::size_t e = 2; e <= 12; ++e) {
        const MarkerPlace& m = markers[e - 2];
        EXPECT_NEAR(ap.marker_x[e], m.x, 1e-7) << "entry " << e;
        EXPECT_NEAR(ap.marker_y[e], m.y, 1e-7) << "entry " << e;
        EXPECT_FLOAT_EQ(ap.marker_radius[e], static_cast<float>(m.radius)) << "entry " << e;
    }
    // Every sector: outer arc of 0.004073 rad, inner arc of 0.002967 rad, closed.
    for (std::size_t k = 0; k < 3; ++k) {
        for (std::size_t j = 0; j < 43; ++j) {
            const double r = std::hypot(ap.sector_x[k][j], ap.sector_y[k][j]);
            EXPECT_NEAR(r, j < 21 || j == 42 ? 0.004073 : 0.002967, 1e-8) << k << " " << j;
        }
        EXPECT_EQ(ap.sector_x[k][42], ap.sector_x[k][0]);
        EXPECT_EQ(ap.sector_y[k][42], ap.sector_y[k][0]);
    }
}

// Both ends of every arc and the middle of the outer one, radians, worked
// out from the start angles and arc lengths of the focal-plane layout:
// point 1 (outer start), 11 (outer middle), 21 (outer end, 1.483 rad on),
// 22 (inner start, 1.454 rad on) and 42 (inner end, back at the start angle).
TEST(ApertureTable, SectorArcEnds) {
    struct End {
        std::size_t point;  // 1-based
        double x, y;
    };
    const End ends[3][5] = {
        {{1, 0.0030045, 0.0027500}, {11, 0.0040730, -0.0000012}, {21, 0.0030028, -0.0027518},
         {22, 0.0022173, -0.0019715}, {42, 0.0022165, 0.0019724}},
        {{1, 0.0027512, -0.0030034}, {11, 0.0000004, -0.0040730}, {21, -0.0027506, -0.0030039},
         {22, -0.0019720, -0.0022169}, {42, 0.0019720, -0.0022169}},
        {{1, -0.0030026, -0.0027521}, {11, -0.0040730, -0.0000016}, {21, -0.0030047, 0.0027497},
         {22, -0.0022167, 0.0019722}, {42, -0.0022171, -0.0019717}},
    };
    ApertureState ap;
    prepare_apertures(ap);
    for (std::size_t k = 0; k < 3; ++k) {
        for (const End& e : ends[k]) {
            EXPECT_NEAR(ap.sector_x[k][e.point - 1], e.x, 2e-7) << "sector " << k + 1 << " point " << e.point;
            EXPECT_NEAR(ap.sector_y[k][e.point - 1], e.y, 2e-7) << "sector " << k + 1 << " point " << e.point;
        }
    }
}

// A field of 0.01 rad (70000 units per radian): everything fits the window.
TEST(ApertureOverlay, WholeOverlayInItsOrder) {
    test::PenRig pr;
    ApertureState ap;
    draw_st_apertures(ap, pr.pen, 1, 70000.0f, 1.2f);
    const auto p = pr.polylines();
    ASSERT_EQ(p.size(), 16u);
    const int want_colours[] = {2, 21, 2, 21, 2, 2, 2, 21, 21, 21, 21, 21, 21, 21, 21, 21};
    for (std::size_t i = 0; i < p.size(); ++i) EXPECT_EQ(p[i].colour, want_colours[i]) << "polyline " << i + 1;

    // Squares: 0.0007766 rad (54.4 units) turned 45 degrees, corners on the
    // axes 38.4 units out; 0.0003338 rad (23.4 units) upright.
    ASSERT_EQ(p[0].points.size(), 5u);
    EXPECT_EQ(p[0].points[0], (XY{474, 384}));
    EXPECT_EQ(p[0].points[1], (XY{512, 346}));
    EXPECT_EQ(p[0].points[2], (XY{550, 384}));
    EXPECT_EQ(p[0].points[3], (XY{512, 422}));
    EXPECT_EQ(p[2].points, (std::vector<XY>{{500, 372}, {524, 372}, {524, 396}, {500, 396}, {500, 372}}));

    // Sectors: first point on the outer arc, point 22 on the inner arc
    // (hand-computed from the start angles), each closed.
    const XY first[] = {{722, 576}, {705, 174}, {302, 191}};
    const XY inner[] = {{667, 246}, {374, 229}, {357, 522}};
    for (std::size_t k = 0; k < 3; ++k) {
        const ListPolyline& s = p[4 + k];
        ASSERT_EQ(s.points.size(), 43u);
        EXPECT_EQ(s.points[0], first[k]);
        EXPECT_EQ(s.points[21], inner[k]);
        EXPECT_EQ(s.points[42], s.points[0]);
        for (std::size_t j = 0; j < 43; ++j) {
            EXPECT_NEAR(distance(s.points[j], 512, 384), j < 21 || j == 42 ? 285.11 : 207.69, 1.0);
        }
    }

    // Markers a, b (polylines 2 and 4) and 2..10 (polylines 8..16) where the table puts them.
    const std::size_t marker_polyline[] = {1, 3, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    for (std::size_t m = 0; m < 11; ++m) {
        const ListPolyline& c = p[marker_polyline[m]];
        const double cx = 512 + markers[m].x * 70000, cy = 384 + markers[m].y * 70000;
        const double r = markers[m].radius * 70000;
        EXPECT_EQ(c.points.front(), c.points.back()) << "marker " << m;
        for (const XY& q : c.points) EXPECT_NEAR(distance(q, cx, cy), r, 1.0) << "marker " << m;
        if (r < 2) {
            EXPECT_EQ(c.points.size(), 5u) << "marker " << m;  // 90-degree steps below 2 units
        }
    }
}

// Inner frame 0.0001 rad, field 6.1 times that: about 1.15e6 units per
// radian. The turned square (891 units) is cut at the window, the upright
// one (383 units) lies inside, only markers a and b fall in the field.
TEST(ApertureOverlay, NarrowFieldCutsTheLargeSquare) {
    test::PenRig pr;
    ApertureState ap;
    draw_st_apertures(ap, pr.pen, 1, 700.0f / 0.00061f, 1.2f);
    const auto p = pr.polylines();
    ASSERT_EQ(p.size(), 7u);
    for (std::size_t i = 0; i < 4; ++i) {  // the four edges of the turned square, each crossing the window
        EXPECT_EQ(p[i].colour, 2);
        ASSERT_EQ(p[i].points.size(), 2u);
        EXPECT_TRUE(on_window_edge(p[i].points[0]) && on_window_edge(p[i].points[1])) << "edge " << i;
    }
    EXPECT_EQ(p[4].colour, 21);
    EXPECT_EQ(p[5].points, (std::vector<XY>{{320, 192}, {704, 192}, {704, 576}, {320, 576}, {320, 192}}));
    EXPECT_EQ(p[6].colour, 21);
}

TEST(ApertureCircle, WhollyOutsideAddsNothingStraddlingIsCut) {
    test::PenRig pr;
    const CircleTables circles = build_circle_tables();
    draw_circle(pr.pen, circles, 900, 384, 37, 21, 1.2f);  // 38 - 37 = 1 unit clear of the edge...
    draw_circle(pr.pen, circles, 512, 760, 25, 21, 1.2f);  // ...and 1 unit below the bottom
    EXPECT_EQ(pr.list->point_count, 0);

    draw_circle(pr.pen, circles, 870, 384, 20, 21, 1.2f);  // straddles the right edge (862)
    const auto p = pr.polylines();
    ASSERT_FALSE(p.empty());
    bool on_edge = false;
    for (const ListPolyline& l : p) {
        for (const XY& q : l.points) {
            EXPECT_LE(q.first, 862);
            on_edge = on_edge || q.first == 862;
        }
    }
    EXPECT_TRUE(on_edge);
}

TEST(ApertureCircle, TinyRadiusStillClosedWithTheCoarsestStep) {
    test::PenRig pr;
    draw_circle(pr.pen, build_circle_tables(), 500, 400, 1.5f, 21, 1.2f);
    const auto p = pr.polylines();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].points, (std::vector<XY>{{500, 399}, {502, 400}, {500, 402}, {499, 400}, {500, 399}}));
}

TEST(ApertureBox, TurnedRectangle) {
    test::PenRig pr;
    // 100 x 40 turned by 90 degrees: corner (-50, -20) goes to
    // (cos t (-50) + sin t (-20), -sin t (-50) + cos t (-20)) = (-20, 50).
    draw_rotated_box(pr.pen, 500, 400, 100, 40, 90, 2);
    const auto p = pr.polylines();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].points, (std::vector<XY>{{480, 450}, {480, 350}, {520, 350}, {520, 450}, {480, 450}}));

    test::PenRig outside;
    draw_rotated_box(outside.pen, 950, 384, 100, 40, 0, 2);  // 950 - 71 > 862.1
    EXPECT_EQ(outside.list->point_count, 0);
}

}  // namespace
}  // namespace skelmar
