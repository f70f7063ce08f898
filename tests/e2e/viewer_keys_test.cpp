// What a person sees after the everyday keys, driven headless on Voyager 2
// at Neptune (v2n.ctr, EGA): the universal time on the top status line as
// the time keys step it and the mission span stops it, the field of view
// (DEG=) as the zoom keys, the sensitivity and the field sizes change it,
// the pointing (RA DEC=) after a typed right ascension and declination, and
// help mode's explanation of each key, and the stroke labels that the label
// level w shows and hides beside the centre cross.
//
// The mission starts at the start of its span, 89 8 24 12 0 0 UT, and ends
// at 89 8 26 6 0 0; its frames are 0.424, 1.272 and 3.169 degrees wide and
// the first field is 6.1 times the narrow frame, 2.5864 degrees.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <utility>
#include <vector>

#include "e2e_rig.hpp"

namespace skelmar::e2e {
namespace {

class ViewerKeys : public Headless {
protected:
    void SetUp() override {
        Headless::SetUp();
        copy_missions();
    }

    // Runs v2n.ctr on the EGA with the given steps: each step's keys are
    // typed, then the screen is dumped to step<N>.txt; y s Enter ends.
    std::vector<std::string> run_steps(const std::vector<std::string>& keys) {
        std::string script = "{text step0.txt}";
        for (std::size_t i = 0; i < keys.size(); ++i)
            script += keys[i] + "{text step" + std::to_string(i + 1) + ".txt}";
        const RunResult r = run("--headless --mission v2n.ctr --adapter ega --keys " + e2e::quoted(script + "ys{Enter}"));
        EXPECT_EQ(r.status, 0) << r.err;
        std::vector<std::string> dumps;
        for (std::size_t i = 0; i <= keys.size(); ++i)
            dumps.push_back(read_file(dir / ("step" + std::to_string(i) + ".txt")));
        return dumps;
    }

