// Well-formed mission files that hold impossible values, files of the wrong
// kind and files that cannot be read: each case is one small edit of a
// shipped mission, run from the start-up questions to the first picture,
// and ends with the program's stop lines and status.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "viewer/program.hpp"
#include "platform/host_port.hpp"
#include "startup_rig.hpp"

namespace skelmar {
namespace {

using test::ProgramRig;
using test::shipped_missions;
using test::WorkingFolder;
namespace fs = std::filesystem;

// The value numbers of Neptune's entry (entry 8) in v2n.con: seven entries
// of 103 values come before it.
constexpr int neptune = 7 * 103;
// Turns a value's place within Neptune's entry into its place in the whole file: v2n_value(2), the
// pole declination, gives "value 723".
std::string v2n_value(int n) { return "value " + std::to_string(neptune + n); }

// Neptune's first line in v2n.con, and its lines of satellite radii.
const std::string neptune_line = "298.949335 43.324369 24764.0000 24764.0000 24341.0000 57996.000 5";
// Neptune's first five ring radii; in the cases below, ring radius 1 is value 8 of the entry and
// ring radius 5 is value 12.
const std::string neptune_rings = "1.6516 1.7324 2.1483 2.3098 2.5410";
// The anchor takes in the ring line's end and Triton's first radius around the lone count, so that
// only the satellite count, value 23 (7 first-line values and 15 ring values come before it), is
// matched.
const std::string neptune_count = " 0.0000\n2\n1352.6000";  // the end of the ring line, the count, Triton
// Triton's radii a, b and c, values 24 to 26 of Neptune's entry.
const std::string triton_radii = "1352.6000 1352.6000 1352.6000";

// The shipped missions' span of v2n (its spacecraft file): 1989-08-24 12:00
// to 08-26 06:00 UTC, 42 hours.
const std::string v2n_span = "1251115259.184 s to 1251266459.184 s";

// A scratch folder with links to every shipped mission file; an edit
// replaces its link by a file of its own.
class MissionCopy {
public:
    // The folder name holds the process id and the running test's name, so separate runs and
    // separate tests use separate folders; anything left from an earlier run is removed first.
    // Only regular files get a link, so subfolders of the shipped missions are left out.
    MissionCopy() {
        dir_ = fs::temp_directory_path() /
               ("skelmar_impossible_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        for (const fs::directory_entry& e : fs::directory_iterator(shipped_missions()))
            if (e.is_regular_file()) fs::create_symlink(e.path(), dir_ / e.path().filename());
    }
    // Owner access to the folder is restored before removal, and errors go into `ignored` so the
    // destructor does not throw.
    ~MissionCopy() {
        std::error_code ignored;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir_, ignored);
    }
    // Copying is refused because two copies would both remove the same folder.
    MissionCopy(const MissionCopy&) = delete;
    MissionCopy& operator=(const MissionCopy&) = delete;

