// Star entries, magnitude codes, colours by spectral class and the layout of
// the built-in table, checked against the catalogue's own examples (Polaris
// 2.1 F8 is 2148, Vega 0.1 A0 130, Sirius -1.6 A0 -1630, Canopus -0.9 F0
// -940) and the published B1950 positions of its telling rows.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scene/star_catalogue.hpp"
#include "scene/star_entry.hpp"
#include "star_test_files.hpp"

namespace skelmar {
namespace {

struct CodeCase {
    const char* star;
    int32_t m10;
    int32_t class_code;
    int32_t code;
};

constexpr CodeCase catalogue_examples[] = {
    {"Polaris", 21, 48, 2148},
    {"Vega", 1, 30, 130},
    {"Sirius", -16, 30, -1630},
    {"Canopus", -9, 40, -940},
    {"magnitude 0.0, unknown class", 0, 0, 0},
    {"faintest of the table, M7", 50, 77, 5077},
};

TEST(StarMagnitudeCode, EncodesAndDecodesTheCatalogueExamples) {
    for (const CodeCase& c : catalogue_examples) {
        EXPECT_EQ(encode_magnitude_code(c.m10, c.class_code), c.code) << c.star;
        EXPECT_EQ(magnitude_tenths(c.code), c.m10) << c.star;
        EXPECT_EQ(spectral_class(c.code), c.class_code) << c.star;
    }
}

// Wild codes of a damaged file still decode to a class of 0 to 99.
TEST(StarMagnitudeCode, ExtremeCodesDecodeWithoutOverflow) {
    EXPECT_EQ(magnitude_tenths(INT32_MIN), -21474836);
    EXPECT_EQ(spectral_class(INT32_MIN), 48);
    EXPECT_EQ(spectral_class(INT32_MAX), 47);
}

// The sky's limits in the entries' units (1e-8 rad): right ascension from
// -pi (-314159265.4) to 2 pi (628318530.7), declination to the poles
// (+-157079632.7), each taken as its nearest integer; one unit more is not
// a star. The magnitude in tenths must fit the plot list's 16 bits.
TEST(StarEntryRange, EntriesOutsideTheSkyAreDamage) {
    struct Case {
        StarEntry star;
        const char* problem;  // "" for a star
    };
    const Case cases[] = {
        {{-314159265, 0, 100}, ""},
        {{628318531, 0, 100}, ""},
        {{0, 157079633, 100}, ""},
        {{0, -157079633, 100}, ""},
        {{0, 0, -3276899}, ""},  // m10 -32768
        {{0, 0, 3276799}, ""},   // m10 32767
        {{-314159266, 0, 100}, "a right ascension of -314159266"},
        {{628318532, 0, 100}, "a right ascension of 628318532"},
        {{0, 157079634, 100}, "a declination of 157079634"},
        {{0, -157079634, 100}, "a declination of -157079634"},
        {{0, 0, -3276900}, "a magnitude code of -3276900"},  // m10 -32769
        {{0, 0, 3276800}, "a magnitude code of 3276800"},    // m10 32768
    };
    for (const Case& c : cases) {
        const std::string problem = star_entry_problem(c.star);
        if (c.problem[0] == '\0')
            EXPECT_EQ(problem, "") << c.star.ra_1e8 << " " << c.star.dec_1e8 << " " << c.star.magnitude_code;
        else
            EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << problem;
    }
}

TEST(StarColour, ColourBySpectralClass) {
    struct Case {
        int32_t class_code;
        int16_t colour;
    };
    const Case cases[] = {{0, 2},  {5, 2},  {9, 2},  {10, 1}, {29, 1}, {30, 3}, {39, 3}, {40, 7},
                          {48, 7}, {50, 6}, {59, 6}, {60, 5}, {69, 5}, {70, 4}, {79, 4}, {80, 2}, {99, 2}};
    for (const Case& c : cases) EXPECT_EQ(star_colour(c.class_code), c.colour) << c.class_code;
}

TEST(StarEntryBytes, TwelveLittleEndianBytes) {
    std::vector<uint8_t> bytes;
    test::put_star(bytes, StarEntry{175807825, -29074848, -1630});
    ASSERT_EQ(bytes.size(), star_entry_bytes);
    EXPECT_EQ(bytes[0], 0x51);  // 175807825 = 0x0A7A9A51
    EXPECT_EQ(bytes[3], 0x0A);
    EXPECT_EQ(load_star_entry(bytes.data()), (StarEntry{175807825, -29074848, -1630}));
    uint8_t stored[12];
    store_star_entry(stored, StarEntry{-1, 2, 3});
    EXPECT_EQ(load_star_entry(stored), (StarEntry{-1, 2, 3}));
}

// Angular distance between two stored positions, arcseconds.
double separation_arcsec(int32_t ra1, int32_t dec1, int32_t ra2, int32_t dec2) {
    const double a1 = ra1 * 1e-8, d1 = dec1 * 1e-8, a2 = ra2 * 1e-8, d2 = dec2 * 1e-8;
    const double c = std::sin(d1) * std::sin(d2) + std::cos(d1) * std::cos(d2) * std::cos(a1 - a2);
    return std::acos(std::fmin(1.0, c)) * 206264.806;
}

class BuiltInTable : public ::testing::Test {
protected:
    StarCatalogue catalogue;
    void SetUp() override { load_built_in_catalogue(catalogue); }
    const StarEntry& entry(int zone, int i) const {
        return catalogue.zones[static_cast<std::size_t>(zone - 1)].entries[static_cast<std::size_t>(i - 1)];
    }
};

// Every star lies in the zone its position names, the zones are at most
// full, and every star is to magnitude 5.0.
TEST_F(BuiltInTable, StarsLieInTheirZones) {
    int32_t total = 0;
    for (int zone = 1; zone <= 4; ++zone) {
        const StarBlock& block = catalogue.zones[static_cast<std::size_t>(zone - 1)];
        ASSERT_GT(block.count, 300) << zone;
        ASSERT_LE(block.count, 426) << zone;
        total += block.count;
        for (int i = 1; i <= block.count; ++i) {
            const StarEntry& s = entry(zone, i);
            const bool north = zone <= 2;
            const bool east = zone == 1 || zone == 3;
            EXPECT_EQ(s.dec_1e8 >= 0, north) << zone << " " << i;
            if (east) {
                EXPECT_TRUE(s.ra_1e8 >= 0 && s.ra_1e8 <= 314159265) << zone << " " << i;
            } else {
                EXPECT_TRUE(s.ra_1e8 >= -314159265 && s.ra_1e8 < 0) << zone << " " << i;
            }
            EXPECT_LE(std::abs(s.dec_1e8), 157079633);
            EXPECT_LE(magnitude_tenths(s.magnitude_code), 50) << zone << " " << i;
        }
    }
    EXPECT_GT(total, 1500);
}

// Zone 1 opens with the two stars nearest the north pole in right ascension
// 0 to pi: a 4th-magnitude K star at (1h 02.6m, +86.0 deg) and Polaris
// (1h 48.8m, +89.0 deg). Positions agree with the B1950 rows within 3
// arcseconds (Sirius, of large proper motion, within 4); the magnitudes come from the Hipparcos V magnitudes of the
// source catalogue (Polaris 1.97 F7 codes 2047, not the 2148 of 2.1 F8).
TEST_F(BuiltInTable, TellingRowsOfZonesOneAndThree) {
    EXPECT_LT(separation_arcsec(entry(1, 1).ra_1e8, entry(1, 1).dec_1e8, 26860991, 150080881), 3.0);
    EXPECT_LT(separation_arcsec(entry(1, 2).ra_1e8, entry(1, 2).dec_1e8, 47527376, 155384520), 3.0);
    EXPECT_EQ(magnitude_tenths(entry(1, 2).magnitude_code), 20);
    EXPECT_EQ(spectral_class(entry(1, 2).magnitude_code), 47);

    // Sirius, the brightest star, is in zone 3 and the only one brighter than -1.0.
    int found = 0;
    for (int zone = 1; zone <= 4; ++zone)
        for (int i = 1; i <= catalogue.zones[static_cast<std::size_t>(zone - 1)].count; ++i) {
            const StarEntry& s = entry(zone, i);
            if (s.magnitude_code > -1000) continue;
            ++found;
            EXPECT_EQ(zone, 3);
            EXPECT_LT(separation_arcsec(s.ra_1e8, s.dec_1e8, 175807825, -29074848), 4.0);
            EXPECT_EQ(spectral_class(s.magnitude_code), 30);  // A0
        }
    EXPECT_EQ(found, 1);
}

}  // namespace
}  // namespace skelmar
