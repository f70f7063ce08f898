// Damaged kernels end with one line naming the file and the fault.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "base/program_stop.hpp"
#include "kernels/daf_file.hpp"
#include "kernels/spk_kernel_set.hpp"
#include "kernels/spk_writer.hpp"
#include "kernels/text_kernel.hpp"
#include "kernels/leap_seconds.hpp"
#include "known_motion.hpp"

namespace skelmar {
namespace {

using testing::day_s;

// A good little-endian kernel: one type 2 segment (summary in record 2,
// array from word 385).
std::vector<uint8_t> good_kernel() {
    // The damage offsets below imply this segment's layout: three records of 29 words each, over a
    // span from 0 to one day, for target 501 relative to centre 5.
    const testing::CircularMotion orbit{1.0e5, 2 * day_s, 0};
    return spk_file_bytes({chebyshev_segment(2, 501, 5, 1, 0, day_s, 3, 8, orbit)}, {});
}

// Writes v as four little-endian bytes, lowest byte first. The bit_cast to unsigned keeps the
// right shifts well defined for negative values.
void put_i32(std::vector<uint8_t>& b, std::size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(std::bit_cast<uint32_t>(v) >> (8 * i));
}
// Writes the IEEE bit pattern of v as eight little-endian bytes, which matches the byte order of
// the kernel built by good_kernel.
void put_f64(std::vector<uint8_t>& b, std::size_t at, double v) {
    for (int i = 0; i < 8; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(std::bit_cast<uint64_t>(v) >> (8 * i));
}

// Record 2 begins with three doubles (next record, previous record, summary count), so its first
// summary starts 24 bytes in. The summary holds two doubles (start, end) followed by six ints at
// +16: target, centre, frame, type, begin word, end word.
constexpr std::size_t summary = 1024 + 24;  // first summary of record 2
// Words are numbered from 1, so word 385 begins at byte (385 - 1) * 8 = 3072, the start of record
// 4.
constexpr std::size_t data = 3 * 1024;      // first word of the array

struct Damage {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> apply;
    // Matched as a substring, so a short fragment such as "too short" is enough to accept a longer
    // message.
    const char* expected;  // part of the stop line
};

class DamagedKernelTest : public ::testing::TestWithParam<Damage> {};

// Each damage starts from a fresh good kernel. Parsing, adding and a lookup at half a day, inside
// the segment's span, all sit in one try, so the fault counts whichever of the three steps reports
// it.
TEST_P(DamagedKernelTest, StopsWithOneLineNamingTheFileAndFault) {
    std::vector<uint8_t> bytes = good_kernel();
    GetParam().apply(bytes);
    try {
        SpkKernelSet set;
        set.add(DafFile::parse("damaged.bsp", bytes));
        set.find_state_j2000(501, 5, 0.5 * day_s);
        FAIL() << "no stop for " << GetParam().what;
    } catch (const ProgramStop& stop) {
        ASSERT_EQ(stop.lines.size(), 1u);
        // rfind with position 0 can only match at the start, so this checks that the line begins
        // with the file name.
        EXPECT_EQ(stop.lines[0].rfind(" damaged.bsp: ", 0), 0u) << stop.lines[0];
        EXPECT_NE(stop.lines[0].find(GetParam().expected), std::string::npos) << stop.lines[0];
    }
}

// File record offsets used here: 8 is ND, 12 is NI, 76 is the first summary record, 88 is the
// format word. In the array, 3*29 is the first trailer word, and the next three words are the
// record length, record size and record count. Word 390 is array word 385 + 5.
const Damage damages[] = {
    {"empty", [](auto& b) { b.clear(); }, "too short for a kernel's file record"},
    {"cut inside the file record", [](auto& b) { b.resize(1000); }, "too short"},
    {"cut before the summary's name record", [](auto& b) { b.resize(2048); }, "lies outside the file"},
    {"cut inside the array", [](auto& b) { b.resize(data + 200); }, "points past the end of the file"},
    {"wrong identification word", [](auto& b) { std::memcpy(b.data(), "DAF/CK  ", 8); }, "identification word 'DAF/CK'"},
    {"text instead of a kernel", [](auto& b) { std::memcpy(b.data(), "KPL/LSK\n", 8); }, "identification word"},
    {"unknown binary format", [](auto& b) { std::memcpy(b.data() + 88, "VAX-GFLT", 8); }, "binary format 'VAX-GFLT'"},
    {"blank format word in both orders", [](auto& b) { std::memset(b.data() + 88, 0, 8); put_i32(b, 8, 0x02000002); put_i32(b, 12, 0x06000006); }, "byte order cannot be told"},
    {"impossible summary sizes", [](auto& b) { put_i32(b, 8, 300); }, "summary sizes ND 300"},
    {"not a position kernel's sizes", [](auto& b) { put_i32(b, 8, 1); put_i32(b, 12, 5); }, "not a position kernel's (2 and 6)"},
    {"summary chain past the end", [](auto& b) { put_i32(b, 76, 99); }, "summary record 99"},
    {"summary chain loops", [](auto& b) { put_f64(b, 1024, 2.0); }, "loop back to record 2"},
    {"impossible summary count", [](auto& b) { put_f64(b, 1024 + 16, 40.0); }, "impossible count of summaries"},
    {"summary pointing past the end", [](auto& b) { put_i32(b, summary + 16 + 20, 99999); }, "points past the end"},
    {"summary pointing before the start", [](auto& b) { put_i32(b, summary + 16 + 16, 0); }, "points past the end"},
    {"unknown type", [](auto& b) { put_i32(b, summary + 16 + 12, 5); }, "type 5 is not supported"},
    {"unknown frame", [](auto& b) { put_i32(b, summary + 16 + 8, 13); }, "frame 13 is not a known inertial frame"},
    {"target is its own centre", [](auto& b) { put_i32(b, summary + 16 + 4, 501); }, "same body"},
    {"span ends before it starts", [](auto& b) { put_f64(b, summary, 1.0e9); }, "impossible time span"},
    {"non-finite coefficient", [](auto& b) { put_f64(b, data + 8 * 5, std::numeric_limits<double>::quiet_NaN()); }, "non-finite value at word 390"},
    {"infinite record length", [](auto& b) { put_f64(b, data + 8 * (3 * 29 + 1), std::numeric_limits<double>::infinity()); }, "non-finite"},
    {"record count too large", [](auto& b) { put_f64(b, data + 8 * (3 * 29 + 3), 4.0); }, "record count 4"},
    {"record size that does not fit", [](auto& b) { put_f64(b, data + 8 * (3 * 29 + 2), 30.0); }, "record size 30"},
    {"zero record length", [](auto& b) { put_f64(b, data + 8 * (3 * 29 + 1), 0.0); }, "record length is not positive"},
    {"zero radius", [](auto& b) { put_f64(b, data + 8, 0.0); }, "record 1 has a radius"},
};

// Runs the test once for each entry in damages.
INSTANTIATE_TEST_SUITE_P(Faults, DamagedKernelTest, ::testing::ValuesIn(damages));

// Layout faults of the other types, written with wrong trailers.
TEST(DamagedKernel, TrailersThatDoNotFitTheirTypeStop) {
    const testing::PolynomialMotion p = testing::polynomial_motion(0, 3);
    std::vector<double> epochs = {0, 100, 200, 300, 400, 500};
    struct Case {
        SpkSegment segment;
        std::function<void(SpkSegment&)> damage;
        const char* expected;
    };
    // Builds a single difference line, so a record count of 2 in the trailer below does not match.
    std::vector<DifferenceLine> lines = {difference_line_from(1000, std::vector<double>(15, 0.0), 1, p, [&](double t) { return p.acceleration(t); })};
    // The sampled segments hold six states of six words each, so their epochs start at word 36.
    // Writing 50 into word 36 + 3 puts the fourth epoch below the third (200), which is why the
    // message names state 4.
    std::vector<Case> cases = {
        {sampled_state_segment(9, 1, 0, 1, epochs, 3, p), [](SpkSegment& s) { s.words.back() = 7; }, "state count 7"},
        {sampled_state_segment(13, 1, 0, 1, epochs, 3, p), [](SpkSegment& s) { s.words[s.words.size() - 2] = 9; }, "window of 10 states"},
        {sampled_state_segment(9, 1, 0, 1, epochs, 3, p), [](SpkSegment& s) { s.words[36 + 3] = 50; }, "epochs do not increase at state 4"},
        {difference_line_segment(1, 1, 0, 1, 0, lines), [](SpkSegment& s) { s.words.back() = 2; }, "record count 2"},
        {difference_line_segment(1, 1, 0, 1, 0, lines), [](SpkSegment& s) { s.words[4 * 15 + 8] = 16; }, "order outside 0 to 15"},
        {difference_line_segment(21, 1, 0, 1, 0, lines), [](SpkSegment& s) { s.words[s.words.size() - 2] = 40; }, "dimension 40"},
        {difference_line_segment(1, 1, 0, 1, 0, lines), [](SpkSegment& s) { s.words[4 * 15 + 8] = 3; }, "zero step"},
    };
    // ADD_FAILURE, unlike FAIL, does not return, so every case is still tried after one fails.
    // Each case must stop while the set is being added to, and the message must name segment 1
    // with target 1 relative to centre 0.
    for (Case& c : cases) {
        c.damage(c.segment);
        try {
            SpkKernelSet set;
            set.add(DafFile::parse("trailer.bsp", spk_file_bytes({c.segment}, {})));
            ADD_FAILURE() << "no stop for " << c.expected;
        } catch (const ProgramStop& stop) {
            ASSERT_EQ(stop.lines.size(), 1u);
            EXPECT_NE(stop.lines[0].find("trailer.bsp: segment 1 (1 rel 0): "), std::string::npos) << stop.lines[0];
            EXPECT_NE(stop.lines[0].find(c.expected), std::string::npos) << stop.lines[0];
        }
    }
}

// A missing file gives at least two stop lines, and the second one carries the path.
TEST(DamagedKernel, MissingFileStopsWithTheFileNotFoundLines) {
    try {
        SpkKernelSet set;
        set.load("/nonexistent/kernel.bsp");
        FAIL();
    } catch (const ProgramStop& stop) {
        ASSERT_GE(stop.lines.size(), 2u);
        EXPECT_EQ(stop.lines[1], "   file: /nonexistent/kernel.bsp");
    }
}

TEST(DamagedTextKernel, FaultsStopWithTheFileAndLine) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"\\begindata\nA = ( 1 2\n", "list of A not closed"},
        {"\\begindata\nA = 1.5Q\n", "line 2: value '1.5Q' is not a number"},
        {"\\begindata\nA = nan\n", "is not a number"},
        {"\\begindata\nA 1\n", "line 2: '=' was expected after A"},
        {"\\begindata\nA = 'open\n", "text value not closed"},
        {"\\begindata\nA = @1972-XYZ-1\n", "date '@1972-XYZ-1' cannot be read"},
        {"\\begindata\nA = ( 1 'x' )\n", "mixes numbers and texts"},
        {"\\begindata\n= 3\n", "a variable name was expected"},
        {"KPL\0binary", "binary bytes"},
    };
    for (const Case& c : cases) {
        // Building a std::string from a char pointer stops at the first NUL. For "KPL\0binary" the
        // string_view size is 3, and adding 7 keeps all 10 bytes so the binary check sees the NUL.
        const std::string text(c.text, std::string_view(c.text).size() + (std::string_view(c.expected) == "binary bytes" ? 7 : 0));
        try {
            TextKernel::parse("bad.tk", text);
            ADD_FAILURE() << "no stop for " << c.expected;
        } catch (const ProgramStop& stop) {
            ASSERT_EQ(stop.lines.size(), 1u);
            EXPECT_EQ(stop.lines[0].rfind(" bad.tk: ", 0), 0u) << stop.lines[0];
            EXPECT_NE(stop.lines[0].find(c.expected), std::string::npos) << stop.lines[0];
        }
    }
    // A leap-seconds kernel without its table, or with dates out of order.
    for (const char* text : {"\\begindata\nDELTET/DELTA_T_A = 32.184\n",
                             "\\begindata\nDELTET/DELTA_T_A = 32.184 DELTET/K = 1.657D-3 DELTET/EB = 1.671D-2\n"
                             "DELTET/M = ( 6.239996D0 1.99096871D-7 )\nDELTET/DELTA_AT = ( 10, @1972-JAN-1 11, @1971-JUL-1 )\n"}) {
        // The first text has no DELTET/DELTA_AT table. The second lists 1972 before 1971. Either
        // way, the one stop line must begin with the file name followed by the DELTET/ variable.
        try {
            LeapSeconds::from(TextKernel::parse("bad.tls", text));
            ADD_FAILURE();
        } catch (const ProgramStop& stop) {
            ASSERT_EQ(stop.lines.size(), 1u);
            EXPECT_EQ(stop.lines[0].rfind(" bad.tls: DELTET/", 0), 0u) << stop.lines[0];
        }
    }
}

}  // namespace
}  // namespace skelmar
