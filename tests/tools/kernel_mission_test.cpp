// skelmar-mission: a mission written from a kernel of known motions is read
// back with the viewer's own readers and agrees with the motions within the
// stated tolerances; a window the kernels do not cover ends with one line
// and leaves no folder; the real Voyager 2 kernel at Neptune gives the
// published encounter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "ephemeris/body_ephemeris_list.hpp"
#include "ephemeris/body_position.hpp"
#include "ephemeris/satellite_ephemeris.hpp"
#include "ephemeris/spacecraft_ephemeris.hpp"
#include "kernel_mission_rig.hpp"
#include "kernels/leap_seconds.hpp"
#include "kernels/text_kernel.hpp"

namespace skelmar {
namespace {

using namespace mission_rig;

std::string data_file(const std::string& name) { return std::string(SKELMAR_SOURCE_DIR) + "/tests/kernels/data/" + name; }

// The viewer's readers on a mission folder (its files are named relative to it).
class MissionFiles {
public:
    MissionFiles(const fs::path& dir, const std::string& name) : previous_(fs::current_path()) {
        fs::current_path(dir);
        open_body_ephemerides(state, name + ".lst");
        double now = 0;
        span = open_spacecraft_ephemeris(state, name + "_craft.eph", now);
        satellites = open_satellite_ephemeris(state);
    }
    ~MissionFiles() { fs::current_path(previous_); }
    Vec3d position(int32_t id, double et) {
        Vec3d p{};
        get_body_position(state, id, et, p);
        return p;
    }

