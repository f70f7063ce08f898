// The published orbit theory of Nereid against the formula as printed, and
// the theory table's bad rows.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "satellite_model.hpp"
#include "satellite_theory.hpp"

namespace skelmar::builder {
namespace {

// The almanac's own chain, straight in the B1950 equator: perifocal ->
// Neptune's orbital plane (R3(-node) R1(-gamma) R3(-node_to_pericentre)) ->
// B1950 (R3(-N_e) R1(-J_e)), T counted from the epoch.
V3 almanac_nereid_b1950(double jd) {
    const double t = jd - 2433680.5, T = t / 36525;
    const double node = 315.9958928 - 3.650272562 * T, varpi = 251.7242240 + 0.8696048083 * T;
    const double e = 0.750876291, a = 0.036840 * 149597870.7;
    const double M = std::fmod(251.14984688 + 0.9996465329 * t - varpi, 360.0) * deg;
    double E = M;
    for (int i = 0; i < 50; ++i) E -= (E - e * std::sin(E) - M) / (1 - e * std::cos(E));
    const V3 perifocal{a * (std::cos(E) - e), a * std::sqrt(1 - e * e) * std::sin(E), 0};
    const M3 orbit = mul(rot3(-node * deg), mul(rot1(-6.748231850 * deg), rot3(-(varpi - node) * deg)));
    return mul(mul(rot3(-3.522 * deg), rot1(-22.313 * deg)), mul(orbit, perifocal));
}

TEST(SatelliteTheory, NereidFollowsTheAlmanacFormulaAcrossFiftyYears) {
    // A value of the chain worked separately (1989 August 25.0), so the
    // reference itself is pinned.
    const V3 worked{4243195.1, 1777268.3, 1182770.5};
    EXPECT_LT(norm(almanac_nereid_b1950(2447763.5) - worked), 1.0);

    std::vector<SatelliteElements> moons;
    std::vector<std::string> notes;
    std::string error;
    ASSERT_TRUE(load_planet_satellites(SKELMAR_TOOLS_DATA_DIR, 8, 2, moons, notes, error)) << error;
    const SatelliteElements& nereid = moons[1];
    EXPECT_EQ(nereid.name, "Nereid");
    EXPECT_NE(nereid.theory.find("Jacobson (1990)"), std::string::npos);
    // The model turns the plane to J2000 and back; through apoapsis and
    // periapsis, from the epoch to 2000, it must stay on the printed orbit.
    for (double jd : {2433680.5, 2440000.25, 2447700.0, 2447763.5, 2447763.664, 2447900.0, 2451545.0}) {
        const V3 model = satellite_position_b1950(nereid, seconds_from_jd(jd));
        EXPECT_LT(norm(model - almanac_nereid_b1950(jd)), 0.5) << "JD " << jd;
    }
    // No mean-element fallbacks are reported for it.
    for (const std::string& note : notes)
        if (note.rfind("Nereid:", 0) == 0) {
            EXPECT_NE(note.find("published orbit theory"), std::string::npos) << note;
        }
}

TEST(SatelliteTheory, BadRowsStopWithTheFileNamed) {
    const std::string header =
        "# test\nnaif_id,epoch_jd,a_au,e,i_deg,node_deg,node_rate_deg_per_century,varpi_deg,"
        "varpi_rate_deg_per_century,lambda_deg,lambda_rate_deg_per_day,plane_i_deg,plane_node_deg,plane_equator,"
        "source,expected_error\n";
    struct Case {
        const char* row;
        const char* message;
    };
    const Case cases[] = {
        {"802,2433680.5,0.03684,0.75,6.7,316,-3.65,251.7,0.87,251.1,0.99965,22.3,3.5,B1950,s,x", nullptr},
        {"802,2433680.5,0.03684x,0.75,6.7,316,-3.65,251.7,0.87,251.1,0.99965,22.3,3.5,B1950,s,x", "column a_au"},
        {"802,2433680.5,,0.75,6.7,316,-3.65,251.7,0.87,251.1,0.99965,22.3,3.5,B1950,s,x", "column a_au"},
        {"802,2433680.5,0.03684,1.2,6.7,316,-3.65,251.7,0.87,251.1,0.99965,22.3,3.5,B1950,s,x", "prograde ellipse"},
        {"802,2433680.5,0.03684,0.75,156,316,-3.65,251.7,0.87,251.1,0.99965,22.3,3.5,B1950,s,x", "prograde ellipse"},
        {"802,2433680.5,0.03684,0.75,6.7,316,3.65,251.7,0.87,251.1,0.99965,22.3,3.5,B1950,s,x", "regressing node"},
        {"802,2433680.5,0.03684,0.75,6.7,316,-3.65,251.7,-5,251.1,0.99965,22.3,3.5,B1950,s,x", "regressing node"},
        {"802,2433680.5,0.03684,0.75,6.7,316,-3.65,251.7,0.87,251.1,nan,22.3,3.5,B1950,s,x", "lambda_rate"},
        {"802,2433680.5,0.03684,0.75,6.7,316,-3.65,251.7,0.87,251.1,1e999,22.3,3.5,B1950,s,x", "lambda_rate"},
        {"802,2433680.5,0.03684,0.75,6.7,316,-3.65,251.7,0.87,251.1,0.99965,22.3,3.5,J2000,s,x", "plane_equator"},
        {"802,2433680.5,0.03684,0.75", "column i_deg"},
    };
    const std::string path = (std::filesystem::temp_directory_path() / "skelmar_theory_test.csv").string();
    for (const Case& c : cases) {
        std::ofstream(path) << header << c.row << "\n";
        SatelliteElements s;
        s.name = "Nereid";
        s.identifier = 802;
        bool found = false;
        std::vector<std::string> notes;
        std::string error;
        const bool ok = apply_satellite_theory(path, s, found, notes, error);
        if (!c.message) {
            EXPECT_TRUE(ok && found) << error;
            EXPECT_EQ(s.name, "Nereid");
            continue;
        }
        EXPECT_FALSE(ok) << c.row;
        EXPECT_FALSE(found);
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.row << ": " << error;
    }
    // Another moon, or no table at all: nothing applies, nothing fails.
    SatelliteElements other;
    other.identifier = 801;
    bool found = true;
    std::vector<std::string> notes;
    std::string error;
    EXPECT_TRUE(apply_satellite_theory(path, other, found, notes, error));
    EXPECT_FALSE(found);
    std::filesystem::remove(path);
    EXPECT_TRUE(apply_satellite_theory(path, other, found, notes, error));
    EXPECT_FALSE(found);
}

}  // namespace
}  // namespace skelmar::builder
