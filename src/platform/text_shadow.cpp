// The characters of the displayed page, as text (for scripts and tests that
// read the status lines and panels).
#include "platform/machine.hpp"
#include "platform/video_modes.hpp"

namespace skelmar {

std::array<std::string, 25> displayed_text(const Machine& m) {
    const VideoState& v = m.video();
    const HerculesCard& card = m.hercules();
    const VideoModeInfo info = video_mode_info(v.mode, m.has_ega());
    std::array<std::string, 25> lines;
    for (int row = 0; row < text_rows; ++row) {
        std::string& line = lines[row];
        line.assign(80, ' ');
        for (int col = 0; col < 80; ++col) {
            uint8_t ch = 0;
            // In graphics the monochrome card keeps characters in a per-page shadow, chosen by the
            // page-1 bit of the mode control.
            if (v.mode == 7 && (card.mode_control & mode_control_graphics)) {
                ch = card.shadow[(card.mode_control & mode_control_page1) ? 1 : 0][row * 80 + col];
            } else if (info.text) {
                // Columns past a 40-column mode stay spaces.
                if (col >= info.columns) continue;
                const size_t at = static_cast<size_t>(v.active_page) * text_page_bytes + (row * info.columns + col) * 2;
                // Mode 7 text lives in the monochrome card's memory, other text modes in the
                // colour adapter's.
                ch = v.mode == 7 ? card.memory[at] : v.colour_text[at];
            } else {
                // Colour graphics modes read the characters recorded in the active page's shadow.
                ch = v.shadow[v.active_page][row * 80 + col];
            }
            // A zero byte leaves the space in place.
            if (ch != 0) line[col] = static_cast<char>(ch);
        }
    }
    return lines;
}

}  // namespace skelmar
