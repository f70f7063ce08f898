/*
 * Tests the reader that takes free-format values (text, whole numbers and reals) from control and
 * list files, and the opening of existing files. Each test builds a FreeFormatInput from a file
 * name and its contents and pulls values in order with the read_ or require_ calls. It then checks
 * either the value and ReadStatus, or the exact lines of the ProgramStop, caught by stop_lines.
 * Stop messages number the value being read, so the order of calls within a test decides the
 * expected text. The opening tests use a scratch folder for missing names and folders, in every
 * mode, and check how opening_file_named_in adds the naming file.
 */
#include "files/free_format_input.hpp"

#include <gtest/gtest.h>

#include "files/open_existing_file.hpp"
#include "files/scratch_files.hpp"

namespace skelmar {
namespace {

using testing::stop_lines;

TEST(FreeFormatInput, ReadsAControlFileWithEveryKindOfSeparatorAndQuote) {
    // The contents mix commas, spaces, a tab, CRLF and LF line ends, single and double quotes with
    // doubled quotes inside, and a D exponent, all read in one pass.
    FreeFormatInput in("v1j.ctr",
                       "'vgr1',5,\r\n"
                       "  0.424 , 0.0700\t1.5D-1\n"
                       "\"stars.dat\" none jup\n.lst 'it''s here' \"say \"\"hi\"\"\"\n");
    EXPECT_EQ(in.require_text("mission code"), "vgr1");
    EXPECT_EQ(in.require_integer("central body number"), 5);
    EXPECT_EQ(in.require_real("frame width"), 0.424);
    EXPECT_EQ(in.require_real("frame width"), 0.07);
    // 1.5D-1 is the Fortran double exponent and reads as 0.15, as 1.5E-1 would.
    EXPECT_EQ(in.require_real("frame width"), 0.15);
    EXPECT_EQ(in.require_text("star file"), "stars.dat");
    EXPECT_EQ(in.require_text("large star file"), "none");
    EXPECT_EQ(in.require_text("list"), "jup");  // a bare text ends at the line end
    // After the line end a new value starts, so the period does not join the bare text before it.
    EXPECT_EQ(in.require_text("list"), ".lst");
    // Inside single quotes a doubled quote gives one quote character, and the blank is kept.
    EXPECT_EQ(in.require_text("quoted"), "it's here");
    EXPECT_EQ(in.require_text("quoted"), "say \"hi\"");
    // The count is 11: vgr1, 5, the three reals, stars.dat, none, jup, .lst and the two quoted
    // texts.
    EXPECT_EQ(in.values_read(), 11);
    // Past the last value, read_text returns end_of_file rather than stopping as the require_
    // calls do.
    EXPECT_EQ(in.read_text().status, ReadStatus::end_of_file);
}

// One text with its expected status, and the value, which is compared only when the status is ok.
struct RealCase {
    const char* text;
    ReadStatus status;
    double value;
};

class FreeFormatReal : public ::testing::TestWithParam<RealCase> {};

TEST_P(FreeFormatReal, AcceptsFortranFormsOnly) {
    FreeFormatInput in("c.dat", GetParam().text);
    const ReadResult<double> r = in.read_real();
    EXPECT_EQ(r.status, GetParam().status);
    if (r.ok()) {
        EXPECT_EQ(r.value, GetParam().value);
    }
}

// E or D exponents in either case, a sign, and a bare leading or trailing point are accepted. Only
// blanks and commas give end_of_file. Hex, inf, an out-of-range 1e999, an empty exponent and a
// quoted number give wrong_kind.
INSTANTIATE_TEST_SUITE_P(
    Forms, FreeFormatReal,
    ::testing::Values(RealCase{"1.5E8", ReadStatus::ok, 1.5e8}, RealCase{"1.5D8", ReadStatus::ok, 1.5e8},
                      RealCase{"1.5d+08", ReadStatus::ok, 1.5e8}, RealCase{"-2.5e-3", ReadStatus::ok, -2.5e-3},
                      RealCase{"7", ReadStatus::ok, 7.0}, RealCase{".5", ReadStatus::ok, 0.5},
                      RealCase{"5.", ReadStatus::ok, 5.0}, RealCase{"+3", ReadStatus::ok, 3.0},
                      RealCase{"  \n , ", ReadStatus::end_of_file, 0}, RealCase{"abc", ReadStatus::wrong_kind, 0},
                      RealCase{"1.5E", ReadStatus::wrong_kind, 0}, RealCase{".", ReadStatus::wrong_kind, 0},
                      RealCase{"1.2.3", ReadStatus::wrong_kind, 0}, RealCase{"0x10", ReadStatus::wrong_kind, 0},
                      RealCase{"inf", ReadStatus::wrong_kind, 0}, RealCase{"1e999", ReadStatus::wrong_kind, 0},
                      RealCase{"'7'", ReadStatus::wrong_kind, 0}));

struct IntegerCase {
    const char* text;
    ReadStatus status;
    int32_t value;
};

class FreeFormatInteger : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(FreeFormatInteger, AcceptsWholeNumbersOf32Bits) {
    FreeFormatInput in("c.dat", GetParam().text);
    const ReadResult<int32_t> r = in.read_integer();
    EXPECT_EQ(r.status, GetParam().status);
    if (r.ok()) {
        EXPECT_EQ(r.value, GetParam().value);
    }
}

// The bounds of a 32-bit int: 2147483647 reads, one more gives wrong_kind, and so does a real such
// as 7.0 or a lone sign.
INSTANTIATE_TEST_SUITE_P(Forms, FreeFormatInteger,
                         ::testing::Values(IntegerCase{"15", ReadStatus::ok, 15}, IntegerCase{"-3", ReadStatus::ok, -3},
                                           IntegerCase{"2147483647", ReadStatus::ok, 2147483647},
                                           IntegerCase{"-2147483648", ReadStatus::ok, INT32_MIN},
                                           IntegerCase{"2147483648", ReadStatus::wrong_kind, 0},
                                           IntegerCase{"99999999999999999999", ReadStatus::wrong_kind, 0},
                                           IntegerCase{"7.0", ReadStatus::wrong_kind, 0},
                                           IntegerCase{"-", ReadStatus::wrong_kind, 0},
                                           IntegerCase{"", ReadStatus::end_of_file, 0}));

TEST(FreeFormatInput, QuotedTextRunsOnOverALineEnd) {
    // The CRLF inside the quotes is dropped, so the two halves join into one name, and the next
    // bare value follows the closing quote.
    FreeFormatInput in("l.lst", "'/data/ephem\r\n/jupiter.eph' next");
    EXPECT_EQ(in.require_text("name"), "/data/ephem/jupiter.eph");
    EXPECT_EQ(in.require_text("name"), "next");
}

TEST(FreeFormatInput, StartNextLineSkipsTheRestOfTheLine) {
    FreeFormatInput in("c.dat", "1 2 3\n4 5\n6\n7 8");
    in.start_next_line();  // nothing read yet: stays on line 1
    EXPECT_EQ(in.require_integer("a"), 1);
    in.start_next_line();
    EXPECT_EQ(in.require_integer("b"), 4);
    EXPECT_EQ(in.require_integer("c"), 5);
    in.start_next_line();  // the value ended the line: the next line is line 3
    EXPECT_EQ(in.require_integer("d"), 6);
    in.start_next_line();
    EXPECT_EQ(in.require_integer("e"), 7);
    in.start_next_line();  // no further line
    EXPECT_EQ(in.read_integer().status, ReadStatus::end_of_file);
}

// Value 3 is the third value read, after vgr1 and 5, and the message gives the file, that number
// and the description passed in.
TEST(FreeFormatInput, BadValuesStopWithOneLineNamingFileAndValue) {
    FreeFormatInput in("v1j.ctr", "vgr1 5 wide");
    in.require_text("mission code");
    in.require_integer("central body number");
    EXPECT_EQ(stop_lines([&] { in.require_real("frame width"); }),
              std::vector<std::string>{" v1j.ctr: value 3 (frame width) is not a number"});

    // A real where a whole number is required stops with its own wording.
    FreeFormatInput whole("jup.con", "1.5");
    EXPECT_EQ(stop_lines([&] { whole.require_integer("number of rings"); }),
              std::vector<std::string>{" jup.con: value 1 (number of rings) is not a whole number"});

    // Reaching the end of the file on a required value stops with "missing" and names the value it
    // expected.
    FreeFormatInput short_file("v1j.ctr", "vgr1");
    short_file.require_text("mission code");
    EXPECT_EQ(stop_lines([&] { short_file.require_integer("central body number"); }),
              std::vector<std::string>{" v1j.ctr: value 2 (central body number) is missing: the file ends too early"});

    // A quote that is still open at the end of the file stops instead of returning the partial
    // text.
    FreeFormatInput open_quote("l.lst", "'earth.eph");
    EXPECT_EQ(stop_lines([&] { open_quote.require_text("Earth ephemeris file name"); }),
              std::vector<std::string>{
                  " l.lst: value 1 (Earth ephemeris file name) is a quoted text that is never closed"});
}

TEST(FreeFormatInput, LongTextIsCutToItsField) {
    FreeFormatInput in("c.dat", "abcdefgh");
    // The second argument is the field width, so only the first 4 of the 8 characters are kept.
    EXPECT_EQ(in.require_text("mission code", 4), "abcd");
}

TEST(FreeFormatInput, OpensAFileAndReadsIt) {
    testing::ScratchFolder folder;
    testing::write_text(folder.file("v1j.ctr"), "'vgr1' 5\n");
    FreeFormatInput in = FreeFormatInput::open(folder.file("v1j.ctr"));
    EXPECT_EQ(in.require_text("mission code"), "vgr1");
    EXPECT_EQ(in.require_integer("central body number"), 5);
    // file_name returns the path exactly as it was given to open.
    EXPECT_EQ(in.file_name(), folder.file("v1j.ctr"));
}

TEST(OpenExistingFile, MissingFileOrFolderStopsWithFileNotFound) {
    testing::ScratchFolder folder;
    const std::string missing = folder.file("v1j.ctr");
    // An empty name gives the folder's own path, which exists but is not a file.
    const std::string the_folder = folder.file("");
    struct Case {
        std::string name;
        std::vector<std::string> following;  // the lines between the name and the empty line
    };
    // Three names: a missing file, a folder (which adds "is a folder") and the empty string. Each
    // stop is the header, the file line, any extra lines, an empty line and "Skelmar terminated".
    const Case cases[] = {{missing, {}}, {the_folder, {"   is a folder"}}, {std::string(), {}}};
    for (const Case& c : cases) {
        for (const char* mode : {"f", "s", "d"}) {
            SCOPED_TRACE(c.name + " mode " + mode);
            std::vector<std::string> expected{" File not found -- check directory and spelling", "   file: " + c.name};
            expected.insert(expected.end(), c.following.begin(), c.following.end());
            expected.insert(expected.end(), {"", " Skelmar terminated"});
            EXPECT_EQ(stop_lines([&] { open_existing_file(c.name, mode, 1024); }), expected);
        }
    }
    // The second stop line carries the name as passed, with no folder added.
    EXPECT_EQ(stop_lines([&] { FreeFormatInput::open("v1j.ctr.missing"); }).at(1), "   file: v1j.ctr.missing");
}

TEST(OpenExistingFile, TheFileThatNamedAFileIsAddedToItsStopOnly) {
    testing::ScratchFolder folder;
    const std::string the_folder = folder.file("");
    // The file's own stop gets the naming file once, after its reason.
    const auto named = stop_lines([&] {
        // With two nested namings, only the innermost naming file, v2n.lst, is added, once, after
        // the reason.
        opening_file_named_in(the_folder, "outer.lst", [&] {
            opening_file_named_in(the_folder, "v2n.lst", [&] { open_existing_file(the_folder, "f"); });
        });
    });
    EXPECT_EQ(named, (std::vector<std::string>{" File not found -- check directory and spelling", "   file: " + the_folder,
                                               "   is a folder", "   named in: v2n.lst", "", " Skelmar terminated"}));
    // Another file's stop, and any other stop, are left as they are.
    EXPECT_EQ(stop_lines([&] {
                  // The stopped file differs from other.eph, so nothing is added and the five
                  // plain lines remain.
                  opening_file_named_in("other.eph", "v2n.lst", [&] { open_existing_file(the_folder, "f"); });
              }).size(),
              5u);
    EXPECT_EQ(stop_lines([&] {
                  // A stop that is not about opening a file passes through unchanged.
                  opening_file_named_in("v2n.con", "v2n.ctr", [] { stop_on_bad_file("v2n.con", "value 1 is bad"); });
              }),
              (std::vector<std::string>{" v2n.con: value 1 is bad"}));
    // A value comes back through.
    EXPECT_EQ(opening_file_named_in("x", "y", [] { return 7; }), 7);
}

TEST(OpenExistingFile, OpensAnExistingFileWithItsRecordLength) {
    testing::ScratchFolder folder;
    testing::write_bytes(folder.file("a.eph"), {1, 2, 3});
    // Asking for 1024 in mode d gives record_bytes 4096.
    ExistingFile f = open_existing_file(folder.file("a.eph"), "d", 1024);
    EXPECT_EQ(f.mode, 'd');
    EXPECT_EQ(f.record_bytes, 4096);
    // The stream starts at the first byte written.
    EXPECT_EQ(f.stream.get(), 1);
}

}  // namespace
}  // namespace skelmar
