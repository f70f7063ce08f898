// The display list's screen operations on the graphics device layer.
#pragma once

#include <span>

#include "device/device_state.hpp"
#include "scene/picture_screen.hpp"

namespace skelmar {

// Forwards each operation to the device layer's operation of the same name
// on `dev`, which must outlive this object.
class DevicePictureScreen : public PictureScreen {
public:
    explicit DevicePictureScreen(DeviceState& dev) : dev_(dev) {}
    void enter_graphics() override;
    void clear_and_show_panel() override;
    void leave_graphics_bw() override;
    void set_draw_colour(int16_t colour) override;
    void draw_polyline(int32_t n, const PixelPoint* points) override;
    void draw_polylines(std::span<const ColouredPolyline> polylines) override;

private:
    DeviceState& dev_;
};

}  // namespace skelmar
