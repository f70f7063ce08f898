// Event functions and root finders against events worked out in closed
// form: a straight pass behind a sphere, a circular orbit seen edge-on, and
// the frame squares of the picture.
#include "geometry/events/event_functions.hpp"
#include "geometry/events/root_finding.hpp"
#include "geometry/frame_boxes.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace skelmar::events {
namespace {

std::vector<double> grid(double start, double end, double step) {
    std::vector<double> t;
    for (double x = start; x < end; x += step) t.push_back(x);
    t.push_back(end);
    return t;
}

std::vector<double> sampled(const TimeFunction& f, const std::vector<double>& times) {
    std::vector<double> v;
    for (double t : times) v.push_back(f(t));
    return v;
}

// An observer on the line (v t, b, 0) passes a sphere of radius R at the
// origin; a point far off at (0, -L, 0) is hidden while the line of sight
// passes within R of the centre: |v t| L / sqrt(v^2 t^2 + (L + b)^2) = R,
// so t = +-R (L + b) / (v sqrt(L^2 - R^2)).
TEST(EventFunctions, StraightPassBehindASphereMatchesTheClosedForm) {
    struct Case {
        double radius_km, miss_km, far_km, speed_km_s;
    };
    const Case cases[] = {
        {25000.0, 100000.0, 1.0e6, 20.0},  // a planet and a point beyond it
        {2500.0, 40000.0, 1.5e8, 15.0},    // a moon and the Sun
        {8.0, 600.0, 1.0e5, 68.0},         // a comet nucleus at flyby speed
    };
    for (const Case& c : cases) {
        const TimeFunction margin = [&](double t) {
            return limb_margin_rad(Vec3d{c.speed_km_s * t, c.miss_km, 0.0}, Vec3d{}, c.radius_km,
                                   Vec3d{0.0, -c.far_km, 0.0});
        };
        const double half = c.radius_km * (c.far_km + c.miss_km) /
                            (c.speed_km_s * std::sqrt(c.far_km * c.far_km - c.radius_km * c.radius_km));
        const std::vector<double> times = grid(-3.0 * half - 7.3, 3.0 * half, half / 5.0);
        const std::vector<Crossing> found = find_crossings(times, sampled(margin, times), margin, 0.01);
        ASSERT_EQ(found.size(), 2u) << c.radius_km;
        EXPECT_NEAR(found[0].time_s, -half, 0.01) << c.radius_km;
        EXPECT_EQ(found[0].direction, -1);  // hidden from here on
        EXPECT_NEAR(found[1].time_s, half, 0.01) << c.radius_km;
        EXPECT_EQ(found[1].direction, +1);
    }
}

// The same pass, closest at t = 1234.5 s at distance b: the range minimum
// is found by Brent's minimiser from the grid's turn.
TEST(EventFunctions, ClosestApproachOfAStraightPass) {
    const double b = 29713.0, v = 27.2, tc = 1234.5;
    const TimeFunction range = [&](double t) { return std::hypot(v * (t - tc), b); };
    const std::vector<double> times = grid(0.0, 5000.0, 600.0);
    const std::vector<Minimum> found = find_minima(times, sampled(range, times), range, 0.01);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NEAR(found[0].time_s, tc, 0.01);
    EXPECT_NEAR(found[0].value, b, 1e-6);
    // A range that only falls has no minimum inside the window.
    const std::vector<double> early = grid(0.0, 1000.0, 60.0);
    EXPECT_TRUE(find_minima(early, sampled(range, early), range, 0.01).empty());
}

// A moon on a circular orbit of radius a about a sphere of radius R, seen
// edge-on from far along +x and lit by a Sun far along +x: it is behind the
// sphere (and in its shadow) while |a sin(w t)| < R with cos(w t) < 0, that
// is from (pi - asin(R / a)) / w to (pi + asin(R / a)) / w, and in front of
// it around t = 0 and t = 2 pi / w.
TEST(EventFunctions, EdgeOnCircularOrbitOccultationTransitAndEclipse) {
    const double a = 354760.0, radius = 24764.0;
    const double period = 5.877 * 86400.0, w = 2.0 * std::numbers::pi / period;
    const double far = 1.0e13;  // so far that the view is parallel to well below 0.01 s
    const Vec3d observer{far, 0.0, 0.0}, sun{far, 0.0, 0.0};
    auto moon = [&](double t) { return Vec3d{a * std::cos(w * t), a * std::sin(w * t), 0.0}; };
    const TimeFunction seen = [&](double t) { return limb_margin_rad(observer, Vec3d{}, radius, moon(t)); };
    const TimeFunction shadow = [&](double t) { return limb_margin_rad(moon(t), Vec3d{}, radius, sun); };

    const double half = std::asin(radius / a) / w;
    const std::vector<double> times = grid(-0.25 * period, 0.9 * period, 120.0);
    const std::vector<Crossing> hidden = find_crossings(times, sampled(seen, times), seen, 0.01);
    // Transit around t = 0, occultation around half a period.
    ASSERT_EQ(hidden.size(), 4u);
    const double expected[] = {-half, half, period / 2 - half, period / 2 + half};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(hidden[static_cast<std::size_t>(k)].time_s, expected[k], 0.01) << k;
        EXPECT_EQ(hidden[static_cast<std::size_t>(k)].direction, k % 2 == 0 ? -1 : +1) << k;
    }
    // The shadow points away from the Sun: only the far side is eclipsed.
    const std::vector<Crossing> eclipse = find_crossings(times, sampled(shadow, times), shadow, 0.01);
    ASSERT_EQ(eclipse.size(), 2u);
    EXPECT_NEAR(eclipse[0].time_s, period / 2 - half, 0.01);
    EXPECT_NEAR(eclipse[1].time_s, period / 2 + half, 0.01);
}

