// Lines, box outlines and filled boxes in pixels, dot by dot through the
// video service's write-dot function.
#include <algorithm>
#include <cstdlib>

#include "device/graphics_device.hpp"
#include "device/hercules_service.hpp"

namespace skelmar {

namespace {

// One dot of a shape: the dash pattern decides between the colour and
// colour 0; exclusive-or makes a 0 bit leave the pixel unchanged. Each dot
// is a write-dot request to the video service; where the service says once
// where a run of its dots lands (DotTarget), the dots are written there
// directly with the same effect.
struct DotWriter {
    DeviceState& dev;
    int32_t page;
    int32_t colour;
    bool exclusive_or;
    std::span<const uint8_t> pattern;  // empty: solid
    DotTarget target;

    void dot(int32_t x, int32_t y) {
        int32_t c = colour;
        if (!pattern.empty()) {
            const uint16_t k = dev.pattern_counter;
            const uint8_t byte = pattern[(k / 8) % pattern.size()];
            c = ((byte >> (7 - k % 8)) & 1) ? colour : 0;
        }
        ++dev.pattern_counter;
        const auto al = static_cast<uint8_t>((c & 0x7F) | (exclusive_or ? 0x80 : 0));
        switch (target.layout) {
        case DotTarget::Layout::byte_per_pixel:
        case DotTarget::Layout::bit_per_pixel: target.write(x, y, al); return;
        case DotTarget::Layout::ignored: return;
        case DotTarget::Layout::per_call: break;
        }
        Registers r;
        r.ax = static_cast<uint16_t>(0x0C00 | al);
        r.bx = static_cast<uint16_t>((page & 0xFF) << 8);
        r.cx = static_cast<uint16_t>(x);
        r.dx = static_cast<uint16_t>(y);
        dev.machine.interrupt(video_interrupt, r);
    }
    void row(int32_t y, int32_t x_from, int32_t x_to) {
        for (int32_t x = x_from; x <= x_to; ++x) dot(x, y);
    }
    void column(int32_t x, int32_t y_from, int32_t y_to) {
        for (int32_t y = y_from; y <= y_to; ++y) dot(x, y);
    }
};

// a / b truncated toward zero (32-bit).
int32_t t(int32_t a, int32_t b) { return a / b; }

// The current mode's geometry, as every request is checked against it.
ModeGeometry current_geometry(DeviceState& dev) {
    return mode_geometry(read_video_mode(dev).mode, hercules_service_installed(dev));
}

DotWriter dot_writer(DeviceState& dev, int32_t page, int32_t colour, bool exclusive_or,
                     std::span<const uint8_t> pattern) {
    const DotTarget target =
        dev.direct_dots ? dev.machine.video_dot_target(static_cast<uint8_t>(page & 0xFF)) : DotTarget{};
    return {dev, page, colour, exclusive_or, pattern, target};
}

// Shape 0 between end points already on the screen.
void draw_line(DotWriter& w, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const int32_t dx = x1 - x2, dy = y1 - y2;
    if (dx == 0) {
        w.column(x1, std::min(y1, y2), std::max(y1, y2));
    } else if (dy == 0) {
        w.row(y1, std::min(x1, x2), std::max(x1, x2));
    } else if (std::abs(dx) <= std::abs(dy)) {
        const int32_t step = y2 > y1 ? 1 : -1;
        for (int32_t y = y1;; y += step) {
            w.dot(t(dx * y, dy) + x1 - t(dx * y1, dy), y);
            if (y == y2) break;
        }
    } else {
        const int32_t step = x2 > x1 ? 1 : -1;
        for (int32_t x = x1;; x += step) {
            w.dot(x, t(dy * x, dx) + y1 - t(dy * x1, dx));
            if (x == x2) break;
        }
    }
}

}  // namespace

// Coordinates in pixels of the current mode; the dash counter
// (DeviceState::pattern_counter) counts every dot drawn, across calls.
int32_t draw_shape(DeviceState& dev, int32_t page, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour,
                   int32_t shape, int32_t exclusive_or, int32_t pattern_length, std::span<const uint8_t> pattern) {
    const ModeGeometry g = current_geometry(dev);
    if (g.text) return 1;
    if (static_cast<uint32_t>(page) > static_cast<uint32_t>(g.pages - 1) || g.pages == 0) return 4;
    x1 = std::clamp(x1, 0, g.width - 1);
    x2 = std::clamp(x2, 0, g.width - 1);
    y1 = std::clamp(y1, 0, g.height - 1);
    y2 = std::clamp(y2, 0, g.height - 1);
    if (colour < 0 || colour > g.colours - 1) return 2;
    if (shape < 0 || shape > 2) return 3;
    // A pattern longer than the bytes given uses the bytes given.
    const size_t n = std::min<size_t>(static_cast<size_t>(std::abs(pattern_length)), pattern.size());
    if (pattern_length > 0) dev.pattern_counter = 0;
    DotWriter w = dot_writer(dev, page, colour, exclusive_or != 0, pattern.first(pattern_length == 0 ? 0 : n));

    if (shape == 1 || shape == 2) {
        if (x1 > x2) std::swap(x1, x2);
        if (y1 > y2) std::swap(y1, y2);
        if (shape == 1) {
            dev.pattern_counter = 0;
            w.row(y1, x1, x2);
            dev.pattern_counter = 0;
            w.row(y2, x1, x2);
            dev.pattern_counter = 0;
            w.column(x2, y1, y2);
            dev.pattern_counter = 0;
            w.column(x1, y1, y2);
        } else {
            for (int32_t y = y1; y <= y2; ++y) {
                dev.pattern_counter = 0;
                w.row(y, x1, x2);
            }
        }
        return 0;
    }
    draw_line(w, x1, y1, x2, y2);
    return 0;
}

// The same as a solid, non-exclusive-or draw_shape line on page 0 per
// segment; the mode and the video service's target are looked up once for
// the whole polyline (nothing between the segments can change them).
void draw_polyline(DeviceState& dev, int32_t n, std::span<const PixelPoint> points) {
    if (n < 1) return;
    // Only as many segments as the points given allow.
    n = std::min<int32_t>(n, static_cast<int32_t>(points.size()) - 1);
    if (n < 1) return;
    const ModeGeometry g = current_geometry(dev);
    if (g.text || g.pages == 0) return;
    const int32_t colour = dev.draw_colour;
    if (colour < 0 || colour > g.colours - 1) return;
    DotWriter w = dot_writer(dev, 0, colour, false, {});
    if (w.target.layout == DotTarget::Layout::per_call) {
        // Code in front of the video service that answers dot by dot gets
        // every request as the segment-by-segment calls make them.
        for (int32_t k = 0; k < n; ++k)
            draw_shape(dev, 0, points[k].x, points[k].y, points[k + 1].x, points[k + 1].y, colour, 0, 0, 0, {});
        return;
    }
    for (int32_t k = 0; k < n; ++k) {
        draw_line(w, std::clamp<int32_t>(points[k].x, 0, g.width - 1), std::clamp<int32_t>(points[k].y, 0, g.height - 1),
                  std::clamp<int32_t>(points[k + 1].x, 0, g.width - 1),
                  std::clamp<int32_t>(points[k + 1].y, 0, g.height - 1));
    }
}

void set_draw_colour(DeviceState& dev, int32_t colour) {
    if (dev.display.display_adapter == 2) dev.draw_colour = static_cast<int16_t>(colour);
    else dev.draw_colour = colour != 0 ? 1 : 0;
}

}  // namespace skelmar