    static std::string rtrim(std::string s) {
        while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.pop_back();
        return s;
    }
    static std::string from_column(const std::string& s, std::size_t column) {
        return s.size() > column ? s.substr(column) : std::string();
    }
    static std::vector<std::string> lines_of(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(rtrim(line));
        return lines;
    }
};

// " UT=" and the six fields, each I2 and one blank, as the top status line
// writes them from column 22.
std::string ut_text(int year, int month, int day, int hour, int minute, int second) {
    char buf[40];
    std::snprintf(buf, sizeof buf, " UT=%2d %2d %2d %2d %2d %2d ", year, month, day, hour, minute, second);
    return buf;
}

// The value after "DEG=" on the top status line.
double shown_field(const std::string& screen) {
    const std::string top = line_of(screen, 0);
    const std::size_t at = top.find("DEG=");
    if (at == std::string::npos) {
        ADD_FAILURE() << "no DEG= in " << top;
        return 0;
    }
    return std::stod(top.substr(at + 4, 9));
}

TEST_F(ViewerKeys, TimeKeysStepTheUniversalTimeAndTheSpanStopsThem) {
    struct Step {
        const char* keys;
        int ut[6];
        const char* why;
    };
    // Each time is worked from the previous one by the step rules: i o p [
    // add 1, 10, 100, 1000 s to the step and run it, k l ; ' take them off,
    // m reverses the step without running, j runs it, the comma types a step
    // (no run), the full stop types a date; a time beyond either end of the
    // span stops at that end and zeroes the step.
    const Step steps[] = {
        {"[", {89, 8, 24, 12, 16, 40}, "step 1000 s"},
        {"p", {89, 8, 24, 12, 35, 0}, "step 1100 s: 2100 s in all"},
        {"mj", {89, 8, 24, 12, 16, 40}, "reversed to -1100 s, run once"},
        {"k", {89, 8, 24, 12, 0, 0}, "-1101 s would go 101 s before the span: stops at its start"},
        {"j", {89, 8, 24, 12, 0, 0}, "the stop zeroed the step"},
        {"i", {89, 8, 24, 12, 0, 1}, "step 1 s"},
        {",90000{Enter}", {89, 8, 24, 12, 0, 1}, "a typed step does not run"},
        {"j", {89, 8, 25, 13, 0, 1}, "25 hours on, across a day"},
        {"j", {89, 8, 26, 6, 0, 0}, "past the span's end: stops at it"},
        {"l", {89, 8, 26, 5, 59, 50}, "step zeroed at the end, now -10 s"},
        {".89, 8,25, 0, 0, 0{Enter}", {89, 8, 25, 0, 0, 0}, "a typed date"},
        {"j", {89, 8, 24, 23, 59, 50}, "-10 s back across midnight"},
        {".89, 8,20, 0, 0, 0{Enter}", {89, 8, 24, 12, 0, 0}, "a date before the span: its start"},
        {"j", {89, 8, 24, 12, 0, 0}, "and the step is zero again"},
    };
    std::vector<std::string> keys;
    for (const Step& s : steps) keys.push_back(s.keys);
    const std::vector<std::string> dumps = run_steps(keys);
    ASSERT_EQ(line_of(dumps[0], 0).substr(21, 22), ut_text(89, 8, 24, 12, 0, 0));
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE(std::string(s.keys) + ": " + s.why);
        EXPECT_EQ(line_of(dumps[i + 1], 0).substr(21, 22),
                  ut_text(s.ut[0], s.ut[1], s.ut[2], s.ut[3], s.ut[4], s.ut[5]));
    }
}

TEST_F(ViewerKeys, TheTimeStepPromptShowsTheStepAndTheDatePromptTheTime) {
    // i makes the step 1 s and the time 12 0 1; the prompts show both.
    const RunResult r = run("--headless --mission v2n.ctr --adapter ega --keys "
                            "'i,{text step.txt}{Enter}.{text date.txt}{Enter}{text after.txt}ys{Enter}'");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> step = lines_of(read_file(dir / "step.txt"));
    EXPECT_NE(std::find(step.begin(), step.end(), " Current time step (seconds) =       1."), step.end())
        << read_file(dir / "step.txt");
    const std::vector<std::string> date = lines_of(read_file(dir / "date.txt"));
    EXPECT_NE(std::find(date.begin(), date.end(), " 89, 8,24,12, 0, 1"), date.end()) << read_file(dir / "date.txt");
    // Enter at both prompts changes nothing.
    EXPECT_EQ(line_of(read_file(dir / "after.txt"), 0).substr(21, 22), ut_text(89, 8, 24, 12, 0, 1));
}

TEST_F(ViewerKeys, ZoomSensitivityAndFieldSizesSetTheFieldOfView) {
    struct Step {
        const char* keys;
        double degrees;  // expected DEG=
        const char* why;
    };
    // c multiplies the field by 1 - 0.1 s and v by 1 + 0.1 s, s = 0.1, 1, 4, 8
    // for sensitivity levels 1 to 4 (2 at the start); n shows the level and
    // a second n raises it (after 4 comes 1). The field stays within 1e-6 to
    // 50 degrees. ! types a field; x cycles narrow frame, twice it, wide
    // frame, 15, 30, 45 degrees, starting from the second.
    const double f0 = 6.1 * 0.424;
    const Step steps[] = {
        {"c", f0 * 0.9, "level 2: times 0.9"},
        {"v", f0 * 0.9 * 1.1, "times 1.1"},
        {"nnc", f0 * 0.9 * 1.1 * 0.6, "level 3: times 0.6"},
        {"v", f0 * 0.9 * 1.1 * 0.6 * 1.4, "times 1.4"},
        {"nnv", f0 * 0.9 * 1.1 * 0.6 * 1.4 * 1.8, "level 4: times 1.8"},
        {"c", f0 * 0.9 * 1.1 * 0.6 * 1.4 * 1.8 * 0.2, "times 0.2"},
        {"nnc", f0 * 0.9 * 1.1 * 0.6 * 1.4 * 1.8 * 0.2 * 0.99, "level 1: times 0.99"},
        {"!10{Enter}", 10.0, "a typed field"},
        {"!{Enter}", 10.0, "Enter keeps it"},
        {"!75{Enter}", 50.0, "typed beyond 50 degrees: 50"},
        {"v", 50.0, "no wider than 50 degrees"},
        {"!0.0000001{Enter}", 1e-6, "typed below 1e-6 degree: 1e-6"},
        {"x", 3.169, "wide camera frame"},
        {"x", 15.0, "15 degrees"},
        {"x", 30.0, "30 degrees"},
        {"x", 45.0, "45 degrees"},
        {"x", 0.424, "back to the narrow frame"},
        {"x", 0.848, "twice the narrow frame"},
    };
    std::vector<std::string> keys;
    for (const Step& s : steps) keys.push_back(s.keys);
    const std::vector<std::string> dumps = run_steps(keys);
    EXPECT_NEAR(shown_field(dumps[0]), f0, 1e-6);
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE(std::string(s.keys) + ": " + s.why);
        // The field is kept in 32-bit radians and shown to 6 decimals.
        EXPECT_NEAR(shown_field(dumps[i + 1]), s.degrees, 1e-6 + 2e-6 * s.degrees);
        // The time does not move.
        EXPECT_EQ(line_of(dumps[i + 1], 0).substr(21, 22), ut_text(89, 8, 24, 12, 0, 0));
    }
}

