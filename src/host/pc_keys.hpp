// Keys as a PC keyboard hands them to the keyboard service: a character
// (0 for keys that have none) and the scan code of the key (set 1, the
// numbers the BIOS reports in AH). Both the key scripts and the window use
// these tables, so a scripted key and a typed key are the same pair.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace skelmar {

struct PcKey {
    std::uint8_t character = 0;  // 0 for function, cursor and editing keys
    std::uint8_t scan_code = 0;  // keyboard key number, 01h (Esc) to 71h (Alt+F10)
    friend bool operator==(const PcKey&, const PcKey&) = default;
};

// Scan codes of the keys that carry no character (US keyboard, scan code set 1).
namespace scan {
inline constexpr std::uint8_t esc = 0x01, backspace = 0x0E, tab = 0x0F, enter = 0x1C, space = 0x39;
inline constexpr std::uint8_t f1 = 0x3B;        // F1..F10 are 3Bh..44h
inline constexpr std::uint8_t shift_f1 = 0x54;  // Shift+F1..F10 are 54h..5Dh
inline constexpr std::uint8_t ctrl_f1 = 0x5E;   // Ctrl+F1..F10 are 5Eh..67h
inline constexpr std::uint8_t alt_f1 = 0x68;    // Alt+F1..F10 are 68h..71h
inline constexpr std::uint8_t home = 0x47, up = 0x48, page_up = 0x49, left = 0x4B, right = 0x4D;
inline constexpr std::uint8_t end = 0x4F, down = 0x50, page_down = 0x51, insert = 0x52, del = 0x53;
}  // namespace scan

// The pair a US keyboard gives for a typed character 1..126 (letters in
// either case, digits, punctuation, blank, control characters as Ctrl+letter).
// Characters a keyboard cannot type (0, 127 and above) give nothing.
std::optional<PcKey> key_for_character(unsigned char character);

// The pair for a named key as written in key scripts: "F1".."F10",
// "Shift+F1".."Shift+F10", "Enter", "Esc", "Backspace", "Tab", "Space",
// "Up", "Down", "Left", "Right", "Home", "End", "PgUp", "PgDn", "Ins", "Del".
// Names are compared without regard to case.
std::optional<PcKey> key_for_name(std::string_view name);

}  // namespace skelmar
