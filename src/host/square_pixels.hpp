// Pictures at the monitor's 4:3 shape: the adapter's pixels are not square
// (640 x 350 filled a 4:3 screen), so a round planet is a wide ellipse in
// the raw pixels and a circle here.
#pragma once

#include "host/png_file.hpp"

namespace skelmar {

// The picture `width` pixels across and three quarters of that down. Each
// output pixel takes the colour of the raw pixel under its centre (nearest
// neighbour), so the picture keeps exactly the screen's colours: no blended
// shades, rows and columns repeated or left out evenly.
RgbImage square_pixel_image(const RgbImage& raw, int width);

}  // namespace skelmar
