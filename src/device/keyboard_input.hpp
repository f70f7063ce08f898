// Single keystrokes: reading keys without echo and turning them into command
// characters. The keyboard buffer is emptied before every wait, so only a
// key pressed while the program waits counts.
#pragma once

#include <cstdint>

#include "device/device_state.hpp"

namespace skelmar {

struct KeyPoll {
    uint8_t character = 0;   // 0 for keys without a character
    uint16_t scan_code = 0;  // the key number, upper byte 0
    int32_t status = 0;      // 0 no key, 1 ordinary key, 2 extended key (character 0)
};

// Takes the next key if one is waiting; never waits.
KeyPoll poll_key(DeviceState& dev);
// Discards every key waiting.
void flush_keyboard(DeviceState& dev);
// Empties the buffer, waits for one key and discards it.
void wait_any_key(DeviceState& dev);
// Empties the buffer, waits for a key and returns its command character:
// F1 to F8 give H T F S P O M E, typed characters go through the command key
// table (printable characters that are no command give the at sign).
uint8_t get_command_key(DeviceState& dev);

// The command character of a key: by scan code for F1 to F8 (whatever the
// character), otherwise by character; codes 127 to 255 give 0.
uint8_t command_character(uint8_t character, uint16_t scan_code);

}  // namespace skelmar
