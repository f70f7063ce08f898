// The window's key events against the pairs a PC keyboard gives.
#include <gtest/gtest.h>

#include "host/sdl_keys.hpp"

namespace skelmar {
namespace {

struct KeydownCase {
    SDL_Keycode key;
    Uint16 modifiers;
    std::optional<PcKey> expected;
};

TEST(WindowKeys, KeyDownEventsGiveFunctionCursorAndEditingKeys) {
    const KeydownCase cases[] = {
        {SDLK_F1, KMOD_NONE, PcKey{0, 0x3B}},      {SDLK_F10, KMOD_NONE, PcKey{0, 0x44}},
        {SDLK_F1, KMOD_LSHIFT, PcKey{0, 0x54}},    {SDLK_F3, KMOD_RSHIFT, PcKey{0, 0x56}},
        {SDLK_F1, KMOD_LCTRL, PcKey{0, 0x5E}},     {SDLK_F1, KMOD_LALT, PcKey{0, 0x68}},
        {SDLK_RETURN, KMOD_NONE, PcKey{0x0D, 0x1C}}, {SDLK_KP_ENTER, KMOD_NONE, PcKey{0x0D, 0x1C}},
        {SDLK_ESCAPE, KMOD_NONE, PcKey{0x1B, 0x01}}, {SDLK_BACKSPACE, KMOD_NONE, PcKey{0x08, 0x0E}},
        {SDLK_UP, KMOD_NONE, PcKey{0, 0x48}},      {SDLK_DOWN, KMOD_NONE, PcKey{0, 0x50}},
        {SDLK_LEFT, KMOD_NONE, PcKey{0, 0x4B}},    {SDLK_RIGHT, KMOD_NONE, PcKey{0, 0x4D}},
        {SDLK_HOME, KMOD_NONE, PcKey{0, 0x47}},    {SDLK_END, KMOD_NONE, PcKey{0, 0x4F}},
        {SDLK_PAGEUP, KMOD_NONE, PcKey{0, 0x49}},  {SDLK_PAGEDOWN, KMOD_NONE, PcKey{0, 0x51}},
        {SDLK_INSERT, KMOD_NONE, PcKey{0, 0x52}},  {SDLK_DELETE, KMOD_NONE, PcKey{0, 0x53}},
        {SDLK_KP_8, KMOD_NONE, PcKey{0, 0x48}},    // Num Lock off: the pad's cursor key
        {SDLK_KP_8, KMOD_NUM, std::nullopt},       // Num Lock on: the digit comes as text
        {SDLK_c, KMOD_LCTRL, PcKey{0x03, 0x2E}},   {SDLK_x, KMOD_LALT, PcKey{0, 0x2D}},
        // Keys that type text come from the text event only, so nothing here.
        {SDLK_a, KMOD_NONE, std::nullopt},         {SDLK_h, KMOD_LSHIFT, std::nullopt},
        {SDLK_F11, KMOD_NONE, std::nullopt},       {SDLK_LSHIFT, KMOD_LSHIFT, std::nullopt},
    };
    for (const KeydownCase& c : cases) {
        EXPECT_EQ(key_for_sdl_keydown(c.key, c.modifiers), c.expected) << SDL_GetKeyName(c.key) << " " << c.modifiers;
    }
}

TEST(WindowKeys, TextEventsGiveTheCharacterWithItsKeysScanCode) {
    EXPECT_EQ(key_for_sdl_text("h"), (PcKey{'h', 0x23}));
    EXPECT_EQ(key_for_sdl_text("H"), (PcKey{'H', 0x23}));
    EXPECT_EQ(key_for_sdl_text("%"), (PcKey{'%', 0x06}));
    EXPECT_EQ(key_for_sdl_text("~"), (PcKey{'~', 0x29}));
    EXPECT_EQ(key_for_sdl_text(" "), (PcKey{' ', 0x39}));
    EXPECT_EQ(key_for_sdl_text("\xC3\xA9"), std::nullopt);  // e acute: no key of the keyboard
    EXPECT_EQ(key_for_sdl_text("ab"), std::nullopt);
    EXPECT_EQ(key_for_sdl_text(""), std::nullopt);
}

}  // namespace
}  // namespace skelmar