    EphemerisState state;
    SpacecraftSpan span;
    SatelliteList satellites;

private:
    fs::path previous_;
};

std::vector<double> numbers_of(const std::string& text) {
    std::istringstream in(text);
    std::vector<double> v;
    for (double x; in >> x;) v.push_back(x);
    return v;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class KernelMission : public ::testing::Test {
protected:
    void SetUp() override {
        dir = scratch_folder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        write_text_file(dir / "neptune.tpc", neptune_constants_text());
        // 2025 March 10, 12:00 UTC is 69.184 s earlier than TDB (37 leap
        // seconds and TT - TAI), give or take TDB - TT's 2 ms.
        known.craft.t_ca = calendar_seconds(2025, 3, 10, 12) + 69.184;
    }
    void TearDown() override { fs::remove_all(dir); }

    void write_kernel(double moon_until = 0) {
        const WriteResult w = write_spk_file((dir / "known.bsp").string(),
                                             known.segments(calendar_seconds(2025, 3, 8), 5, moon_until), {});
        ASSERT_TRUE(w.ok) << w.error;
    }

    std::vector<std::string> arguments(const std::string& from, const std::string& to) const {
        return {"--out",   "m",     "--name",    "k25",         "--spacecraft", "-99",  "--body",
                "8",       "--from", from,        "--to",        to,             "--frame", "vgr2",
                "--widths", "0.424", "1.272",     "3.169",       "--reference",  "0",    "--quiet",
                "known.bsp", data_file("naif0012.tls"), "neptune.tpc"};
    }

    fs::path dir;
    SyntheticMission known;
};

TEST_F(KernelMission, FilesReadBackByTheViewerFollowTheKernelsMotionsWithinTheTolerances) {
    write_kernel();
    const CommandResult r = run_mission_command(dir, arguments("2025-03-10 06:00:00", "2025-03-10 18:00:00"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    for (const char* f : {"k25.ctr", "k25.lst", "k25_earth.eph", "k25_planet.eph", "k25_sats.eph", "k25_craft.eph",
                          "k25.con", "landmarks.txt", "k25_report.txt"})
        EXPECT_TRUE(fs::is_regular_file(dir / "m" / f)) << f;

    MissionFiles files(dir / "m", "k25");
    // The span: the window's universal times on the ephemeris scale.
    const double start = calendar_seconds(2025, 3, 10, 6) + 69.184 + j2000_from_1950_s;
    EXPECT_NEAR(files.span.span_start, start, 0.002);
    EXPECT_NEAR(files.span.span_end - files.span.span_start, day_s / 2, 1e-6);
    ASSERT_EQ(files.satellites.count, 2);  // Triton from the kernel, Nereid from its model

    double worst_craft = 0, worst_moon = 0, worst_earth = 0, worst_planet = 0;
    for (int i = 0; i <= 3000; ++i) {
        const double et = files.span.span_start + (files.span.span_end - files.span.span_start) * (i + 0.37) / 3001.0;
        const double tdb = et - j2000_from_1950_s;
        worst_craft = std::max(worst_craft, length(minus(files.position(1000, et), to_b1950(known.craft.position(tdb)))));
        worst_moon = std::max(worst_moon, length(minus(files.position(801, et), to_b1950(known.moon.position(tdb)))));
        worst_earth = std::max(worst_earth, length(minus(files.position(3, et), to_b1950(known.earth.position(tdb)))));
        worst_planet = std::max(worst_planet, length(minus(files.position(8, et), to_b1950(known.neptune.position(tdb)))));
    }
    EXPECT_LT(worst_craft, 0.75);
    EXPECT_LT(worst_moon, 0.6);
    EXPECT_LT(worst_earth, 0.6);
    EXPECT_LT(worst_planet, 0.6);
    // Not trivially: the hyperbola bends by tens of thousands of km in the window.
    EXPECT_GT(worst_craft, 0.01);

    // The report names each body's source.
    const std::string report = read_text_file(dir / "m" / "k25_report.txt");
    for (const char* line : {"  Earth: kernels: known.bsp segment 4 (399 rel 10)",
                             "  Neptune: kernels: known.bsp segment 3 (899 rel 10)",
                             "  Triton (801): kernels: known.bsp segment 2 (801 rel 899)",
                             "  Nereid (802): model: mean orbital elements (the kernels do not hold 802)",
                             "  spacecraft -99: kernels: known.bsp segment 1 (-99 rel 899)"})
        EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
    EXPECT_EQ(r.out, report);
}

TEST_F(KernelMission, ConstantsComeFromTheKernelWithThePoleTheViewerDrawsWith) {
    write_kernel();
    const CommandResult r = run_mission_command(dir, arguments("2025-03-10 00:00:00", "2025-03-10 06:00:00"));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<double> v = numbers_of(read_text_file(dir / "m" / "k25.con"));
    ASSERT_EQ(v.size(), 16u * 103 + 2 * 8);
    const double* neptune = &v[7 * 103];
    // The pole of the built-in model of Neptune (B1950), not the kernel's
    // (299.36, 43.46 in J2000, about 3.7 degrees away).
    EXPECT_NEAR(neptune[0], 294.91, 1e-4);
    EXPECT_NEAR(neptune[1], 40.53, 1e-4);
    EXPECT_EQ(neptune[2], 24764);
    EXPECT_EQ(neptune[3], 24764);
    EXPECT_EQ(neptune[4], 24341);
    EXPECT_NEAR(neptune[5], 360 / 536.3128492 * 86400, 0.01);
    EXPECT_EQ(neptune[22], 2);                      // satellites
    EXPECT_EQ(neptune[23], 1352.6);                 // Triton's radii
    EXPECT_EQ(neptune[26], 10);                     // Nereid: none in the kernel
    EXPECT_NEAR(neptune[83], 360 / -61.2572637 * 86400, 0.01);  // Triton turns backwards
    const std::string report = read_text_file(dir / "m" / "k25_report.txt");
    EXPECT_NE(report.find("Neptune: pole RA 294.9100 Dec 40.5300 deg (B1950) from the viewer's built-in rotation model"),
              std::string::npos)
        << report;
}

TEST_F(KernelMission, AWindowTheKernelsDoNotCoverEndsWithOneLineAndNoFolder) {
    struct Case {
        const char* what;
        double moon_until_h;  // the moon's coverage ends so many hours after 2025-03-08 (0: with the others)
        const char* from;
        const char* to;
        const char* line_start;  // the one line, up to the millisecond
    };
    const Case cases[] = {
        {"the window starts before the kernels", 0, "2025-03-07 12:00:00", "2025-03-08 12:00:00",
         " spacecraft -99: the kernels do not cover 2025-03-07 12:00:00.000 UTC"},
        {"the window ends after the kernels", 0, "2025-03-12 12:00:00", "2025-03-13 12:00:00",
         " spacecraft -99: the kernels do not cover 2025-03-12 23:58:50."},
        {"a moon ends inside the window", 60, "2025-03-10 00:00:00", "2025-03-11 00:00:00",
         " Triton (801): the kernels do not cover 2025-03-10 11:58:50."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_kernel(c.moon_until_h > 0 ? calendar_seconds(2025, 3, 8) + c.moon_until_h * 3600 : 0);
        const CommandResult r = run_mission_command(dir, arguments(c.from, c.to));
        EXPECT_EQ(r.status, 1);
        const std::vector<std::string> lines = lines_of(r.err);
        ASSERT_EQ(lines.size(), 1u) << r.err;
        EXPECT_EQ(lines[0].substr(0, std::string(c.line_start).size()), c.line_start);
        EXPECT_EQ(r.out, "");
        // Nothing of the mission: no folder, no scratch folder beside it.
        for (const fs::directory_entry& e : fs::directory_iterator(dir))
            EXPECT_TRUE(e.path().extension() == ".bsp" || e.path().extension() == ".tpc" ||
                        e.path().extension() == ".txt")
                << e.path();
    }
}

TEST_F(KernelMission, AnExistingFolderIsKeptUnlessReplaced) {
    write_kernel();
    fs::create_directories(dir / "m");
    write_text_file(dir / "m" / "mine.txt", "keep me");
    CommandResult r = run_mission_command(dir, arguments("2025-03-10 00:00:00", "2025-03-10 06:00:00"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(lines_of(r.err).size(), 1u) << r.err;
    EXPECT_TRUE(fs::exists(dir / "m" / "mine.txt"));
    std::vector<std::string> a = arguments("2025-03-10 00:00:00", "2025-03-10 06:00:00");
    a.insert(a.begin(), "--replace");
    r = run_mission_command(dir, a);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(fs::exists(dir / "m" / "mine.txt"));
    EXPECT_TRUE(fs::exists(dir / "m" / "k25.ctr"));
}

TEST_F(KernelMission, Voyager2AtNeptuneFromTheFlightKernelGivesThePublishedEncounter) {
    const std::vector<std::string> args = {
        "--out",    "v2n",   "--name",  "v2n",     "--spacecraft", "-32",  "--body", "899",
        "--from",   "1989-08-25 03:30:00", "--to", "1989-08-25 09:20:00", "--frame", "vgr2",
        "--widths", "0.424", "1.272",   "3.169",   data_file("vgr2_nep_ca.bsp"), data_file("naif0012.tls"),
        "neptune.tpc"};
    const CommandResult r = run_mission_command(dir, args);
    ASSERT_EQ(r.status, 0) << r.err;
    // One progress line per body and step on standard error.
    EXPECT_NE(r.err.find("skelmar-mission: Triton (801): kernels: vgr2_nep_ca.bsp segment 3 (801 rel 8)"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("skelmar-mission: Neptune: model: VSOP87 series"), std::string::npos) << r.err;

    const LeapSeconds leap = LeapSeconds::from(TextKernel::read(data_file("naif0012.tls")));
    MissionFiles files(dir / "v2n", "v2n");
    auto closest = [&](int32_t body) {
        auto range = [&](double et) {
            return length(minus(files.position(1000, et), body == 8 ? Vec3d{} : files.position(body, et)));
        };
        double best = files.span.span_start;
        for (double et = best; et <= files.span.span_end; et += 10) best = range(et) < range(best) ? et : best;
        double a = best - 10, b = best + 10;
        for (int i = 0; i < 100; ++i) {
            const double m1 = a + (b - a) / 3, m2 = b - (b - a) / 3;
            if (range(m1) < range(m2)) b = m2;
            else a = m1;
        }
        return std::pair{leap.utc_from_tdb(0.5 * (a + b) - j2000_from_1950_s), range(0.5 * (a + b))};
    };
    // Published (encounters.csv): closest approach 1989-08-25 03:56 UTC,
    // 4,900 km over the north pole (polar radius 24,341 km); Triton passed
    // at 39,790 km at 09:10 UTC.
    const auto [ca_utc, ca_km] = closest(8);
    EXPECT_NEAR(ca_utc, calendar_seconds(1989, 8, 25, 3, 56), 60.0) << calendar_text(ca_utc);
    EXPECT_NEAR(ca_km - 24341, 4900, 100);
    const auto [triton_utc, triton_km] = closest(801);
    EXPECT_NEAR(triton_utc, calendar_seconds(1989, 8, 25, 9, 10), 60.0) << calendar_text(triton_utc);
    EXPECT_NEAR(triton_km, 39790, 50);
    // Over the pole, as the pole the constants file gives: the spacecraft's
    // latitude at closest approach against the built-in model's pole.
    const Vec3d pole{std::cos(40.53 * M_PI / 180) * std::cos(294.91 * M_PI / 180),
                     std::cos(40.53 * M_PI / 180) * std::sin(294.91 * M_PI / 180), std::sin(40.53 * M_PI / 180)};
    const Vec3d at = files.position(1000, leap.tdb_from_utc(ca_utc) + j2000_from_1950_s);
    const double latitude = std::asin((pole[0] * at[0] + pole[1] * at[1] + pole[2] * at[2]) / length(at)) * 180 / M_PI;
    EXPECT_GT(latitude, 60);
}

}  // namespace
}  // namespace skelmar
