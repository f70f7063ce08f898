/*
 * Maps a rendered frame's 4-bit pixel indices to screen colours. screen_colours takes the frame's
 * palette on colour screens, or a brightness-scaled phosphor colour on two-colour screens.
 * frame_to_image and frame_to_argb then expand each pixel into a scale_x by scale_y block, of RGB
 * bytes or of 0xAARRGGBB words. Each writes one output row per frame row and copies it down.
 */
#include "host/monitor_colours.hpp"

#include <algorithm>

namespace skelmar {

Rgb monitor_rgb(MonitorColour monitor) {
    // Approximate hues of the P4 (white), P1 (green) and P3 (amber) phosphors.
    switch (monitor) {
        case MonitorColour::green: return {51, 255, 51};
        case MonitorColour::amber: return {255, 176, 0};
        case MonitorColour::white: break;
    }
    // Reached for white and for any value outside the three cases.
    return {255, 255, 255};
}

std::array<Rgb, 16> screen_colours(const Frame& frame, MonitorColour monitor) {
    if (!frame.two_colour) return frame.palette;
    // Value-initialised, so index 0 stays black.
    std::array<Rgb, 16> colours{};
    const Rgb lit = monitor_rgb(monitor);
    for (std::size_t i = 1; i < colours.size(); ++i) {
        const Rgb& p = frame.palette[i];
        const int level = std::max({p.r, p.g, p.b});
        // An entry left black still lights the pixel: the screen has only two states.
        const int brightness = level == 0 ? 255 : level;
        // Integer scaling, rounding down: palette grey 170 on amber gives 255*170/255 = 170,
        // 176*170/255 = 117 and 0.
        colours[i] = {static_cast<std::uint8_t>(lit.r * brightness / 255),
                      static_cast<std::uint8_t>(lit.g * brightness / 255),
                      static_cast<std::uint8_t>(lit.b * brightness / 255)};
    }
    return colours;
}

RgbImage frame_to_image(const Frame& frame, MonitorColour monitor, int scale_x, int scale_y) {
    const std::array<Rgb, 16> colours = screen_colours(frame, monitor);
    RgbImage image;
    image.width = frame.width * scale_x;
    image.height = frame.height * scale_y;
    image.rgb.resize(3u * static_cast<std::size_t>(image.width) * image.height);
    for (int y = 0; y < frame.height; ++y) {
        std::uint8_t* row = image.pixel(0, y * scale_y);
        std::uint8_t* out = row;
        for (int x = 0; x < frame.width; ++x) {
            // Only the low four bits index the colours.
            const Rgb& c = colours[frame.at(x, y) & 15];
            for (int k = 0; k < scale_x; ++k) {
                *out++ = c.r;
                *out++ = c.g;
                *out++ = c.b;
            }
        }
        for (int k = 1; k < scale_y; ++k) {
            // Copies the finished row to the scale_y - 1 rows below it.
            std::copy(row, row + 3 * image.width, image.pixel(0, y * scale_y + k));
        }
    }
    return image;
}

void frame_to_argb(const Frame& frame, const std::array<Rgb, 16>& colours, int scale_x, int scale_y,
                   std::uint32_t* destination, int pitch_pixels) {
    std::array<std::uint32_t, 16> argb{};
    for (std::size_t i = 0; i < argb.size(); ++i) {
        // Computed once per call for all 16 indices: amber at full brightness (255, 176, 0)
        // becomes 0xFFFFB000.
        argb[i] = 0xFF000000u | (std::uint32_t{colours[i].r} << 16) | (std::uint32_t{colours[i].g} << 8) |
                  colours[i].b;
    }
    const std::size_t out_width = static_cast<std::size_t>(frame.width) * scale_x;
    for (int y = 0; y < frame.height; ++y) {
        // Each frame row starts scale_y destination rows further down, counted in pitch_pixels.
        std::uint32_t* row = destination + static_cast<std::size_t>(y) * scale_y * pitch_pixels;
        const std::uint8_t* in = frame.pixels.data() + static_cast<std::size_t>(y) * frame.width;
        std::uint32_t* out = row;
        if (scale_x == 1) {
            for (int x = 0; x < frame.width; ++x) out[x] = argb[in[x] & 15];
        } else {
            for (int x = 0; x < frame.width; ++x) {
                const std::uint32_t c = argb[in[x] & 15];
                for (int k = 0; k < scale_x; ++k) *out++ = c;
            }
        }
        for (int k = 1; k < scale_y; ++k) {
            std::copy(row, row + out_width, row + static_cast<std::size_t>(k) * pitch_pixels);
        }
    }
}

}  // namespace skelmar
