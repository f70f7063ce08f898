// Lines, box outlines and filled boxes in pixels, dot by dot through the
// video service's write-dot function.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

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

// t(n k, d) for k = k0, k0 + step, ... one value after the other, with
// 0 <= |n| <= |d|, d != 0 and k >= 0 throughout: the quotient moves by at most
// one a step, so it is carried along with its remainder instead of divided
// again (the values are the same: t(n k, d) = sign(n d) INT(|n| k / |d|)).
class TruncatedRatio {
public:
    TruncatedRatio(int32_t n, int32_t d, int32_t k0)
        : an_(std::abs(n)), ad_(std::abs(d)), negative_((n < 0) != (d < 0)), q_(an_ * k0 / ad_),
          r_(an_ * k0 % ad_) {}
    int32_t value() const { return negative_ ? -q_ : q_; }
    void up() {
        r_ += an_;
        if (r_ >= ad_) { r_ -= ad_; ++q_; }
    }
    void down() {
        r_ -= an_;
        if (r_ < 0) { r_ += ad_; --q_; }
    }

private:
    int32_t an_, ad_;
    bool negative_;
    int32_t q_, r_;
};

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

// Shape 0 between end points already on the screen (x, y >= 0), each dot
// through plot(x, y). Along the longer axis every value from the first end
// to the second; across it t(d_across k, d_along) + first - t(d_across first, d_along).
template <class Plot>
void draw_line(Plot&& plot, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const int32_t dx = x1 - x2, dy = y1 - y2;
    if (dx == 0) {
        for (int32_t y = std::min(y1, y2), y_end = std::max(y1, y2); y <= y_end; ++y) plot(x1, y);
    } else if (dy == 0) {
        for (int32_t x = std::min(x1, x2), x_end = std::max(x1, x2); x <= x_end; ++x) plot(x, y1);
    } else if (std::abs(dx) <= std::abs(dy)) {
        const int32_t base = x1 - t(dx * y1, dy);
        TruncatedRatio across(dx, dy, y1);
        if (y2 > y1) {
            for (int32_t y = y1; y <= y2; ++y, across.up()) plot(across.value() + base, y);
        } else {
            for (int32_t y = y1; y >= y2; --y, across.down()) plot(across.value() + base, y);
        }
    } else {
        const int32_t base = y1 - t(dy * x1, dx);
        TruncatedRatio across(dy, dx, x1);
        if (x2 > x1) {
            for (int32_t x = x1; x <= x2; ++x, across.up()) plot(x, across.value() + base);
        } else {
            for (int32_t x = x1; x >= x2; --x, across.down()) plot(x, across.value() + base);
        }
    }
}

void draw_line(DotWriter& w, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    draw_line([&w](int32_t x, int32_t y) { w.dot(x, y); }, x1, y1, x2, y2);
}

// A solid, non-exclusive-or polyline written straight into a direct page,
// one loop per memory layout. Every dot counts on the dash counter as the
// requests would.
template <class Plot>
void draw_direct_polyline(DeviceState& dev, const ModeGeometry& g, int32_t n, std::span<const PixelPoint> points,
                          Plot&& plot) {
    uint16_t dots = dev.pattern_counter;
    auto counted = [&dots, &plot](int32_t x, int32_t y) {
        ++dots;
        plot(x, y);
    };
    for (int32_t k = 0; k < n; ++k) {
        draw_line(counted, std::clamp<int32_t>(points[k].x, 0, g.width - 1),
                  std::clamp<int32_t>(points[k].y, 0, g.height - 1),
                  std::clamp<int32_t>(points[k + 1].x, 0, g.width - 1),
                  std::clamp<int32_t>(points[k + 1].y, 0, g.height - 1));
    }
    dev.pattern_counter = dots;
}

// 2^32 / d + 1 for d = 1 .. 1024 (element 0 unused).
constexpr std::array<uint64_t, 1025> reciprocals = [] {
    std::array<uint64_t, 1025> m{};
    for (uint64_t d = 1; d < m.size(); ++d) m[d] = (uint64_t{1} << 32) / d + 1;
    return m;
}();

// n mod d for n >= 0, d > 0. Within a screen's sizes by a multiply: with
// m = 2^32 / d + 1 (rounded down, then 1 added), n m / 2^32 exceeds n / d by
// less than n d / (d 2^32) < 1 / d for n < 2^22 and d <= 1024, too little to
// reach the next integer, so its whole part is the quotient.
int32_t remainder_of(int32_t n, int32_t d) {
    if (d <= 1024 && n < (1 << 22)) {
        const auto q = static_cast<int32_t>((static_cast<uint64_t>(n) * reciprocals[static_cast<std::size_t>(d)]) >> 32);
        return n - q * d;
    }
    return n % d;
}

