// A mission of this century, written by skelmar-mission from a small kernel
// of known motions, run headless by the real viewer.
#ifdef SKELMAR_MISSION_EXE
#include "e2e_rig.hpp"
#include "tools/kernel_mission_rig.hpp"

namespace skelmar::e2e {
namespace {

class KernelMissionOfThisCentury : public Headless {
protected:
    void SetUp() override {
        Headless::SetUp();
        // Voyager-like flyby of Neptune on 2025 March 10 at 12:00 UTC.
        mission_rig::SyntheticMission known;
        known.craft.t_ca = calendar_seconds(2025, 3, 10, 12) + 69.184;
        const WriteResult w =
            write_spk_file((dir / "known.bsp").string(), known.segments(calendar_seconds(2025, 3, 8), 5), {});
        ASSERT_TRUE(w.ok) << w.error;
        mission_rig::write_text_file(dir / "neptune.tpc", mission_rig::neptune_constants_text());
        const mission_rig::CommandResult r = mission_rig::run_mission_command(
            dir, {"--out", "m", "--name", "k25", "--spacecraft", "-99", "--body", "8", "--from", "2025-03-10 06:00:00",
                  "--to", "2025-03-10 13:00:00", "--frame", "vgr2", "--widths", "0.424", "1.272", "3.169", "--quiet",
                  "known.bsp", std::string(SKELMAR_SOURCE_DIR) + "/tests/kernels/data/naif0012.tls", "neptune.tpc"});
        ASSERT_EQ(r.status, 0) << r.err;
        // The viewer runs in the folder that holds the mission's files.
        for (const fs::directory_entry& e : fs::directory_iterator(dir / "m")) fs::copy_file(e.path(), dir / e.path().filename());
    }
};

TEST_F(KernelMissionOfThisCentury, LoadsDrawsTheFlybyAndLooksStraightDownThePole) {
    const RunResult r = run("--headless --mission k25.ctr --keys 'xx{shot first.png}{text first.txt}69{text pole.txt}ys{Enter}'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // Six hours before the closest approach, some 290,000 km out, Neptune's
    // outline and grid (light cyan) in the 15-degree field (x x).
    const Picture p = read_png(dir / "first.png");
    int cyan = 0;
    for (int y = 15; y <= 334; ++y)
        for (int x = 202; x <= 639; ++x) cyan += p.at(x, y) == Colour{85, 255, 85 + 170};
    EXPECT_GT(cyan, 200);
    const std::string first = read_file(dir / "first.txt");
    EXPECT_NE(line_of(first, 0).find("DEG=15.000000"), std::string::npos) << first;
    // Over the pole from the external point: the constants file's pole is
    // the one the planet is drawn with, so the sub-observer latitude is 90.
    const std::string bottom = line_of(read_file(dir / "pole.txt"), 24);
    ASSERT_NE(bottom.find("LT LG="), std::string::npos) << bottom;
    EXPECT_EQ(bottom.substr(bottom.find("LT LG="), 12), "LT LG=  90. ") << bottom;
}

// The status line shows the year within its century ("25"). The window starts at
// 06:00:00 UTC, which the viewer's own leap-second table (ET - UTC 67.184 s
// from 1997 on, against 69.184 s in 2025) shows as 06:00:02.
TEST_F(KernelMissionOfThisCentury, StatusLineShowsTheYearWithinItsCentury) {
    const RunResult r = run("--headless --mission k25.ctr --keys '{text first.txt}ys{Enter}'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(line_of(read_file(dir / "first.txt"), 0).substr(21, 21), " UT=25  3 10  6  0  2");
}

}  // namespace
}  // namespace skelmar::e2e
#endif
