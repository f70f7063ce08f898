#include "scene/picture_device.hpp"

#include <span>

#include "device/graphics_device.hpp"

namespace skelmar {

void DevicePictureScreen::enter_graphics() { skelmar::enter_graphics(dev_); }

void DevicePictureScreen::clear_and_show_panel() { skelmar::clear_and_show_panel(dev_); }

void DevicePictureScreen::leave_graphics_bw() { skelmar::leave_graphics_bw(dev_); }

void DevicePictureScreen::set_draw_colour(int16_t colour) { skelmar::set_draw_colour(dev_, colour); }

void DevicePictureScreen::draw_polyline(int32_t n, const PixelPoint* points) {
    // A polyline of one point has no segment; the span must not be formed
    // from a negative count.
    if (n < 1) return;
    skelmar::draw_polyline(dev_, n, std::span<const PixelPoint>(points, static_cast<std::size_t>(n) + 1));
}

void DevicePictureScreen::draw_polylines(std::span<const ColouredPolyline> polylines) {
    skelmar::draw_polylines(dev_, polylines);
}

}  // namespace skelmar
