// The host without a window: a key script types, shots and text dumps show.
#pragma once

#include <iostream>
#include <vector>

#include "host/script_player.hpp"
#include "platform/host_port.hpp"

namespace skelmar {

class HeadlessHost : public HostPort {
public:
    // Lines about vector files and movies that cannot be written go to `messages`.
    HeadlessHost(std::vector<ScriptItem> script, MonitorColour monitor, int shot_scale,
                 std::ostream& messages = std::cerr);

    // While the program really waits (waiting_answers empty answers in a row)
    // the next scripted key is typed, after the shots and dumps before it;
    // {wait} is ignored. When the script is used up the program is ended with
    // HostQuit, status 0. Flushes are left alone, so they never swallow a
    // scripted key.
    void on_keyboard_idle(Machine& machine, int empty_answers_in_a_row) override;

private:
    ScriptPlayer player_;
};

// The reason given when a headless run ends because its script ran out.
inline constexpr const char* script_ended_reason = "the key script has ended; stopping";

}  // namespace skelmar
