// The start-up: the questions on the text screen and the loading of a
// mission, from the shipped missions and from damaged copies of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "viewer/startup.hpp"
#include "scene/screen_transform.hpp"
#include "startup_rig.hpp"

namespace skelmar {
namespace {


using test::ProgramRig;
using test::shipped_missions;
using test::stop_lines;
using test::WorkingFolder;
namespace fs = std::filesystem;

// True when any line equals the given one exactly.
bool has_line(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A space leaves the title screen. '4' and F1 (scan code 0x3B, character 0) are each refused with
// the invalid-device line, and '1' is accepted at once. The file name and Enter follow, and
// help_panel goes from 2 to 4.
TEST(StartupScreen, BannerQuestionsAndAnswers) {
    ProgramRig rig;
    rig.typist.type(" 4");                      // leaves the title screen; 4 is no adapter
    rig.typist.script.push_back({0, 0x3B});     // F1 has no character: no adapter either
    rig.typist.type("1v2n.ctr\r");
    rig.program->state.display.help_panel = 2;
    const std::string name = ask_display_and_control_file(*rig.program);
    EXPECT_EQ(name, "v2n.ctr");
    EXPECT_EQ(rig.program->state.display.display_adapter, 1);
    EXPECT_EQ(rig.program->state.display.help_panel, 4);

    const std::vector<std::string> expected = {
        "",
        "                          Skelmar, Version 2.0",
        banner_indent.data() + std::string(banner_lines[1]),
        banner_indent.data() + std::string(banner_lines[2]),
        banner_indent.data() + std::string(banner_lines[3]),
        "",
        "                   In addition to manual.doc, there is a",
        "              short readme.doc file and help may be obtained",
        "               while the program is operating by hitting F1",
        "",
        "          !Note:------->the keyboard must be in lower case<-------<!",
        " Input device (1=CGA, 2=EGA, 3=Hercules): 4",
        " NOT A VALID DEVICE",
        " Input device (1=CGA, 2=EGA, 3=Hercules):  ",
        " NOT A VALID DEVICE",
        " Input device (1=CGA, 2=EGA, 3=Hercules): 1",
        "",
        " Input control file, carriage return",
        " Control files supplied: v1j.ctr, v2j.ctr, v1s.ctr, v2s.ctr, v2u.ctr,",
        "                         v2n.ctr, gio.ctr, gll.ctr, st.ctr",
        "v2n.ctr",
    };
    const std::vector<std::string> lines = rig.lines();
    // The transcript is 15 blank lines followed by expected from its second element. expected[0]
    // is the blank that lines[14] already holds, so lines[14 + i] matches expected[i].
    ASSERT_EQ(lines.size(), 15u + expected.size() - 1);
    for (std::size_t i = 0; i < 15; ++i) EXPECT_EQ(lines[i], "") << i;
    for (std::size_t i = 1; i < expected.size(); ++i) EXPECT_EQ(lines[14 + i], expected[i]) << i;
    // Every line fits the 80-column screen.
    for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
}

// Each digit 1 to 3 is accepted without Enter, and the file name follows straight after it in the
// script.
TEST(StartupScreen, EachAdapterDigitIsTakenAtOnce) {
    for (int adapter = 1; adapter <= 3; ++adapter) {
        ProgramRig rig;
        rig.typist.type(std::string(" ").append(std::to_string(adapter)).append("gll.ctr\r"));
        EXPECT_EQ(ask_display_and_control_file(*rig.program), "gll.ctr");
        EXPECT_EQ(rig.program->state.display.display_adapter, adapter);
        EXPECT_FALSE(has_line(rig.lines(), std::string(invalid_adapter_line)));
    }
}

// Worked cases for body 6: 653 gives 12, 608 gives 8, 651 gives 10 and 661 gives 20. An identifier
// of another body (501 with body 6), 600 and 640 give 0.
TEST(StartupScreen, SatelliteNumbersFromIdentifiers) {
    struct Case {
        int32_t identifier, body_number, k;
    };
    const Case cases[] = {{653, 6, 12}, {608, 6, 8}, {651, 6, 10}, {661, 6, 20}, {501, 5, 1},
                          {801, 8, 1},  {501, 6, 0}, {600, 6, 0},  {640, 6, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(satellite_number_of(c.identifier, c.body_number), c.k) << c.identifier;
    }
}

// The entry's radii and periods are indexed by satellite number (8 and 12), and the constants by
// load order 1 to count. sat_id of the second satellite is 612, not its file identifier 653. The
// ratios b/a and c/a are stored under the satellite number: 100 / 200 = 0.5 at 8 and 100 / 400 =
// 0.25 at 12.
TEST(StartupScreen, SatelliteConstantsAreIndexedByLoadOrderAndRatiosByNumber) {
    ConstantsEntry e;
    e.satellite_count = 2;
    e.satellite_radii_km[8] = {200.0f, 100.0f, 50.0f};
    e.satellite_radii_km[12] = {400.0f, 300.0f, 100.0f};
    e.satellite_period[8] = 8.5f;
    e.satellite_period[12] = 12.5f;
    SatelliteList list;
    list.count = 2;
    list.identifiers[0] = 608;
    list.identifiers[1] = 653;
    BodyConstants c;
    apply_satellite_constants(e, list, 6, "sats.eph", c);
    EXPECT_EQ(c.satellite_count, 2);
    EXPECT_EQ(c.sat_file_id[1], 608);
    EXPECT_EQ(c.sat_file_id[2], 653);
    EXPECT_EQ(c.sat_id[1], 608);
    EXPECT_EQ(c.sat_id[2], 612);
    EXPECT_EQ(c.sat_radius_a[1], 200.0f);
    EXPECT_EQ(c.sat_radius_a[2], 400.0f);
    EXPECT_EQ(c.sat_period[2], 12.5f);
    EXPECT_EQ(c.sat_ratio_b[8], 0.5f);
    EXPECT_EQ(c.sat_ratio_c[12], 0.25f);
    EXPECT_EQ(c.sat_ratio_b[2], 0.0f);  // not stored by load order

    list.identifiers[1] = 501;  // no satellite of body 6
    // An identifier of another body stops the program with one line naming the file, the load
    // position and the body.
    const auto lines = stop_lines([&] { apply_satellite_constants(e, list, 6, "sats.eph", c); });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], " sats.eph: satellite 2 has identifier 501, which is no satellite of body 6");
}

// Neptune as the shipped v2n mission has it.
TEST(LoadMission, VoyagerAtNeptune) {
    // The run happens in the shipped missions folder, so the relative file names of the control
    // file resolve.
    WorkingFolder folder(shipped_missions());
    ProgramRig rig;
    Program& p = *rig.program;
    p.state.display.display_adapter = 2;
    // The trailing blanks are dropped before the file is opened.
    load_mission(p, "v2n.ctr   ");  // typed with trailing blanks
    const ProgramState& s = p.state;

    EXPECT_EQ(s.mission.mission_code, "vgr2");
    EXPECT_EQ(s.mission.body_number, 8);
    EXPECT_EQ(s.constants.radius_a, 24764.0f);
    EXPECT_FLOAT_EQ(s.constants.axis_ratio_c, 24341.0f / 24764.0f);
    EXPECT_EQ(s.constants.ring_count, 5);
    EXPECT_EQ(s.constants.ring_radius[5], 2.5410f);
    EXPECT_EQ(s.constants.satellite_count, 2);
    EXPECT_EQ(s.constants.sat_file_id[1], 801);
    EXPECT_EQ(s.constants.sat_id[2], 802);
    EXPECT_EQ(s.constants.sat_radius_a[1], 1352.6f);
    EXPECT_EQ(s.constants.sat_ratio_b[1], 1.0f);
    EXPECT_EQ(s.constants.is_comet, 0);

    // The span from the spacecraft file; the time starts at its beginning.
    EXPECT_LT(s.time.span_start, s.time.span_end);
    EXPECT_EQ(s.time.current_time, s.time.span_start);
    EXPECT_EQ(s.time.previous_time, s.time.current_time);
    EXPECT_FALSE(s.time.started);
    const auto lines = rig.lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "");
    // The final transcript line starts with the mission span, and the line before it is blank.
    EXPECT_EQ(lines.back().rfind(" The mission spans 89, 8,", 0), 0u) << lines.back();

