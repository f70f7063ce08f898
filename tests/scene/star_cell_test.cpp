// The star file's cells: record numbering, and records read from small
// hand-made files, damaged ones included.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "base/program_stop.hpp"
#include "scene/star_cell.hpp"
#include "star_test_files.hpp"

namespace skelmar {
namespace {

constexpr double deg = 3.14159265358979323846 / 180.0;

float rad(double degrees) { return static_cast<float>(degrees * deg); }

// Records count from 1 at the north pole: 36 bands of 5 degrees in declination, each of 72 cells
// of 5 degrees in right ascension, so record = 72 x band + cell + 1. Example: (7.5, 4.0) is band
// 17 (0 to 5 north), cell 1, giving 1224 + 1 + 1 = 1226.
TEST(StarCellRecord, NumberingOfTheBands) {
    struct Case {
        double ra_deg, dec_deg;
        int32_t record;
    };
    const Case cases[] = {
        {0.5, 89.0, 1},        // 85 to 90 north, first cell
        {359.5, 89.0, 72},     // 85 to 90 north, last cell
        {0.5, 86.0, 1},
        {2.5, 84.0, 73},       // 80 to 85 north
        {7.5, 4.0, 1226},      // 0 to 5 north: 1225 to 1296
        {357.5, 0.5, 1296},
        {2.5, -0.5, 1297},     // 0 to 5 south: 1297 to 1368
        {357.5, -4.9, 1368},
        {12.5, -7.0, 1371},    // 5 to 10 south, r = 2
        {0.5, -89.0, 2521},    // 85 to 90 south: 2521 to 2592
        {359.5, -89.0, 2592},
        {101.0, -16.7, 1297 + 3 * 72 + 20},  // Sirius: d = 3, r = 20
    };
    // Each case goes through rad, so the record comes from float radians, the type
    // star_cell_record takes.
    for (const Case& c : cases)
        EXPECT_EQ(star_cell_record(rad(c.ra_deg), rad(c.dec_deg)), c.record) << c.ra_deg << " " << c.dec_deg;
}

// The equator is filed in the band 0 to 5 degrees north; values on the far
// edges stay in the last cell of their row or band.
TEST(StarCellRecord, EquatorAndFarEdges) {
    // A declination of exactly 0 is filed in band 17, north of the equator, giving 1225; the -0
    // case below must land in the same cell.
    EXPECT_EQ(star_cell_record(0.0f, 0.0f), 1225);
    EXPECT_EQ(star_cell_record(rad(180.0), 0.0f), 1225 + 36);
    EXPECT_EQ(star_cell_record(rad(180.0), -0.0f), 1225 + 36);
    // A right ascension of a full turn stays in cell 72 of the band of records 1081 to 1152, not
    // in a 73rd cell that would be the next band's first.
    EXPECT_EQ(star_cell_record(static_cast<float>(2 * 3.14159265358979), rad(10.0)), 1080 + 72);
    EXPECT_EQ(star_cell_record(rad(10.0), static_cast<float>(3.14159265358979 / 2)), 3);
    EXPECT_EQ(star_cell_record(rad(10.0), -static_cast<float>(3.14159265358979 / 2)), 2523);
    // A slightly negative right ascension stays in the band's first cell, 1081, rather than
    // wrapping to its last.
    EXPECT_EQ(star_cell_record(-1e-6f, rad(10.0)), 1081);
    // NaN in both angles must still give a record inside 1 to 2592: 1297, the first cell of 0 to 5
    // south.
    EXPECT_EQ(star_cell_record(std::nanf(""), std::nanf("")), 1297);
}

// Each test writes its own file at path, which TearDown deletes; block is shared by every read, so
// each read must set count afresh.
class StarCellFile : public ::testing::Test {
protected:
    std::string path = test::scratch_path("cells.dat");
    std::unique_ptr<StarBlock> block = std::make_unique<StarBlock>();
    void TearDown() override { std::remove(path.c_str()); }

