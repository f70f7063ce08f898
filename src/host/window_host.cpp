#include "host/window_host.hpp"

#include <cstring>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "host/sdl_keys.hpp"
#include "host/window_layout.hpp"
#include "platform/machine.hpp"

namespace skelmar {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto refresh_during_work = std::chrono::milliseconds(40);
constexpr int idle_wait_ms = 15;  // longest sleep per empty answer while the program waits
constexpr int base_width = 640, base_height = 480;  // window size per unit of scale

// The page in its screen colours, enlarged to width x height window pixels
// by nearest neighbour: window pixel (i, j) shows page pixel
// (i frame.width / width, j frame.height / height). The picture is pixel art,
// so every emulated pixel stays a sharp block (of whole pixels, one wider or
// taller than its neighbours where the sizes do not divide).
void frame_to_window(const Frame& frame, const std::array<Rgb, 16>& colours, int width, int height,
                     std::uint32_t* destination, int pitch_pixels) {
    std::array<std::uint32_t, 16> argb{};
    for (std::size_t i = 0; i < argb.size(); ++i) {
        argb[i] = 0xFF000000u | (std::uint32_t{colours[i].r} << 16) | (std::uint32_t{colours[i].g} << 8) |
                  colours[i].b;
    }
    if (frame.width <= 0 || frame.height <= 0 ||
        frame.pixels.size() < static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height)) {
        for (int j = 0; j < height; ++j)
            std::fill_n(destination + static_cast<std::size_t>(j) * static_cast<std::size_t>(pitch_pixels), width, argb[0]);
        return;
    }
    std::vector<int> source_x(static_cast<std::size_t>(width));
    for (int i = 0; i < width; ++i)
        source_x[static_cast<std::size_t>(i)] =
            static_cast<int>(static_cast<long long>(i) * frame.width / width);
    int last_source_y = -1;
    const std::uint32_t* last_row = nullptr;
    for (int j = 0; j < height; ++j) {
        std::uint32_t* out = destination + static_cast<std::size_t>(j) * static_cast<std::size_t>(pitch_pixels);
        const int y = static_cast<int>(static_cast<long long>(j) * frame.height / height);
        if (y == last_source_y && last_row != nullptr) {
            std::memcpy(out, last_row, static_cast<std::size_t>(width) * sizeof(std::uint32_t));
            continue;
        }
        const std::uint8_t* in = frame.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width);
        for (int i = 0; i < width; ++i) out[i] = argb[in[source_x[static_cast<std::size_t>(i)]] & 15];
        last_source_y = y;
        last_row = out;
    }
}

}  // namespace

struct WindowHost::Impl {
    WindowSettings settings;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int texture_width = 0, texture_height = 0;
    Frame frame;            // the page last shown, kept for window resizes
    bool have_frame = false;
    ScriptPlayer player;
    bool script_playing = false;
    bool paused = false;
    Clock::time_point last_present{};
    int cleared_width = -1, cleared_height = -1;  // drawable size at the last clear
    bool swallow_next_text = false;  // the text of the key that let a paused script go on

    explicit Impl(const WindowSettings& s)
        : settings(s), player(s.script, s.monitor, s.shot_scale), script_playing(!s.script.empty()) {}
    ~Impl() {
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();  // the window is the only user of the library in the process
    }
};