TEST_F(ViewerKeys, SensitivityScreenNamesEachLevel) {
    const RunResult r = run("--headless --mission v2n.ctr --adapter ega --keys "
                            "'n{text l2.txt}n{text l3.txt}n{text l4.txt}n{text l1.txt}hys{Enter}'");
    EXPECT_EQ(r.status, 0) << r.err;
    // The level line is written over the current line; the hint below it is printed.
    const std::pair<const char*, const char*> cases[] = {{"l2.txt", "Sensitivity level 2 (1.0)"},
                                                         {"l3.txt", "Sensitivity level 3 (4.0)"},
                                                         {"l4.txt", "Sensitivity level 4 (8.0)"},
                                                         {"l1.txt", "Sensitivity level 1 (0.1)"}};
    for (const auto& [file, expected] : cases) {
        SCOPED_TRACE(file);
        std::vector<std::string> screen = lines_of(read_file(dir / file));
        for (std::string& line : screen) line.erase(0, std::min(line.size(), line.find_first_not_of(' ')));
        EXPECT_NE(std::find(screen.begin(), screen.end(), expected), screen.end()) << read_file(dir / file);
        EXPECT_NE(std::find(screen.begin(), screen.end(), "Hit n again or another key to continue"), screen.end());
    }
}

TEST_F(ViewerKeys, ATypedRightAscensionAndDeclinationPointsTheField) {
    struct Step {
        const char* keys;
        const char* shown;  // the two F8.3 fields after " RA DEC="
        const char* why;
    };
    // The boresight goes exactly to the typed position; a right ascension
    // below 0 shows as the same direction in 0 to 360 degrees.
    const Step steps[] = {
        {"/120.5,-20.25{Enter}", " 120.500   -20.250", "comma between"},
        {"/-30 45{Enter}", " 330.000    45.000", "blank between, negative right ascension"},
        {"/200.125,0.5/{Enter}", " 200.125     0.500", "ended with a slash"},
        {"/300,-60{Enter}", " 300.000   -60.000", "far south"},
    };
    std::vector<std::string> keys;
    for (const Step& s : steps) keys.push_back(s.keys);
    const std::vector<std::string> dumps = run_steps(keys);
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE(std::string(s.keys) + ": " + s.why);
        const std::string bottom = line_of(dumps[i + 1], 24);
        const std::size_t at = bottom.find(" RA DEC=");
        ASSERT_NE(at, std::string::npos) << bottom;
        EXPECT_EQ(bottom.substr(at + 8, 18), s.shown) << bottom;
    }
}

TEST_F(ViewerKeys, ALoneSlashKeepsThePointing) {
    const RunResult r = run("--headless --mission v2n.ctr --adapter ega --keys "
                            "'{text before.txt}//{Enter}{text after.txt}ys{Enter}'");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string before = line_of(read_file(dir / "before.txt"), 24);
    const std::string after = line_of(read_file(dir / "after.txt"), 24);
    ASSERT_NE(before.find(" RA DEC="), std::string::npos) << before;
    EXPECT_EQ(after, before);
}

