// The camera stages of the main cycle run on fixed positions: observer
// modes, ranges, target, typed sky positions, offsets, twist and north-up.
#include "viewer/cycle_stages.hpp"

#include "geometry/body_scale.hpp"
#include "geometry/camera_pointing.hpp"
#include "geometry/sun_disc.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace skelmar {
namespace {

constexpr double deg = 3.14159265358979323846 / 180.0;
using Code = FixedText<4>;

Vec3d sky(double ra, double dec) {
    return {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
}
double dot(const Vec3d& a, const Vec3d& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double length(const Vec3d& a) { return std::sqrt(dot(a, a)); }

void set_slot(ProgramState& s, int k, const Vec3d& p) { s.scene.body_slot(k) = p; }
Vec3d slot(const ProgramState& s, int k) { return s.scene.body_slot(k); }

// The camera stages of one pass in the main cycle's order (observer and
// ranges, pointing, twist), the ephemeris stage's part of the telescope's
// light-time repeat played by hand: the positions here do not move.
void run_camera_stages(ProgramState& s, MissionFrameState& frames) {
    s.copies.light_time = s.time.light_time;
    while (place_observer_and_range(s)) s.copies.light_time = s.time.light_time;
    point_boresight(s, frames);
    turn_camera(s);
}

// Two satellites (slots 1, 2), the central body in slot 3 at the origin, the
// spacecraft in slot 4, the external point in slot 5. Positions in km.
constexpr int n = 2;
constexpr int central = n + 1;
constexpr int craft = n + 2;
constexpr double range_km = 2.0e6;

ProgramState make_state(const char* code) {
    ProgramState s;
    s.mission.mission_code = Code(code);
    s.constants.satellite_count = n;
    s.default_twist = s.mission.mission_code == "st" ? static_cast<float>(half_pi) : 0.0f;
    s.scene.pole_matrix = Mat3f::identity();
    s.scene.body_position = {7.4e8, -1.9e8, 2.2e7};
    s.scene.earth_position = {1.1e8, 9.0e7, 3.9e7};
    s.scene.roll_star = {-0.0603439, 0.6034313, -0.7951285};
    s.view.target_slot = central;
    s.view.field_of_view = static_cast<float>(2 * deg);
    s.scene.half_fov_tan = std::tan(0.5f * s.view.field_of_view);
    return s;
}

// Places the spacecraft so that the central body is seen at (ra, dec), and
// satellite 1 at the same range in the direction (ra1, dec1).
void look_along(ProgramState& s, const Vec3d& u, const Vec3d& u1) {
    const Vec3d c{-range_km * u[0], -range_km * u[1], -range_km * u[2]};
    set_slot(s, craft, c);
    set_slot(s, 1, {c[0] + range_km * u1[0], c[1] + range_km * u1[1], c[2] + range_km * u1[2]});
    set_slot(s, 2, {c[0] + range_km * u[0], c[1] + range_km * (u[1] + 1e-3), c[2] + range_km * u[2]});
}
void look_at(ProgramState& s, double ra, double dec, double ra1, double dec1) {
    look_along(s, sky(ra, dec), sky(ra1, dec1));
}

FieldPoint field_of(const ProgramState& s, int k) {
    return project_body_centre(s.scene.body_camera[static_cast<std::size_t>(k)],
                               body_scale(s.scene.body_range[static_cast<std::size_t>(k)], s.scene.half_fov_tan));
}

// With north up, a point a little north of the boresight lands straight
// above the centre (smaller field y) and a point a little east lands to the
// left, as on a sky chart: at +30 and -30 deg, on the celestial equator (where
// the north-up formula has no direction of its own), and just off it.
TEST(CameraFrame, NorthUpPutsCelestialNorthAtTheTopAndEastOnTheLeft) {
    for (const char* code : {"gll", "vgr1", "st"})
        for (double dec_deg : {30.0, -30.0, 0.0, 1e-10, -1e-10, 75.0}) {
            const std::string where = std::string(code) + " dec " + std::to_string(dec_deg);
            const double ra = 40 * deg, dec = dec_deg * deg;
            ProgramState s = make_state(code);
            s.view.north_up = 1;
            MissionFrameState frames;
            look_at(s, ra, dec, ra, dec + 0.1 * deg);
            run_camera_stages(s, frames);
            EXPECT_NEAR(s.scene.shown_dec, dec, 1e-12) << where;
            const FieldPoint north = field_of(s, 1);
            const FieldPoint centre = field_of(s, central);
            EXPECT_NEAR(centre.x, 512.0f, 1e-3f) << where;
            EXPECT_NEAR(centre.y, 384.0f, 1e-3f) << where;
            // 0.1 deg of a 2 deg field is 35 field units.
            EXPECT_NEAR(north.y, 384.0f - 35.0f, 0.05f) << where;
            EXPECT_NEAR(north.x, 512.0f, 0.05f) << where;

            // 0.1 deg along the great circle towards the east point (-sin ra, cos ra, 0).
            const Vec3d u = sky(ra, dec);
            const double c = std::cos(0.1 * deg), e = std::sin(0.1 * deg);
            look_along(s, u, {c * u[0] - e * std::sin(ra), c * u[1] + e * std::cos(ra), c * u[2]});
            run_camera_stages(s, frames);
            const FieldPoint east = field_of(s, 1);
            EXPECT_NEAR(east.x, 512.0f - 35.0f, 0.05f) << where;
            EXPECT_NEAR(east.y, 384.0f, 0.05f) << where;
        }
}

// Without north up, a field rotation of pi/2 turns the picture a quarter
// turn about the centre: camera (x, y) becomes (y, -x).
TEST(CameraFrame, FieldRotationTurnsThePictureAboutTheCentre) {
    for (const char* code : {"gll", "st"}) {
        ProgramState s = make_state(code);
        MissionFrameState frames;
        look_at(s, 200 * deg, 10 * deg, 200.3 * deg, 10.2 * deg);
        run_camera_stages(s, frames);
        const FieldPoint a = field_of(s, 1);
        s.view.field_rotation = static_cast<float>(half_pi);
        run_camera_stages(s, frames);
        const FieldPoint b = field_of(s, 1);
        EXPECT_NEAR(b.x - 512.0f, a.y - 384.0f, 1e-3f) << code;
        EXPECT_NEAR(b.y - 384.0f, -(a.x - 512.0f), 1e-3f) << code;
        EXPECT_GT(std::hypot(a.x - 512.0f, a.y - 384.0f), 50.0f);  // the point is well off centre
    }
}

// The Space Telescope's field carries a default quarter turn: its camera x
// axis is the pointing matrix's second row and its y axis minus the first.
TEST(CameraFrame, SpaceTelescopeDefaultTwistIsAQuarterTurn) {
    ProgramState s = make_state("st");
    MissionFrameState frames;
    look_at(s, 100 * deg, -20 * deg, 100 * deg, -20 * deg);
    run_camera_stages(s, frames);
    const Mat3d& c = s.scene.camera_matrix;
    const Mat3d& p = s.scene.pointing_matrix;
    for (int j = 1; j <= 3; ++j) {
        EXPECT_NEAR(c(1, j), p(2, j), 1e-7);
        EXPECT_NEAR(c(2, j), -p(1, j), 1e-7);
        EXPECT_EQ(c(3, j), p(3, j));
    }
    EXPECT_NEAR(s.scene.screen_rotation[0], 0.0f, 1e-7f);
    EXPECT_EQ(s.scene.screen_rotation[1], 1.0f);
    EXPECT_EQ(s.scene.screen_rotation[2], -1.0f);
}

// A typed right ascension and declination moves the boresight exactly there
// and is used up; exactly 0, 0 cannot be told from no request.
TEST(CameraFrame, TypedSkyPositionMovesTheBoresightThere) {
    for (const char* code : {"gll", "vgr2", "st"}) {
        ProgramState s = make_state(code);
        MissionFrameState frames;
        look_at(s, 50 * deg, 5 * deg, 50 * deg, 5 * deg);
        s.view.requested_ra = 1.0;
        s.view.requested_dec = 0.3;
        run_camera_stages(s, frames);
        EXPECT_NEAR(s.scene.shown_ra, 1.0, 1e-12) << code;
        EXPECT_NEAR(s.scene.shown_dec, 0.3, 1e-12) << code;
        EXPECT_EQ(s.view.requested_ra, 0.0);
        EXPECT_EQ(s.view.requested_dec, 0.0);
        EXPECT_NE(s.view.offset_ra, 0.0);
        // The offsets stay and hold the boresight on the next build.
        run_camera_stages(s, frames);
        EXPECT_NEAR(s.scene.shown_ra, 1.0, 1e-12) << code;
        EXPECT_NEAR(s.scene.shown_dec, 0.3, 1e-12) << code;

        ProgramState z = make_state(code);
        look_at(z, 50 * deg, 5 * deg, 50 * deg, 5 * deg);
        run_camera_stages(z, frames);
        EXPECT_NEAR(z.scene.shown_ra, 50 * deg, 1e-12);
        EXPECT_NEAR(z.scene.shown_dec, 5 * deg, 1e-12);
        EXPECT_EQ(z.view.offset_ra, 0.0);
    }
}

// The shown right ascension runs from 0 to 2 pi, and so does the azimuth
// that a typed position is turned into: a typed position west of the
// boresight across 0 h gives a large positive azimuth offset.
TEST(CameraFrame, RightAscensionAndAzimuthOffsetRunFromZeroToTwoPi) {
    for (double ra_deg : {200.0, 350.0}) {
        ProgramState s = make_state("gll");
        MissionFrameState frames;
        look_at(s, ra_deg * deg, -10 * deg, ra_deg * deg, -10 * deg);
        run_camera_stages(s, frames);
        EXPECT_NEAR(s.scene.shown_ra, ra_deg * deg, 1e-12) << ra_deg;
        EXPECT_NEAR(s.scene.shown_dec, -10 * deg, 1e-12) << ra_deg;
    }
    // Mission frame = inertial frame, boresight at azimuth 10 deg, polar 80
    // deg; the typed position (350 deg, +10 deg) is 340 deg round in azimuth.
    const PointingOffsets o = offsets_to_sky_position(Mat3d::identity(), 10 * deg, 80 * deg, 350 * deg, 10 * deg);
    EXPECT_NEAR(o.offset_ra, 340 * deg, 1e-12);
    EXPECT_NEAR(o.offset_colat, 0.0, 1e-12);
}

// A colatitude offset moves the boresight away from the Galileo frame's Z
// axis (the Earth direction) by exactly that angle.
TEST(CameraFrame, ColatitudeOffsetMovesTheBoresightFromTheEarthLine) {
    ProgramState s = make_state("gll");
    MissionFrameState frames;
    look_at(s, 300 * deg, 40 * deg, 300 * deg, 40 * deg);
    s.view.offset_colat = 0.05;
    run_camera_stages(s, frames);
    const Vec3d target = sky(300 * deg, 40 * deg);
    Vec3d to_earth;
    for (std::size_t i = 0; i < 3; ++i)
        to_earth[i] = s.scene.earth_position[i] - s.scene.body_position[i] - slot(s, craft)[i];
    const double e = length(to_earth);
    for (double& x : to_earth) x /= e;
    const double before = std::acos(dot(target, to_earth));
    EXPECT_NEAR(std::acos(dot(s.scene.pointing, to_earth)), before + 0.05, 1e-12);
    EXPECT_NEAR(length(s.scene.pointing), 1.0, 1e-15);
}

// The three observers, the ranges, the Sun and the Earth direction.
TEST(CameraFrame, ObserverModesRangesSunAndEarthDirection) {
    ProgramState s = make_state("vgr1");
    MissionFrameState frames;
    look_at(s, 10 * deg, 20 * deg, 11 * deg, 21 * deg);
    const Vec3d body = s.scene.body_position, earth = s.scene.earth_position, c = slot(s, craft);

    // From the spacecraft: it is not ranged itself.
    run_camera_stages(s, frames);
    EXPECT_EQ(s.scene.observer_position, c);
    EXPECT_EQ(s.scene.ranged_count, n + 1);
    EXPECT_NEAR(s.scene.body_range[central], range_km, 1e-6);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(s.scene.sun_offset[i], -body[i] - c[i]);
        EXPECT_NEAR(s.scene.earth_direction[i], (earth[i] - body[i] - c[i]) / length({earth[0] - body[0] - c[0],
                    earth[1] - body[1] - c[1], earth[2] - body[2] - c[2]}), 1e-15);
    }
    EXPECT_NEAR(s.scene.sun_distance, length(s.scene.sun_offset), 1e-6);

    // From the Earth's centre: the spacecraft becomes a ranged, projected body.
    s.view.observer_mode = 2;
    run_camera_stages(s, frames);
    EXPECT_EQ(s.scene.ranged_count, n + 2);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(s.scene.observer_position[i], earth[i] - body[i]);
        EXPECT_NEAR(s.scene.earth_direction[i], earth[i] / length(earth), 1e-15);
        EXPECT_NEAR(s.scene.body_offset[craft][i], c[i] - (earth[i] - body[i]), 1e-6);
    }
    EXPECT_NEAR(length(s.scene.body_camera[craft]), s.scene.body_range[craft], 1e-6);
    EXPECT_GT(s.scene.body_range[craft], 0.0);

    // From an external point: 1e6 km on the central body's equator at
    // longitude 0 and at latitude 90 deg, with an equator frame whose x axis
    // is the inertial y axis and whose pole is the inertial x axis.
    Mat3f pole;
    pole(1, 2) = 1.0f;
    pole(2, 3) = 1.0f;
    pole(3, 1) = 1.0f;
    s.scene.pole_matrix = pole;
    s.view.observer_mode = 1;
    s.view.external_distance = 1.0e6f;
    s.view.external_latitude = 0.0f;
    s.view.external_longitude = 0.0f;
    run_camera_stages(s, frames);
    EXPECT_EQ(slot(s, n + 3), (Vec3d{0.0, 1.0e6, 0.0}));
    EXPECT_EQ(s.scene.observer_position, (Vec3d{0.0, 1.0e6, 0.0}));
    EXPECT_EQ(s.scene.ranged_count, n + 2);
    EXPECT_NEAR(s.scene.body_range[central], 1.0e6, 1e-9);
    s.view.external_latitude = static_cast<float>(half_pi);
    run_camera_stages(s, frames);
    EXPECT_NEAR(s.scene.observer_position[0], 1.0e6, 1e-6);
    EXPECT_NEAR(s.scene.observer_position[1], 0.0, 0.1);
    EXPECT_NEAR(s.scene.observer_position[2], 0.0, 0.1);
}

bool all_finite(const ProgramState& s) {
    const Scene& c = s.scene;
    auto ok3 = [](const Vec3d& v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); };
    for (double x : c.camera_matrix.m)
        if (!std::isfinite(x)) return false;
    for (int k = 1; k <= c.ranged_count; ++k)
        if (!ok3(c.body_camera[static_cast<std::size_t>(k)])) return false;
    return ok3(c.pointing) && ok3(c.earth_direction) && ok3(c.sun_camera) && std::isfinite(c.shown_ra) &&
           std::isfinite(c.shown_dec) && std::isfinite(c.point_azimuth) && std::isfinite(c.point_polar) &&
           std::isfinite(s.view.offset_ra) && std::isfinite(s.view.offset_colat);
}

