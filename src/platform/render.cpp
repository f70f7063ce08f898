// The picture a host shows: the displayed page of whichever display the
// current mode drives, rendered into palette indices.
#include <algorithm>

#include "platform/glyphs.hpp"
#include "platform/machine.hpp"
#include "platform/register_colours.hpp"
#include "platform/video_modes.hpp"

namespace skelmar {

namespace {

constexpr Rgb black{0, 0, 0};
constexpr Rgb normal_green_grey{170, 170, 170};
constexpr Rgb white{255, 255, 255};

Frame blank_frame(int width, int height) {
    Frame f;
    f.width = width;
    f.height = height;
    f.pixels.assign(static_cast<size_t>(width) * height, 0);
    return f;
}

// The scan lines of a cell (0-based) that the text cursor covers, from the
// cursor shape (start line in the high byte, end line in the low byte, bit 5
// of the start hides it). Returns false when hidden.
bool cursor_lines(uint16_t shape, int cell_height, int& first, int& last) {
    const int start = (shape >> 8) & 0x1F;
    const int end = shape & 0x1F;
    if (shape & 0x2000) return false;
    first = std::min(start, cell_height - 1);
    last = std::min(std::max(end, first), cell_height - 1);
    return true;
}

// The monochrome card in its 720 x 348 graphics mode: the displayed page
// (bit 7 of the mode control) read through the display controller's layout,
// scan line y of a character row in its own 8 KB bank.
Frame render_hercules_graphics(const HerculesCard& card) {
    int bytes_per_row = card.crtc[1] * 2;
    int lines_per_row = (card.crtc[9] & 0x1F) + 1;
    int rows = card.crtc[6] & 0x7F;
    int width = bytes_per_row * 8, height = rows * lines_per_row;
    if (width < 8 || width > 1024 || height < 1 || height > 512 || lines_per_row > 4) {
        bytes_per_row = 90;  // the standard 720 x 348 layout
        lines_per_row = 4;
        width = 720;
        height = 348;
    }
    Frame f = blank_frame(width, height);
    f.two_colour = true;
    f.palette.fill(white);
    f.palette[0] = black;
    if (!(card.mode_control & mode_control_video_on)) return f;
    const size_t base = (card.mode_control & mode_control_page1) ? 0x8000 : 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t offset =
                (0x2000 * (y % lines_per_row) + bytes_per_row * (y / lines_per_row) + x / 8) & 0x7FFF;
            f.pixels[static_cast<size_t>(y) * width + x] = (card.memory[base + offset] >> (7 - x % 8)) & 1;
        }
    return f;
}

// Monochrome text: 80 x 25 cells of 9 x 14; the ninth column repeats the
// eighth for the block and box-drawing characters B0h to DFh. Index 1 is
// normal, 2 intensified; attribute 70h is inverse, 00h invisible, and a
// foreground of 1 underlines.
Frame render_monochrome_text(const Machine& m) {
    const VideoState& v = m.video();
    const HerculesCard& card = m.hercules();
    Frame f = blank_frame(720, 350);
    f.text_columns = 80;
    f.two_colour = true;
    f.palette.fill(white);
    f.palette[0] = black;
    f.palette[1] = normal_green_grey;
    if (!(card.mode_control & mode_control_video_on)) return f;
    const size_t base = static_cast<size_t>(v.active_page) * text_page_bytes;
    for (int row = 0; row < text_rows; ++row)
        for (int col = 0; col < 80; ++col) {
            const uint8_t ch = card.memory[base + (row * 80 + col) * 2];
            const uint8_t attr = card.memory[base + (row * 80 + col) * 2 + 1];
            uint8_t fg = (attr & 0x08) ? 2 : 1, bg = 0;
            if ((attr & 0x77) == 0x70) { fg = 0; bg = 1; }
            else if ((attr & 0x77) == 0) fg = 0;
            const bool underline = (attr & 0x77) == 0x01;
            for (int gy = 0; gy < 14; ++gy) {
                uint16_t bits = static_cast<uint16_t>(glyphs_8x14[ch][gy] << 1);
                if (ch >= 0xB0 && ch <= 0xDF) bits |= (bits >> 1) & 1;
                if (underline && gy == 13) bits = 0x1FF;
                uint8_t* out = &f.pixels[static_cast<size_t>(row * 14 + gy) * 720 + col * 9];
                for (int gx = 0; gx < 9; ++gx) out[gx] = (bits & (0x100 >> gx)) ? fg : bg;
            }
        }
    const TextCursor c = v.cursors[v.active_page];
    int first = 0, last = 0;
    if (c.row < text_rows && c.column < 80 && cursor_lines(v.cursor_shape, 14, first, last))
        for (int gy = first; gy <= last; ++gy)
            std::fill_n(&f.pixels[static_cast<size_t>(c.row * 14 + gy) * 720 + c.column * 9], 9, 1);
    return f;
}

std::array<Rgb, 16> register_colours(const VideoState& v, bool six_bit) {
    std::array<Rgb, 16> p{};
    for (int i = 0; i < 16; ++i)
        p[i] = six_bit ? six_bit_colour(v.palette_registers[i]) : four_bit_colour(v.palette_registers[i]);
    return p;
}

// Colour text: cells of 8 x 14 (EGA) or 8 x 8 (CGA); foreground in the low
// four bits of the attribute, background in the next three.
Frame render_colour_text(const Machine& m, const VideoModeInfo& info) {
    const VideoState& v = m.video();
    const int cols = info.columns, cell = info.cell_height;
    Frame f = blank_frame(cols * 8, text_rows * cell);
    f.text_columns = cols;
    f.palette = register_colours(v, uses_six_bit_palette(v.mode, m.has_ega()));
    const size_t base = static_cast<size_t>(v.active_page) * text_page_bytes;
    for (int row = 0; row < text_rows; ++row)
        for (int col = 0; col < cols; ++col) {
            const uint8_t ch = v.colour_text[base + (row * cols + col) * 2];
            const uint8_t attr = v.colour_text[base + (row * cols + col) * 2 + 1];
            const uint8_t fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
            for (int gy = 0; gy < cell; ++gy) {
                const uint8_t bits = cell == 8 ? glyphs_8x8[ch][gy] : glyphs_8x14[ch][gy];
                uint8_t* out = &f.pixels[static_cast<size_t>(row * cell + gy) * f.width + col * 8];
                for (int gx = 0; gx < 8; ++gx) out[gx] = (bits & (0x80 >> gx)) ? fg : bg;
            }
        }
    const TextCursor c = v.cursors[v.active_page];
    int first = 0, last = 0;
    if (c.row < text_rows && c.column < cols && cursor_lines(v.cursor_shape, cell, first, last)) {
        const uint8_t fg = v.colour_text[base + (c.row * cols + c.column) * 2 + 1] & 0x0F;
        for (int gy = first; gy <= last; ++gy)
            std::fill_n(&f.pixels[static_cast<size_t>(c.row * cell + gy) * f.width + c.column * 8], 8, fg);
    }
    return f;
}

Frame render_colour_graphics(const Machine& m, const VideoModeInfo& info) {
    const VideoState& v = m.video();
    Frame f;
    f.width = info.width;
    f.height = info.height;
    const size_t size = static_cast<size_t>(info.width) * info.height;
    const auto first = v.graphics.begin() + static_cast<std::ptrdiff_t>(v.active_page * size);
    f.pixels.assign(first, first + static_cast<std::ptrdiff_t>(size));
    if (v.mode == 6 || v.mode == 15) {
        // The two-colour screens: lit is lit, whatever the index.
        f.two_colour = true;
        f.palette.fill(white);
        f.palette[0] = black;
        if (v.mode == 15) f.palette[1] = f.palette[2] = normal_green_grey;
    } else {
        f.palette = register_colours(v, uses_six_bit_palette(v.mode, m.has_ega()));
    }
    return f;
}

}  // namespace

Frame render_displayed_page(const Machine& m) {
    const VideoState& v = m.video();
    if (v.mode == 7) {
        if (m.hercules().mode_control & mode_control_graphics) return render_hercules_graphics(m.hercules());
        return render_monochrome_text(m);
    }
    const VideoModeInfo info = video_mode_info(v.mode, m.has_ega());
    return info.text ? render_colour_text(m, info) : render_colour_graphics(m, info);
}

}  // namespace skelmar
