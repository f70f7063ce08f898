// Text on any screen: clearing, the cursor, writing characters.
#include <algorithm>

#include "device/graphics_device.hpp"
#include "device/hercules_service.hpp"

namespace skelmar {

namespace {

ModeGeometry current_geometry(DeviceState& dev, VideoModeState& state) {
    state = read_video_mode(dev);
    return mode_geometry(state.mode, hercules_service_installed(dev));
}

bool page_in_range(const ModeGeometry& g, int32_t page) { return page >= 0 && page < g.pages; }

}  // namespace

// Blanks rows 1 to 25 and every column of the displayed page (attribute 7 in
// text, colour 0 in graphics) and puts its cursor at row 1, column 1.
void clear_screen(DeviceState& dev) {
    VideoModeState state;
    const ModeGeometry g = current_geometry(dev, state);
    Registers r;
    r.ax = 0x0600;
    r.bx = static_cast<uint16_t>((g.text ? 0x07 : 0x00) << 8);
    r.cx = 0;
    r.dx = static_cast<uint16_t>((24 << 8) | ((state.columns - 1) & 0xFF));
    dev.machine.interrupt(video_interrupt, r);
    Registers c;
    c.ax = 0x0200;
    c.bx = static_cast<uint16_t>((state.page & 0xFF) << 8);
    c.dx = 0;
    dev.machine.interrupt(video_interrupt, c);
}

int32_t set_cursor(DeviceState& dev, int32_t row, int32_t column, int32_t page) {
    VideoModeState state;
    const ModeGeometry g = current_geometry(dev, state);
    if (!page_in_range(g, page)) return 2;
    if (row < 1 || row > 25 || column < 1 || column > state.columns) return 1;
    Registers r;
    r.ax = 0x0200;
    r.bx = static_cast<uint16_t>(page << 8);
    r.dx = static_cast<uint16_t>(((row - 1) << 8) | (column - 1));
    dev.machine.interrupt(video_interrupt, r);
    return 0;
}

CursorPosition get_cursor(DeviceState& dev, int32_t page) {
    VideoModeState state;
    const ModeGeometry g = current_geometry(dev, state);
    if (!page_in_range(g, page)) return {0, 0, 1};
    Registers r;
    r.ax = 0x0300;
    r.bx = static_cast<uint16_t>(page << 8);
    dev.machine.interrupt(video_interrupt, r);
    return {r.dh() + 1, r.dl() + 1, 0};
}

// Each character is written once at the cursor, which then moves one column
// on: past the last column to column 1 of the next row, past row 25 to
// row 1. Characters beyond the end of `characters` are not written, whatever
// the count says. Where the video service can take the whole run at once
// (Machine::video_text_run), it does, with the same effect as the requests
// below.
int32_t write_text(DeviceState& dev, int32_t page, std::string_view characters, int32_t count, int32_t foreground,
                   int32_t background, int32_t exclusive_or) {
    VideoModeState state;
    const ModeGeometry g = current_geometry(dev, state);
    if (!page_in_range(g, page)) return 1;
    if (count == 0) return 0;
    if (foreground < 0 || foreground > g.colours - 1) return 2;
    int32_t attribute = foreground + (exclusive_or != 0 ? 128 : 0);
    if (g.text) {
        if (background < 0 || background > 7) return 3;
        attribute += 16 * background;
    }
    const int32_t n = std::min<int32_t>(count, static_cast<int32_t>(characters.size()));
    if (n <= 0) return 0;
    if (dev.direct_text && dev.machine.video_text_run(static_cast<uint8_t>(page), static_cast<uint8_t>(attribute),
                                                      characters.substr(0, static_cast<size_t>(n)), state.columns))
        return 0;
    for (int32_t i = 0; i < n; ++i) {
        Registers w;
        w.ax = static_cast<uint16_t>(0x0900 | static_cast<uint8_t>(characters[i]));
        w.bx = static_cast<uint16_t>((page << 8) | (attribute & 0xFF));
        w.cx = 1;
        dev.machine.interrupt(video_interrupt, w);
        Registers c;
        c.ax = 0x0300;
        c.bx = static_cast<uint16_t>(page << 8);
        dev.machine.interrupt(video_interrupt, c);
        int row = c.dh(), column = c.dl() + 1;
        if (column >= state.columns) {
            column = 0;
            if (++row >= 25) row = 0;
        }
        c.ax = 0x0200;
        c.bx = static_cast<uint16_t>(page << 8);
        c.dx = static_cast<uint16_t>((row << 8) | column);
        dev.machine.interrupt(video_interrupt, c);
    }
    return 0;
}

}  // namespace skelmar