    // Pole matrix R2(90 deg - dec) R3(ra) in closed form.
    const double ra = 298.949335 * std::acos(-1.0) / 180.0;
    const double th = std::acos(-1.0) / 2.0 - 43.324369 * std::acos(-1.0) / 180.0;
    const double expected[3][3] = {{std::cos(th) * std::cos(ra), std::cos(th) * std::sin(ra), -std::sin(th)},
                                   {-std::sin(ra), std::cos(ra), 0.0},
                                   {std::sin(th) * std::cos(ra), std::sin(th) * std::sin(ra), std::cos(th)}};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_NEAR(s.scene.pole_matrix(i, j), expected[i - 1][j - 1], 2e-7) << i << j;

    // Initial values.
    EXPECT_EQ(s.view.field_of_view, 6.1f * s.mission.frame_width[0]);
    EXPECT_EQ(s.view.target_slot, 3);
    EXPECT_EQ(s.view.north_up, 0);
    EXPECT_EQ(s.copies.north_up, 1);
    EXPECT_EQ(s.view.observer_mode, 0);
    EXPECT_EQ(s.view.external_distance, 1.0e8f);
    EXPECT_EQ(s.view.external_latitude, static_cast<float>(std::acos(-1.0) / 2.0));
    EXPECT_EQ(s.default_twist, 0.0f);
    // The screen transform follows the adapter set before loading.
    EXPECT_EQ(s.display.screen_transform, default_screen_transform(2));
}

// Each mission gets its own rig, so no state carries over from "st" to "gio".
TEST(LoadMission, SpaceTelescopeAndComet) {
    WorkingFolder folder(shipped_missions());
    {
        ProgramRig rig;
        load_mission(*rig.program, "st.ctr");
        const ProgramState& s = rig.program->state;
        EXPECT_EQ(s.mission.mission_code, "st");
        EXPECT_EQ(s.default_twist, static_cast<float>(std::acos(-1.0) / 2.0));
        EXPECT_EQ(s.view.north_up, 0);  // Jupiter, body 5
    }
    {
        ProgramRig rig;
        rig.program->state.display.display_adapter = 3;
        load_mission(*rig.program, "gio.ctr");
        const ProgramState& s = rig.program->state;
        EXPECT_EQ(s.mission.body_number, 15);
        EXPECT_EQ(s.constants.is_comet, 1);
        // The nucleus from the entry's first radius triple; no satellite file is read.
        EXPECT_EQ(s.constants.satellite_count, 1);
        EXPECT_EQ(s.constants.sat_radius_a[1], 8.0f);
        EXPECT_EQ(s.constants.sat_ratio_b[1], 0.5f);
        EXPECT_EQ(s.constants.sat_id[1], 1501);
        EXPECT_FALSE(rig.program->ephemeris.satellites.file.is_open());
        // The comet scales are the entry's 40 and 2000 divided by the nucleus radius 8.
        EXPECT_FLOAT_EQ(s.constants.comet_scale[0], 40.0f / 8.0f);
        EXPECT_FLOAT_EQ(s.constants.comet_scale[1], 2000.0f / 8.0f);
        EXPECT_EQ(s.view.north_up, 1);  // body 15
        // One satellite, the nucleus, puts the target at slot 2.
        EXPECT_EQ(s.view.target_slot, 2);
        EXPECT_EQ(s.display.screen_transform, default_screen_transform(3));
    }
}

// A scratch copy of the v2n mission (without the star file) to damage.
class DamagedMission : public ::testing::Test {
protected:
    // The scratch folder is named after the test, so tests never share one. It is removed first in
    // case an earlier run left it behind.
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("skelmar_startup_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const char* f : {"v2n.ctr", "v2n.con", "v2n.lst", "v2n_craft.eph", "v2n_earth.eph", "v2n_planet.eph",
                              "v2n_sats.eph", "landmarks.txt"})
            fs::copy_file(shipped_missions() / f, dir / f);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string read(const char* name) {
        std::ifstream in(dir / name);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // std::ios::trunc replaces the whole file rather than appending.
    void write(const char* name, const std::string& text) { std::ofstream(dir / name, std::ios::trunc) << text; }

    fs::path dir;
};

// A missing control file gives four stop lines: the message, a line naming the file, a blank and
// the termination line.
TEST_F(DamagedMission, AMissingControlFileGivesTheFileNotFoundLines) {
    WorkingFolder folder(dir);
    ProgramRig rig;
    const auto lines = stop_lines([&] { load_mission(*rig.program, "v9x.ctr"); });
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], " File not found -- check directory and spelling");
    EXPECT_NE(lines[1].find("v9x.ctr"), std::string::npos);
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], " Skelmar terminated");
    // An empty name names no file.
    EXPECT_EQ(stop_lines([&] { load_mission(*rig.program, ""); }).front(),
              " File not found -- check directory and spelling");
}

