// Figures on the bodies, drawn for bodies placed by hand (not by the
// placement code) and checked against the projection of the sphere worked
// out independently in 64-bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/program_stop.hpp"
#include "scene/body_figures.hpp"
#include "geometry/sun_frame.hpp"
#include "geometry/toolkit.hpp"

namespace skelmar {
namespace {

constexpr double deg = 3.14159265358979323846 / 180.0;

Vec3d unit(double x, double y, double z) {
    const double n = std::sqrt(x * x + y * y + z * z);
    return {x / n, y / n, z / n};
}
double dot(const Vec3d& a, const Vec3d& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec3d cross(const Vec3d& a, const Vec3d& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// Camera axes, in body-fixed coordinates, of an observer in direction
// `toward_observer` from the body with `up` shown up: z away from the
// observer, y down the picture, x to the right.
struct View {
    Vec3d ex, ey, ez;
    View(const Vec3d& toward_observer, const Vec3d& up) {
        ez = {-toward_observer[0], -toward_observer[1], -toward_observer[2]};
        const double k = dot(up, toward_observer);
        const Vec3d perp = unit(up[0] - k * toward_observer[0], up[1] - k * toward_observer[1],
                                up[2] - k * toward_observer[2]);
        ey = {-perp[0], -perp[1], -perp[2]};
        ex = cross(ey, ez);
    }
    Mat3d matrix() const {  // body-fixed -> camera, rows ex, ey, ez
        Mat3d m;
        for (int j = 1; j <= 3; ++j) {
            m(1, j) = ex[static_cast<std::size_t>(j - 1)];
            m(2, j) = ey[static_cast<std::size_t>(j - 1)];
            m(3, j) = ez[static_cast<std::size_t>(j - 1)];
        }
        return m;
    }
};

struct Pixel {
    double x, y;
};

struct Polyline {
    int16_t colour;
    std::vector<PixelPoint> points;
};

// A picture of one to three spheres on the EGA adapter with a transform of
// one pixel per field unit, so pixels are the field units rounded.
struct FigureScene {
    ProgramState state;
    DrawnBodyTable drawn;
    std::unique_ptr<BodyFiguresState> figures = std::make_unique<BodyFiguresState>();
    std::unique_ptr<DisplayList> list = std::make_unique<DisplayList>();
    ClipperState clipper;
    StrokeFont font;

    FigureScene() {
        state.display.display_adapter = 2;
        state.display.screen_transform = ScreenTransform{1.0f, 0, 1.0f, 0};
        state.view.grid_mode = 1;
        state.view.label_level = 2;
        state.mission.body_number = 5;
        state.constants.satellite_count = 2;
        state.constants.sat_id[1] = 501;
        state.constants.sat_id[2] = 502;
        state.constants.sat_radius_a[1] = 1000;
        state.constants.sat_ratio_b[1] = state.constants.sat_ratio_c[1] = 1;
        state.constants.radius_a = 70000;
        state.constants.axis_ratio_b = state.constants.axis_ratio_c = 1;
        state.scene.body_sun_distance = 7.8e8;
        // Tables ready, so no landmark file is needed unless a test wants one.
        figures->circles = build_circle_tables();
        figures->prepared = true;
        figures->first_loop_done = true;
    }

    // The body frame is the inertial frame here, so the camera matrix is
    // the view's matrix and the Sun direction is given in body axes.
    void set_view(const View& v, const Vec3d& sun_direction) {
        view = v;
        state.scene.camera_matrix = v.matrix();
        state.scene.subsolar_matrix = sun_to_camera(v.matrix(), sun_direction);
    }

    // Appends a sphere of apparent radius a (field units) at (x, y).
    void add_sphere(int16_t slot, float a, float x = 512, float y = 384, int16_t step = 1) {
        DrawnBody& b = drawn.body[static_cast<std::size_t>(++drawn.count)];
        b.x = x;
        b.y = y;
        b.radius = a;
        b.slot = slot;
        b.step = step;
        Mat3f m;
        const Mat3d md = view.matrix();
        for (std::size_t i = 0; i < 9; ++i) m.m[i] = static_cast<float>(md.m[i]);
        Mat3f d;
        d(1, 1) = d(2, 2) = d(3, 3) = a;
        b.orientation_matrix = m;
        b.figure_matrix = mat_mul(m, d);
        b.limb_matrix = mat_mul_bt(b.figure_matrix, m);
    }

    // Appends an ellipsoid with axes a, a f1, a f2 at the centre of the field.
    void add_ellipsoid(int16_t slot, float a, float f1, float f2, int16_t step = 1) {
        add_sphere(slot, a, 512, 384, step);
        DrawnBody& b = drawn.body[static_cast<std::size_t>(drawn.count)];
        Mat3f d;
        d(1, 1) = a;
        d(2, 2) = a * f1;
        d(3, 3) = a * f2;
        b.figure_matrix = mat_mul(b.orientation_matrix, d);
        b.limb_matrix = mat_mul_bt(b.figure_matrix, b.orientation_matrix);
        b.inverse_ratio_b = 1.0f / f1;
        b.inverse_ratio_c = 1.0f / f2;
    }

    void draw() { draw_body_figures(state, drawn, *figures, FigureOutput{*list, clipper, font}); }

    std::vector<Polyline> polylines() const {
        std::vector<Polyline> out;
        for (int32_t i = 1; i <= list->polyline_count; ++i) {
            const PolylineRecord& r = list->polylines[static_cast<std::size_t>(i)];
            Polyline p{list->polyline_colour[static_cast<std::size_t>(i)], {}};
            for (int k = 0; k < r.length; ++k) p.points.push_back(list->points[static_cast<std::size_t>(r.first + k)]);
            out.push_back(p);
        }
        return out;
    }

    // Where a body-fixed direction of the sphere at (x, y) of radius a lands.
    Pixel project(const Vec3d& u, double a, double x = 512, double y = 384) const {
        return {x + a * dot(view.ex, u), y + a * dot(view.ey, u)};
    }

    View view{Vec3d{1, 0, 0}, Vec3d{0, 0, 1}};
};

bool same(const PixelPoint& a, const PixelPoint& b) { return a.x == b.x && a.y == b.y; }

void expect_at(const PixelPoint& p, const Pixel& expected, const std::string& what) {
    EXPECT_NEAR(p.x, expected.x, 0.6) << what;
    EXPECT_NEAR(p.y, expected.y, 0.6) << what;
}

TEST(BodyFigures, GridsOffEmptiesTheListAndDrawsNothing) {
    FigureScene s;
    s.set_view(View({1, 0, 0}, {0, 0, 1}), {0, 1, 0});
    s.add_sphere(1, 300);
    add_point(*s.list, s.state.display.screen_transform, 10, 10, 3, true);
    s.state.view.grid_mode = 0;
    s.draw();
    EXPECT_EQ(s.list->point_count, 0);
    EXPECT_EQ(s.list->polyline_count, 0);
}

TEST(BodyFigures, OnlyBodiesOfThreeFieldUnitsOrMoreGetFigures) {
    struct Case {
        float radius;
        bool drawn;
    };
    for (const Case c : {Case{2.9f, false}, Case{3.0f, true}, Case{1.0f, false}, Case{40.0f, true}}) {
        FigureScene s;
        s.set_view(View({1, 0.2, 0.3}, {0, 0, 1}), unit(1, 1, 0));
        s.add_sphere(1, c.radius);
        s.draw();
        EXPECT_EQ(s.list->point_count > 0, c.drawn) << "radius " << c.radius;
    }
}

TEST(BodyFigures, TheFirstBodyOfTheFirstPassIsDrawnWhateverItsSize) {
    FigureScene s;
    s.figures->first_loop_done = false;
    s.set_view(View({1, 0.2, 0.3}, {0, 0, 1}), unit(1, 1, 0));
    s.add_sphere(1, 1.5f, 400, 384);
    s.add_sphere(2, 1.5f, 600, 384);
    s.draw();
    bool slot1 = false, slot2 = false;
    for (const Polyline& p : s.polylines()) {
        slot1 = slot1 || p.colour == 1;
        slot2 = slot2 || p.colour == 2;
    }
    EXPECT_TRUE(slot1);
    EXPECT_FALSE(slot2);
    s.draw();  // the next pass keeps to the size rule
    EXPECT_EQ(s.list->point_count, 0);
}

TEST(BodyFigures, AMeridianWithAHiddenSouthEndIsDrawnFromItsNorthEnd) {
    // Seen from 30.5 degrees north, meridian 0 is visible from latitude
    // -59.5 to the north pole: the walk starts at the pole (index 181) and
    // runs down to -59 degrees, 150 points one degree apart.
    FigureScene s;
    const double e = 30.5 * deg;
    s.set_view(View({std::cos(e), 0, std::sin(e)}, {0, 0, 1}), unit(0.3, 1, 0));
    s.add_sphere(1, 300);
    s.draw();
    const Pixel pole = s.project({0, 0, 1}, 300);
    const Polyline* meridian = nullptr;
    const std::vector<Polyline> lines = s.polylines();
    for (const Polyline& p : lines) {
        const Pixel end = s.project({std::cos(-59 * deg), 0, std::sin(-59 * deg)}, 300);
        if (p.colour == 1 && std::abs(p.points.front().x - pole.x) < 1 && std::abs(p.points.front().y - pole.y) < 1 &&
            std::abs(p.points.back().x - end.x) < 1 && std::abs(p.points.back().y - end.y) < 1) {
            meridian = &p;
        }
    }
    ASSERT_NE(meridian, nullptr);
    ASSERT_EQ(meridian->points.size(), 150u);
    for (std::size_t k = 0; k < meridian->points.size(); ++k) {
        const double lat = (90.0 - static_cast<double>(k)) * deg;
        expect_at(meridian->points[k], s.project({std::cos(lat), 0, std::sin(lat)}, 300), "latitude " + std::to_string(90 - k));
    }
}

TEST(BodyFigures, HalfCirclesEndAtTheLastSampleOfTheStep) {
    // The equator seen from just beside longitude 0: visible from -90 to
    // 88.28 degrees. Step 8 samples -90, -82, ... 86 (index 177) and never
    // reaches +90; steps that divide 180 reach +90, which is hidden, and stop
    // one sample before it.
    struct Case {
        int16_t step;
        std::size_t points;
        double last_deg;
    };
    for (const Case c : {Case{8, 23, 86}, Case{9, 20, 81}, Case{10, 18, 80}, Case{90, 2, 0}, Case{1, 179, 88}}) {
        FigureScene s;
        s.set_view(View(unit(1, -0.03, 0), {0, 0, 1}), unit(1, 1, 0));
        s.add_sphere(1, 300, 512, 384, c.step);
        s.draw();
        const std::vector<Polyline> lines = s.polylines();
        ASSERT_FALSE(lines.empty());
        const Polyline& equator = lines.front();  // row 1, the first half of the equator
        EXPECT_EQ(equator.colour, 1);
        ASSERT_EQ(equator.points.size(), c.points) << "step " << c.step;
        expect_at(equator.points.front(), s.project({0, -1, 0}, 300), "first point, step " + std::to_string(c.step));
        expect_at(equator.points.back(), s.project({std::cos(c.last_deg * deg), std::sin(c.last_deg * deg), 0}, 300),
                  "last point, step " + std::to_string(c.step));
    }
}

TEST(BodyFigures, ARowWithOneVisiblePointShowsADot) {
    // Step 90: the equator's samples are -90, 0 and +90 degrees; seen from
    // this side only -90 is visible.
    FigureScene s;
    s.set_view(View(unit(-0.5, -1, 0), {0, 0, 1}), unit(1, 1, 0));
    s.add_sphere(1, 300, 512, 384, 90);
    s.draw();
    const std::vector<Polyline> lines = s.polylines();
    const Polyline& equator = lines.front();
    ASSERT_EQ(equator.points.size(), 2u);
    EXPECT_TRUE(same(equator.points[0], equator.points[1]));
    expect_at(equator.points[0], s.project({0, -1, 0}, 300), "dot");
}

TEST(BodyFigures, SeenNearlyPoleOnTheEquatorLiesOnTheLimbCircle) {
    // From one degree off the pole the visible half of the equator projects
    // onto a circle of the apparent radius (to within a (1 - cos 1 deg)).
    FigureScene s;
    const Vec3d d = unit(std::sin(1 * deg) * std::cos(0.3 * deg), std::sin(1 * deg) * std::sin(0.3 * deg), std::cos(1 * deg));
    s.set_view(View(d, {1, 0, 0}), unit(1, 1, 0));
    s.add_sphere(1, 300);
    s.draw();
    const std::vector<Polyline> lines = s.polylines();
    const Polyline& equator = lines.front();
    EXPECT_EQ(equator.points.size(), 180u);  // -89 to 90 degrees: index 1 is just out of sight
    for (const PixelPoint& p : equator.points) {
        const double r = std::hypot(p.x - 512.0, p.y - 384.0);
        EXPECT_GT(r, 300 * std::cos(1 * deg) - 0.75);
        EXPECT_LT(r, 300 + 0.75);
    }
}

TEST(BodyFigures, HatchingGoesFromTheTerminatorIntoTheNightSide) {
    // Sun at the body's +y, seen from +x with north up: the terminator is the
    // vertical diameter, the night side on the left; each hatching stroke
    // runs 0.09 body radii to the left, level.
    FigureScene s;
    s.set_view(View({1, 0, 0}, {0, 0, 1}), {0, 1, 0});
    s.add_sphere(1, 300, 512, 384, 10);
    s.draw();
    int strokes = 0;
    for (const Polyline& p : s.polylines()) {
        if (p.colour != 7 || p.points.size() != 2 || std::abs(p.points[0].x - 512) > 1) continue;
        ++strokes;
        EXPECT_NEAR(p.points[1].x, 512 - 0.09 * 300, 1.0);
        EXPECT_NEAR(p.points[1].y, p.points[0].y, 1.0);
    }
    // Seen edge-on, the near half of the terminator faces the observer: nine
    // samples of each half row (10 to 90 degrees from the limb point), and
    // the point on the limb itself whichever way rounding takes it.
    EXPECT_GE(strokes, 18);
    EXPECT_LE(strokes, 20);
}

TEST(BodyFigures, RingsAreCirclesOfTheirRadiusAndHaveNoHiddenParts) {
    struct Case {
        const char* what;
        Vec3d toward_observer;
        Vec3d up;
    };
    for (const Case& c : {Case{"pole-on", {0, 0, 1}, {0, 1, 0}}, Case{"tilted", unit(1, 0, 1), {0, 0, 1}}}) {
        FigureScene s;
        s.state.constants.ring_count = 2;
        s.state.constants.ring_radius[1] = 1.5f;
        s.state.constants.ring_radius[2] = 2.0f;
        s.set_view(View(c.toward_observer, c.up), unit(1, 1, 0));
        s.add_sphere(3, 100);  // the central body: slot n + 1
        s.draw();
        const int32_t step = circle_step(1.2f, 200.0f);
        EXPECT_EQ(s.figures->ring_step, step);
        std::vector<Polyline> rings;
        for (const Polyline& p : s.polylines()) {
            if (p.colour == 6) rings.push_back(p);
        }
        ASSERT_EQ(rings.size(), 2u) << c.what;
        for (std::size_t j = 0; j < 2; ++j) {
            const double rho = j == 0 ? 1.5 : 2.0;
            ASSERT_EQ(rings[j].points.size(), static_cast<std::size_t>(360 / step + 1)) << c.what;
            EXPECT_TRUE(same(rings[j].points.front(), rings[j].points.back())) << c.what;
            for (std::size_t k = 0; k < rings[j].points.size(); ++k) {
                const double a = (-90.0 + static_cast<double>(k) * step) * deg;
                expect_at(rings[j].points[k], s.project({rho * std::cos(a), rho * std::sin(a), 0}, 100),
                          std::string(c.what) + " ring point " + std::to_string(k));
            }
        }
    }
}

TEST(BodyFigures, OnlyTheCentralBodyCarriesTheRings) {
    FigureScene s;
    s.state.constants.ring_count = 2;
    s.state.constants.ring_radius[1] = 1.5f;
    s.state.constants.ring_radius[2] = 2.0f;
    s.set_view(View(unit(1, 0, 1), {0, 0, 1}), unit(1, 1, 0));
    s.add_sphere(1, 100);  // a satellite, slot 1; the central body is slot 3
    s.draw();
    ASSERT_GT(s.list->point_count, 0);
    for (const Polyline& p : s.polylines()) EXPECT_NE(p.colour, 6);
}

struct LabelCase {
    int32_t number;
    std::vector<std::size_t> glyph_lengths;  // points of each digit drawn
};

TEST(BodyFigures, LandmarksAreCirclesLabelledWithTheirLastThreeDigits) {
    for (const LabelCase& c : {LabelCase{1205, {6, 5, 6}}, LabelCase{7, {3}}, LabelCase{0, {5}}, LabelCase{1005, {6}}}) {
        FigureScene s;
        s.state.view.grid_mode = 2;
        s.set_view(View({1, 0, 0}, {0, 0, 1}), unit(1, 1, 0));
        LandmarkRecord r{501, c.number, 0, 'E', 0, 100};
        ASSERT_TRUE(add_landmark_record(s.figures->landmarks, s.figures->circles, r, s.state.mission.body_number, s.state.constants));
        s.add_sphere(1, 300);
        s.draw();
        std::vector<Polyline> marks, digits;
        for (const Polyline& p : s.polylines()) {
            if (p.colour == 6) marks.push_back(p);
            if (p.colour == 2) digits.push_back(p);
        }
        ASSERT_EQ(marks.size(), 1u);
        ASSERT_EQ(marks[0].points.size(), 19u);
        // The circle faces the observer: radius 100 km on 1000 km is 30
        // field units around the centre.
        for (const PixelPoint& p : marks[0].points) EXPECT_NEAR(std::hypot(p.x - 512.0, p.y - 384.0), 30.0, 1.0);
        ASSERT_EQ(digits.size(), c.glyph_lengths.size()) << c.number;
        for (std::size_t i = 0; i < digits.size(); ++i) EXPECT_EQ(digits[i].points.size(), c.glyph_lengths[i]) << c.number;
        // The first digit's cell starts at the last point of the circle.
        const PixelPoint last = marks[0].points.back();
        if (c.number == 1205) {
            EXPECT_TRUE(same(digits[0].points[0], last));                                       // '2' starts at (0, 0)
            EXPECT_TRUE(same(digits[1].points[0], PixelPoint{int16_t(last.x + 12), last.y}));  // '0' at (0, 0), next cell
            EXPECT_TRUE(same(digits[2].points[0], PixelPoint{int16_t(last.x + 31), last.y}));  // '5' at (7, 0), third cell
        }
        s.state.view.label_level = 1;
        s.draw();
        for (const Polyline& p : s.polylines()) EXPECT_NE(p.colour, 2);
    }
}

TEST(BodyFigures, ALandmarkAcrossTheLimbBreaksIntoItsVisibleRuns) {
    // Centre 88 degrees east, seen from longitude 0: part of the circle is
    // beyond the limb (body x < 0). Every run of consecutive visible points
    // must come out as its own stroke, a run of one as a dot, and the number
    // must sit at the last point drawn.
    FigureScene s;
    s.state.view.grid_mode = 2;
    s.set_view(View({1, 0, 0}, {0, 0, 1}), unit(1, 1, 0));
    for (const float lon : {88.0f, 95.0f}) {
        LandmarkRecord r{501, 3, 10, 'E', lon, 100};
        ASSERT_TRUE(add_landmark_record(s.figures->landmarks, s.figures->circles, r, s.state.mission.body_number, s.state.constants));
    }
    s.add_sphere(1, 300);
    s.draw();
    std::vector<std::size_t> expected_lengths;
    for (int m = 0; m < 2; ++m) {
        const Landmark& mark = s.figures->landmarks.marks[1][static_cast<std::size_t>(m)];
        std::size_t run = 0;
        for (int i = 0; i <= landmark_circle_points; ++i) {
            const bool visible = i < landmark_circle_points && mark.points[static_cast<std::size_t>(i)][0] > 0;
            if (visible) {
                ++run;
            } else if (run > 0) {
                expected_lengths.push_back(run == 1 ? 2 : run);
                run = 0;
            }
        }
    }
    ASSERT_GE(expected_lengths.size(), 2u);  // the case must really break the circles
    std::vector<std::size_t> lengths;
    std::vector<Polyline> digits;
    PixelPoint last_landmark_point{};
    for (const Polyline& p : s.polylines()) {
        if (p.colour == 6) {
            lengths.push_back(p.points.size());
            last_landmark_point = p.points.back();
        }
        if (p.colour == 2) digits.push_back(p);
    }
    EXPECT_EQ(lengths, expected_lengths);
    ASSERT_EQ(digits.size(), 2u);  // "3" after each circle that showed
    EXPECT_EQ(digits[1].points[0].x, last_landmark_point.x);  // '3' starts at (0, 0) of its cell
    EXPECT_EQ(digits[1].points[0].y, last_landmark_point.y);
}

TEST(BodyFigures, TheSubSolarTriangleClosesForEveryStepUpTo60) {
    // Seen from the Sun the triangle lies flat in the picture: apex 0.08
    // body radii above the sub-solar point, base corners 0.07 below and to
    // either side, so its sides are 0.14 a and sqrt(0.07^2 + 0.15^2) a.
    struct Case {
        int16_t step;
        std::size_t corners;
    };
    const double a = 300;
    for (const Case c : {Case{1, 3}, Case{8, 3}, Case{30, 3}, Case{45, 3}, Case{60, 3}, Case{90, 2}}) {
        FigureScene s;
        const Vec3d sun = unit(1, 0.5, 0.3);
        s.set_view(View(sun, {0, 0, 1}), sun);
        s.add_sphere(1, static_cast<float>(a), 512, 384, c.step);
        s.draw();
        const Polyline* triangle = nullptr;
        const std::vector<Polyline> lines = s.polylines();
        for (const Polyline& p : lines) {
            bool near_centre = p.colour == 7;
            for (const PixelPoint& q : p.points) near_centre = near_centre && std::hypot(q.x - 512.0, q.y - 384.0) < 0.1 * a;
            if (near_centre) triangle = &p;
        }
        ASSERT_NE(triangle, nullptr) << "step " << c.step;
        EXPECT_TRUE(same(triangle->points.front(), triangle->points.back())) << "step " << c.step;
        std::vector<PixelPoint> corners;
        for (const PixelPoint& q : triangle->points) {
            bool known = false;
            for (const PixelPoint& k : corners) known = known || std::hypot(q.x - k.x, q.y - k.y) < 2;
            if (!known) corners.push_back(q);
        }
        ASSERT_EQ(corners.size(), c.corners) << "step " << c.step;
        if (c.corners == 3) {
            std::vector<double> sides;
            for (std::size_t i = 0; i < 3; ++i) {
                const PixelPoint& p = corners[i];
                const PixelPoint& q = corners[(i + 1) % 3];
                sides.push_back(std::hypot(p.x - q.x, p.y - q.y));
            }
            std::sort(sides.begin(), sides.end());
            EXPECT_NEAR(sides[0], 0.14 * a, 1.5) << "step " << c.step;
            EXPECT_NEAR(sides[1], std::hypot(0.07, 0.15) * a, 1.5) << "step " << c.step;
            EXPECT_NEAR(sides[2], std::hypot(0.07, 0.15) * a, 1.5) << "step " << c.step;
        }
    }
}

TEST(BodyFigures, AHiddenLandmarkIsLeftOutAndItsNumberToo) {
    FigureScene s;
    s.state.view.grid_mode = 2;
    s.set_view(View({1, 0, 0}, {0, 0, 1}), unit(1, 1, 0));
    LandmarkRecord r{501, 12, 0, 'E', 180, 100};  // on the far side
    ASSERT_TRUE(add_landmark_record(s.figures->landmarks, s.figures->circles, r, s.state.mission.body_number, s.state.constants));
    s.add_sphere(1, 300);
    s.draw();
    for (const Polyline& p : s.polylines()) {
        EXPECT_NE(p.colour, 6);
        EXPECT_NE(p.colour, 2);
    }
}

TEST(BodyFigures, ACometNucleusIsScaledAndGrowsTailStrokesAwayFromTheSun) {
    FigureScene s;
    s.state.mission.body_number = 16;
    s.state.constants = BodyConstants{};
    s.state.constants.is_comet = 1;
    s.state.constants.radius_a = 5;
    s.state.constants.axis_ratio_b = s.state.constants.axis_ratio_c = 1;
    s.state.constants.comet_scale = {3.0f, 20.0f};
    s.state.constants.comet_epoch = 0;
    s.state.time.current_time = 10 * 86400.0;
    s.state.scene.body_sun_distance = 0.5 * 149600000.0;  // size factor 2
    s.set_view(View({1, 0, 0}, {0, 0, 1}), {0, 1, 0});
    s.add_sphere(1, 2.0f);  // below 3 units, but the nucleus of a comet is always drawn
    s.draw();
    EXPECT_FLOAT_EQ(s.figures->comet.comet_size_factor, 2.0f);
    // Tail length L = 20 g with g = exp(-(2.5 (1.1 - 0.5))^2) ten days after
    // the epoch, 0.5 au from the Sun; two field units per body radius.
    const double tail_units = 2.0 * 20.0 * std::exp(-std::pow(2.5 * (1.1 - 0.5), 2));
    int tails = 0;
    double widest = 0;  // of the grid, triangle and terminator
    for (const Polyline& p : s.polylines()) {
        if (p.colour != 6) {
            for (const PixelPoint& q : p.points) widest = std::fmax(widest, std::hypot(q.x - 512.0, q.y - 384.0));
        }
        if (p.points.size() != 2) continue;
        if (p.colour == 6) {
            ++tails;
            // Away from the Sun, which is on the right.
            EXPECT_NEAR(p.points[1].x, p.points[0].x - tail_units, 1.0);
        }
    }
    EXPECT_GT(tails, 0);
    EXPECT_GT(widest, 3.4);  // scaled by 2: the grid reaches 4 units, past the unscaled radius 2
    EXPECT_LT(widest, 4.8);
}

TEST(BodyFigures, AnEllipsoidsGridIsHiddenWhereItsTableDirectionFacesAway) {
    // Polar axis half the equatorial one. A grid point is seen while the
    // direction of its table point (not the ellipsoid's normal there) faces
    // the observer, so from 30.5 degrees north meridian 0 shows from its north
    // pole down to table latitude -59 degrees, as on a sphere, each point on
    // the flattened figure.
    FigureScene s;
    const double e = 30.5 * deg;
    s.set_view(View({std::cos(e), 0, std::sin(e)}, {0, 0, 1}), unit(0.3, 1, 0));
    s.add_ellipsoid(1, 300, 1.0f, 0.5f);
    s.draw();
    const auto on_figure = [](double lat_deg) {
        return Vec3d{std::cos(lat_deg * deg), 0, 0.5 * std::sin(lat_deg * deg)};
    };
    const Pixel pole = s.project(on_figure(90), 300);
    const Pixel next = s.project(on_figure(89), 300);
    const std::vector<Polyline> lines = s.polylines();
    const Polyline* meridian = nullptr;
    for (const Polyline& p : lines) {
        if (p.colour == 1 && p.points.size() > 1 && std::abs(p.points[0].x - pole.x) < 1 &&
            std::abs(p.points[0].y - pole.y) < 1 && std::abs(p.points[1].x - next.x) < 1 &&
            std::abs(p.points[1].y - next.y) < 1) {
            meridian = &p;
        }
    }
    ASSERT_NE(meridian, nullptr);
    ASSERT_EQ(meridian->points.size(), 150u);
    for (std::size_t k = 0; k < meridian->points.size(); ++k) {
        const double lat = 90.0 - static_cast<double>(k);
        expect_at(meridian->points[k], s.project(on_figure(lat), 300), "latitude " + std::to_string(lat));
    }
}

TEST(BodyFigures, TheTerminatorShowsWherePointsFaceTheObserverWithHatchingOnEach) {
    // A Sun and an observer in general directions. The terminator's axes are
    // worked out here from the Sun direction alone: e2 = unit(z x sun) and
    // e1 = e2 x sun, so that half row 1 is cos a e1 + sin a e2 for
    // a = -90..90 degrees and half row 2 its negative. Each half shows the run
    // of points facing the observer that starts at one of its ends, and every
    // point shown gets a hatching stroke 0.09 radii towards the night side.
    FigureScene s;
    const Vec3d sun = unit(0.3, 1, 0.5);
    const Vec3d toward = unit(1, 0.4, 0.6);
    s.set_view(View(toward, {0, 0, 1}), sun);
    s.add_sphere(1, 300);
    s.draw();
    const Vec3d e2 = unit(-sun[1], sun[0], 0);
    const Vec3d e1 = cross(e2, sun);
    const std::vector<Polyline> lines = s.polylines();
    for (const double sign : {1.0, -1.0}) {
        SCOPED_TRACE(sign > 0 ? "first half" : "second half");
        const auto point = [&](int j) {
            const double a = (j - 91) * deg;
            Vec3d u;
            for (std::size_t i = 0; i < 3; ++i) u[i] = sign * (std::cos(a) * e1[i] + std::sin(a) * e2[i]);
            return u;
        };
        const auto seen = [&](int j) { return dot(point(j), toward) > 0; };
        std::vector<int> run;
        if (seen(1)) {
            for (int j = 1; j <= 181 && seen(j); ++j) run.push_back(j);
        } else {
            for (int j = 181; j >= 2 && seen(j); --j) run.push_back(j);
        }
        ASSERT_GT(run.size(), 1u);
        ASSERT_LT(run.size(), 180u);  // the half really breaks off
        // The two halves start at the same point; the second point tells them apart.
        const Pixel first = s.project(point(run[0]), 300);
        const Pixel second = s.project(point(run[1]), 300);
        std::size_t found = lines.size();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Polyline& p = lines[i];
            if (p.colour == 7 && p.points.size() > 2 && std::abs(p.points[0].x - first.x) < 1 &&
                std::abs(p.points[0].y - first.y) < 1 && std::abs(p.points[1].x - second.x) < 1 &&
                std::abs(p.points[1].y - second.y) < 1) {
                found = i;
            }
        }
        ASSERT_LT(found, lines.size());
        const Polyline& terminator = lines[found];
        ASSERT_EQ(terminator.points.size(), run.size());
        ASSERT_GE(lines.size(), found + 1 + run.size());
        for (std::size_t k = 0; k < run.size(); ++k) {
            const std::string what = "index " + std::to_string(run[k]);
            expect_at(terminator.points[k], s.project(point(run[k]), 300), what);
            const Polyline& hatch = lines[found + 1 + k];
            ASSERT_EQ(hatch.points.size(), 2u) << what;
            EXPECT_EQ(hatch.colour, 7) << what;
            EXPECT_TRUE(same(hatch.points[0], terminator.points[k])) << what;
            Vec3d night = point(run[k]);
            for (std::size_t i = 0; i < 3; ++i) night[i] -= 0.09 * sun[i];
            expect_at(hatch.points[1], s.project(night, 300), what + " far end");
        }
    }
}

TEST(BodyFigures, CometTailStrokesSpreadBySigmaAndReachLBehindTheTerminator) {
    // Seen from +x with the Sun along +y, the terminator is the vertical
    // diameter: its point at angle b lies cos b body radii (times the size
    // factor f) below the centre. A tail stroke runs from there to
    // (sigma cos b, -L) in (down the picture, away from the Sun) body radii.
    FigureScene s;
    s.state.mission.body_number = 16;
    s.state.constants = BodyConstants{};
    s.state.constants.is_comet = 1;
    s.state.constants.radius_a = 5;
    s.state.constants.axis_ratio_b = s.state.constants.axis_ratio_c = 1;
    s.state.constants.comet_scale = {3.0f, 20.0f};
    s.state.constants.comet_epoch = 0;
    s.state.time.current_time = 10 * 86400.0;             // A = 1, C = 1.1
    s.state.scene.body_sun_distance = 0.5 * 149600000.0;  // f = 2
    s.set_view(View({1, 0, 0}, {0, 0, 1}), {0, 1, 0});
    const double a = 40;
    s.add_sphere(1, static_cast<float>(a), 512, 384, 10);
    s.draw();
    const double g = std::exp(-std::pow(2.5 * (1.1 - 0.5), 2));
    const double f = 2, sigma = ((3.0 - 1.0) * g + 1.0) * f, tail = 20.0 * g;
    int tails = 0;
    for (const Polyline& p : s.polylines()) {
        if (p.colour != 6 || p.points.size() != 2) continue;
        ++tails;
        const double down = p.points[0].y - 384.0;  // a f cos b
        EXPECT_NEAR(p.points[0].x, 512, 0.6);
        EXPECT_NEAR(p.points[1].x, 512 - a * tail, 1.0);
        EXPECT_NEAR(p.points[1].y, 384 + down * sigma / f, 1.5) << "start " << down;
    }
    EXPECT_GE(tails, 16);
}

TEST(BodyFigures, LandmarksOnACometNucleusGrowWithIt) {
    // A landmark of radius 100 km on a 1000 km nucleus facing the observer is
    // a circle of 0.1 body radii; at 0.5 au the nucleus figure, landmarks
    // included, is drawn twice its size: 0.1 x 100 x 2 = 20 field units.
    FigureScene s;
    s.state.view.grid_mode = 2;
    s.state.mission.body_number = 16;
    s.state.constants = BodyConstants{};
    s.state.constants.is_comet = 1;
    s.state.constants.radius_a = 1000;
    s.state.constants.axis_ratio_b = s.state.constants.axis_ratio_c = 1;
    s.state.constants.comet_scale = {2.0f, 4.0f};
    s.state.scene.body_sun_distance = 0.5 * 149600000.0;
    s.set_view(View({1, 0, 0}, {0, 0, 1}), {0, 1, 0});
    LandmarkRecord r{16, 5, 0, 'E', 0, 100};
    ASSERT_TRUE(add_landmark_record(s.figures->landmarks, s.figures->circles, r, s.state.mission.body_number, s.state.constants));
    s.add_sphere(1, 100);
    s.draw();
    int circles = 0;
    for (const Polyline& p : s.polylines()) {
        if (p.colour != 6 || p.points.size() != 19) continue;
        ++circles;
        for (const PixelPoint& q : p.points) EXPECT_NEAR(std::hypot(q.x - 512.0, q.y - 384.0), 20.0, 0.8);
    }
    EXPECT_EQ(circles, 1);
}

TEST(BodyFigures, ALandmarkPointSeenAloneShowsAsADotAtTheBreakAndAtTheEnd) {
    // Just beyond the limb seen from +x, only the westmost point of the
    // circle (its first, repeated as its last) is in sight: one stroke of one
    // point ending at the break after it, and one at the end of the circle.
    FigureScene s;
    s.state.view.grid_mode = 2;
    s.set_view(View({1, 0, 0}, {0, 0, 1}), unit(1, 1, 0));
    LandmarkRecord r{501, 3, 0, 'E', 95.55f, 100};
    ASSERT_TRUE(add_landmark_record(s.figures->landmarks, s.figures->circles, r, s.state.mission.body_number, s.state.constants));
    const Landmark& mark = s.figures->landmarks.marks[1][0];
    int seen = 0;
    for (const Vec3f& p : mark.points) seen += p[0] > 0 ? 1 : 0;
    ASSERT_EQ(seen, 2);
    ASSERT_GT(mark.points[0][0], 0.0f);
    ASSERT_LT(mark.points[1][0], 0.0f);
    ASSERT_GT(mark.points[18][0], 0.0f);
    s.add_sphere(1, 300);
    s.draw();
    std::vector<Polyline> strokes;
    for (const Polyline& p : s.polylines()) {
        if (p.colour == 6) strokes.push_back(p);
    }
    ASSERT_EQ(strokes.size(), 2u);
    const Pixel west = s.project({mark.points[0][0], mark.points[0][1], mark.points[0][2]}, 300);
    for (const Polyline& p : strokes) {
        ASSERT_EQ(p.points.size(), 2u);
        EXPECT_TRUE(same(p.points[0], p.points[1]));
        expect_at(p.points[0], west, "dot");
    }
}

TEST(BodyFigures, TheLandmarkFileIsReadOnceOnTheFirstPassWithFigures) {
    const std::string path = std::string(SKELMAR_BINARY_DIR) + "/body_figures_test_landmarks.lmk";
    {
        std::ofstream f(path);
        f << "501 4 0 E 0 100\n5 9 0 E 0 100\n";
    }
    FigureScene s;
    *s.figures = BodyFiguresState{};
    s.state.mission.landmark_file.assign(path);
    s.set_view(View({1, 0, 0}, {0, 0, 1}), unit(1, 1, 0));
    s.add_sphere(1, 300);
    s.draw();
    EXPECT_EQ(s.figures->landmarks.count[1], 1);
    EXPECT_EQ(s.figures->landmarks.count[3], 1);
    EXPECT_FLOAT_EQ(s.figures->sun_symbol[1][0], 0.5f);
    std::remove(path.c_str());
    EXPECT_NO_THROW(s.draw());
    EXPECT_EQ(s.figures->landmarks.count[1], 1);
}

}  // namespace
}  // namespace skelmar
