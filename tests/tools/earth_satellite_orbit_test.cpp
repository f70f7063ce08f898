// The telescope's orbit from its published mean element sets: the propagation
// against an independent implementation of the same model, the two sets
// against each other, the sets against the published orbit facts, malformed
// tables, and the shipped st files read back with the viewer's own readers.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/program_stop.hpp"
#include "earth_satellite_orbit.hpp"
#include "ephemeris/body_ephemeris_list.hpp"
#include "ephemeris/body_position.hpp"
#include "ephemeris/spacecraft_ephemeris.hpp"
#include "mission_context.hpp"
#include "spacecraft_trajectory.hpp"

namespace skelmar::builder {
namespace {

const std::string elements_table = SKELMAR_SOURCE_DIR "/tools/data/hst_elements_1994.csv";

std::vector<MeanElementSet> published_sets() {
    std::vector<MeanElementSet> sets;
    std::string error;
    EXPECT_TRUE(read_mean_element_sets(elements_table, sets, error)) << error;
    return sets;
}

// TEME positions (km) computed for these two element sets by the reference
// implementation of the model as packaged by Debian (python3-sgp4 2.15, WGS-72,
// initialised from the same fields), at minutes after each set's epoch.
struct ReferencePoint {
    int set;
    double minutes;
    V3 position;
};
const ReferencePoint reference_points[] = {
    {0, 0.0, {4481.920828, 5336.178515, 0.006204}},
    {0, 100.0, {3319.165950, 6077.477671, 769.457388}},
    {0, 1349.816667, {5015.491811, 4838.734746, 1.275978}},
    {1, 0.0, {5017.177009, 4836.953109, 0.001604}},
    {1, -300.0, {6559.578365, 1004.601082, -2143.186269}},
    {1, -420.0, {462.779373, -6453.252591, -2616.731632}},
};

TEST(EarthSatelliteOrbit, PropagationMatchesTheReferenceImplementation) {
    const std::vector<MeanElementSet> sets = published_sets();
    ASSERT_EQ(sets.size(), 2u);
    std::vector<NearEarthPropagator> p(2);
    std::string error;
    for (std::size_t i = 0; i < 2; ++i) ASSERT_TRUE(p[i].initialise(sets[i], error)) << error;
    // The Brouwer mean motion recovered from the Kozai one (reference: 0.06498323367400438 rad/min).
    EXPECT_NEAR(p[0].brouwer_mean_motion_rad_per_min(), 0.06498323367400438, 1e-15);
    for (const ReferencePoint& r : reference_points) {
        SCOPED_TRACE(r.minutes);
        const V3 got = p[static_cast<std::size_t>(r.set)].teme_position(r.minutes);
        EXPECT_LT(norm(got - r.position), 1e-3) << "km";  // the reference times are rounded to 1e-6 min
    }
}

// The first set carried to the second set's epoch (22.5 hours) agrees with
// that set within a few km (the reference implementation gives 2.764 km), and
// the sets' period and inclination agree with the published orbit facts
// (encounters.csv: 96.66 min, 28.48 deg).
TEST(EarthSatelliteOrbit, PublishedSetsAgreeWithEachOtherAndTheFacts) {
    const std::vector<MeanElementSet> sets = published_sets();
    ElementSetOrbit orbit;
    std::string error;
    ASSERT_TRUE(orbit.initialise(sets, error)) << error;
    const std::vector<double> gaps = consecutive_set_differences_km(orbit.propagators());
    ASSERT_EQ(gaps.size(), 1u);
    EXPECT_NEAR(gaps[0], 2.764, 0.001);
    for (const MeanElementSet& e : sets) {
        EXPECT_NEAR(1440.0 / e.mean_motion_rev_per_day, 96.66, 0.1);
        EXPECT_NEAR(e.inclination_deg, 28.48, 0.02);
    }
    // The plane of the propagated path (TEME): its inclination within the
    // short-period wobble of the mean one; the radius that of a 575-600 km orbit.
    const NearEarthPropagator& p = orbit.propagators()[1];
    for (double minutes = -420; minutes <= -200; minutes += 20) {
        const V3 r0 = p.teme_position(minutes), r1 = p.teme_position(minutes + 0.1);
        const V3 h = unit(cross(r0, r1));
        EXPECT_NEAR(std::acos(h[2]) / deg, 28.4693, 0.025);  // J2 short-period: 0.016 deg
        EXPECT_NEAR(norm(r0) - 6378.137, 590, 25);
    }
}

// The frame chain at a date: TEME -> J2000 is a rotation by the precession
// since J2000 (about 50.29 arcsec a year, -5.46 years: 274.6 arcsec) and the
// nutation (under 20 arcsec), mostly about the pole.
TEST(EarthSatelliteOrbit, TemeToJ2000IsThePrecessionSinceJ2000) {
    const double t = (2449550.3 - jd_of_second_zero) * seconds_per_day;  // 1994-07-16
    const M3 m = teme_to_j2000(t);
    const double trace = m[0][0] + m[1][1] + m[2][2];
    const double angle = std::acos((trace - 1) / 2) / arcsec;
    EXPECT_GT(angle, 274.6 - 25);
    EXPECT_LT(angle, 274.6 + 25);
    // The pole moves by the precession in declination (20.04 arcsec a year: 109 arcsec) and the nutation.
    const double pole = std::acos(m[2][2]) / arcsec;
    EXPECT_NEAR(pole, 109.4, 12);
}

std::string scratch_file(const std::string& name, const std::string& text) {
    const std::filesystem::path p =
        std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()) + ".csv");
    std::ofstream(p) << text;
    return p.string();
}

