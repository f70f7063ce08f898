// Cost of one picture: placing the bodies and building their figures into
// the display list for a full scene (ringed planet, eight satellites), and
// the display list's own work (adding points, drawing the list).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "../tests/scene/fixed_scene.hpp"
#include "device/device_state.hpp"
#include "platform/machine.hpp"
#include "scene/picture.hpp"
#include "scene/picture_device.hpp"
#include "scene/picture_screen.hpp"

namespace skelmar {
namespace {

// A screen that only counts the dots it is asked for, so the list's own
// traversal is measured without a rasteriser.
class CountingScreen : public PictureScreen {
public:
    int64_t segments = 0;
    void enter_graphics() override {}
    void clear_and_show_panel() override {}
    void leave_graphics_bw() override {}
    void set_draw_colour(int16_t) override {}
    void draw_polyline(int32_t n, const PixelPoint* points) override {
        (void)points;
        if (n > 0) segments += n;
    }
};

std::string landmark_path() {
    const auto path = std::filesystem::temp_directory_path() / "skelmar_scene_bench_landmarks.txt";
    test::write_fixed_landmarks(path.string());
    return path.string();
}

void set_up(test::FixedScene& fs, float resolution_step, int satellites) {
    test::FixedSceneOptions opt;
    opt.resolution_step = resolution_step;
    opt.satellites = satellites > 2 ? test::eight_satellites() : test::two_satellites();
    opt.landmark_file = landmark_path();
    test::set_up_fixed_scene(fs, opt);
}

// Placement, figures, limbs, centre cross, frame and labels of one pass.
void BM_BuildFullScene(benchmark::State& st) {
    test::FixedScene fs;
    set_up(fs, static_cast<float>(st.range(0)) / 10.0f, 8);
    for (auto _ : st) {
        test::build_fixed_scene(fs);
        benchmark::DoNotOptimize(fs.list->point_count);
    }
    st.counters["points"] = fs.list->point_count;
    st.counters["polylines"] = fs.list->polyline_count;
}
// Resolution step in tenths of a field unit: 2 very high, 12 medium.
BENCHMARK(BM_BuildFullScene)->Arg(2)->Arg(12)->Unit(benchmark::kMicrosecond);

// Adding 4000 points (one list's worth) in strokes of ten.
void BM_AddPoint4000(benchmark::State& st) {
    auto list = std::make_unique<DisplayList>();
    const ScreenTransform t = default_screen_transform(2);
    for (auto _ : st) {
        clear_display_list(*list);
        for (int k = 0; k < display_list_capacity; ++k) {
            add_point(*list, t, 162.0f + static_cast<float>(k % 700) + 0.37f, 34.0f + static_cast<float>(k / 7) * 0.5f,
                      3, k % 10 == 0);
        }
        benchmark::DoNotOptimize(list->points.data());
    }
    st.SetItemsProcessed(st.iterations() * display_list_capacity);
}
BENCHMARK(BM_AddPoint4000)->Unit(benchmark::kMicrosecond);

// Saving and handing the full scene's list to a screen that does not draw.
void BM_DrawListTraversal(benchmark::State& st) {
    test::FixedScene fs;
    set_up(fs, 0.2f, 8);
    test::build_fixed_scene(fs);
    CountingScreen screen;
    for (auto _ : st) {
        draw_display_list(*fs.list, screen);
        benchmark::DoNotOptimize(screen.segments);
    }
    st.counters["points"] = fs.list->point_count;
}
BENCHMARK(BM_DrawListTraversal)->Unit(benchmark::kMicrosecond);

class NoStatusLines : public StatusLineHook {
public:
    void clear_status_lines() override {}
    void write_status_lines() override {}
};

// Drawing the full scene's list on the emulated EGA screen, dot by dot
// through the video service (a screen cleared each time first, as for a list
// of 150 points or more).
void BM_DrawListOnEga(benchmark::State& st) {
    test::FixedScene fs;
    set_up(fs, 0.2f, 8);
    test::build_fixed_scene(fs);
    Machine machine(true);
    DeviceState dev(machine, fs.state->display);
    DevicePictureScreen screen(dev);
    NoStatusLines status;
    replace_picture(*fs.list, screen, status, fs.state->view, 0);
    for (auto _ : st) {
        replace_picture(*fs.list, screen, status, fs.state->view, 0);
    }
    st.counters["points"] = fs.list->point_count;
}
BENCHMARK(BM_DrawListOnEga)->Unit(benchmark::kMicrosecond);

// One whole pass of the picture stages for the full scene: build and replace.
void BM_BuildAndDrawFullScene(benchmark::State& st) {
    test::FixedScene fs;
    set_up(fs, 0.2f, 8);
    Machine machine(true);
    DeviceState dev(machine, fs.state->display);
    DevicePictureScreen screen(dev);
    NoStatusLines status;
    for (auto _ : st) {
        test::build_fixed_scene(fs);
        replace_picture(*fs.list, screen, status, fs.state->view, 0);
    }
    st.counters["points"] = fs.list->point_count;
}
BENCHMARK(BM_BuildAndDrawFullScene)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace skelmar
