// The table of built-in rotation models against values evaluated separately
// from the published expressions, in 64-bit arithmetic.
#include "geometry/rotation_model.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace skelmar {
namespace {

struct ExpectedAngles {
    int32_t id;
    double alpha0_deg, delta0_deg, w_deg;  // W reduced into 0..360
};

// Every model at d = 11000.5 days after 1950 January 1, 0 h (early 1980),
// where every periodic argument is well away from zero. Evaluated from the
// published expressions with an independent transcription of the table.
constexpr ExpectedAngles at_day_11000_5[] = {
    {1, 280.900000000, 61.400000000, 31.336751250},    // Mercury
    {2, 272.800000000, 67.200000000, 117.263602741},   // Venus
    {3, 0.000000000, 90.000000000, 322.098106150},     // Earth
    {301, 268.012757565, 65.208990388, 112.725540675}, // Moon
    {4, 317.342000000, 52.711000000, 78.762991500},    // Mars
    {401, 319.096232340, 52.770035694, 283.302900972}, // Phobos
    {402, 316.032352378, 55.103334639, 313.642183952}, // Deimos
    {5, 268.000000000, 64.500000000, 51.867999999},    // Jupiter
    {501, 268.000000000, 64.500000000, 262.956276900}, // Io
    {502, 268.030000000, 64.520000000, 51.085861750},  // Europa
    {503, 268.150000000, 64.570000000, 35.667904050},  // Ganymede
    {504, 268.680000000, 64.830000000, 210.122035750}, // Callisto
    {505, 268.000000000, 64.500000000, 185.635787300}, // Amalthea
    {6, 38.500000000, 83.310000000, 215.133351201},    // Saturn
    {601, 27.881250698, 84.209895565, 134.787896763},  // Mimas
    {602, 38.500000000, 83.310000000, 43.671549800},   // Enceladus
    {603, 30.252785355, 82.794532036, 90.977379212},   // Tethys
    {604, 38.500000000, 83.310000000, 231.555065800},  // Dione
    {605, 37.760342178, 83.340000000, 45.347417337},   // Rhea
    {606, 36.016585583, 83.710000000, 35.430009682},   // Titan
    {607, 31.534547457, 83.800000000, 351.459934321},  // Hyperion
    {608, 289.260000000, 78.730000000, 155.157078550}, // Iapetus
    {7, 76.761000000, 14.920000000, 160.456500000},    // Uranus
    {701, 76.761000000, 14.920000000, 270.369502350},  // Ariel
    {702, 76.761000000, 14.920000000, 306.784006800},  // Umbriel
    {703, 76.761000000, 14.920000000, 47.660981150},   // Titania
    {704, 76.761000000, 14.920000000, 30.382218750},   // Oberon
    {705, 76.761000000, 14.920000000, 312.269744150},  // Miranda
    {8, 294.910000000, 40.530000000, 204.375000000},   // Neptune
    {801, 293.843119580, 21.690732608, 189.557734886}, // Triton
    {9, 311.000000000, 4.000000000, 247.818000000},    // Pluto
};

// Difference of two angles in degrees, folded into -180..180.
double angle_difference_deg(double a, double b) {
    double d = std::fmod(a - b, 360.0);
    if (d > 180.0) d -= 360.0;
    if (d < -180.0) d += 360.0;
    return d;
}

TEST(RotationModel, EveryModelMatchesTheIndependentEvaluation) {
    // The coefficients are 32-bit except W's constant and rate; their rounding
    // moves no angle by more than a few 1e-5 degrees at this date.
    constexpr double tolerance_deg = 1.0e-4;
    for (const ExpectedAngles& e : at_day_11000_5) {
        SCOPED_TRACE(e.id);
        const std::optional<RotationAngles> got = rotation_model_angles(e.id, 11000.5);
        ASSERT_TRUE(got.has_value());
        EXPECT_NEAR(got->alpha0_deg, e.alpha0_deg, tolerance_deg);
        EXPECT_NEAR(got->delta0_deg, e.delta0_deg, tolerance_deg);
        EXPECT_NEAR(angle_difference_deg(got->w_deg, e.w_deg), 0.0, tolerance_deg);
    }
}

TEST(RotationModel, TableHoldsExactlyTheListedBodiesOnce) {
    std::set<int32_t> ids;
    for (const RotationModel& model : rotation_models()) {
        EXPECT_TRUE(ids.insert(model.id).second) << "duplicate " << model.id;
    }
    std::set<int32_t> expected;
    for (const ExpectedAngles& e : at_day_11000_5) expected.insert(e.id);
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(find_rotation_model(599), nullptr);  // central-body centre identifiers have no model
    EXPECT_EQ(find_rotation_model(506), nullptr);
    EXPECT_FALSE(rotation_model_angles(10, 0.0).has_value());
}

TEST(RotationModel, PrimeMeridianAtTheQuotedDates) {
    // Jupiter at d = 0: W = 80.6 deg; Io at d = 1: 262.72 + 203.4889538.
    EXPECT_NEAR(rotation_model_angles(5, 0.0)->w_deg, 80.6, 1e-12);
    EXPECT_NEAR(rotation_model_angles(501, 1.0)->w_deg, 466.2089538, 1e-9);
}

TEST(RotationModel, PeriodicArgumentsRunOnDaysOrCenturies) {
    // E runs on days, S3 on Julian centuries of 36525 days.
    EXPECT_NEAR(periodic_argument_deg(PeriodicArgument::E, 1000.0), 12.112 - 52.992, 1e-4);
    EXPECT_NEAR(periodic_argument_deg(PeriodicArgument::S3, 36525.0), 68.6 - 36505.5, 1e-4);
    EXPECT_NEAR(periodic_argument_deg(PeriodicArgument::N, 36525.0 / 2.0), 158.34 + 31.0, 1e-4);
}

TEST(RotationModel, WRateKeepsDegreePrecisionDecadesAfter1950) {
    // d = 15000 days (1991): Phobos' W is near 1.7e7 degrees; with a 32-bit
    // rate it would be off by about a degree. 270.23 + 1128.844479 d
    // + 6.6e-9 d^2 - 1.42 sin M1, M1 = 207.34 - 0.435764 d.
    const double d = 15000.0;
    const double m1_rad = (207.34 - 0.435764 * d) * 3.14159265358979323846 / 180.0;
    const double expected = 270.23 + 1128.844479 * d + 6.6e-9 * d * d - 1.42 * std::sin(m1_rad);
    EXPECT_NEAR(angle_difference_deg(rotation_model_angles(401, d)->w_deg, expected), 0.0, 1e-4);
}

TEST(RotationModel, PoleConstantsAndPeriodicTermsAre32BitWhileWsConstantIs64Bit) {
    // Expected values are built from the listed expressions with every
    // coefficient rounded to 32 bits except W's constant and daily rate. The
    // same expression in full 64-bit coefficients lies well outside the
    // tolerance, so a coefficient held at the wrong width shows up.
    constexpr double kRad = 3.14159265358979323846 / 180.0;
    constexpr double tolerance_deg = 1.0e-11;
    const auto f = [](float x) { return static_cast<double>(x); };
    const double d = 1000.25;
    const double e32 = f(12.112f) - f(0.052992f) * d;  // Moon's E
    const double e64 = 12.112 - 0.052992 * d;
    struct Case {
        const char* what;
        double got, expected, all_64_bit;
    };
    const RotationAngles mercury = *rotation_model_angles(1, 0.0);
    const RotationAngles moon = *rotation_model_angles(301, d);
    const Case cases[] = {
        {"Mercury alpha0", mercury.alpha0_deg, f(280.9f), 280.9},
        {"Mercury delta0", mercury.delta0_deg, f(61.4f), 61.4},
        {"Mercury W at d = 0 (64-bit constant)", mercury.w_deg, 184.74, f(184.74f)},
        {"Moon alpha0", moon.alpha0_deg, f(270.0f) - f(3.878f) * std::sin(e32 * kRad),
         270.0 - 3.878 * std::sin(e64 * kRad)},
        {"Moon delta0", moon.delta0_deg, f(66.534f) + f(1.543f) * std::cos(e32 * kRad),
         66.534 + 1.543 * std::cos(e64 * kRad)},
        {"Moon W", moon.w_deg, 244.375 + 13.1763581 * d + f(3.558f) * std::sin(e32 * kRad),
         244.375 + 13.1763581 * d + 3.558 * std::sin(e64 * kRad)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_GT(std::fabs(c.expected - c.all_64_bit), 100.0 * tolerance_deg);
        EXPECT_NEAR(c.got, c.expected, tolerance_deg);
    }
}

}  // namespace
}  // namespace skelmar
