// The host with a window: shows the displayed page and types the person's keys.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "host/monitor_colours.hpp"
#include "host/png_file.hpp"
#include "host/script_player.hpp"
#include "platform/host_port.hpp"

union SDL_Event;

namespace skelmar {

struct WindowSettings {
    std::string title = "Skelmar";
    MonitorColour monitor = MonitorColour::white;
    int scale = 0;                    // window starts at 640*scale x 480*scale; 0 = largest that fits
    std::vector<ScriptItem> script;   // played first, then the person takes over
    int shot_scale = 1;               // pixel repeat of the script's PNG shots
};

class WindowHost : public HostPort {
public:
    // Opens the window; on failure (no display) returns nullptr and says why.
    static std::unique_ptr<WindowHost> open(const WindowSettings& settings, std::string& problem);
    ~WindowHost() override;
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Keeps the window alive while the program asks for keys:
    //  - every call handles the window's events; keys the person types go
    //    into the keyboard buffer at once (a flush then drops them, as keys
    //    typed during a computation are dropped on a PC); closing the window
    //    ends the program (HostQuit, status 0);
    //  - during flushes (few empty answers) the picture is refreshed at most
    //    every 40 ms, so long computations still show progress;
    //  - when the program starts to wait (waiting_answers) the picture is
    //    shown, the script types its next key, and otherwise the call sleeps
    //    until the next window event or for 15 ms, so waiting costs no CPU.
    void on_keyboard_idle(Machine& machine, int empty_answers_in_a_row) override;

    // Renders the machine's displayed page into the window now.
    void present(Machine& machine);
    // The window's drawable contents as last presented, read back from the renderer.
    RgbImage read_pixels();
    // Size of the drawable area, window pixels.
    void drawable_size(int& width, int& height) const;

private:
    struct Impl;
    explicit WindowHost(std::unique_ptr<Impl> impl);
    void handle_events(Machine& machine);
    void handle_event(Machine& machine, const ::SDL_Event& event);
    void redraw();
    std::unique_ptr<Impl> impl_;
};

}  // namespace skelmar