TEST_F(ViewerKeys, HelpModeExplainsEachKeyAndChangesNothing) {
    struct Case {
        const char* key;
        std::vector<const char*> lines;  // as they stand on the text screen
    };
    // Each explanation line is printed after one blank of its own.
    const Case cases[] = {
        {"c", {"  ** 'c' will zoom the field in"}},
        {"i", {"  ** 'i' increments the time step by +1 second"}},
        {"'", {"  ** ''' increments the time step by -1000 seconds"}},
        {"A",
         {"  ** 'a' will remove or add grids to the bodies",
          "     'A' will print the R.A. and Dec. of the first 20 stars displayed"}},
        {"w",
         {"  ** 'w' cycles through 3 levels of labelling -- none,",
          "    around boarder, around boarder and on objects"}},
        {"n",
         {"  ** 'n' cycles the sensitivity of c,v (zooming), d,f,e,r (pointing",
          "    offsets), 2,3,4 (twist), and 7,8 (external observer distance)",
          "     'N' toggles N. Celestial up as orientation with Voyager field"}},
        {"{F2}", {"  ** puts time help menu on screen with display"}},
        {"{F1}", {"     'F1' is the help key; to return from help hit F8"}},
        {"=", {"  ** '=' : hit this key and then the sat # (or any other key for central body)"}},
        {"C", {"  Key has no function"}},
        {"y", {"  ** 'y' is for stopping the program"}},
    };
    std::string script = "{text before.txt}{F1}{text intro.txt}";
    for (std::size_t i = 0; i < std::size(cases); ++i)
        script += std::string(cases[i].key) + "{text key" + std::to_string(i) + ".txt}";
    // F8 leaves help mode; F2 on the text screen is refused; h (no offsets
    // to zero) brings the picture back.
    script += "{F8}{F2}{text refused.txt}h{text after.txt}ys{Enter}";
    const RunResult r = run("--headless --mission v2n.ctr --adapter ega --keys " + e2e::quoted(script));
    EXPECT_EQ(r.status, 0) << r.err;

    const std::vector<std::string> intro = lines_of(read_file(dir / "intro.txt"));
    for (const char* line : {" Time and trace:   u j i o p [ k l ; ' . , m s", " Miscellaneous:    $ n Z A y",
                             " To return to normal operation, hit F8 for exit."})
        EXPECT_NE(std::find(intro.begin(), intro.end(), line), intro.end()) << line;
    EXPECT_EQ(from_column(intro.at(0), 54), " Hit F8 to exit help");

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.key);
        std::vector<std::string> screen = lines_of(read_file(dir / ("key" + std::to_string(i) + ".txt")));
        while (!screen.empty() && screen.back().empty()) screen.pop_back();
        ASSERT_GE(screen.size(), c.lines.size());
        const std::vector<std::string> last(screen.end() - static_cast<std::ptrdiff_t>(c.lines.size()), screen.end());
        EXPECT_EQ(last, std::vector<std::string>(c.lines.begin(), c.lines.end()));
        EXPECT_EQ(from_column(screen.at(0), 54), " Hit F8 to exit help");
    }

    const std::vector<std::string> refused = lines_of(read_file(dir / "refused.txt"));
    EXPECT_NE(std::find(refused.begin(), refused.end(), " Return to normal operation to display this help menu"),
              refused.end())
        << read_file(dir / "refused.txt");

    // Back on the picture: the same time, range and field as before help
    // mode, and the panel still on the field page.
    const std::string before = read_file(dir / "before.txt");
    const std::string after = read_file(dir / "after.txt");
    EXPECT_EQ(line_of(after, 0), line_of(before, 0));
    EXPECT_EQ(line_of(after, 24), line_of(before, 24));
    EXPECT_EQ(line_of(after, 12).substr(0, 10), "c -Zoom in");
}

// Field units to EGA pixels by the start-up screen transform: NINT(X x
// 640/1023) + 101, NINT(Y x 350/767) - 1, the factors as 32-bit reals.
int ega_x(int field_x) { return static_cast<int>(std::lround(static_cast<float>(field_x) * 0.6256109f)) + 101; }
int ega_y(int field_y) { return static_cast<int>(std::lround(static_cast<float>(field_y) * 0.4563233f)) - 1; }

