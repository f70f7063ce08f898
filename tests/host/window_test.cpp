// The real window on a virtual X server: the EGA test picture drawn through
// the graphics device layer must appear in the window in the scene palette's
// colours, window key events must reach the keyboard as PC key pairs, and
// closing the window must end the program with status 0.
#include <gtest/gtest.h>
#include <SDL.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "state/program_state.hpp"
#include "device/device_state.hpp"
#include "device/graphics_device.hpp"
#include "host/window_host.hpp"
#include "platform/machine.hpp"

extern char** environ;


namespace skelmar {
namespace {

// A virtual X server for the duration of one test.
class VirtualDisplay {
public:
    VirtualDisplay() {
        const char* xvfb = "/usr/bin/Xvfb";
        if (!std::filesystem::exists(xvfb)) return;
        for (int number = 90 + getpid() % 50; number < 200; ++number) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
            const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
            if (std::filesystem::exists(socket) || std::filesystem::exists(lock)) continue;
            name_ = std::string(":").append(std::to_string(number));
            const char* argv[] = {xvfb, name_.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", nullptr};
            if (posix_spawn(&pid_, xvfb, nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
                pid_ = 0;
                return;
            }
            for (int tries = 0; tries < 100 && !std::filesystem::exists(socket); ++tries) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (std::filesystem::exists(socket)) return;
            stop();
        }
    }
    ~VirtualDisplay() { stop(); }
    bool running() const { return pid_ != 0; }
    const std::string& name() const { return name_; }

private:
    void stop() {
        if (pid_ != 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = 0;
        }
    }
    pid_t pid_ = 0;
    std::string name_;
};

// The window checks; run in a child process (see below).
void window_checks() {
    WindowSettings settings;
    settings.scale = 1;  // 640 x 480
    settings.script = parse_key_script("{wait}q").items;
    std::string problem;
    std::unique_ptr<WindowHost> host = WindowHost::open(settings, problem);
    ASSERT_TRUE(host) << problem;

    // EGA graphics with the scene palette, sixteen bars of colours 0..15.
    Machine machine;
    DisplayState display_state;
    display_state.display_adapter = 2;
    DeviceState dev(machine, display_state);
    enter_graphics(dev);
    for (int k = 0; k < 16; ++k) draw_shape(dev, 0, 40 * k, 100, 40 * k + 39, 300, k, 2, 0, 0, {});
    machine.set_host(host.get());
    host->present(machine);

    int width = 0, height = 0;
    host->drawable_size(width, height);
    ASSERT_EQ(width, 640);
    ASSERT_EQ(height, 480);
    const RgbImage shown = host->read_pixels();
    ASSERT_EQ(shown.width, 640);
    // The standard reading of the scene palette's six-bit EGA values.
    const Rgb expected[16] = {{0, 0, 0},     {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
                              {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255},
                              {0, 0, 170},   {0, 170, 0},    {0, 170, 170},  {170, 0, 0},
                              {170, 0, 170}, {170, 85, 0},   {170, 170, 170}, {85, 85, 85}};
    // 350 rows fill the 480 rows of the 4:3 window: page row 200 is window row 274.
    for (int k = 0; k < 16; ++k) {
        const std::uint8_t* p = shown.pixel(40 * k + 20, 274);
        EXPECT_EQ((Rgb{p[0], p[1], p[2]}), expected[k]) << "bar " << k;
    }
    const std::uint8_t* above = shown.pixel(320, 60);  // page row 44: background
    EXPECT_EQ((Rgb{above[0], above[1], above[2]}), expected[0]);

    // The script pauses at {wait} until the person presses a key, which is
    // not typed; then the script's own key follows.
    host->on_keyboard_idle(machine, waiting_answers);
    EXPECT_TRUE(machine.keyboard().empty());
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_SPACE;
    SDL_PushEvent(&event);
    host->on_keyboard_idle(machine, waiting_answers + 1);
    ASSERT_EQ(machine.keyboard().size(), 1u);
    EXPECT_EQ(machine.keyboard().pop(), (KeyEvent{'q', 0x10}));
    host->on_keyboard_idle(machine, waiting_answers);  // the script is over: the person types now
    EXPECT_TRUE(machine.keyboard().empty());

    // Key events become PC key pairs in the keyboard buffer.
    event = SDL_Event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_F1;
    event.key.keysym.mod = KMOD_LSHIFT;
    SDL_PushEvent(&event);
    event = SDL_Event{};
    event.type = SDL_TEXTINPUT;
    std::strcpy(event.text.text, "h");
    SDL_PushEvent(&event);
    host->on_keyboard_idle(machine, 1);
    ASSERT_EQ(machine.keyboard().size(), 2u);
    EXPECT_EQ(machine.keyboard().pop(), (KeyEvent{0, 0x54}));
    EXPECT_EQ(machine.keyboard().pop(), (KeyEvent{'h', 0x23}));

    // Closing the window ends the program with status 0.
    event = SDL_Event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
    try {
        host->on_keyboard_idle(machine, waiting_answers);
        FAIL() << "closing the window should end the program";
    } catch (const HostQuit& quit) {
        EXPECT_EQ(quit.status, 0);
    }
    machine.set_host(nullptr);
    host.reset();
}

TEST(Window, ShowsTheEgaPictureTakesKeysAndClosesCleanly) {
    VirtualDisplay display;
    if (!display.running()) GTEST_SKIP() << "no virtual X server (Xvfb) available";
    setenv("DISPLAY", display.name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    // The window system's libraries (the desktop bus among them) keep
    // buffers for the life of the process, which the sanitizer build's leak
    // check would report at exit. The checks therefore run in a child that
    // reports its failures on the shared output and leaves with _exit.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        window_checks();
        std::fflush(stdout);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the window checks crashed";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the window checks failed (messages above)";
}

}  // namespace
}  // namespace skelmar