// The search for "57996.000 5" starts at Neptune's pole values, so the ring count replaced by "x"
// is Neptune's and not another entry's.
TEST_F(DamagedMission, ADamagedConstantsFileGivesOneLineNamingIt) {
    std::string text = read("v2n.con");
    const std::size_t neptune = text.find("298.949335 43.324369 24764.0000");
    ASSERT_NE(neptune, std::string::npos);
    text.replace(text.find("57996.000 5", neptune), 11, "57996.000 x");  // Neptune's ring count
    write("v2n.con", text);
    WorkingFolder folder(dir);
    ProgramRig rig;
    const auto lines = stop_lines([&] { load_mission(*rig.program, "v2n.ctr"); });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind(" v2n.con: value ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("(entry 8, number of rings) is not a whole number"), std::string::npos) << lines[0];
}

// Cutting the file before Neptune's pole leaves seven entries of 103 values. The first missing
// value is number 7 * 103 + 1 = 722.
TEST_F(DamagedMission, ACutConstantsFileStopsWhenTheCentralBodyIsMissing) {
    std::string text = read("v2n.con");
    text.resize(text.find("298.949335 43.324369"));  // entries 1 to 7 only
    write("v2n.con", text);
    WorkingFolder folder(dir);
    ProgramRig rig;
    const auto lines = stop_lines([&] { load_mission(*rig.program, "v2n.ctr"); });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], " v2n.con: value " + std::to_string(7 * 103 + 1) +
                            " (entry 8, pole right ascension) is missing: the file ends too early");
}

// The first "\n2\n" after Neptune's pole is its satellite count, which is set to 0. The list then
// names a satellite file that does not exist, so the load only succeeds if that file is never
// opened. The target becomes slot 1.
TEST_F(DamagedMission, NoSatellitesInTheEntryMeansNoSatelliteFile) {
    std::string text = read("v2n.con");
    const std::size_t neptune = text.find("298.949335 43.324369");
    const std::size_t count = text.find("\n2\n", neptune);
    ASSERT_NE(count, std::string::npos);
    text.replace(count, 3, "\n0\n");
    write("v2n.con", text);
    // The satellite file named in the list does not exist: opening it would stop the program.
    write("v2n.lst", "'v2n_earth.eph'\n'v2n_planet.eph'\n'no_such_sats.eph'\n");
    WorkingFolder folder(dir);
    ProgramRig rig;
    load_mission(*rig.program, "v2n.ctr");
    EXPECT_EQ(rig.program->state.constants.satellite_count, 0);
    EXPECT_EQ(rig.program->state.view.target_slot, 1);
}

}  // namespace
}  // namespace skelmar
