// Every damaged or inconsistent ephemeris file ends the program with one
// line that names the file and says what is wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "ephemeris/block_format_writer.hpp"
#include "ephemeris/body_position.hpp"
#include "files/little_endian.hpp"
#include "ephemeris/planet_ephemeris_writer.hpp"
#include "ephemeris/satellite_ephemeris_writer.hpp"
#include "ephemeris/spacecraft_ephemeris_writer.hpp"
#include "files/scratch_files.hpp"

namespace skelmar {
namespace {

using Bytes = std::vector<uint8_t>;
// Stored into positions, rates and base times to check that non-finite values are caught.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Valid files, the same as the evaluator tests use: a planet file of records
// 2 and 3 (1000 s each from E0 = 1000 s), a satellite file of 501 (records 2
// and 3) and 502 (record 4) covering (0, 2000), a spacecraft file of 4 samples.
void write_planet(const std::string& path) {
    // With E0 = 1000 s and R = 1/1000 records per second, 1500, 2500 and 3500 s fall in records 2,
    // 3 and 4, the last past the file's two data records.
    const std::vector<PlanetRecord> records{
        {1000.0, {{0, {1e8, 0, 0}}, {500, {0, 1e8, 0}}, {1000, {-1e8, 0, 0}}}},
        {2000.0, {{0, {-1e8, 0, 0}}, {500, {0, -1e8, 0}}, {1000, {1e8, 0, 0}}}},
    };
    // In the cases each planet record is 4096 bytes, record 1 being the header; a record's sample
    // count is at byte 8, its first sample's time at 12 and position at 20, and the next sample's
    // time 32 bytes after the first.
    ASSERT_TRUE(write_planet_ephemeris(path, 1000.0, 1.0 / 1000.0, records));
}

void write_satellites(const std::string& path) {
    // Identifier less 500 gives the satellite number, so 501 is satellite 1; it takes two records
    // at 1/1000 per second and 502 one record at 1/2000 per second.
    const std::vector<SatelliteSeries> satellites{
        {501, 1.0 / 1000.0,
         {{0.0, {{0.0f, {1000, 0, 0}}, {1000.0f, {0, 1000, 0}}}},
          {1000.0, {{0.0f, {0, 1000, 0}}, {1000.0f, {-1000, 0, 0}}}}}},
        {502, 1.0 / 2000.0, {{0.0, {{0.0f, {0, 0, 3000}}, {2000.0f, {3000, 0, 0}}}}}},
    };
    // In the cases bytes 20 and 28 hold the rates of satellites 1 and 2 and bytes 36 and 40 their
    // first records, as the expected messages show; at rate 1/500, 1500 s gives satellite 1 record
    // 2 + 3 = 5 and satellite 2 record 4 + 3 = 7.
    ASSERT_TRUE(write_satellite_ephemeris(path, 0.0, 2000.0, satellites));
}

// Encodes 4 valid samples, then overwrites the i32 sample count at byte 8, after the 8-byte base
// time; keep_bytes cuts the 76-byte record if smaller, and the SIZE_MAX default keeps it whole.
Bytes spacecraft_record(int32_t n_written, std::size_t keep_bytes = SIZE_MAX) {
    Bytes r = encode_spacecraft_record(0.0, {0.0f, 100.0f, 200.0f, 300.0f},
                                       {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    store_i32_le(&r[8], n_written);
    if (keep_bytes < r.size()) r.resize(keep_bytes);
    return r;
}

// Reads the whole file, lets change edit the bytes in place and writes them back, so a case
// damages a valid file at a known offset.
void patch(const std::string& path, const std::function<void(Bytes&)>& change) {
    Bytes b = testing::read_bytes(path);
    change(b);
    testing::write_bytes(path, b);
}

using Action = std::function<void(EphemerisState&, const std::string&)>;

// Only names the planet file before asking for body 5 at t; no open call comes first, so
// get_body_position itself reads the file.
Action planet_at(double t) {
    return [t](EphemerisState& s, const std::string& name) {
        s.planet_file_name = name;
        Vec3d r{};
        get_body_position(s, 5, t, r);
    };
}

// The satellite file is opened explicitly before the request, unlike the planet file.
Action satellite_at(int32_t id, double t) {
    return [id, t](EphemerisState& s, const std::string& name) {
        s.satellite_file_name = name;
        open_satellite_ephemeris(s);
        Vec3d r{};
        get_body_position(s, id, t, r);
    };
}

// The time open_spacecraft_ephemeris gives back is not needed by these cases.
void open_spacecraft(EphemerisState& s, const std::string& name) {
    double time = 0;
    open_spacecraft_ephemeris(s, name, time);
}

// One damaged-file case: its test name, a maker that writes the file at a path, the call that must
// stop, and the reason that must follow the path on the stop line.
struct DamageCase {
    const char* name;
    std::function<void(const std::string&)> make;
    Action act;
    std::string problem;
};

// Built once as a function-local static so the test and INSTANTIATE_TEST_SUITE_P, which calls this
// while gtest registers tests to count and name the cases, see the same list.
const std::vector<DamageCase>& damage_cases() {
    static const std::vector<DamageCase> cases{
        // Earth and planet files.
        {"planet_count_1", [](auto& p) { write_planet(p); patch(p, [](Bytes& b) { store_i32_le(&b[4096 + 8], 1); }); },
         planet_at(1500), "record 2 is malformed: its sample count is 1 (2 to 127 expected)"},
        {"planet_count_128", [](auto& p) { write_planet(p); patch(p, [](Bytes& b) { store_i32_le(&b[4096 + 8], 128); }); },
         planet_at(1500), "record 2 is malformed: its sample count is 128 (2 to 127 expected)"},
        {"planet_times_repeat", [](auto& p) { write_planet(p); patch(p, [](Bytes& b) { store_f64_le(&b[8192 + 12 + 32], 0.0); }); },
         planet_at(2500), "record 3 is malformed: its sample times do not increase"},
        {"planet_position_nan", [](auto& p) { write_planet(p); patch(p, [](Bytes& b) { store_f64_le(&b[4096 + 20], nan); }); },
         planet_at(1500), "record 2 is malformed: a position is not finite"},
        {"planet_cut_short", [](auto& p) { write_planet(p); patch(p, [](Bytes& b) { b.resize(8192 + 100); }); },
         planet_at(2500), "record 3 is cut short (the file ends inside it)"},
        {"planet_past_end", [](auto& p) { write_planet(p); }, planet_at(3500),
         "a request for 3500.000 s needs record 4, past the last record (3)"},
        {"planet_before_first", [](auto& p) { write_planet(p); }, planet_at(-5000),
         "a request for -5000.000 s falls before the first record"},
        {"planet_far_future", [](auto& p) { write_planet(p); }, planet_at(1e300),
         "a request for 1.000000e+300 s lies outside the file's records"},
        {"planet_no_first_record", [](auto& p) { testing::write_bytes(p, Bytes(100, 0)); }, planet_at(1500),
         "is too short to hold its first record (4096 bytes)"},
        {"planet_rate_nan", [](auto& p) { write_planet(p); patch(p, [](Bytes& b) { store_f64_le(&b[24], nan); }); },
         planet_at(1500), "record 1 is malformed: E0 or R is not a finite number"},
        // Satellite file.
        {"satellites_21", [](auto& p) { write_satellites(p); patch(p, [](Bytes& b) { store_i32_le(&b[16], 21); }); },
         satellite_at(501, 500), "record 1 lists 21 satellites (0 to 20 expected)"},
        {"satellite_number_0", [](auto& p) { write_satellites(p); patch(p, [](Bytes& b) { store_i32_le(&b[20 + 40], 500); }); },
         satellite_at(501, 500), "record 1, satellite entry 1: identifier 500 is not satellite number 1"},
        {"satellites_out_of_order",
         [](auto& p) {
             write_satellites(p);
             // Swaps the identifiers at bytes 60 and 64, so entry 1 reads 502 and fails the check
             // of identifier against entry position.
             patch(p, [](Bytes& b) { store_i32_le(&b[60], 502); store_i32_le(&b[64], 501); });
         },
         satellite_at(501, 500), "record 1, satellite entry 1: identifier 502 is not satellite number 1"},
        {"satellite_first_record_1", [](auto& p) { write_satellites(p); patch(p, [](Bytes& b) { store_i32_le(&b[36], 1); }); },
         satellite_at(501, 500), "record 1, satellite entry 1: the first record is 1 (2 or more expected)"},
        {"satellite_count_1", [](auto& p) { write_satellites(p); patch(p, [](Bytes& b) { store_i32_le(&b[2048 + 8], 1); }); },
         satellite_at(501, 500), "record 2 is malformed: its sample count is 1 (2 to 127 expected)"},
        {"satellite_times_nan", [](auto& p) { write_satellites(p); patch(p, [](Bytes& b) { store_f32_le(&b[2048 + 12], std::nanf("")); }); },
         satellite_at(501, 500), "record 2 is malformed: its sample times do not increase"},
        {"satellite_rate_negative", [](auto& p) { write_satellites(p); patch(p, [](Bytes& b) { store_f64_le(&b[28], -1.0); }); },
         satellite_at(501, 500), "record 1, satellite entry 2: the rate (records per second) is not a number of 0 or more"},
        {"satellite_above_count", [](auto& p) { write_satellites(p); }, satellite_at(503, 500),
         "has no satellite number 3 (identifier 503; the file lists 2)"},
        {"satellite_cut_short", [](auto& p) { write_satellites(p); patch(p, [](Bytes& b) { b.resize(3 * 2048 + 10); }); },
         satellite_at(502, 500), "record 4 is cut short (the file ends inside it)"},
        {"satellite_runs_into_next", [](auto& p) { write_satellites(p); patch(p, [](Bytes& b) { store_f64_le(&b[20], 1.0 / 500.0); }); },
         satellite_at(501, 1500), "a request for satellite 1 at 1500.000 s needs record 5, past that satellite's last record (3)"},
        // Listed as 1, 2, 3 but stored as 1, 3, 2: satellite 1 owns record 2
        // only, and record 3 belongs to satellite 3 (the entry after it, 2,
        // starts at record 4).
        {"satellite_runs_into_one_stored_after_it",
         [](auto& p) {
             // Each satellite gets one record spanning 0 to 2000 s, so the writer stores them as
             // records 2, 3 and 4 in list order.
             const auto one_record = [](int32_t id, float x) {
                 return SatelliteSeries{id, 1.0 / 1000.0, {{0.0, {{0.0f, {x, 0, 0}}, {2000.0f, {0, x, 0}}}}}};
             };
             ASSERT_TRUE(write_satellite_ephemeris(p, 0.0, 2000.0,
                                                   {one_record(501, 1000), one_record(502, 2000), one_record(503, 3000)}));
             patch(p, [](Bytes& b) {
                 store_i32_le(&b[20 + 8 * 3 + 4], 4);  // first(2)
                 store_i32_le(&b[20 + 8 * 3 + 8], 3);  // first(3)
                 // Exchanges the bytes of records 3 and 4 so each satellite's data sits where its
                 // patched first record points; satellite 1 at 1500 s then needs record 2 + 1 = 3,
                 // which belongs to satellite 3.
                 std::swap_ranges(b.begin() + 2 * 2048, b.begin() + 3 * 2048, b.begin() + 3 * 2048);
             });
         },
         satellite_at(501, 1500), "a request for satellite 1 at 1500.000 s needs record 3, past that satellite's last record (2)"},
        {"satellite_past_end", [](auto& p) { write_satellites(p); patch(p, [](Bytes& b) { store_f64_le(&b[28], 1.0 / 500.0); }); },
         satellite_at(502, 1500), "a request for satellite 2 at 1500.000 s needs record 7, past the last record (4)"},
        {"satellite_first_record_huge",
         [](auto& p) {
             write_satellites(p);
             // Satellite 2 starts at record 2000000000 and runs at 1e6 records per second, so 1500
             // s gives 2e9 + 1.5e9 = 3.5e9, beyond an int32, which must be reported as outside the
             // file.
             patch(p, [](Bytes& b) { store_i32_le(&b[40], 2000000000); store_f64_le(&b[28], 1.0e6); });
         },
         satellite_at(502, 1500), "a request for satellite 2 at 1500.000 s lies outside the file's records"},
        {"satellite_header_short", [](auto& p) { testing::write_bytes(p, Bytes(2000, 0)); }, satellite_at(501, 500),
         "is too short to hold its first record (2048 bytes)"},
        // Spacecraft file.
        {"spacecraft_count_1", [](auto& p) { ASSERT_TRUE(write_block_file(p, {spacecraft_record(1)})); }, open_spacecraft,
         "its sample count is 1 (2 to 500 expected)"},
        {"spacecraft_count_501", [](auto& p) { ASSERT_TRUE(write_block_file(p, {spacecraft_record(501)})); }, open_spacecraft,
         "its sample count is 501 (2 to 500 expected)"},
        {"spacecraft_count_negative", [](auto& p) { ASSERT_TRUE(write_block_file(p, {spacecraft_record(-7)})); }, open_spacecraft,
         "its sample count is -7 (2 to 500 expected)"},
        {"spacecraft_record_short", [](auto& p) { ASSERT_TRUE(write_block_file(p, {spacecraft_record(4, 12 + 16 * 4 - 1)})); },
         open_spacecraft, "its record is shorter than its 4 samples"},
        {"spacecraft_no_count", [](auto& p) { ASSERT_TRUE(write_block_file(p, {spacecraft_record(4, 10)})); }, open_spacecraft,
         "its record is shorter than the base time and sample count"},
        {"spacecraft_times_fall",
         [](auto& p) {
             // Times 0, 100, 50 stop increasing at the third sample.
             ASSERT_TRUE(write_spacecraft_ephemeris(p, 0.0, {0.0f, 100.0f, 50.0f}, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}));
         },
         open_spacecraft, "its sample times do not increase"},
        {"spacecraft_base_time_nan",
         [](auto& p) { ASSERT_TRUE(write_spacecraft_ephemeris(p, nan, {0.0f, 1.0f}, {{0, 0, 0}, {1, 0, 0}})); },
         open_spacecraft, "its base time is not a finite number"},
        {"spacecraft_no_4B", [](auto& p) { testing::write_bytes(p, {0x4C, 1, 0, 1, 0x82}); }, open_spacecraft,
         "is not in the block format (it starts with the byte 4C hex, not 4B hex)"},
        {"spacecraft_framing",
         [](auto& p) { ASSERT_TRUE(write_block_file(p, {spacecraft_record(4)})); patch(p, [](Bytes& b) { b[2 + 76] = 0x4D; }); },
         open_spacecraft, "bad block framing in record 1: a block's length bytes differ (4C hex and 4D hex)"},
        {"spacecraft_block_cut",
         [](auto& p) { ASSERT_TRUE(write_block_file(p, {spacecraft_record(4)})); patch(p, [](Bytes& b) { b.resize(50); }); },
         open_spacecraft, "record 1 is cut short: the file ends inside a block"},
        {"spacecraft_empty", [](auto& p) { testing::write_bytes(p, {0x4B, 0x82}); }, open_spacecraft,
         "holds no record (it ends at once)"},
        // Body ephemeris list.
        {"list_two_names", [](auto& p) { testing::write_text(p, "'earth.eph' 'jup.eph'\n"); },
         [](EphemerisState& s, const std::string& name) { open_body_ephemerides(s, name); },
         "value 3 (satellite ephemeris file name) is missing: the file ends too early"},
    };
    return cases;
}

// The parameter is an index into damage_cases(), which keeps the cases, with their std::function
// members, in one static list.
class DamagedFile : public ::testing::TestWithParam<std::size_t> {};

TEST_P(DamagedFile, StopsWithOneLineNamingTheFile) {
    const DamageCase& c = damage_cases()[GetParam()];
    testing::ScratchFolder folder;
    // Each run gets its own scratch folder, and the case name serves as the file name.
    const std::string path = folder.file(c.name);
    c.make(path);
    EphemerisState state;
    // The single stop line is a space, the path as given, a colon and the case's problem.
    EXPECT_EQ(testing::stop_lines([&] { c.act(state, path); }), std::vector<std::string>{" " + path + ": " + c.problem});
}

// Range gives one test per case, and the generator reuses each case's name, which holds only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedFile, ::testing::Range<std::size_t>(0, damage_cases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return std::string(damage_cases()[info.param].name);
                         });

// A missing file stops with four lines rather than the one-line form: the message, the file name,
// a blank line and the termination line.
TEST(MissingEphemerisFile, StopsWithFileNotFound) {
    testing::ScratchFolder folder;
    // Names without quotes, split by single spaces, are read as well.
    testing::write_text(folder.file("jup.lst"), "earth.eph jup.eph jup.sat");
    EphemerisState state;
    // Opening the list only takes the names; the missing planet file is found only when
    // get_body_position reads it.
    open_body_ephemerides(state, folder.file("jup.lst"));
    EXPECT_EQ(state.planet_file_name, "jup.eph");
    const std::vector<std::string> not_found{" File not found -- check directory and spelling", "   file: jup.eph", "",
                                             " Skelmar terminated"};
    Vec3d r{};
    EXPECT_EQ(testing::stop_lines([&] { get_body_position(state, 5, 0.0, r); }), not_found);
    // A missing list file and a missing spacecraft file stop the same way, with the name as passed
    // on the second line.
    EXPECT_EQ(testing::stop_lines([&] { open_body_ephemerides(state, folder.file("none.lst")); }).at(1),
              "   file: " + folder.file("none.lst"));
    double time = 0;
    EXPECT_EQ(testing::stop_lines([&] { open_spacecraft_ephemeris(state, "v1j.sc", time); }).at(1), "   file: v1j.sc");
}

}  // namespace
}  // namespace skelmar
