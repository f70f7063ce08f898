// Missions of this century, driven headless: the year on the status line,
// in the mission span and at the date prompt takes its two columns within
// its century, and a typed two-digit year is taken in the century nearest
// the current time. The missions are written here: Voyager 2 at Neptune's
// control and constants files with small ephemerides of known motion (the
// planet and the Earth moving uniformly, Triton on a circle, the spacecraft
// on a straight line past Neptune), over a span that the test chooses.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "e2e_rig.hpp"
#include "ephemeris/body_ephemeris_list_writer.hpp"
#include "ephemeris/planet_ephemeris_writer.hpp"
#include "ephemeris/satellite_ephemeris_writer.hpp"
#include "ephemeris/spacecraft_ephemeris_writer.hpp"
#include "ephemeris/time_scales.hpp"

namespace skelmar::e2e {
namespace {

constexpr double au_km = 1.495978707e8;
constexpr double day_s = 86400.0;
// ET - UTC for every date from 1997-07-01 on (32.184 s + 35 leap seconds).
constexpr double et_minus_utc_s = static_cast<double>(67.184f);

class ThisCentury : public Headless {
protected:
    void SetUp() override {
        Headless::SetUp();
        copy_missions();
    }

    // Writes the mission "n21.ctr" whose span runs `span_s` seconds from the
    // universal time `start` (calendar fields, year - 1900).
    void write_mission(const CalendarFields& start, double span_s) {
        const double t0 = calendar_to_seconds(start) + et_minus_utc_s;
        const double e0 = t0 - 2 * day_s, length = 6 * day_s;

        // The Earth and Neptune, heliocentric, moving uniformly over one
        // record of six days (samples every half day).
        auto planet_file = [&](const std::string& name, Vec3d at_t0, Vec3d velocity_km_s) {
            PlanetRecord record{e0, {}};
            for (int k = 0; k <= 12; ++k) {
                const double t = k * length / 12;
                const double dt = e0 + t - t0;
                record.samples.push_back(
                    {t, {at_t0[0] + velocity_km_s[0] * dt, at_t0[1] + velocity_km_s[1] * dt,
                         at_t0[2] + velocity_km_s[2] * dt}});
            }
            const WriteResult w = write_planet_ephemeris((dir / name).string(), e0, 1.0 / length, {record});
            ASSERT_TRUE(w) << w.error;
        };
        planet_file("n21_earth.eph", {au_km, 0, 0}, {0, 29.8, 0});
        planet_file("n21_planet.eph", {29.9 * au_km, 2.0 * au_km, 0.5 * au_km}, {-0.3, 5.4, 0});

        // Triton on a circle of 354,760 km in Neptune's frame, period 5.877 days.
        SatelliteSeries triton{801, 1.0 / length, {}};
        SatelliteRecord record{e0, {}};
        for (int k = 0; k <= 120; ++k) {
            const double t = k * length / 120;
            const double angle = 2 * 3.141592653589793 * t / (5.877 * day_s);
            record.samples.push_back({static_cast<float>(t),
                                      {static_cast<float>(354760.0 * std::cos(angle)),
                                       static_cast<float>(354760.0 * std::sin(angle)), 0.0f}});
        }
        triton.records.push_back(record);
        // Nereid (the constants file counts two satellites) on a circle of
        // 5.5 million km, period 360 days.
        SatelliteSeries nereid{802, 1.0 / length, {}};
        SatelliteRecord far{e0, {}};
        for (int k = 0; k <= 120; ++k) {
            const double t = k * length / 120;
            const double angle = 2 * 3.141592653589793 * t / (360.0 * day_s);
            far.samples.push_back({static_cast<float>(t),
                                   {static_cast<float>(5.5e6 * std::cos(angle)),
                                    static_cast<float>(5.5e6 * std::sin(angle)), 0.0f}});
        }
        nereid.records.push_back(far);
        WriteResult w =
            write_satellite_ephemeris((dir / "n21_sats.eph").string(), e0, e0 + length, {triton, nereid});
        ASSERT_TRUE(w) << w.error;

        // The spacecraft from 1.3 million km, passing Neptune at 30,000 km
        // at 17 km/s, samples every half hour.
        std::vector<float> times;
        std::vector<Vec3f> positions;
        for (double t = 0; t <= span_s; t += 1800.0) {
            const double along = 17.0 * (t - 0.9 * span_s);
            times.push_back(static_cast<float>(t));
            positions.push_back({static_cast<float>(-1.0e6 - 0.3 * along), static_cast<float>(along),
                                 static_cast<float>(30000.0)});
        }
        w = write_spacecraft_ephemeris((dir / "n21_craft.eph").string(), t0, times, positions);
        ASSERT_TRUE(w) << w.error;
        w = write_body_ephemeris_list((dir / "n21.lst").string(), "n21_earth.eph", "n21_planet.eph", "n21_sats.eph");
        ASSERT_TRUE(w) << w.error;

        // Voyager 2 at Neptune's control file, pointed at the new files.
        std::string control = read_file(dir / "v2n.ctr");
        for (const char* name : {"v2n.lst", "v2n_craft.eph"}) {
            const std::size_t at = control.find(name);
            ASSERT_NE(at, std::string::npos) << name;
            control.replace(at, 3, "n21");
        }
        std::ofstream(dir / "n21.ctr", std::ios::binary) << control;
    }