using PixelSet = std::set<std::pair<int, int>>;

// The pixels of horizontal and vertical strokes between field points.
void add_strokes(PixelSet& pixels, const std::vector<std::pair<int, int>>& points) {
    for (std::size_t k = 1; k < points.size(); ++k) {
        const int x0 = ega_x(points[k - 1].first), y0 = ega_y(points[k - 1].second);
        const int x1 = ega_x(points[k].first), y1 = ega_y(points[k].second);
        if (x0 != x1 && y0 != y1) continue;  // slanted strokes are not checked
        for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
            for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) pixels.insert({x, y});
    }
}

// A glyph's cell points placed with the cell's top-left corner at (x, y).
std::vector<std::pair<int, int>> cell(int x, int y, const std::vector<std::pair<int, int>>& points) {
    std::vector<std::pair<int, int>> out;
    for (auto [dx, dy] : points) out.emplace_back(x + dx, y + dy);
    return out;
}

TEST_F(ViewerKeys, LabelLevelsShowAndHideTheStrokeLabelsBesideTheCentreCross) {
    // w steps the label level 2 (the start) -> 0 -> 1 -> 2.
    const RunResult r = run("--headless --mission v2n.ctr --adapter ega --keys "
                            "'{shot l2.png}{text l2.txt}w{shot l0.png}{text l0.txt}w{shot l1.png}{text l1.txt}"
                            "w{shot again.png}ys{Enter}'");
    EXPECT_EQ(r.status, 0) << r.err;
    const Colour light_green = {85, 255, 85}, black = {0, 0, 0};

    // The centre cross, (507, 384)-(517, 384) and (512, 379)-(512, 389).
    PixelSet cross;
    add_strokes(cross, {{507, 384}, {517, 384}});
    add_strokes(cross, {{512, 379}, {512, 389}});
    ASSERT_EQ(cross.size(), 7u + 6u - 1u);  // pixels 418..424 across, 172..177 down

    // Neptune (body 8), pointed at, has its centre on the picture centre:
    // its label is the cells 8, R and its range rank, 1 (the only body in
    // the 2.6 degree field, 46,000 km wide at Neptune's distance; Triton's
    // orbit is 355,000 km across), 12 field units apart.
    PixelSet label;
    add_strokes(label, cell(512, 384, {{0, 5}, {0, 10}, {7, 10}, {7, 0}, {0, 0}, {0, 5}, {7, 5}}));  // 8
    add_strokes(label, cell(524, 384, {{0, 10}, {0, 0}, {7, 0}, {7, 4}, {0, 4}}));  // R without its leg
    add_strokes(label, cell(536, 384, {{4, 0}, {4, 10}}));                          // 1
    PixelSet label_only;
    for (const auto& p : label)
        if (!cross.count(p)) label_only.insert(p);

    struct Level {
        const char* shot;
        const char* text;
        bool labels, status_lines;
    };
    const Level levels[] = {{"l2.png", "l2.txt", true, true}, {"l0.png", "l0.txt", false, false},
                            {"l1.png", "l1.txt", false, true}};
    for (const Level& l : levels) {
        SCOPED_TRACE(l.shot);
        const Picture p = read_png(dir / l.shot);
        ASSERT_EQ(p.width, 640);
        ASSERT_EQ(p.height, 350);
        for (const auto& [x, y] : cross) EXPECT_EQ(p.at(x, y), light_green) << x << "," << y;
        for (const auto& [x, y] : label_only) EXPECT_EQ(p.at(x, y), l.labels ? light_green : black) << x << "," << y;
        const std::string text = read_file(dir / l.text);
        EXPECT_EQ(line_of(text, 0).find(" UT=89  8 24 12  0  0 ") != std::string::npos, l.status_lines);
        EXPECT_EQ(line_of(text, 24).find(" RA DEC=") != std::string::npos, l.status_lines);
    }
    // Back at level 2 the picture is the first one again, pixel for pixel.
    EXPECT_EQ(read_png(dir / "again.png").rgb, read_png(dir / "l2.png").rgb);
}

}  // namespace
}  // namespace skelmar::e2e
