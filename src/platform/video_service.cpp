// Interrupt 10h: dispatch, mode set, cursor, page and state.
#include <algorithm>

#include "platform/services.hpp"
#include "platform/video_modes.hpp"

namespace skelmar {

namespace {

// Six-bit values of the sixteen colours on the 350-line screens.
constexpr std::array<uint8_t, 16> six_bit_defaults = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
// Four-bit (RGBI, bit 4 the intensity) values on the 200-line screens.
constexpr std::array<uint8_t, 16> four_bit_defaults = {0, 1, 2, 3, 4, 5, 6, 7, 16, 17, 18, 19, 20, 21, 22, 23};

std::array<uint8_t, 16> default_palette(int mode, bool has_ega) {
    if (uses_six_bit_palette(mode, has_ega)) return six_bit_defaults;
    std::array<uint8_t, 16> p = four_bit_defaults;
    if (mode == 4) p = {0, 3, 5, 7, 16, 17, 18, 19, 20, 21, 22, 23};      // cyan, magenta, light grey
    else if (mode == 5) p = {0, 3, 4, 7, 16, 17, 18, 19, 20, 21, 22, 23}; // cyan, red, light grey
    else if (mode == 6) p[1] = 23;                                        // white
    return p;
}

}  // namespace

void VideoService::handle(Machine& m, Registers& r) {
    VideoState& v = m.video_;
    switch (r.ah()) {
    case 0x00: set_mode(m, r); break;
    case 0x01: v.cursor_shape = r.cx; break;
    case 0x02: v.cursors[r.bh() & 7] = {r.dh(), r.dl()}; break;
    case 0x03: {
        const TextCursor c = v.cursors[r.bh() & 7];
        r.set_dh(c.row);
        r.set_dl(c.column);
        r.cx = v.cursor_shape;
        break;
    }
    case 0x05: {
        const VideoModeInfo info = video_mode_info(v.mode, m.has_ega());
        if (r.al() < info.pages) v.active_page = r.al();
        break;
    }
    case 0x06: scroll(m, r, true); break;
    case 0x07: scroll(m, r, false); break;
    case 0x08: read_character(m, r); break;
    case 0x09: write_character(m, r, false); break;
    case 0x0A: write_character(m, r, true); break;
    case 0x0C: write_dot(m, r); break;
    case 0x0D: read_dot(m, r); break;
    case 0x0E: teletype(m, r); break;
    case 0x0F:
        r.set_al(v.mode);
        r.set_ah(v.columns);
        r.set_bh(v.active_page);
        break;
    case 0x10: palette(m, r); break;
    case 0x12: ega_information(m, r); break;
    default: break;
    }
}

// Function 00h: AL the mode; with an EGA, bit 7 of AL keeps video memory.
// Unknown modes (and EGA modes on a machine without one) change nothing.
void VideoService::set_mode(Machine& m, Registers& r) {
    const int mode = r.al() & 0x7F;
    const bool keep_memory = m.has_ega() && (r.al() & 0x80);
    const VideoModeInfo info = video_mode_info(mode, m.has_ega());
    if (!info.valid) return;
    VideoState& v = m.video_;
    v.mode = static_cast<uint8_t>(mode);
    v.columns = static_cast<uint8_t>(info.columns);
    v.active_page = 0;
    v.cursors.fill(TextCursor{});
    v.cursor_shape = mode == 7 ? 0x0B0C : (info.cell_height == 14 ? 0x0B0C : 0x0607);
    v.palette_registers = default_palette(mode, m.has_ega());
    if (mode == 7) {
        // Monochrome text on the monochrome card: text, video on, blink.
        m.hercules_.mode_control = mode_control_video_on | 0x20;
        if (!keep_memory)
            for (int i = 0; i < max_pages * text_page_bytes; i += 2) {
                m.hercules_.memory[i] = 0x20;
                m.hercules_.memory[i + 1] = 0x07;
            }
        return;
    }
    if (keep_memory) return;
    if (info.text) {
        for (size_t i = 0; i < v.colour_text.size(); i += 2) {
            v.colour_text[i] = 0x20;
            v.colour_text[i + 1] = 0x07;
        }
    } else {
        std::fill(v.graphics.begin(), v.graphics.end(), 0);
        for (auto& page : v.shadow) page.fill(0);
    }
}

uint8_t* VideoService::text_cell(Machine& m, int page, int row, int column) {
    const VideoState& v = m.video_;
    const size_t at = static_cast<size_t>(page) * text_page_bytes + (static_cast<size_t>(row) * v.columns + column) * 2;
    return v.mode == 7 ? &m.hercules_.memory[at] : &m.video_.colour_text[at];
}

uint8_t* VideoService::pixel_row(Machine& m, int page, int y) {
    const VideoModeInfo info = video_mode_info(m.video_.mode, m.has_ega());
    const size_t at = (static_cast<size_t>(page) * info.height + y) * info.width;
    return &m.video_.graphics[at];
}

}  // namespace skelmar