    // Reading follows a link to the shipped file, and binary mode keeps the bytes as they are; a
    // file that cannot be opened gives an empty string.
    std::string read(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The link is removed before writing; writing through it would change the shipped mission file
    // that every other test uses.
    void write(const std::string& name, const std::string& text) {
        fs::remove(dir_ / name);
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }
    // Replaces the first `from` in the file by `to`; a test failure when
    // the file has no `from`.
    void replace(const std::string& name, const std::string& from, const std::string& to) {
        std::string text = read(name);
        const std::size_t at = text.find(from);
        // A failed ASSERT only leaves this function; the caller detects the failure with
        // HasFatalFailure and skips the run.
        ASSERT_NE(at, std::string::npos) << name << " has no \"" << from << "\"";
        text.replace(at, from.size(), to);
        write(name, text);
    }
    // The link is replaced by an empty folder of the same name, so the program finds a folder
    // where it expects a file.
    void make_folder(const std::string& name) {
        fs::remove(dir_ / name);
        fs::create_directory(dir_ / name);
    }
    const fs::path& dir() const { return dir_; }

private:
    fs::path dir_;
};

// The status stays -1 unless a ProgramStop sets it, so a run that ends any other way fails both
// the stop-0 and the stop-1 expectations.
struct Outcome {
    std::vector<std::string> lines;
    int status = -1;
};

// Answers the start-up questions (EGA, the control file), and at the first
// picture gives the stop command: a mission that loads and draws ends with
// the user's stop (no lines, status 0).
Outcome run_mission(const MissionCopy& copy, const std::string& control_file) {
    // The copy becomes the working folder, so the relative names in the control file are opened
    // from it.
    WorkingFolder folder(copy.dir());
    ProgramRig rig;
    // As the headless host does, a key is typed only after four empty
    // answers in a row: the program empties the keyboard around its long
    // stages, and keys typed then would be lost.
    struct PatientTypist : test::Typist {
        // Earlier idle calls are passed over, and a key is only handed on at the fourth empty
        // answer in a row.
        void on_keyboard_idle(Machine& machine, int empty_answers_in_a_row) override {
            if (empty_answers_in_a_row >= 4) Typist::on_keyboard_idle(machine, empty_answers_in_a_row);
        }
    } typist;
    rig.machine.set_host(&typist);
    // The keys are handed out one at a time in this order: the start-up answers with the control
    // file's name, then the keys typed at the first picture.
    typist.type(" 2" + control_file + "\rys\r");
    Outcome outcome;
    // A stop, whether for an error or for the user's stop key, arrives as a ProgramStop carrying
    // its lines and exit status; a HostQuit leaves the outcome at its defaults.
    try {
        run_viewer(*rig.program);
    } catch (const ProgramStop& stop) {
        outcome.lines = stop.lines;
        outcome.status = stop.exit_status;
    } catch (const HostQuit&) {
    }
    return outcome;
}

// Each line is bracketed, so leading spaces and empty lines show in a failure message.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "[" + line + "]\n";
    return text;
}

// Every case in the table keeps the default v2n.ctr as its control file.
struct Case {
    const char* what;
    std::function<void(MissionCopy&)> edit;
    std::vector<std::string> lines;  // the stop lines, exactly
    const char* control_file = "v2n.ctr";
};

// One bad value: one line naming the file, the value and why.
std::vector<std::string> one(const std::string& line) { return {line}; }

// The "File not found" stop with its following lines.
std::vector<std::string> not_found(const std::string& name, std::vector<std::string> following) {
    // The two fixed lines come first, then the case's own lines, then an empty line and the
    // termination line.
    std::vector<std::string> lines{" File not found -- check directory and spelling", "   file: " + name};
    lines.insert(lines.end(), following.begin(), following.end());
    lines.insert(lines.end(), {"", " Skelmar terminated"});
    return lines;
}

// Each helper edits through replace, so an anchor that is missing from the shipped file fails the
// case instead of running an unedited mission.
void ctr_widths(MissionCopy& m, const std::string& widths) { m.replace("v2n.ctr", "0.424 1.272 3.169", widths); }
// The quoted code and the line break around the body number keep the match on the body line, where
// a bare "8" could match other text.
void ctr_body(MissionCopy& m, const std::string& body) { m.replace("v2n.ctr", "'vgr2'\n8\n", "'vgr2'\n" + body + "\n"); }
void neptune_values(MissionCopy& m, const std::string& line) { m.replace("v2n.con", neptune_line, line); }
void first_landmark(MissionCopy& m, const std::string& record) {
    m.replace("landmarks.txt", "501 1 13.000 W 308.800 101.000", record);
}

// The table is built once, on the first call; each lambda edits the fresh copy it is given.
const std::vector<Case>& cases() {
    static const std::vector<Case> table = {
        // Control file: frame widths, nested and within (0, 180) degrees, and a
        // starting field (6.1 inner widths) the zoom keys allow.
        {"an inner frame width of 400 degrees", [](MissionCopy& m) { ctr_widths(m, "400 1.272 3.169"); },
         one(" v2n.ctr: value 3 (inner frame width, degrees) is 400: it must be above 0 and below 180")},
        {"an inner frame width of 1e-30 degrees", [](MissionCopy& m) { ctr_widths(m, "1e-30 1.272 3.169"); },
         one(" v2n.ctr: value 3 (inner frame width, degrees) is 1e-30: the field starts 6.1 inner widths wide, "
             "and must be 1e-06 to 50 degrees wide")},
        {"an inner frame width of 10 degrees, a field of 61", [](MissionCopy& m) { ctr_widths(m, "10 12 15"); },
         one(" v2n.ctr: value 3 (inner frame width, degrees) is 10: the field starts 6.1 inner widths wide, "
             "and must be 1e-06 to 50 degrees wide")},
        {"a reference frame width of -1", [](MissionCopy& m) { ctr_widths(m, "0.424 -1 3.169"); },
         one(" v2n.ctr: value 4 (reference frame width, degrees) is -1: it must be above 0 and below 180")},
        {"an outer frame width of 0", [](MissionCopy& m) { ctr_widths(m, "0.424 1.272 0"); },
         one(" v2n.ctr: value 5 (outer frame width, degrees) is 0: it must be above 0 and below 180")},
        {"an outer frame width of -5", [](MissionCopy& m) { ctr_widths(m, "0.424 1.272 -5"); },
         one(" v2n.ctr: value 5 (outer frame width, degrees) is -5: it must be above 0 and below 180")},
        {"a reference frame narrower than the inner", [](MissionCopy& m) { ctr_widths(m, "0.424 0.2 3.169"); },
         one(" v2n.ctr: value 4 (reference frame width, degrees) is 0.2: it must not be below the inner frame "
             "width, 0.424 (the frames nest: inner, reference, outer)")},
        {"an outer frame narrower than the reference", [](MissionCopy& m) { ctr_widths(m, "0.424 1.272 1"); },
         one(" v2n.ctr: value 5 (outer frame width, degrees) is 1: it must not be below the reference frame "
             "width, 1.272 (the frames nest: inner, reference, outer)")},
        // Control file: body numbers that exist in the mission.
        {"central body 12, neither planet nor comet", [](MissionCopy& m) { ctr_body(m, "12"); },
         one(" v2n.ctr: value 2 (central body number) is 12: it must be 1 to 9 (a planet) or 15 or more (a comet)")},
        {"a comet's entry in a planet mission", [](MissionCopy& m) { ctr_body(m, "15"); },
         one(" v2n.ctr: value 2 (central body number) is 15: a comet, but the satellite file v2n_sats.eph lists "
             "satellites of body 8")},
        {"Jupiter's entry in the Neptune mission", [](MissionCopy& m) { ctr_body(m, "5"); },
         one(" v2n_planet.eph: named as the planet ephemeris, but its body is 30.2 AU from the Sun at the mission "
             "start, where body 5 never is (4.7 to 5.73 AU)")},
        // Constants file: the central body's entry.
        {"pole declination 1e30", [](MissionCopy& m) {
             // 1e30 fits in a 32-bit float, so the declination range check reports it, not the
             // 32-bit check.
             neptune_values(m, "298.949335 1e30 24764.0000 24764.0000 24341.0000 57996.000 5");
         },
         one(" v2n.con: " + v2n_value(2) + " (entry 8, pole declination) is 1e+30: it must be -90 to 90 degrees")},
        {"pole declination 90.5", [](MissionCopy& m) {
             neptune_values(m, "298.949335 90.5 24764.0000 24764.0000 24341.0000 57996.000 5");
         },
         one(" v2n.con: " + v2n_value(2) + " (entry 8, pole declination) is 90.5: it must be -90 to 90 degrees")},
        {"pole right ascension 400", [](MissionCopy& m) {
             neptune_values(m, "400 43.324369 24764.0000 24764.0000 24341.0000 57996.000 5");
         },
         one(" v2n.con: " + v2n_value(1) + " (entry 8, pole right ascension) is 400: it must be -360 to 360 degrees")},
        {"radius a of 0", [](MissionCopy& m) {
             // Radius a is the third value of Neptune's first line, which makes it value 724 of
             // the file.
             neptune_values(m, "298.949335 43.324369 0 24764.0000 24341.0000 57996.000 5");
         },
         one(" v2n.con: " + v2n_value(3) + " (entry 8, radius a) is 0: it must be above 0 km and at most 1000000 km")},
        {"radius b of 0, a planet drawn as a line", [](MissionCopy& m) {
             neptune_values(m, "298.949335 43.324369 24764.0000 0 24341.0000 57996.000 5");
         },
         one(" v2n.con: " + v2n_value(4) + " (entry 8, radius b) is 0: it must be above 0 km and at most 1000000 km")},
        {"radius c of 1e30", [](MissionCopy& m) {
             // 1e30 is below the float limit of about 3.4e38, so the km limit is what fails.
             neptune_values(m, "298.949335 43.324369 24764.0000 24764.0000 1e30 57996.000 5");
         },
         one(" v2n.con: " + v2n_value(5) +
             " (entry 8, radius c) is 1e+30: it must be above 0 km and at most 1000000 km")},
        {"radius c of 1 km, a disc 24764 km across", [](MissionCopy& m) {
             // 1 km is 1/24764 of radius a, below the 1/1000 bound, even though it passes the
             // plain km limits.
             neptune_values(m, "298.949335 43.324369 24764.0000 24764.0000 1 57996.000 5");
         },
         one(" v2n.con: " + v2n_value(5) +
             " (entry 8, radius c) is 1: it must be within 1/1000 to 1000 times radius a (24764 km)")},
        {"rotation period 0", [](MissionCopy& m) {
             // A period of 0 s fails the at-least-1-s-either-way rule; a negative period would
             // pass as retrograde.
             neptune_values(m, "298.949335 43.324369 24764.0000 24764.0000 24341.0000 0 5");
         },
         one(" v2n.con: " + v2n_value(6) +
             " (entry 8, rotation period) is 0: it must be at least 1 s either way (negative for retrograde "
             "rotation)")},
        {"ring radius -5", [](MissionCopy& m) { m.replace("v2n.con", neptune_rings, "-5 1.7324 2.1483 2.3098 2.5410"); },
         one(" v2n.con: " + v2n_value(8) +
             " (entry 8, ring radius 1) is -5: it must be above 0 and at most 1000 body radii")},
        {"ring radius 1e30", [](MissionCopy& m) { m.replace("v2n.con", neptune_rings, "1.6516 1.7324 2.1483 2.3098 1e30"); },
         one(" v2n.con: " + v2n_value(12) +
             " (entry 8, ring radius 5) is 1e+30: it must be above 0 and at most 1000 body radii")},
        {"a satellite's radius a of 0", [](MissionCopy& m) { m.replace("v2n.con", triton_radii, "0 1352.6000 1352.6000"); },
         one(" v2n.con: " + v2n_value(24) +
             " (entry 8, satellite 1 radius a) is 0: it must be above 0 km and at most 1000000 km")},
        {"a satellite count of 21", [](MissionCopy& m) { m.replace("v2n.con", neptune_count, " 0.0000\n21\n1352.6000"); },
         one(" v2n.con: " + v2n_value(23) + " (entry 8, number of satellites) is 21: it must be 0 to 20")},
        {"a satellite count the satellite file disagrees with",
         [](MissionCopy& m) { m.replace("v2n.con", neptune_count, " 0.0000\n1\n1352.6000"); },
         one(" v2n.con: " + v2n_value(23) +
             " (entry 8, number of satellites) is 1, but the satellite file v2n_sats.eph lists 2")},
        // Landmark file, read on the first picture: every record, whatever its body.
        {"a landmark at latitude 200", [](MissionCopy& m) { first_landmark(m, "501 1 200 W 308.800 101.000"); },
         one(" landmarks.txt: value 3 (landmark record 1, latitude) is 200: it must be -90 to 90 degrees")},
        {"a landmark at longitude 1e30", [](MissionCopy& m) { first_landmark(m, "501 1 13.000 W 1e30 101.000"); },
         one(" landmarks.txt: value 5 (landmark record 1, longitude) is 1e+30: it must be -360 to 360 degrees")},
        {"a landmark of size 0", [](MissionCopy& m) { first_landmark(m, "501 1 13.000 W 308.800 0"); },
         one(" landmarks.txt: value 6 (landmark record 1, radius) is 0: it must be above 0 km")},
        {"a landmark of size -1", [](MissionCopy& m) { first_landmark(m, "501 1 13.000 W 308.800 -1"); },
         one(" landmarks.txt: value 6 (landmark record 1, radius) is -1: it must be above 0 km")},
        {"a landmark of body 899, Neptune's centre", [](MissionCopy& m) { first_landmark(m, "899 1 13.000 W 308.800 101.000"); },
         one(" landmarks.txt: value 1 (landmark record 1, body identifier) is 899: that is the central body's "
             "centre; its landmarks name it by its body number")},
        {"a landmark of body -501", [](MissionCopy& m) { first_landmark(m, "-501 1 13.000 W 308.800 101.000"); },
         one(" landmarks.txt: value 1 (landmark record 1, body identifier) is -501: it must be above 0 (0 ends "
             "the file)")},
        // Files that exist but cannot be used, and names that cannot be opened.
        {"a constants file that is a folder", [](MissionCopy& m) { m.make_folder("v2n.con"); },
         not_found("v2n.con", {"   is a folder", "   named in: v2n.ctr"})},
        {"a control file that is a folder", [](MissionCopy& m) { m.make_folder("v2n.ctr"); },
         not_found("v2n.ctr", {"   is a folder"})},
        {"a misspelt satellite file in the list",
         [](MissionCopy& m) { m.replace("v2n.lst", "'v2n_sats.eph'", "'v2n_sat.eph'"); },
         not_found("v2n_sat.eph", {"   named in: v2n.lst"})},
        {"a misspelt list in the control file", [](MissionCopy& m) { m.replace("v2n.ctr", "'v2n.lst'", "'v2n.lts'"); },
         not_found("v2n.lts", {"   named in: v2n.ctr"})},
        {"a misspelt spacecraft file in the control file",
         [](MissionCopy& m) { m.replace("v2n.ctr", "'v2n_craft.eph'", "'v2n_craft.epf'"); },
         not_found("v2n_craft.epf", {"   named in: v2n.ctr"})},
        {"a misspelt Earth file in the list", [](MissionCopy& m) { m.replace("v2n.lst", "'v2n_earth.eph'", "'earth.eph'"); },
         not_found("earth.eph", {"   named in: v2n.lst"})},
        {"a misspelt landmark file, opened on the first picture",
         [](MissionCopy& m) { m.replace("v2n.ctr", "'landmarks.txt'", "'landmark.txt'"); },
         not_found("landmark.txt", {"   named in: v2n.ctr"})},
        {"a star file that is a folder, opened on the first picture", [](MissionCopy& m) { m.make_folder("stars5.dat"); },
         not_found("stars5.dat", {"   is a folder", "   named in: v2n.ctr"})},
        {"an empty star file", [](MissionCopy& m) { m.write("stars5.dat", ""); },
         one(" stars5.dat: the star file is empty")},
        {"a star file too short for one record", [](MissionCopy& m) { m.write("stars5.dat", std::string(100, '\0')); },
         {" Sorry large star records are not supported in this configuration", "   file: stars5.dat"}},
        // Data files of the wrong kind, refused by what they hold.
        {"the Earth file where the satellite file belongs",
         [](MissionCopy& m) { m.replace("v2n.lst", "'v2n_sats.eph'", "'v2n_earth.eph'"); },
         one(" v2n_earth.eph: named as the satellite ephemeris, but it covers 0.000 s to 1250942459.184 s, outside "
             "the mission span " + v2n_span)},
        {"the planet file where the Earth file belongs",
         [](MissionCopy& m) { m.replace("v2n.lst", "'v2n_earth.eph'", "'v2n_planet.eph'"); },
         one(" v2n_planet.eph: named as the Earth ephemeris, but its body is 30.2 AU from the Sun at the mission "
             "start, where the Earth never is (0.934 to 1.07 AU)")},
        {"the Earth file where the planet file belongs",
         [](MissionCopy& m) { m.replace("v2n.lst", "'v2n_planet.eph'", "'v2n_earth.eph'"); },
         one(" v2n_earth.eph: named as the planet ephemeris, but its body is 1.01 AU from the Sun at the mission "
             "start, where body 8 never is (28.3 to 31.8 AU)")},
        {"another mission's planet file", [](MissionCopy& m) { m.replace("v2n.lst", "'v2n_planet.eph'", "'v1j_planet.eph'"); },
         one(" v1j_planet.eph: named as the planet ephemeris, but its records cover 920440850.184 s to "
             "925884050.184 s, not the whole mission span " + v2n_span)},
        {"another mission's satellite file",
         [](MissionCopy& m) { m.replace("v2n.lst", "'v2n_sats.eph'", "'gio_sats.eph'"); },
         one(" gio_sats.eph: named as the satellite ephemeris, but it covers 1142164855.184 s to 1142424055.184 s, "
             "outside the mission span " + v2n_span)},
    };
    return table;
}

// Each case edits a new copy of the shipped missions, so no edit carries over to the next case.
TEST(ImpossibleValues, EachEditOfAShippedMissionEndsWithItsLinesAndStatus) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        MissionCopy copy;
        c.edit(copy);
        // If the edit failed its ASSERT, the files are unchanged and running the mission would
        // test nothing.
        if (::testing::Test::HasFatalFailure()) continue;
        const Outcome outcome = run_mission(copy, c.control_file);
        // Every case expects exit status 1 and exactly its listed lines, with nothing extra before
        // or after.
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.lines, c.lines) << joined(outcome.lines);
    }
}

