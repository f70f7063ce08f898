// The function key table and the command key table.
#include <array>

#include "device/keyboard_input.hpp"

namespace skelmar {

namespace {

// F1 to F8, scan codes 3Bh to 42h.
constexpr std::array<uint8_t, 8> function_key_command = {'H', 'T', 'F', 'S', 'P', 'O', 'M', 'E'};

// Command character of typed characters 0 to 126: commands and characters
// that may become commands are kept, control characters become a blank,
// other printable characters the at sign (no command uses it), ~ becomes 0.
constexpr std::array<uint8_t, 127> make_command_table() {
    std::array<uint8_t, 127> table{};
    for (int c = 1; c < 32; ++c) table[c] = ' ';
    for (int c = 32; c < 127; ++c) table[c] = '@';
    constexpr const char* kept = " !#$&'*+,./0123456789:;<=@ABGJLNQUWXYZ[\\]abcdefghijklmnopqrstuvwxyz{|}";
    for (const char* p = kept; *p; ++p) table[static_cast<uint8_t>(*p)] = static_cast<uint8_t>(*p);
    table[0] = 0;
    table['~'] = 0;
    return table;
}

constexpr std::array<uint8_t, 127> command_table = make_command_table();

}  // namespace

uint8_t command_character(uint8_t character, uint16_t scan_code) {
    if (scan_code >= 0x3B && scan_code <= 0x42) return function_key_command[scan_code - 0x3B];
    return character < command_table.size() ? command_table[character] : 0;
}

}  // namespace skelmar
