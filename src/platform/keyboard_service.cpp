// Interrupt 16h: the keyboard service over the machine's key queue.
#include <algorithm>

#include "platform/services.hpp"

namespace skelmar {

// Another empty answer: counts it and lets the host deliver a key or rest.
void KeyboardService::empty_answer(Machine& m) {
    m.idle_count_ = std::min(m.idle_count_ + 1, 1 << 30);
    if (m.host_) {
        m.host_->on_keyboard_idle(m, m.idle_count_);
    } else if (m.idle_count_ >= no_host_limit) {
        throw HostQuit{1, "the program waits for a key and no host can deliver one"};
    }
}

// AH = 00h (or 10h): waits for a key and removes it: AL the character, AH the
// scan code. AH = 01h (or 11h): the zero flag clear and AX the next key when
// one is waiting (it stays queued), the zero flag set otherwise. AH = 02h:
// AL the shift state (always 0: no shift key is held between events).
void KeyboardService::handle(Machine& m, Registers& r) {
    switch (r.ah()) {
    case 0x00: case 0x10:
        while (m.keyboard_.empty()) {
            if (!m.host_) throw HostQuit{1, "the program waits for a key and no host can deliver one"};
            empty_answer(m);
        }
        {
            const KeyEvent key = m.keyboard_.pop();
            r.ax = static_cast<uint16_t>((key.scan_code << 8) | key.character);
        }
        m.idle_count_ = 0;
        break;
    case 0x01: case 0x11:
        if (m.keyboard_.empty()) empty_answer(m);
        if (m.keyboard_.empty()) {
            r.zero_flag = true;
            r.ax = 0;
        } else {
            const KeyEvent key = m.keyboard_.front();
            r.ax = static_cast<uint16_t>((key.scan_code << 8) | key.character);
            r.zero_flag = false;
            m.idle_count_ = 0;
        }
        break;
    case 0x02: r.set_al(0); break;
    default: break;
    }
}

}  // namespace skelmar