// Shape 0 as draw_line draws it, written into rows of `stride` bytes from
// `memory`, every dot on the page (the end points are). The same dots in the
// same places: the quotient across is carried with its remainder as
// TruncatedRatio does, the row is carried instead of multiplied out per
// dot, and each step is taken by masks rather than branches (the steps
// across fall irregularly).
void draw_byte_line(uint8_t* memory, std::size_t stride, uint8_t value, int32_t x1, int32_t y1, int32_t x2,
                    int32_t y2) {
    const int32_t dx = x1 - x2, dy = y1 - y2;
    uint8_t* row = memory + static_cast<std::size_t>(y1) * stride;
    if (dy == 0) {
        std::memset(row + std::min(x1, x2), value, static_cast<std::size_t>(std::abs(dx)) + 1);
        return;
    }
    // Each step moves to the next dot before writing it, so the row never
    // leaves the page.
    const auto ptr_step = static_cast<std::ptrdiff_t>(stride);
    const bool negative = (dx < 0) != (dy < 0);
    row[x1] = value;
    if (std::abs(dx) <= std::abs(dy)) {
        // One dot a row: x = t(dx y, dy) + base, which is x1 on row y1.
        const int32_t an = std::abs(dx), ad = std::abs(dy);
        const int32_t across_step = negative ? -1 : 1;
        int32_t r = remainder_of(an * y1, ad);
        int32_t x = x1;
        if (y2 > y1) {
            for (int32_t k = 0; k < ad; ++k) {
                r += an;
                const int32_t carry = -static_cast<int32_t>(r >= ad);
                r -= ad & carry;
                x += across_step & carry;
                row += ptr_step;
                row[x] = value;
            }
        } else {
            for (int32_t k = 0; k < ad; ++k) {
                r -= an;
                const int32_t borrow = -static_cast<int32_t>(r < 0);
                r += ad & borrow;
                x -= across_step & borrow;
                row -= ptr_step;
                row[x] = value;
            }
        }
        return;
    }
    // One dot a column: y = t(dy x, dx) + base, which is y1 in column x1.
    const int32_t an = std::abs(dy), ad = std::abs(dx);
    const std::ptrdiff_t row_step = negative ? -ptr_step : ptr_step;
    int32_t r = remainder_of(an * x1, ad);
    if (x2 > x1) {
        for (int32_t x = x1 + 1; x <= x2; ++x) {
            r += an;
            const int32_t carry = -static_cast<int32_t>(r >= ad);
            r -= ad & carry;
            row += row_step & static_cast<std::ptrdiff_t>(carry);
            row[x] = value;
        }
    } else {
        for (int32_t x = x1 - 1; x >= x2; --x) {
            r -= an;
            const int32_t borrow = -static_cast<int32_t>(r < 0);
            r += ad & borrow;
            row -= row_step & static_cast<std::ptrdiff_t>(borrow);
            row[x] = value;
        }
    }
}

// Dots of shape 0 from (x1, y1) to (x2, y2): one a step along the longer axis.
int32_t line_dots(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return std::max(std::abs(x1 - x2), std::abs(y1 - y2)) + 1;
}

