/*
 * Turns typed characters and key-script names into the character and scan-code pairs of a US
 * keyboard. Characters are looked up in a table of unshifted and shifted characters per key, with
 * special cases for blank, Enter, Esc, Backspace, Tab and Ctrl+letter. Names are compared in lower
 * case against a table of editing and cursor keys, then parsed as F1..F10 with an optional
 * "shift+" prefix.
 */
#include "host/pc_keys.hpp"

#include <array>
#include <cctype>
#include <string>

namespace skelmar {

namespace {

// Scan code of the key that types each printable character on a US keyboard
// (scan code set 1); a shifted character shares its key's code.
struct CharacterKey {
    char lower;
    char upper;
    std::uint8_t scan_code;
};
// Both characters of an entry give the same scan code, and the character returned is the one asked
// for, so 'a' and 'A' both give 1Eh.
constexpr std::array<CharacterKey, 47> character_keys{{
    {'1', '!', 0x02}, {'2', '@', 0x03}, {'3', '#', 0x04}, {'4', '$', 0x05}, {'5', '%', 0x06},
    {'6', '^', 0x07}, {'7', '&', 0x08}, {'8', '*', 0x09}, {'9', '(', 0x0A}, {'0', ')', 0x0B},
    {'-', '_', 0x0C}, {'=', '+', 0x0D}, {'q', 'Q', 0x10}, {'w', 'W', 0x11}, {'e', 'E', 0x12},
    {'r', 'R', 0x13}, {'t', 'T', 0x14}, {'y', 'Y', 0x15}, {'u', 'U', 0x16}, {'i', 'I', 0x17},
    {'o', 'O', 0x18}, {'p', 'P', 0x19}, {'[', '{', 0x1A}, {']', '}', 0x1B}, {'a', 'A', 0x1E},
    {'s', 'S', 0x1F}, {'d', 'D', 0x20}, {'f', 'F', 0x21}, {'g', 'G', 0x22}, {'h', 'H', 0x23},
    {'j', 'J', 0x24}, {'k', 'K', 0x25}, {'l', 'L', 0x26}, {';', ':', 0x27}, {'\'', '"', 0x28},
    {'`', '~', 0x29}, {'\\', '|', 0x2B}, {'z', 'Z', 0x2C}, {'x', 'X', 0x2D}, {'c', 'C', 0x2E},
    {'v', 'V', 0x2F}, {'b', 'B', 0x30}, {'n', 'N', 0x31}, {'m', 'M', 0x32}, {',', '<', 0x33},
    {'.', '>', 0x34}, {'/', '?', 0x35},
}};

struct NamedKey {
    std::string_view name;
    PcKey key;
};
// Cursor and editing keys carry character 0, while Enter, Esc, Backspace, Tab and Space carry
// their ASCII codes.
constexpr std::array<NamedKey, 15> named_keys{{
    {"enter", {0x0D, scan::enter}},
    {"esc", {0x1B, scan::esc}},
    {"backspace", {0x08, scan::backspace}},
    {"tab", {0x09, scan::tab}},
    {"space", {' ', scan::space}},
    {"up", {0, scan::up}},
    {"down", {0, scan::down}},
    {"left", {0, scan::left}},
    {"right", {0, scan::right}},
    {"home", {0, scan::home}},
    {"end", {0, scan::end}},
    {"pgup", {0, scan::page_up}},
    {"pgdn", {0, scan::page_down}},
    {"ins", {0, scan::insert}},
    {"del", {0, scan::del}},
}};

std::string lower_case(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char keeps std::tolower defined for bytes above 127.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "F1".."F10" after an optional prefix: the key's number, or 0.
int function_key_number(std::string_view name) {
    if (name.size() < 2 || name[0] != 'f') return 0;
    int number = 0;
    for (char c : name.substr(1)) {
        if (c < '0' || c > '9') return 0;
        number = number * 10 + (c - '0');
        // Stops as soon as the number passes 10, so "f11" gives 0, and "f0" also gives 0.
        if (number > 10) return 0;
    }
    return number;
}

}  // namespace

std::optional<PcKey> key_for_character(unsigned char character) {
    if (character == ' ') return PcKey{' ', scan::space};
    if (character == 0x0D) return PcKey{0x0D, scan::enter};
    if (character == 0x1B) return PcKey{0x1B, scan::esc};
    if (character == 0x08) return PcKey{0x08, scan::backspace};
    if (character == 0x09) return PcKey{0x09, scan::tab};
    if (character >= 1 && character <= 26) {
        // Ctrl+letter types the control character on the letter's key.
        auto letter = key_for_character(static_cast<unsigned char>('a' + character - 1));
        // For example, 03h maps to 'c' and gives {03h, 2Eh}. The lookup cannot fail because every
        // lower-case letter is in the table.
        return PcKey{character, letter->scan_code};
    }
    for (const CharacterKey& k : character_keys) {
        if (character == static_cast<unsigned char>(k.lower) ||
            character == static_cast<unsigned char>(k.upper)) {
            return PcKey{character, k.scan_code};
        }
    }
    // Reached for 0, for 127 and above, and for any other character not in the table.
    return std::nullopt;
}

std::optional<PcKey> key_for_name(std::string_view name) {
    const std::string lower = lower_case(name);
    for (const NamedKey& k : named_keys) {
        if (lower == k.name) return k.key;
    }
    // The view points into `lower`, which outlives every use of it here.
    std::string_view rest = lower;
    std::uint8_t first = scan::f1;
    if (rest.starts_with("shift+")) {
        rest.remove_prefix(6);
        first = scan::shift_f1;
    }
    if (const int n = function_key_number(rest); n >= 1) {
        // Shift+F3 gives 54h + 2 = 56h, and F10 gives 3Bh + 9 = 44h.
        return PcKey{0, static_cast<std::uint8_t>(first + n - 1)};
    }
    return std::nullopt;
}

}  // namespace skelmar
