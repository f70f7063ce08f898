// How long it takes to present a full EGA frame: rendering the displayed
// page from video memory (render_displayed_page) and converting it into the
// window's 32-bit texture, at the window sizes of scale 1 (640 x 480,
// page pixels once) and scale 2 (1280 x 960, every pixel a 2 x 2 block).
// The last case adds the texture upload and copy of the window host itself,
// on SDL's offscreen driver with its software renderer.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "state/program_state.hpp"
#include "device/device_state.hpp"
#include "device/graphics_device.hpp"
#include "host/monitor_colours.hpp"
#include "host/window_host.hpp"
#include "host/window_layout.hpp"
#include "platform/machine.hpp"

namespace {

using namespace skelmar;

// An EGA picture with every colour: sixteen bars and a fan of lines.
struct EgaPicture {
    Machine machine;
    DisplayState display;
    DeviceState dev{machine, display};
    EgaPicture() {
        display.display_adapter = 2;
        enter_graphics(dev);
        for (int k = 0; k < 16; ++k) draw_shape(dev, 0, 40 * k, 200, 40 * k + 39, 349, k, 2, 0, 0, {});
        for (int k = 0; k < 64; ++k) draw_shape(dev, 0, 0, 0, 639, 3 * k, 1 + k % 15, 0, 0, 0, {});
    }
};

void BM_RenderDisplayedPage(benchmark::State& state) {
    EgaPicture picture;
    for (auto _ : state) {
        Frame frame = render_displayed_page(picture.machine);
        benchmark::DoNotOptimize(frame.pixels.data());
    }
}
BENCHMARK(BM_RenderDisplayedPage)->Unit(benchmark::kMicrosecond);

// Argument: the window scale (window 640 x 480 times it).
void BM_PresentEgaFrame(benchmark::State& state) {
    EgaPicture picture;
    const int scale = static_cast<int>(state.range(0));
    const WindowLayout layout = window_layout(640, 350, 640 * scale, 480 * scale);
    std::vector<std::uint32_t> texture(static_cast<std::size_t>(640 * layout.prescale_x) * 350 * layout.prescale_y);
    for (auto _ : state) {
        const Frame frame = render_displayed_page(picture.machine);
        frame_to_argb(frame, screen_colours(frame, MonitorColour::white), layout.prescale_x, layout.prescale_y,
                      texture.data(), 640 * layout.prescale_x);
        benchmark::DoNotOptimize(texture.data());
    }
}
BENCHMARK(BM_PresentEgaFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_WindowHostPresentOffscreen(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    EgaPicture picture;
    WindowSettings settings;
    settings.scale = 1;
    std::string problem;
    auto host = WindowHost::open(settings, problem);
    if (!host) {
        state.SkipWithError(problem.c_str());
        return;
    }
    for (auto _ : state) host->present(picture.machine);
}
BENCHMARK(BM_WindowHostPresentOffscreen)->Unit(benchmark::kMicrosecond);

}  // namespace
