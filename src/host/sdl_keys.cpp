/*
 * Turns window key events into PC keyboard pairs of character and scan code. Key-down events are
 * tried in a fixed order: F1 to F10 with a modifier bank, then the table of non-text keys, then
 * the keypad while Num Lock is off, then Ctrl or Alt with a letter; anything else gives nothing.
 * Text events give a pair only for one printable ASCII byte, through key_for_character.
 */
#include "host/sdl_keys.hpp"

namespace skelmar {

namespace {

struct KeyName {
    SDL_Keycode key;
    PcKey pc;
};

// Keys that type no character on a PC keyboard, or whose character the
// window reports only as a key (Enter, Esc, Backspace, Tab).
constexpr KeyName plain_keys[] = {
    {SDLK_RETURN, {0x0D, scan::enter}},    {SDLK_KP_ENTER, {0x0D, scan::enter}},
    {SDLK_ESCAPE, {0x1B, scan::esc}},      {SDLK_BACKSPACE, {0x08, scan::backspace}},
    {SDLK_TAB, {0x09, scan::tab}},         {SDLK_UP, {0, scan::up}},
    {SDLK_DOWN, {0, scan::down}},          {SDLK_LEFT, {0, scan::left}},
    {SDLK_RIGHT, {0, scan::right}},        {SDLK_HOME, {0, scan::home}},
    {SDLK_END, {0, scan::end}},            {SDLK_PAGEUP, {0, scan::page_up}},
    {SDLK_PAGEDOWN, {0, scan::page_down}}, {SDLK_INSERT, {0, scan::insert}},
    {SDLK_DELETE, {0, scan::del}},
};

// The numeric pad with Num Lock off works as the cursor keys it is marked with.
constexpr KeyName keypad_keys[] = {
    {SDLK_KP_0, {0, scan::insert}},    {SDLK_KP_1, {0, scan::end}},  {SDLK_KP_2, {0, scan::down}},
    {SDLK_KP_3, {0, scan::page_down}}, {SDLK_KP_4, {0, scan::left}}, {SDLK_KP_6, {0, scan::right}},
    {SDLK_KP_7, {0, scan::home}},      {SDLK_KP_8, {0, scan::up}},   {SDLK_KP_9, {0, scan::page_up}},
    {SDLK_KP_PERIOD, {0, scan::del}},
};

}  // namespace

std::optional<PcKey> key_for_sdl_keydown(SDL_Keycode key, Uint16 modifiers) {
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    const bool ctrl = (modifiers & KMOD_CTRL) != 0;
    const bool alt = (modifiers & KMOD_ALT) != 0;

    // F1 to F10 are read as consecutive codes, so the offset picks the key inside a bank; Alt
    // outranks Ctrl, which outranks Shift. Shift+F3, for example, gives n = 2 and scan code
    // shift_f1 + 2.
    if (key >= SDLK_F1 && key <= SDLK_F10) {
        const int n = static_cast<int>(key - SDLK_F1);  // 0..9
        std::uint8_t first = scan::f1;
        if (alt) first = scan::alt_f1;
        else if (ctrl) first = scan::ctrl_f1;
        else if (shift) first = scan::shift_f1;
        return PcKey{0, static_cast<std::uint8_t>(first + n)};
    }
    for (const KeyName& k : plain_keys) {
        if (k.key == key) return k.pc;
    }
    // With Num Lock on, keypad keys fall through this check and give nothing here.
    if ((modifiers & KMOD_NUM) == 0) {
        for (const KeyName& k : keypad_keys) {
            if (k.key == key) return k.pc;
        }
    }
    // SDL letter codes equal the lowercase ASCII letter, so Ctrl+C gives character 'c' - 'a' + 1 =
    // 3. Alt wins when both Ctrl and Alt are held.
    if (key >= SDLK_a && key <= SDLK_z && (ctrl || alt)) {
        const auto letter = key_for_character(static_cast<unsigned char>(key));
        // Ctrl+letter types the control character; Alt+letter types none.
        if (alt) return PcKey{0, letter->scan_code};
        return PcKey{static_cast<std::uint8_t>(key - SDLK_a + 1), letter->scan_code};
    }
    return std::nullopt;
}

std::optional<PcKey> key_for_sdl_text(const char* utf8) {
    // A second byte means several characters or one multi-byte UTF-8 character; both are refused.
    if (utf8 == nullptr || utf8[0] == '\0' || utf8[1] != '\0') return std::nullopt;
    const auto c = static_cast<unsigned char>(utf8[0]);
    if (c < ' ' || c > '~') return std::nullopt;
    return key_for_character(c);
}

}  // namespace skelmar
