// What keeping a picture costs, per picture drawn: the PNG shot as it was
// (for comparison), the 4:3 PNG, an SVG file, a page added to a PDF contact
// sheet, a frame added to a GIF movie; and the program's side of it: the
// once-per-picture check when no host listens (what the interactive window
// pays) and the picture record built when one does.
//
// The picture: an EGA screen with the help panel, status lines and fifteen
// body outlines of 96 points each (1440 points, a busy encounter picture),
// drawn through the display list like the viewer's own.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "device/device_state.hpp"
#include "device/graphics_device.hpp"
#include "host/monitor_colours.hpp"
#include "host/gif_movie.hpp"
#include "host/png_file.hpp"
#include "host/square_pixels.hpp"
#include "host/vector_files.hpp"
#include "host/vector_page.hpp"
#include "platform/machine.hpp"
#include "scene/display_list.hpp"
#include "scene/picture_device.hpp"
#include "scene/picture_publication.hpp"
#include "scene/screen_transform.hpp"
#include "state/program_state.hpp"

namespace {

using namespace skelmar;

std::string scratch(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

// Keeps whatever the program hands over, as a host would.
struct KeepingHost : HostPort, PictureListener {
    KeptPictures kept;
    void on_keyboard_idle(Machine&, int) override {}
    void on_picture(const Machine&, const PublishedPicture& picture) override { kept.add(picture); }
};

struct EncounterPicture {
    Machine machine;
    DisplayState display;
    DeviceState dev{machine, display};
    DevicePictureScreen screen{dev};
    DisplayList list;
    KeepingHost host;

    // `phase` moves the outlines, so successive pictures differ.
    explicit EncounterPicture(float phase = 0) {
        display.display_adapter = 2;
        machine.set_host(&host);
        host.set_picture_listener(&host);
        const ScreenTransform t = default_screen_transform(2);
        for (int body = 0; body < 15; ++body) {
            const float cx = 400 + 40 * body + phase, cy = 380 + 10 * body, r = 60 + 12 * body;
            for (int k = 0; k < 96; ++k) {
                const float a = 6.2831853f * static_cast<float>(k) / 95.0f;
                add_point(list, t, cx + r * std::cos(a), cy + r * std::sin(a), static_cast<int16_t>(1 + body),
                          k == 0);
            }
        }
        draw_display_list(list, screen);
        set_cursor(dev, 0, 1, 0);
        write_text(dev, 0, "AZ EL= 290.0 163.6  UT=89  8 24 12  0  0  KM=   1026493.  DEG= 2.586400", 72, 7, 0, 0);
        publish_picture(machine, list, 2, false);
    }
    ~EncounterPicture() { machine.set_host(nullptr); }
    Frame frame() const { return render_displayed_page(machine); }
    VectorPage page() const {
        return vector_page(frame(), displayed_text(machine), host.kept.pictures(), MonitorColour::white);
    }
};

void BM_WritePngShot(benchmark::State& state) {
    EncounterPicture p;
    const std::string path = scratch("skelmar_bench.png");
    for (auto _ : state) {
        if (!write_png(path, frame_to_image(p.frame(), MonitorColour::white)).empty()) state.SkipWithError("write");
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_WritePngShot)->Unit(benchmark::kMicrosecond);

void BM_WriteSquarePixelPng(benchmark::State& state) {
    EncounterPicture p;
    const std::string path = scratch("skelmar_bench_square.png");
    for (auto _ : state) {
        const Frame f = p.frame();
        if (!write_png(path, square_pixel_image(frame_to_image(f, MonitorColour::white), f.width)).empty())
            state.SkipWithError("write");
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_WriteSquarePixelPng)->Unit(benchmark::kMicrosecond);

void BM_WriteSvg(benchmark::State& state) {
    EncounterPicture p;
    const std::string path = scratch("skelmar_bench.svg");
    for (auto _ : state) {
        if (!write_svg(path, p.page()).empty()) state.SkipWithError("write");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::remove(path.c_str());
}
BENCHMARK(BM_WriteSvg)->Unit(benchmark::kMicrosecond);

// One page more of a contact sheet per picture; the document is finished
// (fonts embedded, file put in place) once, outside the timing.
void BM_AddPdfPage(benchmark::State& state) {
    EncounterPicture p;
    const std::string path = scratch("skelmar_bench.pdf");
    PdfDocument document;
    if (!document.open(path).empty()) state.SkipWithError("open");
    for (auto _ : state) {
        if (!document.add_page(p.page()).empty()) state.SkipWithError("page");
    }
    document.finish();
    state.counters["bytes_per_page"] =
        static_cast<double>(std::filesystem::file_size(path)) / static_cast<double>(state.iterations());
    std::remove(path.c_str());
}
BENCHMARK(BM_AddPdfPage)->Unit(benchmark::kMicrosecond);

// Frames alternate between two pictures, so every frame stores a change.
void BM_AddGifFrame(benchmark::State& state) {
    const EncounterPicture a(0), b(7);
    const Frame frames[2] = {a.frame(), b.frame()};
    const std::string path = scratch("skelmar_bench.gif");
    GifMovie movie;
    if (!movie.start(path, 200, MonitorColour::white).empty()) state.SkipWithError("start");
    std::size_t k = 0;
    for (auto _ : state) {
        if (!movie.add_frame(frames[k++ % 2]).empty()) state.SkipWithError("frame");
    }
    movie.finish();
    state.counters["bytes_per_frame"] =
        static_cast<double>(std::filesystem::file_size(path)) / static_cast<double>(state.iterations());
    std::remove(path.c_str());
}
BENCHMARK(BM_AddGifFrame)->Unit(benchmark::kMicrosecond);

// The program's side with nobody listening: one check per picture.
void BM_PublishWithoutListener(benchmark::State& state) {
    EncounterPicture p;
    p.host.set_picture_listener(nullptr);
    for (auto _ : state) {
        publish_picture(p.machine, p.list, 2, false);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PublishWithoutListener);

// ... and with a host keeping every picture.
void BM_PublishToListener(benchmark::State& state) {
    EncounterPicture p;
    for (auto _ : state) {
        publish_picture(p.machine, p.list, 2, false);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PublishToListener)->Unit(benchmark::kMicrosecond);

}  // namespace
