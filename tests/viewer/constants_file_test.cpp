// The body constants file: entries read up to the central body's, the comet
// line, and one clear line for every damaged value.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "viewer/constants_file.hpp"
#include "base/program_stop.hpp"
#include "startup_rig.hpp"

namespace skelmar {
namespace {

using test::stop_lines;
namespace fs = std::filesystem;

// Entry i of a hand-made file: pole (10 i, i) degrees, radii (1000 i, 900 i,
// 800 i) km, period 36 i, i % 3 rings of radii 1.5 and 2.5, satellites with
// radii (k, k / 2, k / 4) and periods 100 k + i. Entries from 15 on carry the
// comet line: lengths (40 i, 2000 i) km and an epoch in 1986.
std::string entry_text(int i, int satellites = 2) {
    std::ostringstream s;
    s << 10 * i << " " << i << " " << 1000 * i << " " << 900 * i << " " << 800 * i << " " << 36 * i << " " << i % 3
      << "\n";
    for (int j = 1; j <= 15; ++j) s << (j == 1 ? "1.5" : j == 2 ? "2.5" : "0.0") << (j == 15 ? "\n" : " ");
    s << satellites << "\n";
    for (int k = 1; k <= 20; ++k) s << k << " " << k / 2.0 << " " << k / 4.0 << "\n";
    for (int k = 1; k <= 20; ++k) s << 100 * k + i << (k % 5 == 0 ? "\n" : " ");
    if (i >= 15) s << 40 * i << " " << 2000 * i << " 86 2 8 4 44 41\n";
    return s.str();
}

std::string file_text(int entries) {
    std::string text;
    for (int i = 1; i <= entries; ++i) text += entry_text(i);
    return text;
}

ConstantsEntry read_entry(const std::string& text, int body_number) {
    FreeFormatInput in("hand.con", text);
    ConstantsEntry entry;
    for (int i = 1; i <= body_number; ++i) entry = read_constants_entry(in, i);
    return entry;
}

TEST(ConstantsFile, KeepsTheEntryOfTheCentralBody) {
    const ConstantsEntry e = read_entry(file_text(9), 6);
    EXPECT_EQ(e.pole_ra_deg, 60.0f);
    EXPECT_EQ(e.pole_dec_deg, 6.0f);
    EXPECT_EQ(e.radius_a_km, 6000.0f);
    EXPECT_EQ(e.rotation_period, 216.0f);
    EXPECT_EQ(e.ring_count, 0);
    EXPECT_EQ(e.ring_radius[1], 1.5f);
    EXPECT_EQ(e.satellite_count, 2);
    EXPECT_EQ(e.satellite_radii_km[12], (Vec3f{12.0f, 6.0f, 3.0f}));
    EXPECT_EQ(e.satellite_period[12], 1206.0f);
    EXPECT_FALSE(e.has_comet_line);
}

TEST(ConstantsFile, CometEntriesCarryTheirExtraLine) {
    // Entries 15 and 16 are each followed by their comet line; those of 16 are kept.
    const ConstantsEntry e = read_entry(file_text(16), 16);
    EXPECT_TRUE(e.has_comet_line);
    EXPECT_EQ(e.radius_a_km, 16000.0f);
    EXPECT_EQ(e.comet_length_km[0], 640.0f);
    EXPECT_EQ(e.comet_length_km[1], 32000.0f);
    EXPECT_EQ(e.comet_epoch_ut, (CalendarFields{86, 2, 8, 4, 44, 41}));

    BodyConstants c;
    apply_central_body_constants(e, 16, c);
    EXPECT_EQ(c.is_comet, 1);
    EXPECT_FLOAT_EQ(c.comet_scale[0], 0.04f);
    EXPECT_FLOAT_EQ(c.comet_scale[1], 2.0f);
    // 1986-02-08 04:44:41 UT is 1139373881 s after 1950 January 1 (12 845 days
    // and 17 081 s); ET - UTC was 55.184 s (23 leap seconds then).
    EXPECT_NEAR(c.comet_epoch, 1139373881.0 + 55.184, 1e-3);
}

TEST(ConstantsFile, CentralBodyConstantsInTheirUnits) {
    const ConstantsEntry e = read_entry(file_text(8), 8);
    BodyConstants c;
    apply_central_body_constants(e, 8, c);
    EXPECT_FLOAT_EQ(c.pole_ra, static_cast<float>(80.0 * std::acos(-1.0) / 180.0));
    EXPECT_FLOAT_EQ(c.pole_dec, static_cast<float>(8.0 * std::acos(-1.0) / 180.0));
    EXPECT_EQ(c.radius_a, 8000.0f);
    EXPECT_EQ(c.axis_ratio_b, 0.9f);
    EXPECT_EQ(c.axis_ratio_c, 0.8f);
    EXPECT_EQ(c.ring_count, 2);
    EXPECT_EQ(c.is_comet, 0);
    EXPECT_EQ(c.comet_scale[0], 0.0f);
}

TEST(ConstantsFile, DamagedValuesStopWithOneLineNamingFileEntryAndValue) {
    struct Case {
        const char* what;
        std::string text;
        int body_number;
        const char* expected;
    };
    std::string letters = file_text(3);
    letters.replace(letters.find("3000"), 4, "3ooo");  // radius a of entry 3
    std::string rings = file_text(3);
    rings.replace(rings.find("30 3 3000 2700 2400 108 0"), 25, "30 3 3000 2700 2400 108 16");
    std::string huge = file_text(3);
    huge.replace(huge.find("3000 2700"), 9, "3000 2.7D300");  // radius b of entry 3
    std::string comet = file_text(15);
    comet.replace(comet.find(" 86 2 8 4 44 41"), 15, " 86 2 8 4 44");
    const Case cases[] = {
        {"a letter in a number", letters, 3,
         " hand.con: value 2 (entry 3, radius a) is not a number"},
        {"the file ends in entry 5", file_text(4), 5,
         " hand.con: value 1 (entry 5, pole right ascension) is missing: the file ends too early"},
        {"a radius beyond 32 bits", huge, 3,
         " hand.con: value 210 (entry 3, radius b) is 2.7e+300: it is beyond the 32-bit range of about 3.4e38"},
        {"sixteen rings", rings, 3, " hand.con: value 7 (entry 3, number of rings) is 16: it must be 0 to 15"},
        {"a short comet line", comet, 15,
         " hand.con: value 1 (entry 15, epoch second) is missing: the file ends too early"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto lines = stop_lines([&] { read_entry(c.text, c.body_number); });
        ASSERT_EQ(lines.size(), 1u);
        // The value number counts from the start of the file; the entry and the value name it.
        const std::string& line = lines[0];
        const std::string expected = c.expected;
        EXPECT_EQ(line.substr(0, 17), expected.substr(0, 17));
        EXPECT_NE(line.find(expected.substr(expected.find('('))), std::string::npos) << line;
    }
}

TEST(ConstantsFile, ACentralBodyWithoutRadiusStops) {
    const fs::path dir = fs::temp_directory_path() / "skelmar_constants_zero_radius";
    fs::create_directories(dir);
    std::string text = file_text(2);
    text.replace(text.find("20 2 2000 1800 1600"), 19, "20 2 0 1800 1600");
    {
        std::ofstream(dir / "zero.con") << text;
    }
    const auto lines = stop_lines([&] { read_body_constants((dir / "zero.con").string(), 2); });
    ASSERT_EQ(lines.size(), 1u);
    // Entry 2's radius a is the file's value 103 + 3.
    EXPECT_NE(lines[0].find("zero.con: value 106 (entry 2, radius a) is 0: it must be above 0 km"), std::string::npos)
        << lines[0];
    // Entry 1 is fine.
    EXPECT_EQ(read_body_constants((dir / "zero.con").string(), 1).radius_a_km, 1000.0f);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace skelmar