// The edits above start from missions that load: each shipped mission, as
// it is, runs to its first picture without a stop.
TEST(ImpossibleValues, EveryShippedMissionPassesEveryCheck) {
    // No file is edited here, so one copy serves all nine missions.
    MissionCopy copy;
    for (const char* control : {"v1j.ctr", "v2j.ctr", "v1s.ctr", "v2s.ctr", "v2u.ctr", "v2n.ctr", "gio.ctr",
                                "gll.ctr", "st.ctr"}) {
        SCOPED_TRACE(control);
        const Outcome outcome = run_mission(copy, control);
        // Status 0 with no lines is the user's stop at the first picture, so every check passed
        // for that mission.
        EXPECT_EQ(outcome.status, 0) << joined(outcome.lines);
        EXPECT_TRUE(outcome.lines.empty()) << joined(outcome.lines);
    }
}

// Root reads every file, so the refusal shows only for other users.
TEST(ImpossibleValues, AnUnreadableFileSaysWhy) {
    // Skipped when running as root, since the permission change below would then not stop the
    // read.
    if (::geteuid() == 0) GTEST_SKIP() << "root can read a file without read permission";
    MissionCopy copy;
    // The link is first replaced by a real copy; changing permissions through the link would
    // change the shipped file itself.
    copy.write("v2n.con", copy.read("v2n.con"));
    // With no permissions, the file exists but cannot be opened for reading.
    fs::permissions(copy.dir() / "v2n.con", fs::perms::none);
    const Outcome outcome = run_mission(copy, "v2n.ctr");
    EXPECT_EQ(outcome.status, 1);
    // The refusal uses the file-not-found lines, with the reason "permission denied" and the
    // control file that named the file.
    EXPECT_EQ(outcome.lines,
              not_found("v2n.con", {"   cannot be read: permission denied", "   named in: v2n.ctr"}))
        << joined(outcome.lines);
}

}  // namespace
}  // namespace skelmar
