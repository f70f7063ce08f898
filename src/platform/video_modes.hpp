// The video modes the colour adapter's video service knows, and what each
// one is. Mode 7 (monochrome text) drives the monochrome card.
#pragma once

#include <cstdint>

namespace skelmar {

struct VideoModeInfo {
    bool valid = false;
    bool text = false;
    int columns = 0;       // text columns
    int width = 0;         // graphics pixels (0 in text modes)
    int height = 0;
    int colours = 0;       // colours a pixel or a text foreground can take
    int pages = 0;
    int cell_height = 0;   // pixel rows of a text cell on the screen
};

// The mode's geometry on this machine (EGA modes 13 to 16 exist only with an
// EGA; the text cell is 14 rows high with an EGA, 8 with a CGA, 14 in
// monochrome text). Invalid modes have valid = false.
VideoModeInfo video_mode_info(int mode, bool has_ega);

// Default palette register values after a mode set: the 350-line colour
// modes and text modes decode six-bit values, the 200-line ones four-bit
// values (bit 4 the intensity), as the EGA does.
bool uses_six_bit_palette(int mode, bool has_ega);

}  // namespace skelmar
