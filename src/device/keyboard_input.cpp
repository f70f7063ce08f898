// Reading keys through the keyboard service (interrupt 16h).
#include "device/keyboard_input.hpp"

#include "device/graphics_device.hpp"

namespace skelmar {

KeyPoll poll_key(DeviceState& dev) {
    Registers r;
    r.ax = 0x0100;  // is a key waiting?
    dev.machine.interrupt(keyboard_interrupt, r);
    if (r.zero_flag) return {0, 0, 0};
    r.ax = 0x0000;  // remove it
    dev.machine.interrupt(keyboard_interrupt, r);
    const uint8_t character = r.al();
    return {character, r.ah(), character == 0 ? 2 : 1};
}

// Ends with a read of the video state, which changes nothing on the screen
// but starts the keyboard service's run of empty answers afresh: two flushes
// in a row then never look like a program waiting for a key, so a host never
// hands a scripted key to a flush.
void flush_keyboard(DeviceState& dev) {
    while (poll_key(dev).status != 0) {
    }
    read_video_mode(dev);
}

// The waits poll; the host behind the keyboard service rests between polls.
void wait_any_key(DeviceState& dev) {
    flush_keyboard(dev);
    while (poll_key(dev).status == 0) {
    }
}

uint8_t get_command_key(DeviceState& dev) {
    flush_keyboard(dev);
    KeyPoll key;
    do {
        key = poll_key(dev);
    } while (key.status == 0);
    return command_character(key.character, key.scan_code);
}

}  // namespace skelmar
