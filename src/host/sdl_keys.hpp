// Turning the window's key events into the pairs a PC keyboard gives.
//
// Typed characters come from text-input events (so the person's keyboard
// layout and Shift/Caps Lock decide the character); keys that type nothing
// (function, cursor, editing keys, Ctrl and Alt combinations) come from
// key-down events. A key that types text gives nothing on key-down, so no key
// arrives twice.
#pragma once

#include <SDL.h>

#include <optional>

#include "host/pc_keys.hpp"

namespace skelmar {

// The pair for a key-down event, or nothing when the key types text (its
// text-input event carries it) or has no PC counterpart (F11, lone Shift...).
std::optional<PcKey> key_for_sdl_keydown(SDL_Keycode key, Uint16 modifiers);

// The pair for a text-input event's UTF-8 text: one ASCII character with the
// scan code of its US key. Other text (accented letters, several characters
// from an input method) gives nothing.
std::optional<PcKey> key_for_sdl_text(const char* utf8);

}  // namespace skelmar