std::unique_ptr<WindowHost> WindowHost::open(const WindowSettings& settings, std::string& problem) {
    // The picture is one 640 x 350 (or smaller) page scaled to the window:
    // the library's software renderer drawing into the window's own
    // surface does that in a few milliseconds on any machine, where an
    // OpenGL renderer without a graphics card (a software OpenGL, as under a
    // virtual X server) costs twice the time per picture and twice the
    // start-up. The environment variables of the same names still choose.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        problem = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    // Without a display the library falls back to drivers that draw nowhere;
    // a window nobody can see would wait for keys nobody can type. Those
    // drivers are only used when asked for by name (as the tests do).
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible = driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (invisible && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        problem = "cannot open a window: no display (DISPLAY is not set); use --headless with --keys or --script";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>(settings);
    int scale = settings.scale;
    if (scale < 1) {
        // The largest whole size that fits the desktop, at least 1.
        scale = 1;
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
            while (base_width * (scale + 1) <= usable.w && base_height * (scale + 1) + 40 <= usable.h && scale < 4) {
                ++scale;
            }
        }
    }
    impl->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    base_width * scale, base_height * scale,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl->window) {
        problem = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    // No vertical sync: a present must not hold up a program that is
    // computing (the picture is refreshed during its keyboard flushes).
    impl->renderer = SDL_CreateRenderer(impl->window, -1, 0);
    if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) {
        problem = std::string("cannot draw in the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_StartTextInput();
    return std::unique_ptr<WindowHost>(new WindowHost(std::move(impl)));
}

WindowHost::WindowHost(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
WindowHost::~WindowHost() = default;

void WindowHost::drawable_size(int& width, int& height) const {
    if (SDL_GetRendererOutputSize(impl_->renderer, &width, &height) != 0) {
        SDL_GetWindowSize(impl_->window, &width, &height);
    }
}

// Draws the kept page into the window at its current size.
void WindowHost::redraw() {
    Impl& w = *impl_;
    int width = 0, height = 0;
    drawable_size(width, height);
    // The bars beside the picture stay black between pictures of the same
    // size; they are cleared when the window changes size.
    if (width != w.cleared_width || height != w.cleared_height || !w.have_frame) {
        SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
        SDL_RenderClear(w.renderer);
        w.cleared_width = width;
        w.cleared_height = height;
    }
    if (w.have_frame) {
        const WindowLayout layout = window_layout(w.frame.width, w.frame.height, width, height);
        // A texture of the picture's final size, filled here: the renderer
        // only copies it (its own scaling costs several milliseconds a
        // picture without a GPU).
        const int tw = layout.width;
        const int th = layout.height;
        if (!w.texture || tw != w.texture_width || th != w.texture_height) {
            if (w.texture) SDL_DestroyTexture(w.texture);
            w.texture = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, tw, th);
            w.texture_width = tw;
            w.texture_height = th;
            if (w.texture) SDL_SetTextureScaleMode(w.texture, SDL_ScaleModeNearest);
        }
        void* pixels = nullptr;
        int pitch = 0;
        if (w.texture && SDL_LockTexture(w.texture, nullptr, &pixels, &pitch) == 0) {
            frame_to_window(w.frame, screen_colours(w.frame, w.settings.monitor), tw, th,
                            static_cast<std::uint32_t*>(pixels), pitch / 4);
            SDL_UnlockTexture(w.texture);
            const SDL_Rect destination{layout.x, layout.y, layout.width, layout.height};
            SDL_RenderCopy(w.renderer, w.texture, nullptr, &destination);
        }
    }
    SDL_RenderPresent(w.renderer);
    w.last_present = Clock::now();
}

void WindowHost::present(Machine& machine) {
    impl_->frame = render_displayed_page(machine);
    impl_->have_frame = true;
    redraw();
}

RgbImage WindowHost::read_pixels() {
    // Draw again without presenting, so the read-back sees this picture.
    Impl& w = *impl_;
    RgbImage image;
    drawable_size(image.width, image.height);
    SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
    SDL_RenderClear(w.renderer);
    w.cleared_width = image.width;
    w.cleared_height = image.height;
    if (w.texture && w.have_frame) {
        const WindowLayout layout = window_layout(w.frame.width, w.frame.height, image.width, image.height);
        const SDL_Rect destination{layout.x, layout.y, layout.width, layout.height};
        SDL_RenderCopy(w.renderer, w.texture, nullptr, &destination);
    }
    image.rgb.resize(3u * static_cast<std::size_t>(image.width) * image.height);
    SDL_RenderReadPixels(w.renderer, nullptr, SDL_PIXELFORMAT_RGB24, image.rgb.data(), 3 * image.width);
    SDL_RenderPresent(w.renderer);
    return image;
}

void WindowHost::handle_events(Machine& machine) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle_event(machine, event);
}

void WindowHost::handle_event(Machine& machine, const SDL_Event& event) {
    Impl& w = *impl_;
    std::optional<PcKey> key;
    const bool swallow_text = w.swallow_next_text && event.type == SDL_TEXTINPUT;
    w.swallow_next_text = false;
    switch (event.type) {
        case SDL_QUIT:
            throw HostQuit{0, ""};
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) throw HostQuit{0, ""};
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                redraw();
            }
            break;
        case SDL_KEYDOWN:
            if (w.paused) {
                // Any key lets a paused script go on; its character is not typed.
                w.paused = false;
                w.swallow_next_text = true;
                SDL_SetWindowTitle(w.window, w.settings.title.c_str());
                break;
            }
            key = key_for_sdl_keydown(event.key.keysym.sym, event.key.keysym.mod);
            break;
        case SDL_TEXTINPUT:
            if (swallow_text) break;
            key = key_for_sdl_text(event.text.text);
            break;
        default:
            break;
    }
    // While the script plays, the person's keys are not mixed into it.
    if (key && !w.script_playing) machine.keyboard().push(KeyEvent{key->character, key->scan_code});
}

void WindowHost::on_keyboard_idle(Machine& machine, int empty_answers_in_a_row) {
    Impl& w = *impl_;
    handle_events(machine);
    if (empty_answers_in_a_row < waiting_answers) {
        if (Clock::now() - w.last_present >= refresh_during_work) present(machine);
        return;
    }
    if (empty_answers_in_a_row == waiting_answers) present(machine);
    if (w.script_playing && !w.paused) {
        switch (w.player.advance(machine)) {
            case ScriptPlayer::Step::key_delivered:
                return;
            case ScriptPlayer::Step::wait_reached: {
                w.paused = true;
                const std::string title = w.settings.title + " - script paused: press a key to go on";
                SDL_SetWindowTitle(w.window, title.c_str());
                break;
            }
            case ScriptPlayer::Step::finished:
                w.script_playing = false;
                break;
        }
    }
    if (machine.keyboard().empty()) {
        // Sleep until the window has something to say, but not for long: a
        // program may poll for a key and do other work in between.
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, idle_wait_ms)) handle_event(machine, event);
    }
}

}  // namespace skelmar
