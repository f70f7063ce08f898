// The colours a monitor shows for a rendered page, and the page as RGB.
#pragma once

#include <array>
#include <cstdint>

#include "host/png_file.hpp"
#include "platform/host_port.hpp"

namespace skelmar {

// Colour of the lit pixels of the two-colour screens (CGA, Hercules,
// monochrome text): the phosphor of the monitor the card drove.
enum class MonitorColour { white, green, amber };

// The full-brightness colour of a monitor's phosphor.
Rgb monitor_rgb(MonitorColour monitor);

// The on-screen colour of each of the 16 palette indices of a frame. Colour
// screens use the frame's palette as it is. On two-colour screens index 0 is
// black and every other index is the monitor colour scaled by the brightness
// of its palette entry (the brightest of its red, green and blue, 0..255), so
// intensified monochrome text stays brighter than normal text.
std::array<Rgb, 16> screen_colours(const Frame& frame, MonitorColour monitor);

// The frame in its screen colours, each pixel repeated scale_x times across
// and scale_y times down (whole factors, 1 or more).
RgbImage frame_to_image(const Frame& frame, MonitorColour monitor, int scale_x = 1, int scale_y = 1);

// The same for a window texture: 32-bit pixels 0xAARRGGBB (alpha 255) written
// to `destination`, whose rows are `pitch_pixels` apart and which must hold
// frame.height * scale_y rows of frame.width * scale_x pixels.
void frame_to_argb(const Frame& frame, const std::array<Rgb, 16>& colours, int scale_x, int scale_y,
                   std::uint32_t* destination, int pitch_pixels);

}  // namespace skelmar
