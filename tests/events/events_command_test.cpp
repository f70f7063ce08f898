// The skelmar-events command run as a user runs it: its messages for bad
// input (one line each), output files written whole or not at all, and the
// key script driving the real viewer to each event.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "support/command_run.hpp"

namespace {

namespace fs = std::filesystem;

using skelmar::test_support::quoted;
using skelmar::test_support::read_file;
using RunResult = skelmar::test_support::CommandResult;

int lines_in(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

class EventsCommand : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("skelmar_events_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs a program from the scratch folder.
    RunResult run(const std::string& program, const std::string& arguments) {
        return skelmar::test_support::run_in_folder(dir, quoted(program) + " " + arguments);
    }
    RunResult events(const std::string& arguments) { return run(SKELMAR_EVENTS_EXE, arguments); }
    std::string mission(const std::string& control) const {
        return quoted((fs::path(SKELMAR_BINARY_DIR) / "missions" / control).string());
    }

    fs::path dir;
};

TEST_F(EventsCommand, HelpListsTheOptions) {
    const RunResult r = events("--help");
    EXPECT_EQ(r.status, 0);
    for (const char* option : {"--from", "--to", "--step", "--events", "--body", "--target", "--csv", "--script"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

// A mission that cannot be read ends with the viewer's own lines: a missing
// control file, and a control file whose ephemeris list is missing.
TEST_F(EventsCommand, UnreadableMissionGetsTheViewersMessage) {
    const RunResult missing = events("nothere.ctr");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err,
              " File not found -- check directory and spelling\n   file: nothere.ctr\n\n Skelmar terminated\n");
    EXPECT_EQ(missing.out, "");

    fs::copy_file(fs::path(SKELMAR_BINARY_DIR) / "missions" / "v2n.ctr", dir / "v2n.ctr");
    const RunResult no_list = events("v2n.ctr");
    EXPECT_EQ(no_list.status, 1);
    EXPECT_EQ(no_list.err,
              " File not found -- check directory and spelling\n   file: v2n.lst\n\n Skelmar terminated\n");

    std::ofstream(dir / "bad.ctr") << "'vgr2' 8 0.424 1.272\n";  // three values short
    const RunResult short_file = events("bad.ctr");
    EXPECT_EQ(short_file.status, 1);
    EXPECT_EQ(lines_in(short_file.err), 1) << short_file.err;
    EXPECT_NE(short_file.err.find("bad.ctr"), std::string::npos) << short_file.err;
}

// Each request the search cannot answer gets one line naming the problem,
// status 2 and no output.
TEST_F(EventsCommand, BadRequestsGetOneClearLine) {
    struct Case {
        std::string arguments, expected;
    };
    const Case cases[] = {
        {"--from 1989-08-27", "v2n.ctr: the window 1989-08-27 00:00:00 to 1989-08-26 06:00:00 reaches outside the "
                              "mission span 1989-08-24 12:00:00 to 1989-08-26 06:00:00"},
        {"--from 1989-08-24T11:00 --to 1989-08-25", "reaches outside the mission span"},
        {"--from 1989-08-25T10:00 --to 1989-08-25T09:00", "the window is empty"},
        {"--from 1989-08-25T25:00", "--from 1989-08-25T25:00: not a date and time"},
        {"--body Io", "v2n.ctr: no body 'Io' in this mission: Triton (801), Nereid (802), Neptune (8)"},
        {"--target 803", "no body '803' in this mission"},
        {"--events closest,eclipses", "--events: unknown event kind 'eclipses'"},
        {"--step 300", "v2n.ctr: a step of 300 s is too coarse for field events (at most 120 s)"},
        {"--step 900 --events closest", "a step of 900 s is too coarse for closest events (at most 600 s)"},
        {"--step 0.5", "the step must be at least 1 s"},
        {"--step ten", "--step ten: not a number of seconds"},
        {"--colour", "unknown option --colour"},
    };
    for (const Case& c : cases) {
        const RunResult r = events(mission("v2n.ctr") + " " + c.arguments);
        EXPECT_EQ(r.status, 2) << c.arguments;
        EXPECT_EQ(r.out, "") << c.arguments;
        EXPECT_EQ(lines_in(r.err), 1) << c.arguments << ": " << r.err;
        EXPECT_EQ(r.err.rfind("skelmar-events: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << c.arguments << ": " << r.err;
    }
}

// An output that cannot be written leaves nothing behind: no partial file,
// and a file in the way stays as it was.
TEST_F(EventsCommand, UnwritableOutputLeavesNothingHalfWritten) {
    fs::create_directories(dir / "taken.csv");  // a folder where the file should go
    const RunResult r = events(mission("v2n.ctr") + " --csv -o taken.csv");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(lines_in(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("taken.csv"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(dir / "taken.csv"));

    const RunResult s = events(mission("v2n.ctr") + " --script missing/events.keys");
    EXPECT_EQ(s.status, 2);
    EXPECT_EQ(lines_in(s.err), 1) << s.err;
    EXPECT_NE(s.err.find("events.keys"), std::string::npos);

    // Nothing but the run's own captures is left in the folder.
    for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        EXPECT_TRUE(name == "out.txt" || name == "err.txt" || name == "taken.csv") << name;
    }
}

// The CSV holds one line per event with the heading; the table the same
// events.
TEST_F(EventsCommand, TableAndCsvListTheSameEvents) {
    const RunResult table = events(mission("v2n.ctr") + " --events closest,ring,sun");
    const RunResult csv = events(mission("v2n.ctr") + " --events closest,ring,sun --csv -o events.csv");
    ASSERT_EQ(table.status, 0) << table.err;
    ASSERT_EQ(csv.status, 0) << csv.err;
    const std::string file = read_file(dir / "events.csv");
    // Neptune, Triton and Nereid closest, two ring-plane crossings, the Sun hidden and back.
    EXPECT_EQ(lines_in(file), 1 + 7);
    EXPECT_EQ(lines_in(table.out), 2 + 7);
    EXPECT_NE(file.find("89  8 25  3 55 36,1989-08-25 03:55:36,"), std::string::npos) << file;
    EXPECT_NE(table.out.find("89  8 25  3 55 36      closest approach                    Neptune"), std::string::npos)
        << table.out;
}

#ifdef SKELMAR_EXE
// The key script takes the real viewer to each event: at each stop the
// status line shows the event's UT and, aimed at the event's body, the
// range to it within the motion of half a second.
TEST_F(EventsCommand, KeyScriptTakesTheViewerToEachEvent) {
    const RunResult r = events(mission("v2n.ctr") + " --events closest,occultation --csv -o e.csv --script e.keys");
    ASSERT_EQ(r.status, 0) << r.err;
    std::string script = read_file(dir / "e.keys");
    // Text dumps instead of pictures, written into the scratch folder.
    script = std::regex_replace(script, std::regex(R"(\{shot (e-\d+)\.png\})"), "{text " + dir.string() + "/$1.txt}");
    std::ofstream(dir / "text.keys") << script;
    const std::string viewer = "cd " + quoted((fs::path(SKELMAR_BINARY_DIR) / "missions").string()) + " && " +
                               quoted(SKELMAR_EXE) + " --headless --mission v2n.ctr --script " +
                               quoted((dir / "text.keys").string()) + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(viewer.c_str()), 0);

    std::istringstream csv(read_file(dir / "e.csv"));
    std::string row;
    std::getline(csv, row);  // heading
    int n = 0;
    while (std::getline(csv, row)) {
        ++n;
        char name[32];
        std::snprintf(name, sizeof name, "e-%03d.txt", n);
        const std::string screen = read_file(dir / name);
        const std::string ut = row.substr(0, row.find(','));
        std::smatch range;
        ASSERT_TRUE(std::regex_search(screen, range, std::regex(" UT=" + ut + "   KM= *([0-9]+)\\."))) << row << "\n"
                                                                                                    << screen;
        std::vector<std::string> cells;
        std::stringstream cells_in(row);
        for (std::string c; std::getline(cells_in, c, ',');) cells.push_back(c);
        ASSERT_GE(cells.size(), 8u);
        // 27 km/s at most: half a second of rounding to the typed second.
        EXPECT_NEAR(std::stod(range[1]), std::stod(cells[7]), 15.0) << row;
    }
    EXPECT_EQ(n, 5);  // Neptune, Triton and Nereid closest; Triton hidden and back
}
#endif

}  // namespace
