// Writing a picture as a PNG file: a palette picture (1, 2, 4 or 8 bits a
// pixel) when it has at most 256 colours, as every screen has, else 8-bit
// RGB; no interlace, fast compression.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace skelmar {

// An RGB picture: width x height pixels, rows top to bottom, three bytes
// (red, green, blue, 0..255) per pixel.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // 3 * width * height bytes

    std::uint8_t* pixel(int x, int y) { return rgb.data() + 3 * (static_cast<std::size_t>(y) * width + x); }
    const std::uint8_t* pixel(int x, int y) const {
        return rgb.data() + 3 * (static_cast<std::size_t>(y) * width + x);
    }
};

// Writes the image to the named file, replacing it. Returns an empty string
// on success, otherwise one line saying what went wrong (file not writable,
// image size inconsistent).
std::string write_png(const std::string& path, const RgbImage& image);

}  // namespace skelmar