// Ring plane and terminator crossings of a circular polar orbit: the
// height above the equator is r sin(w t) and the Sun (along +x) rises and
// sets over the sub-point at w t = -pi / 2 and pi / 2.
TEST(EventFunctions, PlaneAndTerminatorCrossingsOfAPolarOrbit) {
    const double r = 80000.0, w = 2.0 * std::numbers::pi / 40000.0;
    auto craft = [&](double t) { return Vec3d{r * std::cos(w * t), 0.0, r * std::sin(w * t)}; };
    const TimeFunction height = [&](double t) { return height_above_plane_km(craft(t), Vec3d{0, 0, 1}); };
    const TimeFunction day = [&](double t) { return sub_point_sun_sine(craft(t), Vec3d{1.5e8, 0, 0}); };
    const std::vector<double> times = grid(-5000.0, 35000.0, 600.0);
    const std::vector<Crossing> plane = find_crossings(times, sampled(height, times), height, 0.01);
    ASSERT_EQ(plane.size(), 2u);
    EXPECT_NEAR(plane[0].time_s, 0.0, 0.01);
    EXPECT_EQ(plane[0].direction, +1);  // northward
    EXPECT_NEAR(plane[1].time_s, 20000.0, 0.01);
    const std::vector<Crossing> sun = find_crossings(times, sampled(day, times), day, 0.01);
    ASSERT_EQ(sun.size(), 2u);
    EXPECT_NEAR(sun[0].time_s, 10000.0, 0.01);
    EXPECT_EQ(sun[0].direction, -1);  // into night
    EXPECT_NEAR(sun[1].time_s, 30000.0, 0.01);
}

// A jump rather than a root: Brent's method still ends on the jump.
TEST(RootFinding, AJumpIsLocatedToTheTolerance) {
    const TimeFunction step = [](double t) { return t < 3.3 ? -1.0 : 2.0; };
    EXPECT_NEAR(refine_root(step, 0.0, -1.0, 10.0, 2.0, 0.01), 3.3, 0.01);
    // A value of exactly 0 counts as below: touching 0 and turning back is no crossing.
    const std::vector<double> t = {0, 1, 2};
    const std::vector<double> v = {-1.0, 0.0, -1.0};
    EXPECT_TRUE(find_crossings(t, v, step, 0.01).empty());
}

// At the range where the disc just fills a frame, its radius in field units
// equals the half-side of the frame square the picture draws.
TEST(EventFunctions, FrameFillMatchesTheFrameSquares) {
    const std::array<float, 3> widths = {0.0074001f, 0.0222004f, 0.0553f};  // 0.424, 1.272, 3.169 deg
    const float fov = 6.1f * widths[0];
    const FrameBoxes boxes = update_frame_boxes(widths, fov);
    const double radius = 2706.0;
    for (std::size_t b = 0; b < 3; ++b) {
        // Solve frame_fill_margin = 0 for the range by bisection on a bracket.
        const TimeFunction margin = [&](double range) {
            return frame_fill_margin(radius, range, static_cast<double>(widths[b]), static_cast<double>(fov));
        };
        const double range = refine_root(margin, 1.0e4, margin(1.0e4), 1.0e7, margin(1.0e7), 1e-6);
        const double disc_units = 350.0 * radius / (range * std::tan(0.5 * static_cast<double>(fov)));
        EXPECT_NEAR(disc_units, 0.5 * static_cast<double>(boxes[b].side), 1e-3) << b;
    }
}

// A body is in the window while its disc reaches into the 700-unit square,
// and never when it is beside or behind the observer.
TEST(EventFunctions, FieldMarginFollowsTheWindowAndTheDepth) {
    const double h = std::tan(0.01);  // half field 0.01 rad
    struct Case {
        Vec3d camera;
        double radius;
        bool inside;
    };
    const Case cases[] = {
        {{0.0, 0.0, 1.0e5}, 100.0, true},          // centred
        {{1.0e5 * 0.0101, 0.0, 1.0e5}, 100.0, true},  // centre outside, disc reaches in
        {{1.0e5 * 0.0125, 0.0, 1.0e5}, 100.0, false}, // wholly outside
        {{0.0, -1.0e5 * 0.012, 1.0e5}, 500.0, true},  // above the window, a large disc reaches in
        {{0.0, 0.0, -1.0e5}, 100.0, false},         // behind the observer, on the axis
        {{10.0, 0.0, 50.0}, 100.0, false},          // nearer in depth than its radius
    };
    for (const Case& c : cases) {
        const double range = std::hypot(c.camera[0], c.camera[1], c.camera[2]);
        EXPECT_EQ(field_margin_units(c.camera, range, c.radius, h) < 0.0, c.inside)
            << c.camera[0] << " " << c.camera[2];
    }
}

}  // namespace
}  // namespace skelmar::events