// Observer at the target's centre, observer at the Earth, roll star on the
// Earth line: the picture stays finite.
TEST(CameraFrame, DegenerateGeometryKeepsEveryValueFinite) {
    for (const char* code : {"gll", "vgr1", "st"}) {
        // External observer at distance 0 aims at the central body from its centre.
        ProgramState s = make_state(code);
        MissionFrameState frames;
        look_at(s, 10 * deg, 20 * deg, 11 * deg, 21 * deg);
        s.view.observer_mode = 1;
        s.view.external_distance = 0.0f;
        run_camera_stages(s, frames);
        EXPECT_TRUE(all_finite(s)) << code << " at the target, first picture";
        s.view.requested_ra = 2.0;
        s.view.requested_dec = -0.4;
        run_camera_stages(s, frames);
        EXPECT_TRUE(all_finite(s)) << code << " at the target, typed position";
        EXPECT_NEAR(s.scene.shown_dec, -0.4, 1e-12) << code;
        // Moving off the centre: the boresight is defined again.
        s.view.external_distance = 1.0e6f;
        run_camera_stages(s, frames);
        EXPECT_TRUE(all_finite(s)) << code;

        // The spacecraft at the Earth's centre: no Earth direction, the last stays.
        ProgramState e = make_state(code);
        look_at(e, 10 * deg, 20 * deg, 11 * deg, 21 * deg);
        run_camera_stages(e, frames);
        const Vec3d kept = e.scene.earth_direction;
        Vec3d at_earth;
        for (std::size_t i = 0; i < 3; ++i) at_earth[i] = e.scene.earth_position[i] - e.scene.body_position[i];
        set_slot(e, craft, at_earth);
        run_camera_stages(e, frames);
        EXPECT_TRUE(all_finite(e)) << code << " at the Earth";
        EXPECT_EQ(e.scene.earth_direction, kept) << code;

        // Roll star (and, for the telescope, the Sun) along the boresight.
        ProgramState r = make_state(code);
        look_at(r, 10 * deg, 20 * deg, 11 * deg, 21 * deg);
        r.scene.body_position = {0, 0, 0};
        r.scene.earth_position = {0, 0, 0};
        r.scene.roll_star = r.scene.earth_direction = sky(190 * deg, -20 * deg);
        run_camera_stages(r, frames);
        EXPECT_TRUE(all_finite(r)) << code << " roll star on the Earth line";
    }
}

