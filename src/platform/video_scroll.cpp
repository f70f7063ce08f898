// Interrupt 10h functions 06h and 07h: scroll a window of the displayed page
// up or down, or clear it.
#include <algorithm>
#include <cstring>

#include "platform/services.hpp"
#include "platform/video_modes.hpp"

namespace skelmar {

// AL the number of rows (0, or more than the window holds, clears the
// window), BH the fill attribute (text) or colour (graphics), CH, CL the
// top-left and DH, DL the bottom-right cell (0-based, clamped to the screen).
void VideoService::scroll(Machine& m, Registers& r, bool up) {
    const VideoModeInfo info = video_mode_info(m.video_.mode, m.has_ega());
    const int bottom = std::min<int>(r.dh(), text_rows - 1);
    const int right = std::min<int>(r.dl(), info.columns - 1);
    if (r.ch() > bottom || r.cl() > right) return;
    scroll_page(m, m.video_.active_page, r.al(), r.bh(), r.ch(), r.cl(), bottom, right, up);
}

// Moves the cells of the window (rows top..bottom, columns left..right,
// 0-based) by `lines` rows and blanks the rows left behind with `fill`.
void VideoService::scroll_page(Machine& m, int page, int lines, uint8_t fill, int top, int left, int bottom,
                               int right, bool up) {
    const VideoModeInfo info = video_mode_info(m.video_.mode, m.has_ega());
    const int rows = bottom - top + 1;
    if (lines <= 0 || lines > rows) lines = rows;
    // Copies the content of cell row `from` into cell row `to`, or blanks it.
    auto move_row = [&](int to, int from, bool blank) {
        if (info.text) {
            for (int col = left; col <= right; ++col) {
                uint8_t* dst = text_cell(m, page, to, col);
                if (blank) {
                    dst[0] = 0x20;
                    dst[1] = fill;
                } else {
                    const uint8_t* src = text_cell(m, page, from, col);
                    dst[0] = src[0];
                    dst[1] = src[1];
                }
            }
            return;
        }
        const uint8_t colour = static_cast<uint8_t>(fill & (info.colours - 1));
        const int x0 = left * 8;
        const int n = (right - left + 1) * 8;
        for (int gy = 0; gy < info.cell_height; ++gy) {
            const int y_to = to * info.cell_height + gy;
            if (y_to >= info.height) break;
            uint8_t* dst = pixel_row(m, page, y_to) + x0;
            const int y_from = from * info.cell_height + gy;
            if (blank || y_from >= info.height) std::memset(dst, colour, n);
            else std::memmove(dst, pixel_row(m, page, y_from) + x0, n);
        }
        auto& shadow = m.video_.shadow[page];
        for (int col = left; col <= right; ++col)
            shadow[to * 80 + col] = blank ? 0 : shadow[from * 80 + col];
    };
    if (up) {
        for (int row = top; row <= bottom; ++row)
            move_row(row, row + lines, row + lines > bottom);
    } else {
        for (int row = bottom; row >= top; --row)
            move_row(row, row - lines, row - lines < top);
    }
}

}  // namespace skelmar