    RunResult run_keys(const std::string& keys) {
        return run("--headless --transcript --mission n21.ctr --adapter ega --keys " + quoted(keys));
    }
};

// " UT=" and the six fields, each two columns and one blank, as the top
// status line writes them.
std::string ut_text(int year, int month, int day, int hour, int minute, int second) {
    char buf[40];
    std::snprintf(buf, sizeof buf, " UT=%2d %2d %2d %2d %2d %2d ", year, month, day, hour, minute, second);
    return buf;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool has_line(const std::string& text, const std::string& line) {
    const std::vector<std::string> lines = lines_of(text);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(ThisCentury, Neptune2021ShowsItsYearAndTakesTypedDatesInThisCentury) {
    write_mission({121, 8, 24, 12, 0, 0}, 42 * 3600.0);  // 2021-08-24 12:00 to 08-26 06:00
    struct Step {
        const char* keys;
        int ut[6];
        const char* why;
    };
    const Step steps[] = {
        {"", {21, 8, 24, 12, 0, 0}, "the start of the span"},
        {"[", {21, 8, 24, 12, 16, 40}, "a step of 1000 s"},
        {".21, 8,25, 3,56, 0{Enter}", {21, 8, 25, 3, 56, 0}, "21 is 2021, nearest 2021"},
        {".{Enter}", {21, 8, 25, 3, 56, 0}, "a carriage return keeps the time"},
        {".  , 8,24,18, 0, 0{Enter}", {21, 8, 25, 3, 56, 0}, "blank year columns keep the time"},
        {".89, 8,25, 3,56, 0{Enter}", {21, 8, 24, 12, 0, 0}, "89 is 1989 (32 years back): the span's start"},
        {".70, 8,25, 0, 0, 0{Enter}", {21, 8, 26, 6, 0, 0}, "70 is 2070 (49 years on, 1970 is 51 back): the end"},
        {".71, 8,25, 0, 0, 0{Enter}", {21, 8, 24, 12, 0, 0}, "71: 1971 and 2071 both 50 years away: the earlier"},
        {".22, 1, 1, 0, 0, 0{Enter}", {21, 8, 26, 6, 0, 0}, "22 is 2022: past the span's end"},
    };
    std::string script;
    for (std::size_t i = 0; i < std::size(steps); ++i)
        script += std::string(steps[i].keys) + "{text step" + std::to_string(i) + ".txt}";
    script += ".{text prompt.txt}{Enter}ys{Enter}";
    const RunResult r = run_keys(script);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");

    // The span on the console, two columns a field as for the 1900s.
    EXPECT_TRUE(has_line(r.out, " The mission spans 21, 8,24,12, 0, 0  to  21, 8,26, 6, 0, 0")) << r.out;
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE(std::string(s.keys) + ": " + s.why);
        const std::string top = line_of(read_file(dir / ("step" + std::to_string(i) + ".txt")), 0);
        EXPECT_EQ(top.substr(21, 22), ut_text(s.ut[0], s.ut[1], s.ut[2], s.ut[3], s.ut[4], s.ut[5])) << top;
        EXPECT_NE(top.find("DEG="), std::string::npos) << top;  // the rest of the line where it was
        EXPECT_EQ(top.find(" UT="), 21u) << top;
    }
    // The date prompt shows the current time the same way.
    EXPECT_TRUE(has_line(read_file(dir / "prompt.txt"), " 21, 8,26, 6, 0, 0")) << read_file(dir / "prompt.txt");
}

// Across the turn of the century: the year goes from 99 to 0 and a typed
// year is taken on either side of it.
TEST_F(ThisCentury, SpanAcrossTheTurnOfTheCentury) {
    write_mission({99, 12, 31, 0, 0, 0}, 2 * day_s);  // 1999-12-31 0 h to 2000-01-02 0 h
    struct Step {
        const char* keys;
        int ut[6];
        const char* why;
    };
    const Step steps[] = {
        {"", {99, 12, 31, 0, 0, 0}, "the start of the span"},
        {",86399{Enter}j", {99, 12, 31, 23, 59, 59}, "the last second of 1999"},
        {",2{Enter}j", {0, 1, 1, 0, 0, 1}, "two seconds on: into 2000"},
        {".99,12,31,12, 0, 0{Enter}", {99, 12, 31, 12, 0, 0}, "99 is 1999"},
        {". 0, 1, 1,12, 0, 0{Enter}", {0, 1, 1, 12, 0, 0}, "0 is 2000, not 1900"},
        {".00, 1, 1, 6, 0, 0{Enter}", {0, 1, 1, 6, 0, 0}, "00 the same"},
        {".01, 1, 1, 0, 0, 0{Enter}", {0, 1, 2, 0, 0, 0}, "01 is 2001: past the span's end"},
        {".50, 1, 1, 0, 0, 0{Enter}", {99, 12, 31, 0, 0, 0}, "50 is 1950 (50 years each way: the earlier)"},
    };
    std::string script;
    for (std::size_t i = 0; i < std::size(steps); ++i)
        script += std::string(steps[i].keys) + "{text step" + std::to_string(i) + ".txt}";
    const RunResult r = run_keys(script + "ys{Enter}");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has_line(r.out, " The mission spans 99,12,31, 0, 0, 0  to   0, 1, 2, 0, 0, 0")) << r.out;
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE(std::string(s.keys) + ": " + s.why);
        const std::string top = line_of(read_file(dir / ("step" + std::to_string(i) + ".txt")), 0);
        EXPECT_EQ(top.substr(21, 22), ut_text(s.ut[0], s.ut[1], s.ut[2], s.ut[3], s.ut[4], s.ut[5])) << top;
    }
}

}  // namespace
}  // namespace skelmar::e2e