// The roll star follows the schedule only while the observer rides on the
// spacecraft; seen from the external point or the Earth the last value stays.
// "vgr1" after 1982-03-31 18:20 has entry 16 (-0.4542914, -0.0473453,
// -0.8895941); the state starts with the single entry of the other codes.
TEST(CameraFrame, RollStarIsRefreshedOnlyFromTheSpacecraft) {
    const Vec3d start{-0.0603439, 0.6034313, -0.7951285};
    for (int32_t mode : {1, 2, 0}) {
        ProgramState s = make_state("vgr1");
        s.time.current_time = 1017598810.0 + 86400.0;
        s.view.observer_mode = mode;
        MissionFrameState frames;
        refresh_roll_star(s, frames);
        const Vec3d want = mode == 0 ? Vec3d{double(-0.4542914f), double(-0.0473453f), double(-0.8895941f)} : start;
        EXPECT_EQ(s.scene.roll_star, want) << "observer mode " << mode;
    }
}

// The Sun disc stage reads the scene: a Sun behind the observer is not drawn.
TEST(CameraFrame, SunDiscStageReadsTheScene) {
    ProgramState state;
    state.scene.sun_camera = {0, 0, -5.0};
    state.scene.sun_distance = 1.5e9;
    state.scene.half_fov_tan = 0.0078125f;
    state.scene.sun_disc.drawn = 1;
    update_sun_disc(state);
    EXPECT_EQ(state.scene.sun_disc.drawn, 0);
}

}  // namespace
}  // namespace skelmar
