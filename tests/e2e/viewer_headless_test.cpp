// The viewer itself, driven headless by key scripts in a scratch copy of the
// shipped missions: the start-up dialogue, the first picture, a time step,
// the stop command, and the one-line ends on missing or damaged files.
#include <algorithm>

#include "e2e_rig.hpp"

namespace skelmar::e2e {
namespace {

class Viewer : public Headless {
protected:
    void SetUp() override {
        Headless::SetUp();
        copy_missions();
    }

    // Pixels in the rectangle (inclusive) that have the colour.
    static int count(const Picture& p, int x0, int y0, int x1, int y1, const Colour& c) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) n += p.at(x, y) == c;
        return n;
    }
    static int lit(const Picture& p, int x0, int y0, int x1, int y1) {
        return (x1 - x0 + 1) * (y1 - y0 + 1) - count(p, x0, y0, x1, y1, {0, 0, 0});
    }
    static std::vector<std::string> lines_of(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

const Colour white = {255, 255, 255}, light_green = {85, 255, 85}, light_cyan = {85, 255, 255},
             yellow = {255, 255, 85};

TEST_F(Viewer, VoyagerAtNeptuneOnTheEga) {
    const RunResult r = run(
        "--headless --transcript --keys '{text title.txt}{Enter}{text banner.txt}2v2n.ctr{Enter}"
        "{shot first.png}{text first.txt}i{text step.txt}y{text stop.txt}s{Enter}'");
    EXPECT_EQ(r.status, 0) << r.err;

    // The title screen, then the banner and the questions.
    EXPECT_EQ(line_of(read_file(dir / "title.txt"), 22).substr(32, 17), "< Press any key >");
    const std::vector<std::string> banner = lines_of(read_file(dir / "banner.txt"));
    ASSERT_EQ(banner.size(), 25u);
    EXPECT_EQ(banner[24], " Input device (1=CGA, 2=EGA, 3=Hercules):");
    EXPECT_NE(std::find(banner.begin(), banner.end(), "                          Skelmar, Version 2.0"), banner.end());
    EXPECT_EQ(banner[23], "          !Note:------->the keyboard must be in lower case<-------<!");

    // The whole dialogue and the span of the mission, as the console wrote it.
    const std::vector<std::string> said = lines_of(r.out);
    auto said_line = [&](const std::string& line) { return std::find(said.begin(), said.end(), line) != said.end(); };
    EXPECT_TRUE(said_line(" Input device (1=CGA, 2=EGA, 3=Hercules): 2"));
    EXPECT_TRUE(said_line(" Input control file, carriage return"));
    EXPECT_TRUE(said_line("v2n.ctr"));
    EXPECT_TRUE(said_line(" The mission spans 89, 8,24,12, 0, 0  to  89, 8,26, 6, 0, 0")) << r.out;

    // The first picture: Neptune's outline and grid (light cyan), its rings
    // (yellow) and the camera frames (light green) inside the field window,
    // which starts at pixel 202; the help panel in white at the left, and
    // nothing of the scene under it.
    const Picture p = read_png(dir / "first.png");
    ASSERT_EQ(p.width, 640);
    ASSERT_EQ(p.height, 350);
    EXPECT_GT(count(p, 202, 15, 639, 334, light_cyan), 200);
    EXPECT_GT(count(p, 202, 15, 639, 334, yellow), 200);
    EXPECT_GT(count(p, 202, 15, 639, 334, light_green), 200);
    EXPECT_GT(count(p, 0, 28, 191, 321, white), 1000);
    for (const Colour& c : {light_cyan, yellow, light_green}) EXPECT_EQ(count(p, 0, 28, 191, 321, c), 0);

    // The status lines on rows 1 and 25, and the help panel's field page.
    const std::string first = read_file(dir / "first.txt");
    EXPECT_EQ(line_of(first, 0).substr(21, 57),
              " UT=89  8 24 12  0  0   KM=      1026449.   DEG= 2.586400");
    EXPECT_EQ(line_of(first, 0).substr(0, 21), "  AZ EL= 289.8 163.6 ");
    EXPECT_NE(line_of(first, 24).find("RA DEC="), std::string::npos);
    EXPECT_NE(line_of(first, 24).find("PHASE="), std::string::npos);
    EXPECT_EQ(line_of(first, 12).substr(0, 10), "c -Zoom in");

    // i: one second more, the spacecraft 17 km nearer.
    const std::string step = read_file(dir / "step.txt");
    EXPECT_EQ(line_of(step, 0).substr(21, 57), " UT=89  8 24 12  0  1   KM=      1026432.   DEG= 2.586400");

    // y: the stop question on the text screen; s and Enter end with status 0.
    EXPECT_NE(read_file(dir / "stop.txt").find(" Type s, carriage return to stop program"), std::string::npos);
}

TEST_F(Viewer, MissionOptionAnswersTheStartUpQuestionsOnEveryAdapter) {
    struct Case {
        const char* adapter;
        int width, height;
        int window_left;  // first pixel of the field window
    };
    const Case cases[] = {{"cga", 640, 200, 202}, {"ega", 640, 350, 202}, {"hercules", 720, 348, 227}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adapter);
        const RunResult r = run(std::string("--headless --mission v2n.ctr --adapter ") + c.adapter +
                                " --keys '{shot pic.png}{text pic.txt}ys{Enter}'");
        EXPECT_EQ(r.status, 0) << r.err;
        const Picture p = read_png(dir / "pic.png");
        ASSERT_EQ(p.width, c.width);
        ASSERT_EQ(p.height, c.height);
        EXPECT_GT(lit(p, c.window_left, c.height / 10, c.width - 1, c.height * 9 / 10), 500);
        EXPECT_EQ(line_of(read_file(dir / "pic.txt"), 0).substr(21, 57),
                  " UT=89  8 24 12  0  0   KM=      1026449.   DEG= 2.586400");
    }
}

TEST_F(Viewer, EveryShippedMissionStartsStepsAndStops) {
    struct Case {
        const char* control_file;
        const char* lead;  // the mission's own angles in front of the top status line
    };
    const Case cases[] = {{"v1j.ctr", "  AZ EL="}, {"v2j.ctr", "  AZ EL="}, {"v1s.ctr", "  AZ EL="},
                          {"v2s.ctr", "  AZ EL="}, {"v2u.ctr", "  AZ EL="}, {"v2n.ctr", "  AZ EL="},
                          {"gio.ctr", " CLK CN="}, {"gll.ctr", " CLK CN="}, {"st.ctr", " SUN="}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control_file);
        const RunResult r = run(std::string("--headless --mission ") + c.control_file +
                                " --keys '{shot pic.png}{text first.txt}p{text later.txt}ys{Enter}'");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(r.err.empty()) << r.err;
        const std::string first = line_of(read_file(dir / "first.txt"), 0);
        const std::string later = line_of(read_file(dir / "later.txt"), 0);
        EXPECT_EQ(first.rfind(c.lead, 0), 0u) << first;
        EXPECT_NE(first.find(" UT="), std::string::npos) << first;
        // p: a step of 100 s, run at once.
        EXPECT_NE(first.substr(21, 22), later.substr(21, 22)) << later;
        EXPECT_GT(lit(read_png(dir / "pic.png"), 202, 28, 639, 321), 100);
    }
}

