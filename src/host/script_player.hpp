// Plays a key script into the emulated keyboard, one key per wait.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <iostream>
#include <vector>

#include "host/monitor_colours.hpp"
#include "host/key_script.hpp"
#include "host/picture_recorder.hpp"

namespace skelmar {

class Machine;
class HostPort;

// Empty keyboard answers in a row from which a host treats the program as
// waiting for a key: it types a scripted key, shows the picture, may sleep.
// A wait polls without end, so the first answers can be passed over at no
// cost; starting at the fourth (not the second) means that up to three
// flushes in a row with no other service between them (a flush followed by
// a wait's own flush looks exactly like the first polls of a wait) can never
// swallow a scripted key.
inline constexpr int waiting_answers = 4;

class ScriptPlayer {
public:
    // `shot_scale` repeats every pixel of a PNG shot that many times each way.
    // Vector files and movies that cannot be written are reported on
    // `messages`, one line each, and the script goes on.
    ScriptPlayer(std::vector<ScriptItem> items, MonitorColour monitor, int shot_scale,
                 std::ostream& messages = std::cerr);
    ~ScriptPlayer();
    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;

    enum class Step { key_delivered, wait_reached, finished };

    // Call only while the program waits for a key. Takes the shots and text
    // dumps that come next in the script, then either types the next key
    // into the machine's keyboard, or stops at a {wait}, or reports the end.
    // A shot or dump that cannot be written ends the program: HostQuit with
    // status 1 and the problem as its reason. While the script still holds
    // {svg}, {pdf} or {movie}, or a movie is being recorded, the player is
    // the host's picture listener; at the script's end the movie and the
    // PDF documents are finished.
    Step advance(Machine& machine);

    bool finished() const { return next_ >= items_.size(); }

private:
    void take_shot(Machine& machine, const ScriptItem& item) const;
    // Listens to pictures exactly while they may still be needed.
    void update_listening(Machine& machine);

    std::vector<ScriptItem> items_;
    std::size_t next_ = 0;
    MonitorColour monitor_;
    int shot_scale_;
    PictureRecorder recorder_;
    std::size_t picture_items_left_ = 0;  // {svg}, {pdf} and {movie FILE} items not yet played
    HostPort* listening_to_ = nullptr;
};

}  // namespace skelmar