// A solid polyline in colour byte `value` on a one-byte-a-pixel page that
// holds the whole screen of geometry g.
void draw_byte_polyline(DeviceState& dev, const ModeGeometry& g, int32_t n, std::span<const PixelPoint> points,
                        uint8_t* memory, std::size_t stride, uint8_t value) {
    uint16_t dots = dev.pattern_counter;
    int32_t x1 = std::clamp<int32_t>(points[0].x, 0, g.width - 1);
    int32_t y1 = std::clamp<int32_t>(points[0].y, 0, g.height - 1);
    for (int32_t k = 1; k <= n; ++k) {
        const int32_t x2 = std::clamp<int32_t>(points[k].x, 0, g.width - 1);
        const int32_t y2 = std::clamp<int32_t>(points[k].y, 0, g.height - 1);
        draw_byte_line(memory, stride, value, x1, y1, x2, y2);
        dots = static_cast<uint16_t>(dots + line_dots(x1, y1, x2, y2));
        x1 = x2;
        y1 = y2;
    }
    dev.pattern_counter = dots;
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

namespace {

// Polyline through points[0..n] (n >= 1, points enough) in colour, a
// colour of geometry g, through the target the video service gave for page 0.
void draw_resolved_polyline(DeviceState& dev, const ModeGeometry& g, const DotTarget& target, int32_t colour,
                            int32_t n, std::span<const PixelPoint> points) {
    const auto width = static_cast<unsigned>(target.width);
    const auto height = static_cast<unsigned>(target.height);
    const auto al = static_cast<uint8_t>(colour & 0x7F);
    switch (target.layout) {
    case DotTarget::Layout::byte_per_pixel: {
        const auto value = static_cast<uint8_t>(al & target.colour_mask);
        uint8_t* memory = target.memory;
        // A page that holds the whole screen takes every dot of the clamped
        // segments: no dot needs its own check.
        if (g.width <= target.width && g.height <= target.height) {
            draw_byte_polyline(dev, g, n, points, memory, width, value);
            return;
        }
        draw_direct_polyline(dev, g, n, points, [=](int32_t x, int32_t y) {
            if (static_cast<unsigned>(x) >= width || static_cast<unsigned>(y) >= height) return;
            memory[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)] = value;
        });
        return;
    }
    case DotTarget::Layout::bit_per_pixel: {
        // Without exclusive-or the card clears the dot for colour 0 and sets it otherwise.
        uint8_t* memory = target.memory;
        const bool set = al != 0;
        draw_direct_polyline(dev, g, n, points, [=](int32_t x, int32_t y) {
            if (static_cast<unsigned>(x) >= width || static_cast<unsigned>(y) >= height) return;
            uint8_t& byte = memory[hercules_graphics_byte(x, y)];
            const auto bit = static_cast<uint8_t>(0x80 >> (x % 8));
            byte = set ? static_cast<uint8_t>(byte | bit) : static_cast<uint8_t>(byte & ~bit);
        });
        return;
    }
    case DotTarget::Layout::ignored:
        draw_direct_polyline(dev, g, n, points, [](int32_t, int32_t) {});
        return;
    case DotTarget::Layout::per_call:
        // Code in front of the video service that answers dot by dot gets
        // every request as the segment-by-segment calls make them.
        for (int32_t k = 0; k < n; ++k)
            draw_shape(dev, 0, points[k].x, points[k].y, points[k + 1].x, points[k + 1].y, colour, 0, 0, 0, {});
        return;
    }
}

// Segments of a polyline of n segments over the points given; 0 for none.
int32_t segments_given(int32_t n, std::span<const PixelPoint> points) {
    if (n < 1) return 0;
    return std::max<int32_t>(0, std::min<int32_t>(n, static_cast<int32_t>(points.size()) - 1));
}

}  // namespace

// The same as a solid, non-exclusive-or draw_shape line on page 0 per
// segment; the mode and the video service's target are looked up once for
// the whole polyline (nothing between the segments can change them).
void draw_polyline(DeviceState& dev, int32_t n, std::span<const PixelPoint> points) {
    n = segments_given(n, points);
    if (n < 1) return;
    const ModeGeometry g = current_geometry(dev);
    if (g.text || g.pages == 0) return;
    const int32_t colour = dev.draw_colour;
    if (colour < 0 || colour > g.colours - 1) return;
    draw_resolved_polyline(dev, g, dot_writer(dev, 0, colour, false, {}).target, colour, n, points);
}

// Drawing changes neither the mode nor the service in front, so the one
// look-up holds for every polyline. Code in front that answers dot by dot
// gets every request of each draw_polyline, its mode request included.
void draw_polylines(DeviceState& dev, std::span<const ColouredPolyline> polylines) {
    if (polylines.empty()) return;
    const ModeGeometry g = current_geometry(dev);
    const bool drawable = !g.text && g.pages != 0;
    const DotTarget target = drawable ? dot_writer(dev, 0, 0, false, {}).target : DotTarget{};
    if (target.layout == DotTarget::Layout::per_call && drawable) {
        for (const ColouredPolyline& line : polylines) {
            set_draw_colour(dev, line.colour);
            draw_polyline(dev, line.n, line.points);
        }
        return;
    }
    for (const ColouredPolyline& line : polylines) {
        set_draw_colour(dev, line.colour);
        const int32_t n = segments_given(line.n, line.points);
        if (!drawable || n < 1) continue;
        const int32_t colour = dev.draw_colour;
        if (colour < 0 || colour > g.colours - 1) continue;
        draw_resolved_polyline(dev, g, target, colour, n, line.points);
    }
}

void set_draw_colour(DeviceState& dev, int32_t colour) {
    if (dev.display.display_adapter == 2) dev.draw_colour = static_cast<int16_t>(colour);
    else dev.draw_colour = colour != 0 ? 1 : 0;
}

}  // namespace skelmar
