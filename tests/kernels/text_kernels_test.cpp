// Text kernels: leap seconds against the standard routines' offsets, and
// planetary constants against hand-computed values.
#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>

#include "kernels/kernel_time.hpp"
#include "kernels/leap_seconds.hpp"
#include "kernels/planetary_constants.hpp"
#include "kernels/text_kernel.hpp"

namespace skelmar {
namespace {

// The leap-second file is read from the source tree, and each date is checked three ways: the
// TAI-UTC count against ERFA's eraDat exactly, TDB-UTC against ERFA's own sum within 50
// microseconds, and the TDB-to-UTC round trip within 0.1 microsecond.
TEST(LeapSeconds, UtcToTdbAgreesWithTheStandardRoutines) {
    const LeapSeconds ls =
        LeapSeconds::from(TextKernel::read(std::string(SKELMAR_SOURCE_DIR) + "/tests/kernels/data/naif0012.tls"));
    struct Date {
        int y, m, d;
        double seconds;
    } dates[] = {{1972, 1, 1, 0.5}, {1979, 3, 5, 43525}, {1980, 11, 12, 85000}, {1986, 1, 24, 64000},
                 {1989, 8, 25, 14160}, {1995, 12, 7, 79440}, {2006, 6, 1, 0}, {2024, 2, 29, 43200}};
    for (const Date& d : dates) {
        // Here utc is seconds from the J2000 epoch, which is why the Julian date below adds it to
        // 2451545.0.
        const double utc = calendar_seconds(d.y, d.m, d.d) + d.seconds;
        double tai_utc = 0;
        // eraDat takes the time of day as a fraction of a day and returns 0 on success; any other
        // status stops the test here.
        ASSERT_EQ(eraDat(d.y, d.m, d.d, d.seconds / 86400.0, &tai_utc), 0);
        // Exact equality holds because from 1972 on both sides give a whole number of seconds.
        EXPECT_EQ(ls.tai_minus_utc(utc), tai_utc) << d.y;
        // TDB - TT of the full series, at the geocentre.
        const double tt_jd = 2451545.0 + (utc + tai_utc + 32.184) / 86400.0;
        // Passing the date as two parts keeps precision, and the zero observer terms give the
        // value at the geocentre.
        const double tdb_tt = eraDtdb(2451545.0, tt_jd - 2451545.0, 0.0, 0.0, 0.0, 0.0);
        EXPECT_NEAR(ls.tdb_from_utc(utc) - utc, tai_utc + 32.184 + tdb_tt, 50e-6) << d.y;
        EXPECT_NEAR(ls.utc_from_tdb(ls.tdb_from_utc(utc)), utc, 1e-7);
    }
}

// The text covers commentary before the first data block, D exponents, lists spread over lines
// with commas or spaces, a doubled quote, an @ date, an append with +=, a text block that hides E,
// and a data marker followed by spaces.
TEST(TextKernel, ReadsAssignmentsListsTextsDatesAndAppends) {
    const TextKernel k = TextKernel::parse("t.tk",
                                           "KPL/PCK\nCommentary A = 5 is not data\n\\begindata\n"
                                           "A = 1.5D3\nB = ( 1, -2.5e-1 3D+0\n      4 )\nC = ( 'one' 'it''s' )\n"
                                           "D = @1972-JAN-1\nB += ( 5 )\n\\begintext\nE = 7\n\\begindata  \nA = 2\n");
    // The later A = 2 replaces 1.5D3, so a plain assignment overwrites while += extends.
    EXPECT_EQ(k.numbers("A"), std::vector<double>{2.0});
    EXPECT_EQ(k.numbers("B"), (std::vector<double>{1, -0.25, 3, 4, 5}));
    ASSERT_EQ(k.variables().at("C").size(), 2u);
    // Two single quotes inside a quoted string read as one quote.
    EXPECT_EQ(k.variables().at("C")[1].text, "it's");
    // 1972-01-01 00:00 is 10,227 days and 12 hours before J2000.
    EXPECT_EQ(k.numbers("D").front(), -10227.0 * 86400.0 - 43200.0);
    // E comes after \begintext, so it is commentary and never stored.
    EXPECT_FALSE(k.has("E"));
}

// Neptune and Triton from the IAU 2009 report (the values of pck00010).
constexpr const char* neptune_constants = R"(\begindata
BODY899_RADII = ( 24764 24764 24341 )
BODY899_POLE_RA = ( 299.36 0. 0. )
BODY899_POLE_DEC = ( 43.46 0. 0. )
BODY899_PM = ( 253.18 536.3128492 0. )
BODY899_NUT_PREC_RA = ( 0.70 0. 0. 0. 0. 0. 0. 0. )
BODY899_NUT_PREC_DEC = ( -0.51 0. 0. 0. 0. 0. 0. 0. )
BODY899_NUT_PREC_PM = ( -0.48 0. 0. 0. 0. 0. 0. 0. )
BODY8_NUT_PREC_ANGLES = ( 357.85 52.316 323.92 62606.6 220.51 55064.2 354.27 46564.5
                          75.31 26109.4 35.36 14325.4 142.61 2824.6 177.85 52.316 )
BODY801_POLE_RA = ( 299.36 0. 0. )
BODY801_POLE_DEC = ( 41.17 0. 0. )
BODY801_PM = ( 296.53 -61.2572637 0. )
BODY801_NUT_PREC_RA = ( 0. 0. 0. 0. 0. 0. 0. -32.35 )
BODY801_NUT_PREC_DEC = ( 0. 0. 0. 0. 0. 0. 0. 22.55 )
BODY801_NUT_PREC_PM = ( 0. 0. 0. 0. 0. 0. 0. 22.25 )
\begintext
)";

TEST(PlanetaryConstants, PolesAndMeridiansWithTheirPeriodicTerms) {
    const PlanetaryConstants pc(TextKernel::parse("nep.tpc", neptune_constants));
    EXPECT_EQ(pc.radii_km(899), (Vec3d{24764, 24764, 24341}));
    // Triton's block gives no radii, so the body has orientation data without a shape.
    EXPECT_FALSE(pc.has_radii(801));
    // At 1989-08-25 03:56 TDB: T = -10.3558 centuries before... computed by hand below.
    const double tdb = calendar_seconds(1989, 8, 25, 3, 56);
    // d counts days and T Julian centuries from J2000 TDB; n is the first pair of
    // BODY8_NUT_PREC_ANGLES and n7 the eighth, each a constant plus a rate per century.
    const double d = tdb / 86400.0, T = d / 36525.0, rad = std::acos(-1.0) / 180;
    const double n = (357.85 + 52.316 * T) * rad, n7 = (177.85 + 52.316 * T) * rad;
    const BodyOrientation nep = pc.orientation(899, tdb);
    // Neptune's periodic terms are nonzero only in the first slot, so only n enters, as a sine for
    // RA and the meridian and a cosine for declination.
    EXPECT_NEAR(nep.pole_ra_deg, 299.36 + 0.70 * std::sin(n), 1e-12);
    EXPECT_NEAR(nep.pole_dec_deg, 43.46 - 0.51 * std::cos(n), 1e-12);
    // The meridian is about 536 degrees a day times some 3,780 days, near 2e6 degrees, where
    // doubles hold only about 4e-10, hence the looser tolerance.
    EXPECT_NEAR(nep.prime_meridian_deg, 253.18 + 536.3128492 * d - 0.48 * std::sin(n), 1e-9);
    const BodyOrientation triton = pc.orientation(801, tdb);
    // Triton's terms are zero except the eighth, so only n7 contributes.
    EXPECT_NEAR(triton.pole_ra_deg, 299.36 - 32.35 * std::sin(n7), 1e-12);
    EXPECT_NEAR(triton.pole_dec_deg, 41.17 + 22.55 * std::cos(n7), 1e-12);
    EXPECT_NEAR(triton.prime_meridian_deg, 296.53 - 61.2572637 * d + 22.25 * std::sin(n7), 1e-9);
}

}  // namespace
}  // namespace skelmar
