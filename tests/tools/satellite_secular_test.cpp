// The moons' secular terms: the zonal-harmonic precession rates against the
// published periods of the JPL mean-element table, the libration against a
// hand-computed value of the IAU term, and the secular-terms table read from
// hand-made files (good and malformed rows).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "builder_math.hpp"
#include "satellite_model.hpp"
#include "satellite_secular.hpp"

namespace skelmar::builder {
namespace {

namespace fs = std::filesystem;

// Saturn's harmonics (Jacobson et al. 2006, reference radius 60,330 km).
constexpr double saturn_radius_km = 60330, saturn_j2 = 0.01629071, saturn_j4 = -0.00093583;

// Node periods from J2 and J4 against the published JPL periods: Mimas
// 0.986 years, Tethys 4.982 years (the other moons' pull, which the formula
// leaves out, is a few tenths of a per cent here); the argument of periapsis
// turns twice as fast as the node regresses (0.493 and 2.490 years).
TEST(ZonalSecularRates, NodePeriodsOfMimasAndTethysMatchThePublishedOnes) {
    struct Case {
        const char* moon;
        double n_deg_per_day, a_km, published_node_years, published_w_years, tolerance;
    };
    const Case cases[] = {{"Mimas", 381.9944948, 185539, 0.986, 0.493, 0.004},
                          {"Tethys", 190.6979109, 294672, 4.982, 2.490, 0.01}};
    for (const Case& c : cases) {
        const ZonalRates z = zonal_secular_rates(c.n_deg_per_day, c.a_km, saturn_radius_km, saturn_j2, saturn_j4);
        const double node_years = 360.0 / (-z.node_deg_per_day * 365.25);
        const double w_years = 360.0 / ((z.periapsis_deg_per_day - z.node_deg_per_day) * 365.25);
        EXPECT_NEAR(node_years / c.published_node_years, 1.0, c.tolerance) << c.moon;
        EXPECT_NEAR(w_years / c.published_w_years, 1.0, c.tolerance) << c.moon;
    }
}

// Hand-computed: with R = a the periapsis rate is n (3/2 J2 - 15/4 J4);
// Mimas by hand: (60330 / 185539)^2 = 0.1057298, n x (1.5 J2 x 0.1057298 -
// 3.75 J4 x 0.1057298^2) = 1.00191 deg/day.
TEST(ZonalSecularRates, HandComputedValues) {
    const ZonalRates unit = zonal_secular_rates(2.0, 100, 100, 0.01, -0.001);
    EXPECT_NEAR(unit.periapsis_deg_per_day, 2.0 * (0.015 + 0.00375), 1e-15);
    EXPECT_NEAR(unit.node_deg_per_day, -unit.periapsis_deg_per_day, 1e-15);
    const ZonalRates mimas = zonal_secular_rates(381.9944948, 185539, saturn_radius_km, saturn_j2, saturn_j4);
    EXPECT_NEAR(mimas.periapsis_deg_per_day, 1.00191, 2e-5);
}

// The IAU term -44.85 sin(316.45 deg + 506.2 deg T) at J2000 (T = 0) is
// +30.901 deg: the moon with the libration is where the moon without it is
// with its mean anomaly 30.901 deg further on.
TEST(SatelliteLibration, AddsTheTermToTheMeanLongitude) {
    SatelliteElements mimas;
    mimas.epoch_jd = jd_j2000;
    mimas.a_km = 185539;
    mimas.e = 0.0196;
    mimas.w_deg = 332.499;
    mimas.M_deg = 14.848;
    mimas.i_deg = 1.574;
    mimas.node_deg = 173.027;
    mimas.n_deg_per_day = 381.9944948;
    SatelliteElements librating = mimas;
    librating.libration_deg = -44.85;
    librating.libration_rate_deg_per_century = 506.2;
    librating.libration_phase_deg = 316.45;
    const double t_j2000 = (jd_j2000 - jd_of_second_zero) * seconds_per_day;
    SatelliteElements moved = mimas;
    moved.M_deg += 30.9011;
    EXPECT_LT(norm(satellite_position_b1950(librating, t_j2000) - satellite_position_b1950(moved, t_j2000)), 0.5);
    // Half a libration period (35.56 years) later the term has the opposite sign.
    const double later = t_j2000 + 0.5 * 36000.0 / 506.2 * 365.25 * seconds_per_day;
    SatelliteElements back = mimas;
    back.M_deg -= 30.9011;
    EXPECT_LT(norm(satellite_position_b1950(librating, later) - satellite_position_b1950(back, later)), 0.5);
}

// A scratch data folder: the shipped tables, with the secular-terms table
// replaced by the row given.
class SecularTable : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(::testing::TempDir()) /
               ("secular_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        for (const char* f : {"satellite_mean_elements.csv", "body_physical.csv", "gm.csv", "zonal_harmonics.csv",
                              "satellite_secular_terms.csv"})
            fs::copy_file(fs::path(SKELMAR_SOURCE_DIR "/tools/data") / f, dir_ / f);
    }
    void TearDown() override { fs::remove_all(dir_); }
    void write_terms(const std::string& rows) {
        std::ofstream(dir_ / "satellite_secular_terms.csv")
            << "moon,naif_id,Pw_years,Pnode_years,periapsis_longitude_rate_deg_per_year,laplace_ra_deg,"
               "laplace_dec_deg,libration_deg,libration_rate_deg_per_century,libration_phase_deg,"
               "libration_uncertainty_deg,source\n"
            << rows;
    }
    bool load(std::vector<SatelliteElements>& moons, std::vector<std::string>& notes, std::string& error) {
        return load_planet_satellites(dir_.string(), 6, 9, moons, notes, error);
    }
    fs::path dir_;
};

