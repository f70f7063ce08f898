// A dispatcher on an emulated PC: the shared records of a Jupiter mission,
// the graphics screen up, and a typist who types keys only while the program
// waits for one (and ends the run with HostQuit when the keys run out, which
// is how a test sees that a call is still waiting).
#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "state/program_state.hpp"
#include "device/console.hpp"
#include "device/device_rig.hpp"
#include "device/device_state.hpp"
#include "device/graphics_device.hpp"
#include "platform/host_port.hpp"
#include "platform/machine.hpp"
#include "scene/star_field.hpp"
#include "ui/dispatch.hpp"

namespace skelmar::test {

// Keys of a compact script: characters as typed, {Enter}, and {F1} to {F8}.
inline std::vector<KeyEvent> keys_of(std::string_view script) {
    std::vector<KeyEvent> keys;
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (script[i] != '{') {
            keys.push_back(KeyEvent{static_cast<uint8_t>(script[i]), 0});
            continue;
        }
        const std::size_t end = script.find('}', i);
        const std::string_view name = script.substr(i + 1, end - i - 1);
        if (name == "Enter") {
            keys.push_back(KeyEvent{0x0D, 0x1C});
        } else {  // F1 .. F8: scan codes 3Bh .. 42h, no character
            keys.push_back(KeyEvent{0, static_cast<uint8_t>(0x3A + (name[1] - '0'))});
        }
        i = end;
    }
    return keys;
}

struct DispatchRig {
    explicit DispatchRig(int adapter = 2) : machine(adapter == 2), device(machine, state.display) {
        state.display.display_adapter = adapter;
        state.display.screen_transform = ScreenTransform{0.6256109f, -1, 0.4563233f, -101};  // EGA start-up
        state.mission.body_number = 5;
        // Inner, reference and outer frames: 0.424, 0.5 and 3.17 degrees.
        state.mission.frame_width = {0.0074002f, 0.0087266f, 0.0553269f};
        state.constants.satellite_count = 4;
        state.view.target_slot = 5;
        state.view.field_of_view = 6.1f * state.mission.frame_width[0];
        machine.set_host(&typist);
        enter_graphics(device);
    }
    ~DispatchRig() { machine.set_host(nullptr); }
    DispatchRig(const DispatchRig&) = delete;
    DispatchRig& operator=(const DispatchRig&) = delete;

    void type(std::string_view script) {
        const std::vector<KeyEvent> keys = keys_of(script);
        typist.script.insert(typist.script.end(), keys.begin(), keys.end());
    }
    // One call of the dispatcher with these keys typed.
    void dispatch(std::string_view script) {
        type(script);
        dispatch_command(context);
    }
    // Types the keys and calls the dispatcher; true when the call is still
    // waiting for a key once they have run out.
    bool waits_after(std::string_view script) {
        type(script);
        bool waiting = false;
        try {
            dispatch_command(context);
        } catch (const HostQuit&) {
            waiting = true;
        }
        read_video_mode(device);  // another service restarts the keyboard's count of empty answers
        return waiting;
    }
    bool keys_left() const { return !typist.script.empty(); }

    // The 25 rows of the screen without trailing blanks.
    std::vector<std::string> rows() const {
        std::vector<std::string> out;
        for (std::string row : displayed_text(machine)) {
            while (!row.empty() && row.back() == ' ') row.pop_back();
            out.push_back(row);
        }
        return out;
    }
    bool shows(std::string_view line) const {
        const std::vector<std::string> r = rows();
        return std::find(r.begin(), r.end(), line) != r.end();
    }
    int video_mode() const { return machine.video().mode; }

    ProgramState state;
    DispatcherState dispatcher;
    StarListing listing;
    Machine machine;
    DeviceState device;
    std::ostringstream transcript;  // every line the console completed
    Console console{machine, &transcript};
    ScriptedTypist typist;

    std::vector<int32_t> panel_pages;  // pages drawn through the help panel hook
    int help_mode_runs = 0;
    int status_screens = 0;
    DispatchContext context{state,
                            dispatcher,
                            device,
                            console,
                            &listing,
                            [this](int32_t page) { panel_pages.push_back(page); },
                            [this] {
                                ++help_mode_runs;
                                console.write_line(" (help mode)");
                            },
                            [this] {
                                ++status_screens;
                                console.write_line(" (status)");
                            }};
};

}  // namespace skelmar::test
