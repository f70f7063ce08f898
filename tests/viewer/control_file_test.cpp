// The control file: eleven values into MissionSetup, and one clear line for
// every damaged one.
#include <gtest/gtest.h>

#include <string>

#include "viewer/control_file.hpp"
#include "startup_rig.hpp"

namespace skelmar {
namespace {

using test::stop_lines;

const char* const v2n_text =
    "'vgr2'\n8\n0.424 1.272 3.169\n'stars5.dat'\n'none'\n'v2n.lst'\n'v2n_craft.eph'\n'v2n.con'\n'landmarks.txt'\n";

// The text is the shipped v2n control file's eleven values, one to a line: the quoted mission
// code, the body number, the inner, reference and outer frame widths in degrees, then six quoted
// file names.
TEST(ControlFile, ReadsTheElevenValues) {
    FreeFormatInput in("v2n.ctr", v2n_text);
    MissionSetup m;
    // One call reads all eleven values from the in-memory text into m, with no file on disk
    // involved.
    read_control_values(in, m);
    EXPECT_EQ(m.mission_code, "vgr2");
    EXPECT_EQ(m.body_number, 8);
    // Widths in radians: 0.424 degrees is 7.40019e-3 rad.
    EXPECT_FLOAT_EQ(m.frame_width[0], 7.400196e-3f);
    // The same conversion applies to each width: 1.272 degrees times pi/180 is 2.2200588e-2 rad,
    // and 3.169 degrees is 5.5309484e-2 rad.
    EXPECT_FLOAT_EQ(m.frame_width[1], 2.2200588e-2f);
    EXPECT_FLOAT_EQ(m.frame_width[2], 5.5309484e-2f);
    // File names are compared through trimmed(), so any padding kept with a stored name does not
    // matter here.
    EXPECT_EQ(m.star_file.trimmed(), "stars5.dat");
    EXPECT_EQ(m.large_star_file.trimmed(), "none");
    EXPECT_EQ(m.body_ephemeris_list.trimmed(), "v2n.lst");
    EXPECT_EQ(m.spacecraft_ephemeris_file.trimmed(), "v2n_craft.eph");
    EXPECT_EQ(m.constants_file.trimmed(), "v2n.con");
    EXPECT_EQ(m.landmark_file.trimmed(), "landmarks.txt");
    // The central body's identifier is derived from the body number: body 8 gives 899.
    EXPECT_EQ(m.central_body_id(), 899);
}

TEST(ControlFile, ValuesMayShareLinesAndCodesArePaddedToFourCharacters) {
    // Values are split by commas as well as spaces, a code may come without quotes, and 1D-3 uses
    // D as its exponent letter.
    FreeFormatInput in("st.ctr", "st,3 2.8e-5,1D-3 .05 none none st.lst st_craft.eph st.con none");
    MissionSetup m;
    read_control_values(in, m);
    // The two-letter code "st" is stored padded with two spaces to four characters.
    EXPECT_EQ(m.mission_code, "st  ");
    EXPECT_EQ(m.body_number, 3);
    // The reference width of 1D-3 degrees is 1.7453292e-5 rad.
    EXPECT_FLOAT_EQ(m.frame_width[1], 1.7453292e-5f);
    EXPECT_EQ(m.landmark_file.trimmed(), "none");
}

TEST(ControlFile, DamagedControlFilesStopWithOneLine) {
    struct Case {
        const char* what;
        const char* text;
        const char* line;
    };
    // Each case damages one value; the expected line gives the file, the value's position in the
    // file, the value's name and the reason. 1D-60 is a valid number, but it fails the range test,
    // not the 32-bit test, while -1E39 and 1E39 are beyond the range of a 32-bit float.
    const Case cases[] = {
        {"a body number in words", "'vgr2' eight 0.4 1.2 3.1 a b c d e f",
         " bad.ctr: value 2 (central body number) is not a whole number"},
        {"a frame width that is text", "'vgr2' 8 0.4 wide 3.1 a b c d e f",
         " bad.ctr: value 4 (reference frame width, degrees) is not a number"},
        {"a file that ends early", "'vgr2' 8 0.4 1.2 3.1 a b c d e",
         " bad.ctr: value 11 (landmark file name) is missing: the file ends too early"},
        {"a body number of 0", "'vgr2' 0 0.4 1.2 3.1 a b c d e f",
         " bad.ctr: value 2 (central body number) is 0: it must be 1 or more"},
        // An inner frame of no width or of negative width leaves no field to draw.
        {"an inner frame width of 0", "'vgr2' 8 0 1.2 3.1 a b c d e f",
         " bad.ctr: value 3 (inner frame width, degrees) is 0: it must be above 0 and below 180"},
        {"a negative inner frame width", "'vgr2',8,-0.4,1.2,3.1,a,b,c,d,e,f",
         " bad.ctr: value 3 (inner frame width, degrees) is -0.4: it must be above 0 and below 180"},
        {"an inner width too small for 32 bits", "'vgr2' 8 1D-60 1.2 3.1 a b c d e f",
         " bad.ctr: value 3 (inner frame width, degrees) is 1e-60: it must be above 0 and below 180"},
        {"an outer width beyond 32 bits", "'vgr2' 8 0.4 1.2 -1E39 a b c d e f",
         " bad.ctr: value 5 (outer frame width, degrees) is -1e+39: it is beyond the 32-bit range of about 3.4e38"},
        {"a width beyond 32 bits", "'vgr2' 8 1E39 1.2 3.1 a b c d e f",
         " bad.ctr: value 3 (inner frame width, degrees) is 1e+39: it is beyond the 32-bit range of about 3.4e38"},
        {"an unknown mission code", "'ST' 3 0.4 1.2 3.1 a b c d e f", nullptr},
    };
    // Each case gets its own input and a fresh MissionSetup, so no case sees values left by
    // another.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreeFormatInput in("bad.ctr", c.text);
        MissionSetup m;
        const auto lines = stop_lines([&] { read_control_values(in, m); });
        ASSERT_EQ(lines.size(), 1u);
        // A null line marks the unknown-code case, where only the quoted code and the file name
        // are checked.
        if (c.line) {
            EXPECT_EQ(lines[0], c.line);
        } else {
            EXPECT_NE(lines[0].find("\"ST\""), std::string::npos) << lines[0];
            EXPECT_NE(lines[0].find("bad.ctr"), std::string::npos) << lines[0];
        }
    }
}

// The folder in this path does not exist, so opening must fail; only the first and last of the
// stop lines are checked.
TEST(ControlFile, AMissingControlFileGivesTheFileNotFoundLines) {
    MissionSetup m;
    const auto lines = stop_lines([&] { read_control_file("/nonexistent/skelmar/no.ctr", m); });
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), " File not found -- check directory and spelling");
    EXPECT_EQ(lines.back(), " Skelmar terminated");
}

}  // namespace
}  // namespace skelmar