TEST(EarthSatelliteOrbit, MalformedTablesStopWithOneLineNamingTheFile) {
    const std::string header = "epoch_utc,inclination_deg,raan_deg,eccentricity,arg_perigee_deg,mean_anomaly_deg,"
                               "mean_motion_rev_per_day,ndot_over_2_rev_per_day2,bstar\n";
    const std::string good = "1994-07-16 03:26:51,28.4693,49.9726,0.0006213,31.8033,328.2928,14.90640178,0,2.6e-05\n";
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    const Case cases[] = {
        {"empty", "", ""},
        {"no_rows", header, "no element set"},
        {"missing_column", "epoch_utc,inclination_deg\n1994-07-16 03:26:51,28\n", "no column"},
        {"bad_epoch", header + "1994-07-16,28.4693,49.9726,0.0006213,31.8,328.2,14.9,0,2.6e-05\n", "epoch"},
        {"bad_number", header + "1994-07-16 03:26:51,28.4x,49.9726,0.0006213,31.8,328.2,14.9,0,2.6e-05\n",
         "inclination_deg"},
        {"truncated_row", header + "1994-07-16 03:26:51,28.4693,49.9726\n", "not a number"},
        {"eccentricity", header + "1994-07-16 03:26:51,28.4693,49.9726,1.2,31.8,328.2,14.9,0,2.6e-05\n",
         "eccentricity"},
        {"deep_space", header + "1994-07-16 03:26:51,28.4693,49.9726,0.001,31.8,328.2,2.0,0,2.6e-05\n", "225"},
        {"zero_motion", header + "1994-07-16 03:26:51,28.4693,49.9726,0.001,31.8,328.2,0,0,2.6e-05\n",
         "mean motion"},
        {"below_ground", header + "1994-07-16 03:26:51,28.4693,49.9726,0.3,31.8,328.2,14.9,0,2.6e-05\n", "perigee"},
        {"out_of_order", header + good + good, "order"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = scratch_file(std::string("skelmar_elements_") + c.name, c.text);
        std::vector<MeanElementSet> sets;
        std::string error;
        EXPECT_FALSE(read_mean_element_sets(path, sets, error));
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        std::filesystem::remove(path);
    }
}

// The shipped st files, read back with the viewer's own readers, follow the
// propagated element sets within the sampling tolerance (0.75 km, plus the
// rounding of the stored values) over the whole span.
TEST(EarthSatelliteOrbit, ShippedTelescopeFileFollowsThePropagation) {
    MissionContext m;
    std::string error;
    ASSERT_TRUE(load_mission_context(SKELMAR_SOURCE_DIR "/missions/recipes/st.recipe", SKELMAR_SOURCE_DIR "/tools/data",
                                     "/usr/share/kstars", SKELMAR_BINARY_DIR "/missions", m, error))
        << error;
    ElementSetOrbit orbit;
    ASSERT_TRUE(orbit.initialise(published_sets(), error)) << error;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(SKELMAR_BINARY_DIR "/missions");
    try {
        EphemerisState s;
        open_body_ephemerides(s, "st.lst");
        double now = 0;
        const SpacecraftSpan span = open_spacecraft_ephemeris(s, "st_craft.eph", now);
        double worst = 0;
        for (int i = 0; i <= 2000; ++i) {
            const double t = span.span_start + (span.span_end - span.span_start) * (i / 2000.0);
            Vec3d craft{};
            get_body_position(s, spacecraft_id, t, craft);
            worst = std::fmax(worst, norm(V3{craft[0], craft[1], craft[2]} - orbit.position_b1950(t)));
        }
        EXPECT_LT(worst, 0.76) << "km";
    } catch (const ProgramStop& stop) {
        ADD_FAILURE() << (stop.lines.empty() ? std::string("stopped") : stop.lines.front());
    }
    std::filesystem::current_path(previous);
}

}  // namespace
}  // namespace skelmar::builder