    // Reads record n of the file at path; returns the stop lines, empty when it read.
    std::vector<std::string> read(int32_t n) {
        RecordFile file;
        file.open(path, star_cell_record_bytes);
        try {
            // read_star_cell ends the program by throwing ProgramStop; catching it turns the stop
            // into lines a test can compare.
            read_star_cell(file, n, *block);
        } catch (const ProgramStop& stop) {
            return stop.lines;
        }
        return {};
    }
};

TEST_F(StarCellFile, ReadsTheCountAndEntriesOfARecord) {
    std::vector<StarEntry> full(426);
    for (int i = 0; i < 426; ++i) full[static_cast<std::size_t>(i)] = StarEntry{i, -i, 100 * i};
    // Three records: record 2 holds two stars, record 3 all 426 of full, and record 1 none.
    test::write_bytes(path, test::cell_file_bytes({{2, {{5, 6, 700}, {8, 9, -1630}}}, {3, full}}, 3));
    EXPECT_TRUE(read(2).empty());
    ASSERT_EQ(block->count, 2);
    EXPECT_EQ(block->entries[0], (StarEntry{5, 6, 700}));
    EXPECT_EQ(block->entries[1], (StarEntry{8, 9, -1630}));
    EXPECT_TRUE(read(3).empty());
    ASSERT_EQ(block->count, 426);
    // Entry 425 of full is {425, -425, 42500}, so the last slot shows all 426 were read in order.
    EXPECT_EQ(block->entries[425], (StarEntry{425, -425, 42500}));
    // Reading the empty record after the full one must reset count to 0, not leave 426 in the
    // shared block.
    EXPECT_TRUE(read(1).empty());
    EXPECT_EQ(block->count, 0);
}

TEST_F(StarCellFile, DamagedRecordsEndWithOneLineNamingTheFile) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int32_t record;
        const char* problem;
    };
    std::vector<uint8_t> cut = test::cell_file_bytes({}, 3);
    // Keeps 2 x 5120 + 100 bytes, so the file ends partway into record 3.
    cut.resize(2 * 5120 + 100);
    // Record 2's second star lies a unit beyond the north pole.
    const std::vector<uint8_t> past_pole =
        test::cell_file_bytes({{2, {{1, 157079633, 100}, {2, 157079634, 200}}}}, 2);
    const Case cases[] = {
        {"count above 426", test::cell_file_bytes({}, 2, {{2, 427}}), 2, "star cell record 2 has a star count of 427"},
        {"negative count", test::cell_file_bytes({}, 2, {{2, -1}}), 2, "star cell record 2 has a star count of -1"},
        {"record past the end", test::cell_file_bytes({}, 2), 7, "star cell record 7 lies past the end of the file"},
        {"file ends inside the record", cut, 3, "the file ends inside star cell record 3"},
        {"star beyond the pole", past_pole, 2, "star 2 of star cell record 2 has a declination of 157079634"},
    };
    for (const Case& c : cases) {
        test::write_bytes(path, c.bytes);
        const std::vector<std::string> lines = read(c.record);
        // Every damaged case must give exactly one stop line, naming both the file and the
        // problem.
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_NE(lines[0].find(path), std::string::npos) << c.what;
        EXPECT_NE(lines[0].find(c.problem), std::string::npos) << c.what << ": " << lines[0];
    }
}

TEST(StarCellParse, ShortBuffersAreCutShort) {
    auto block = std::make_unique<StarBlock>();
    std::vector<uint8_t> bytes;
    test::put_i16(bytes, 2);
    test::put_star(bytes, StarEntry{1, 2, 3});
    // Count 2 with only one entry after it: the buffer is too short for the stated count.
    EXPECT_EQ(parse_star_cell_record(bytes.data(), bytes.size(), *block).status, StarRecordStatus::cut_short);
    // One byte cannot hold even the 16-bit count.
    EXPECT_EQ(parse_star_cell_record(bytes.data(), 1, *block).status, StarRecordStatus::cut_short);
    test::put_star(bytes, StarEntry{4, 5, 6});
    // With the second entry added the same count parses, and entries fill from index 0.
    EXPECT_EQ(parse_star_cell_record(bytes.data(), bytes.size(), *block).status, StarRecordStatus::ok);
    EXPECT_EQ(block->entries[1], (StarEntry{4, 5, 6}));
}

}  // namespace
}  // namespace skelmar
