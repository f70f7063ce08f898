// Building a two-day mission from kernels: a Neptune flyby (100,000 km) with Triton from
// a small kernel of known motions (hyperbola and circles, Chebyshev records
// of 20 minutes), the Earth and Neptune from the kernel as well, Nereid from
// its mean elements; everything the command does, the report included.
#include <benchmark/benchmark.h>

#include "base/program_stop.hpp"
#include "kernel_mission.hpp"
#include "tools/kernel_mission_rig.hpp"

namespace {

using namespace skelmar;

void BM_TwoDayMissionFromKernels(benchmark::State& state) {
    const mission_rig::fs::path dir = mission_rig::scratch_folder("kernel_mission_bench");
    mission_rig::SyntheticMission known;
    known.craft.t_ca = calendar_seconds(2025, 3, 10, 12) + 69.184;
    known.craft.periapsis_km = 100000;  // two days at 40,000 km would need more than the file's 500 samples
    write_spk_file((dir / "known.bsp").string(), known.segments(calendar_seconds(2025, 3, 8), 5), {});
    mission_rig::write_text_file(dir / "neptune.tpc", mission_rig::neptune_constants_text());
    builder::KernelMissionRequest q;
    q.position_kernels = {(dir / "known.bsp").string()};
    q.leap_seconds_kernel = std::string(SKELMAR_SOURCE_DIR) + "/tests/kernels/data/naif0012.tls";
    q.constants_kernels = {(dir / "neptune.tpc").string()};
    q.spacecraft = -99;
    q.body_number = 8;
    q.first_utc = "2025-03-09 12:00:00";
    q.last_utc = "2025-03-11 12:00:00";
    q.mission_code = "vgr2";
    q.frame_widths_deg[0] = 0.424;
    q.frame_widths_deg[1] = 1.272;
    q.frame_widths_deg[2] = 3.169;
    q.out_dir = (dir / "m").string();
    q.data_dir = SKELMAR_TOOLS_DATA_DIR;
    q.replace = true;
    int samples = 0;
    for (auto _ : state) {
        builder::KernelMissionResult r;
        try {
            r = builder::build_kernel_mission(q);
        } catch (const ProgramStop& stop) {
            state.SkipWithError(stop.lines.front().c_str());
            break;
        }
        samples = r.bodies.back().samples;
        benchmark::DoNotOptimize(r.report.data());
    }
    state.counters["spacecraft_samples"] = samples;
    mission_rig::fs::remove_all(dir);
}
BENCHMARK(BM_TwoDayMissionFromKernels)->Unit(benchmark::kMillisecond);

}  // namespace
