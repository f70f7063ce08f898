/*
 * Runs a key script without a window. Once the program has polled the keyboard waiting_answers
 * times in a row and found nothing, ScriptPlayer advances past any waits to the next key. A
 * used-up script ends the run by throwing HostQuit with status 0.
 */
#include "host/headless_host.hpp"

#include <utility>

namespace skelmar {

HeadlessHost::HeadlessHost(std::vector<ScriptItem> script, MonitorColour monitor, int shot_scale,
                           std::ostream& messages)
    : player_(std::move(script), monitor, shot_scale, messages) {}

void HeadlessHost::on_keyboard_idle(Machine& machine, int empty_answers_in_a_row) {
    if (empty_answers_in_a_row < waiting_answers) return;
    for (;;) {
        switch (player_.advance(machine)) {
            case ScriptPlayer::Step::key_delivered: return;
            case ScriptPlayer::Step::wait_reached: continue;  // nobody to wait for
            case ScriptPlayer::Step::finished: throw HostQuit{0, script_ended_reason};
        }
    }
}

}  // namespace skelmar
