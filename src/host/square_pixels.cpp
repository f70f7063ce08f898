/*
 * Resamples an RGB picture to a 4:3 shape by nearest neighbour. Source columns are computed once,
 * and an output row that maps to the same source row as the row above is copied from it.
 */
#include "host/square_pixels.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

namespace skelmar {

RgbImage square_pixel_image(const RgbImage& raw, int width) {
    RgbImage out;
    if (raw.width <= 0 || raw.height <= 0 || width <= 0) return out;
    out.width = width;
    // Height is three quarters of the width, rounded: width 640 gives (1920 + 2) / 4 = 480.
    out.height = std::max(1, (width * 3 + 2) / 4);
    out.rgb.resize(3u * static_cast<std::size_t>(out.width) * out.height);
    // Source column of each output column: the raw pixel under its centre,
    // (2x + 1) / 2 * raw / out in whole numbers.
    std::vector<int> column(static_cast<std::size_t>(out.width));
    for (int x = 0; x < out.width; ++x)
        column[static_cast<std::size_t>(x)] =
            static_cast<int>((2LL * x + 1) * raw.width / (2LL * out.width));
    int previous_source = -1;
    for (int y = 0; y < out.height; ++y) {
        const int source = static_cast<int>((2LL * y + 1) * raw.height / (2LL * out.height));
        std::uint8_t* row = out.pixel(0, y);
        if (source == previous_source) {
            std::memcpy(row, out.pixel(0, y - 1), 3u * static_cast<std::size_t>(out.width));
            continue;
        }
        const std::uint8_t* in = raw.pixel(0, source);
        for (int x = 0; x < out.width; ++x) std::memcpy(row + 3 * x, in + 3 * column[static_cast<std::size_t>(x)], 3);
        previous_source = source;
    }
    return out;
}

}  // namespace skelmar
