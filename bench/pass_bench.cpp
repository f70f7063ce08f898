// Cost of one pass of the viewer as a person feels it: the shipped mission
// files, the program's own dispatcher reading a time-step key, and the
// whole pass on the emulated EGA (ephemerides, stars, bodies, labels, the
// help panel and the status lines on the screen). The scenes are the
// richest of Voyager 2 at Saturn (1981-08-26 02:00 UT, field 50 degrees,
// stars to magnitude 5.0, finest resolution, landmarks and every label) and
// the start scene of Voyager 2 at Neptune, each stepped 10 s a pass.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "device/console.hpp"
#include "platform/host_port.hpp"
#include "platform/machine.hpp"
#include "viewer/main_cycle.hpp"
#include "viewer/program.hpp"
#include "viewer/startup.hpp"

namespace skelmar {
namespace {

// Types its keys once the program waits for one (the second empty answer
// in a row), as a person would.
class Keys : public HostPort {
public:
    std::string_view pending;  // the keys not typed yet
    void on_keyboard_idle(Machine& machine, int empty_answers_in_a_row) override {
        if (empty_answers_in_a_row < 2 || pending.empty()) return;
        const char c = pending.front();
        pending.remove_prefix(1);
        machine.keyboard().push(c == '\r' ? KeyEvent{'\r', 0x1C} : KeyEvent{static_cast<uint8_t>(c), 0x10});
    }
};

struct Viewer {
    Machine machine{true};
    Console console{machine};
    Keys keys;
    std::unique_ptr<Program> program;

    Viewer(const char* control_file, std::string_view setup) {
        machine.set_host(&keys);
        program = std::make_unique<Program>(machine, console);
        load_mission(*program, control_file);
        run_cycle_pass(*program, dispatch_program_command);  // the first picture
        keys.pending = setup;
        // Each command that makes a picture ends a pass.
        while (!keys.pending.empty()) run_cycle_pass(*program, dispatch_program_command);
    }
    ~Viewer() { machine.set_host(nullptr); }
    void step() {
        keys.pending = "j";
        run_cycle_pass(*program, dispatch_program_command);
    }
};

// The shipped missions as the build unpacked them, beside the benchmark.
void enter_missions_folder() {
    static const bool entered = [] {
        std::filesystem::current_path(SKELMAR_MISSIONS_DIR);
        return true;
    }();
    (void)entered;
}

void run_passes(benchmark::State& st, const char* control_file, std::string_view setup) {
    enter_missions_folder();
    Viewer viewer(control_file, setup);
    const uint16_t dots_before = viewer.program->device.pattern_counter;
    viewer.step();
    // The dash counter counts every dot drawn (modulo 65536).
    st.counters["dots"] = static_cast<uint16_t>(viewer.program->device.pattern_counter - dots_before);
    for (auto _ : st) viewer.step();
    st.counters["stars"] = viewer.program->stars.plot_list.count;
    st.counters["points"] = viewer.program->display_list.point_count;
    st.counters["polylines"] = viewer.program->display_list.polyline_count;
}

void BM_PassSaturnRichest(benchmark::State& st) {
    run_passes(st, "v2s.ctr", ".81 08 26 02 00 00\r!50\rq5.0\r&5\rz,10\r");
}
BENCHMARK(BM_PassSaturnRichest)->Unit(benchmark::kMicrosecond);

void BM_PassNeptuneStart(benchmark::State& st) { run_passes(st, "v2n.ctr", ",10\r"); }
BENCHMARK(BM_PassNeptuneStart)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace skelmar
