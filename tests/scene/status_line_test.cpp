// The two status lines: field layouts, the texts on the emulated screen,
// their rows, colours, blanking and the mission's own angles.
#include <limits>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "device/device_rig.hpp"
#include "device/graphics_device.hpp"
#include "platform/host_port.hpp"
#include "scene/number_fields.hpp"
#include "scene/status_line.hpp"

namespace skelmar {
namespace {

struct FieldCase {
    double value;
    int width, decimals;
    const char* want;
};

TEST(StatusLineFields, FixedPointLikeFortranEditDescriptors) {
    const FieldCase cases[] = {
        {1234567.4, 14, 0, "      1234567."},  // F14.0: whole number and a decimal point
        {1234567.5, 14, 0, "      1234568."},  // an exact half goes away from zero
        {-2.5, 5, 0, "  -3."},
        {0.5729578, 9, 6, " 0.572958"},
        {57.29578, 8, 3, "  57.296"},
        {-28.64789, 8, 3, " -28.648"},
        {37.6, 5, 0, "  38."},
        {-0.4, 5, 0, "   0."},       // rounds to zero: no sign
        {-0.0004, 8, 3, "   0.000"},
        {359.7, 5, 0, " 360."},
        {-1234.0, 5, 0, "*****"},   // needs six columns
        {99999.0, 5, 0, "*****"},
        {9999.4, 5, 0, "9999."},
        {123.4567, 9, 6, "*********"},  // a field of view of 100 degrees or more
        {0.123, 4, 3, ".123"},      // no room for the leading zero: it goes
        {-0.5, 5, 3, "-.500"},
        {-0.5, 4, 3, "****"},
        {std::numeric_limits<double>::infinity(), 8, 3, "********"},
    };
    for (const FieldCase& c : cases) {
        EXPECT_EQ(format_fixed(c.value, c.width, c.decimals), c.want) << c.value << " F" << c.width << "." << c.decimals;
    }
}

TEST(StatusLineFields, IntegersRightJustifiedOrAsterisks) {
    EXPECT_EQ(format_integer(7, 2), " 7");
    EXPECT_EQ(format_integer(89, 2), "89");
    EXPECT_EQ(format_integer(0, 2), " 0");
    EXPECT_EQ(format_integer(-5, 2), "-5");
    EXPECT_EQ(format_integer(101, 2), "**");  // the year 2001
    EXPECT_EQ(format_integer(-10, 2), "**");
}

// 1989-08-25 03:56:00 UT, 1234567.4 km, a field of 0.01 rad (0.5729578 deg),
// boresight at RA 1 rad (57.29578 deg), Dec -0.5 rad (-28.64789 deg).
StatusValues known_values() {
    StatusValues v;
    v.ut_fields = {89, 8, 25, 3, 56, 0};
    v.range_km = 1234567.4;
    v.field_of_view = 0.01f;
    v.shown_ra = 1.0;
    v.shown_dec = -0.5;
    v.point_azimuth = 2.0;  // 114.5916 deg
    v.point_polar = 0.75;   // 42.97183 deg
    v.phase_angle = 37.6f;
    v.subobs_latitude = -12.4f;
    v.subobs_longitude = 359.7f;
    return v;
}

const std::string want_top = " UT=89  8 25  3 56  0   KM=      1234567.   DEG= 0.572958";
const std::string want_bottom = " RA DEC=  57.296   -28.648   PHASE=  38.   LT LG= -12.   360.  ";

TEST(StatusLineText, BothLinesCharacterForCharacter) {
    ASSERT_EQ(want_top.size(), 57u);
    ASSERT_EQ(want_bottom.size(), 63u);
    EXPECT_EQ(format_top_status_line(known_values()), want_top);
    EXPECT_EQ(format_bottom_status_line(known_values()), want_bottom);
}

// The year takes its two columns within its century, so the line keeps its
// width from 2000 on; the fields behind it are the whole year - 1900.
TEST(StatusLineText, YearWithinItsCentury) {
    const std::pair<int32_t, const char*> cases[] = {
        {89, " UT=89  8 25  3 56  0 "}, {99, " UT=99  8 25  3 56  0 "}, {100, " UT= 0  8 25  3 56  0 "},
        {104, " UT= 4  8 25  3 56  0 "}, {124, " UT=24  8 25  3 56  0 "}, {199, " UT=99  8 25  3 56  0 "},
        {200, " UT= 0  8 25  3 56  0 "},
    };
    for (const auto& [year, want] : cases) {
        StatusValues v = known_values();
        v.ut_fields[0] = year;
        const std::string top = format_top_status_line(v);
        EXPECT_EQ(top.size(), 57u) << year;
        EXPECT_EQ(top.substr(0, 22), want) << year;
        EXPECT_EQ(top.substr(22), want_top.substr(22)) << year;
    }
}

TEST(StatusLineText, MissionAngleLeadIns) {
    StatusValues v = known_values();
    EXPECT_EQ(format_top_lead(v, MissionAngles::clock_cone), " CLK CN= 114.6  43.0 ");
    EXPECT_EQ(format_top_lead(v, MissionAngles::azimuth_elevation), "  AZ EL= 114.6  43.0 ");
    EXPECT_EQ(format_top_lead(v, MissionAngles::none), std::string(21, ' '));
    EXPECT_EQ(format_bottom_lead(v, MissionAngles::clock_cone), std::string(19, ' '));
    // The telescope's values only while the observer is on the telescope.
    v.sun_zenith_angle = 95.4f;
    v.moon_angle = 61.5f;
    v.earth_limb_angle = -12.6f;
    v.limb_lit = 1;
    EXPECT_EQ(format_top_lead(v, MissionAngles::space_telescope), std::string(21, ' '));
    v.telescope_values = true;
    EXPECT_EQ(format_top_lead(v, MissionAngles::space_telescope), " SUN= 95. MOON= 62.  ");
    EXPECT_EQ(format_bottom_lead(v, MissionAngles::space_telescope), " LIMB= -13. LIT    ");
    v.limb_lit = 0;
    EXPECT_EQ(format_bottom_lead(v, MissionAngles::space_telescope), " LIMB= -13. DARK   ");

    EXPECT_EQ(mission_angles_of(FixedText<4>("gll")), MissionAngles::clock_cone);
    EXPECT_EQ(mission_angles_of(FixedText<4>("vgr1")), MissionAngles::azimuth_elevation);
    EXPECT_EQ(mission_angles_of(FixedText<4>("vgr2")), MissionAngles::azimuth_elevation);
    EXPECT_EQ(mission_angles_of(FixedText<4>("st  ")), MissionAngles::space_telescope);
    EXPECT_EQ(mission_angles_of(FixedText<4>("ST")), MissionAngles::none);
}

TEST(StatusLineText, ValuesFromTheRecords) {
    ProgramState s;
    s.time.ut_fields = {89, 8, 25, 3, 56, 7};
    s.view.target_slot = 3;
    s.scene.body_range[3] = 4.5e6;
    s.view.field_of_view = 0.02f;
    s.scene.shown_ra = 1.5;
    s.scene.phase_angle = 12.0f;
    s.mission.mission_code.assign("st");
    s.view.observer_mode = 0;
    StatusValues v = status_values_of(s);
    EXPECT_EQ(v.ut_fields[5], 7);
    EXPECT_EQ(v.range_km, 4.5e6);
    EXPECT_EQ(v.field_of_view, 0.02f);
    EXPECT_EQ(v.shown_ra, 1.5);
    EXPECT_EQ(v.phase_angle, 12.0f);
    EXPECT_TRUE(v.telescope_values);
    s.view.observer_mode = 2;
    EXPECT_FALSE(status_values_of(s).telescope_values);
    s.view.target_slot = 99;  // no such slot: no range rather than a read past the table
    EXPECT_EQ(status_values_of(s).range_km, 0.0);
}

// Characters of row r (1-based), columns c0..c1 (1-based, inclusive).
std::string cells(const std::array<std::string, 25>& rows, int r, int c0, int c1) {
    return rows[static_cast<std::size_t>(r - 1)].substr(static_cast<std::size_t>(c0 - 1),
                                                       static_cast<std::size_t>(c1 - c0 + 1));
}

// A graphics screen with something in every cell the lines may touch.
void fill_with_dots(test::Rig& rig) {
    for (int r = 1; r <= 25; ++r) {
        set_cursor(rig.dev, r, 1, 0);
        write_text(rig.dev, 0, std::string(80, '.'), r == 25 ? 79 : 80, 1, 0, 0);
    }
}

TEST(StatusLineScreen, WrittenAtRowsOneAndTwentyFive) {
    test::Rig rig(2);
    enter_graphics(rig.dev);
    fill_with_dots(rig);
    StatusLineState st;
    write_status_lines(rig.dev, st, known_values(), MissionAngles::none, 0.0f);
    const auto rows = displayed_text(rig.machine);
    EXPECT_EQ(cells(rows, 1, 22, 78), want_top);
    EXPECT_EQ(cells(rows, 1, 79, 80), "..");
    EXPECT_EQ(cells(rows, 25, 20, 80), want_bottom.substr(0, 61));
    // The bottom line's 63 characters from column 20 run two blanks past
    // column 80, which the screen wraps to row 1, columns 1 and 2; nothing
    // else is written in front of the lines without mission angles.
    EXPECT_EQ(cells(rows, 1, 1, 2), "  ");
    EXPECT_EQ(cells(rows, 1, 3, 21), std::string(19, '.'));
    EXPECT_EQ(cells(rows, 25, 1, 19), std::string(19, '.'));
    EXPECT_EQ(cells(rows, 2, 1, 80), std::string(80, '.'));
    EXPECT_EQ(cells(rows, 24, 1, 80), std::string(80, '.'));
}

TEST(StatusLineScreen, VerticalFactorPointNineMovesThemInOneRow) {
    test::Rig rig(2);
    enter_graphics(rig.dev);
    fill_with_dots(rig);
    StatusLineState st;
    write_status_lines(rig.dev, st, known_values(), MissionAngles::none, 0.9f);
    const auto rows = displayed_text(rig.machine);
    EXPECT_EQ(cells(rows, 2, 22, 78), want_top);
    EXPECT_EQ(cells(rows, 24, 20, 80), want_bottom.substr(0, 61));
    EXPECT_EQ(cells(rows, 25, 1, 2), "  ");  // the run-on blanks
    EXPECT_EQ(cells(rows, 1, 1, 80), std::string(80, '.'));
    EXPECT_EQ(status_top_row(0.9f), 2);
    EXPECT_EQ(status_top_row(0.95f), 1);
    EXPECT_EQ(status_bottom_row(0.9000001f), 25);  // only exactly 0.9 moves them
}

TEST(StatusLineScreen, MissionAnglesInFrontOfTheLines) {
    test::Rig rig(2);
    enter_graphics(rig.dev);
    fill_with_dots(rig);
    StatusLineState st;
    StatusValues v = known_values();
    v.telescope_values = true;
    v.sun_zenith_angle = 95.4f;
    v.moon_angle = 61.5f;
    v.earth_limb_angle = 3.2f;
    v.limb_lit = 0;
    write_status_lines(rig.dev, st, v, MissionAngles::space_telescope, 0.0f);
    const auto rows = displayed_text(rig.machine);
    EXPECT_EQ(cells(rows, 1, 1, 21), " SUN= 95. MOON= 62.  ");
    EXPECT_EQ(cells(rows, 25, 1, 19), " LIMB=   3. DARK   ");
    EXPECT_EQ(cells(rows, 1, 22, 78), want_top);

    clear_status_lines(rig.dev, st, MissionAngles::space_telescope, 0.0f);
    const auto cleared = displayed_text(rig.machine);
    EXPECT_EQ(cells(cleared, 1, 1, 78), std::string(78, ' '));
    EXPECT_EQ(cells(cleared, 25, 1, 80), std::string(80, ' '));
    EXPECT_EQ(cells(cleared, 1, 79, 80), "..");
}

// At the vertical factor 0.9 the mission's angles move in with the lines,
// to rows 2 and 24; rows 1 and 25 keep what they held but for the bottom
// line's two run-on blanks.
TEST(StatusLineScreen, MissionAnglesFollowTheLinesToRowsTwoAndTwentyFour) {
    test::Rig rig(2);
    enter_graphics(rig.dev);
    fill_with_dots(rig);
    StatusLineState st;
    StatusValues v = known_values();
    v.telescope_values = true;
    v.sun_zenith_angle = 95.4f;
    v.moon_angle = 61.5f;
    v.earth_limb_angle = 3.2f;
    v.limb_lit = 1;
    write_status_lines(rig.dev, st, v, MissionAngles::space_telescope, 0.9f);
    const auto rows = displayed_text(rig.machine);
    EXPECT_EQ(cells(rows, 2, 1, 21), " SUN= 95. MOON= 62.  ");
    EXPECT_EQ(cells(rows, 2, 22, 78), want_top);
    EXPECT_EQ(cells(rows, 24, 1, 19), " LIMB=   3. LIT    ");
    EXPECT_EQ(cells(rows, 24, 20, 80), want_bottom.substr(0, 61));
    EXPECT_EQ(cells(rows, 1, 1, 80), std::string(80, '.'));
    EXPECT_EQ(cells(rows, 25, 1, 2), "  ");
    EXPECT_EQ(cells(rows, 25, 3, 79), std::string(77, '.'));

    clear_status_lines(rig.dev, st, MissionAngles::space_telescope, 0.9f);
    const auto cleared = displayed_text(rig.machine);
    EXPECT_EQ(cells(cleared, 2, 1, 78), std::string(78, ' '));
    EXPECT_EQ(cells(cleared, 24, 1, 80), std::string(80, ' '));
    EXPECT_EQ(cells(cleared, 1, 1, 80), std::string(80, '.'));
}

TEST(StatusLineScreen, ClearingBlanksExactlyTheLineCells) {
    test::Rig rig(2);
    enter_graphics(rig.dev);
    fill_with_dots(rig);
    StatusLineState st;
    clear_status_lines(rig.dev, st, MissionAngles::none, 0.0f);
    const auto rows = displayed_text(rig.machine);
    EXPECT_EQ(cells(rows, 1, 1, 80), "  " + std::string(19, '.') + std::string(57, ' ') + "..");
    EXPECT_EQ(cells(rows, 25, 1, 80), std::string(19, '.') + std::string(61, ' '));
}

// White (7) on the EGA screen, colour 1 on the others.
TEST(StatusLineScreen, ColourByAdapter) {
    for (int adapter : {1, 2, 3}) {
        test::Rig rig(adapter);
        enter_graphics(rig.dev);
        StatusLineState st;
        write_status_lines(rig.dev, st, known_values(), MissionAngles::none, 0.0f);
        const Frame f = rig.frame();
        // The cell of "U" at row 1, column 23.
        const int cw = adapter == 3 ? 9 : 8;
        const int ch = adapter == 1 ? 8 : 14;
        int lit = 0, other = 0;
        for (int y = 0; y < ch; ++y) {
            for (int x = 22 * cw; x < 23 * cw; ++x) {
                const int c = f.at(x, y);
                if (c == (adapter == 2 ? 7 : 1)) ++lit;
                else if (c != 0) ++other;
            }
        }
        EXPECT_GT(lit, 5) << test::adapter_name(adapter);
        EXPECT_EQ(other, 0) << test::adapter_name(adapter);
        EXPECT_EQ(st.colour, adapter == 2 ? 7 : 1);
    }
}

}  // namespace
}  // namespace skelmar