TEST_F(Viewer, AMissingControlFileEndsWithFileNotFound) {
    const RunResult r = run("--headless --transcript --keys '{Enter}2v9x.ctr{Enter}'");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find(" File not found -- check directory and spelling\n"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("v9x.ctr"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("\n Skelmar terminated\n"), std::string::npos) << r.err;
    // The start-up dialogue is still on the console before the stop lines.
    EXPECT_NE(r.out.find(" Input control file, carriage return\n"), std::string::npos) << r.out;
}

TEST_F(Viewer, ADamagedConstantsFileEndsWithOneLineNamingIt) {
    std::string text = read_file(dir / "v2n.con");
    const std::size_t neptune = text.find("298.949335 43.324369 24764.0000");
    ASSERT_NE(neptune, std::string::npos);
    text.replace(neptune, 10, "298.9x9335");
    std::ofstream(dir / "v2n.con", std::ios::trunc) << text;
    const RunResult r = run("--headless --mission v2n.ctr");
    EXPECT_EQ(r.status, 1);
    const std::vector<std::string> lines = lines_of(r.err);
    ASSERT_EQ(lines.size(), 1u) << r.err;
    EXPECT_EQ(lines[0], " v2n.con: value " + std::to_string(7 * 103 + 1) +
                            " (entry 8, pole right ascension) is not a number");
}

TEST_F(Viewer, ImpossibleValuesAndUnusableFilesEndWithTheirLinesThroughTheExecutable) {
    struct Case {
        const char* what;
        const char* file;
        const char* from;
        const char* to;
        std::vector<std::string> lines;  // on standard error, exactly
    };
    const std::vector<Case> cases = {
        // Once ended with the star-limit message, naming no file.
        {"an inner frame width of 400 degrees", "v2n.ctr", "0.424 1.272 3.169", "400 1.272 3.169",
         {" v2n.ctr: value 3 (inner frame width, degrees) is 400: it must be above 0 and below 180"}},
        {"a landmark at latitude 200, read on the first picture", "landmarks.txt", "501 1 13.000 W",
         "501 1 200 W", {" landmarks.txt: value 3 (landmark record 1, latitude) is 200: it must be -90 to 90 degrees"}},
        {"a misspelt star file, opened on the first picture", "v2n.ctr", "'stars5.dat'", "'stars6.dat'",
         {" File not found -- check directory and spelling", "   file: stars6.dat", "   named in: v2n.ctr", "",
          " Skelmar terminated"}},
        {"the Earth file where the satellite file belongs", "v2n.lst", "'v2n_sats.eph'", "'v2n_earth.eph'",
         {" v2n_earth.eph: named as the satellite ephemeris, but it covers 0.000 s to 1250942459.184 s, outside the "
          "mission span 1251115259.184 s to 1251266459.184 s"}},
    };
    const std::string shipped_landmarks = read_file(dir / "landmarks.txt");
    const std::string shipped_control = read_file(dir / "v2n.ctr");
    const std::string shipped_list = read_file(dir / "v2n.lst");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(dir / "landmarks.txt", std::ios::trunc) << shipped_landmarks;
        std::ofstream(dir / "v2n.ctr", std::ios::trunc) << shipped_control;
        std::ofstream(dir / "v2n.lst", std::ios::trunc) << shipped_list;
        std::string text = read_file(dir / c.file);
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(c.from).size(), c.to);
        std::ofstream(dir / c.file, std::ios::trunc) << text;
        const RunResult r = run("--headless --mission v2n.ctr --keys 'ys{Enter}'");
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(lines_of(r.err), c.lines) << r.err;
    }
}

TEST_F(Viewer, AConstantsFileThatIsAFolderSaysSo) {
    std::filesystem::remove(dir / "v2n.con");
    std::filesystem::create_directory(dir / "v2n.con");
    const RunResult r = run("--headless --mission v2n.ctr");
    EXPECT_EQ(r.status, 1);
    const std::vector<std::string> expected = {" File not found -- check directory and spelling", "   file: v2n.con",
                                               "   is a folder", "   named in: v2n.ctr", "", " Skelmar terminated"};
    EXPECT_EQ(lines_of(r.err), expected) << r.err;
}

TEST_F(Viewer, HelpNamesTheMissionOption) {
    const RunResult r = run("--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("--mission FILE"), std::string::npos);
}

}  // namespace
}  // namespace skelmar::e2e
