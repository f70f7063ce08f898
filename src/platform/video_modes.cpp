/*
 * Gives each video mode's geometry, colour count and pages, refusing the EGA-only modes 13 to 16
 * without an EGA, and picks which palette decoding a mode uses.
 */
#include "platform/video_modes.hpp"

namespace skelmar {

VideoModeInfo video_mode_info(int mode, bool has_ega) {
    const int colour_cell = has_ega ? 14 : 8;
    switch (mode) {
    case 0: case 1: return {true, true, 40, 0, 0, 16, 8, colour_cell};
    case 2: case 3: return {true, true, 80, 0, 0, 16, 8, colour_cell};
    case 4: case 5: return {true, false, 40, 320, 200, 4, 1, 8};
    case 6: return {true, false, 80, 640, 200, 2, 1, 8};
    case 7: return {true, true, 80, 0, 0, 16, 8, 14};
    default: break;
    }
    // Without an EGA only modes 0 to 7 exist; anything else comes back with valid false.
    if (!has_ega) return {};
    switch (mode) {
    case 13: return {true, false, 40, 320, 200, 16, 8, 8};
    case 14: return {true, false, 80, 640, 200, 16, 4, 8};
    case 15: return {true, false, 80, 640, 350, 4, 2, 14};
    case 16: return {true, false, 80, 640, 350, 16, 2, 14};
    default: return {};
    }
}

bool uses_six_bit_palette(int mode, bool has_ega) {
    return has_ega && (mode <= 3 || mode == 15 || mode == 16);
}

}  // namespace skelmar