// The shipped table: published periods, poles and librations where given,
// J2/J4 periods elsewhere, Hyperion's periapsis regressing; the filled gaps
// are no longer listed as assumptions, Iapetus keeps the table's periods.
TEST_F(SecularTable, ShippedTableFillsSaturnsMoons) {
    std::vector<SatelliteElements> moons;
    std::vector<std::string> notes;
    std::string error;
    ASSERT_TRUE(load(moons, notes, error)) << error;
    ASSERT_EQ(moons.size(), 9u);
    EXPECT_DOUBLE_EQ(moons[0].Pnode_years, 0.986);
    EXPECT_DOUBLE_EQ(moons[0].libration_deg, -44.85);
    EXPECT_DOUBLE_EQ(moons[2].libration_deg, 2.23);
    EXPECT_NEAR(moons[1].Pnode_years, 2.368, 0.001);  // Enceladus, J2 and J4
    EXPECT_LT(moons[6].Pw_years, 0);                  // Hyperion regresses
    EXPECT_DOUBLE_EQ(moons[7].Pw_years, 1676.69);     // Iapetus as tabulated
    EXPECT_TRUE(moons[7].precession_source.empty());
    // Titan's Laplace pole 36.214 / 83.949 lies 0.6 deg from Saturn's pole.
    const V3 saturn = radec_to_unit(40.589 * deg, 83.537 * deg);
    EXPECT_NEAR(std::acos(dot(moons[5].plane_pole_j2000, saturn)) / deg, 0.62, 0.02);
    for (const char* stale : {"Mimas: no precession period, fixed ellipse", "Rhea: no precession period, fixed ellipse",
                              "Titan: Laplace pole unknown, the planet's pole used"})
        EXPECT_EQ(std::count(notes.begin(), notes.end(), std::string(stale)), 0) << stale;
    EXPECT_EQ(std::count(notes.begin(), notes.end(), std::string("Phoebe: no precession period, fixed ellipse")), 1);
}

// Malformed rows end with one message naming the file, the moon and the fault.
TEST_F(SecularTable, MalformedRowsAreRefused) {
    struct Case {
        const char* row;
        const char* expected;
    };
    const Case cases[] = {
        {"Mimas,601,0.49x,0.986,,,,,,,,s\n", "column Pw_years is not a number: '0.49x'"},
        {"Mimas,601,0.493,0,,,,,,,,s\n", "must not be zero"},
        {"Mimas,601,0.493,0.986,-18,,,,,,,s\n", "not both"},
        {"Mimas,601,,,,40.5,,,,,,s\n", "needs both laplace_ra_deg and laplace_dec_deg"},
        {"Mimas,601,,,,40.5,95,,,,,s\n", "needs both laplace_ra_deg and laplace_dec_deg"},
        {"Mimas,601,,,,,,-44.85,506.2,,1.2,s\n", "a libration needs"},
        {"Mimas,601,,,,,,-44.85,0,316.45,1.2,s\n", "a libration needs"},
        {"Mimas,601,,,,,,nan,506.2,316.45,1.2,s\n", "is not a number"},
    };
    for (const Case& c : cases) {
        write_terms(c.row);
        std::vector<SatelliteElements> moons;
        std::vector<std::string> notes;
        std::string error;
        EXPECT_FALSE(load(moons, notes, error)) << c.row;
        EXPECT_NE(error.find("satellite_secular_terms.csv: Mimas"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    fs::remove(dir_ / "zonal_harmonics.csv");
    std::vector<SatelliteElements> moons;
    std::vector<std::string> notes;
    std::string error;
    EXPECT_FALSE(load(moons, notes, error));
    EXPECT_NE(error.find("zonal_harmonics.csv"), std::string::npos) << error;
}

}  // namespace
}  // namespace skelmar::builder
