// Plays a key script into the emulated keyboard, one key per wait.
#pragma once

#include <cstddef>
#include <vector>

#include "host/frame_colours.hpp"
#include "host/key_script.hpp"

namespace skelmar {

class Machine;

class ScriptPlayer {
public:
    // `shot_scale` repeats every pixel of a PNG shot that many times each way.
    ScriptPlayer(std::vector<ScriptItem> items, MonitorColour monitor, int shot_scale);

    enum class Step { key_delivered, wait_reached, finished };

    // Call only while the program waits for a key. Takes the shots and text
    // dumps that come next in the script, then either types the next key
    // into the machine's keyboard, or stops at a {wait}, or reports the end.
    // A shot or dump that cannot be written ends the program: HostQuit with
    // status 1 and the problem as its reason.
    Step advance(Machine& machine);

    bool finished() const { return next_ >= items_.size(); }

private:
    std::vector<ScriptItem> items_;
    std::size_t next_ = 0;
    MonitorColour monitor_;
    int shot_scale_;
};

}  // namespace skelmar
