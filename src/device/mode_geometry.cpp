// The video mode geometry table the layer checks every request against, and
// the current mode as the video service reports it.
#include "device/graphics_device.hpp"

namespace skelmar {

ModeGeometry mode_geometry(int32_t video_mode, bool hercules_service) {
    switch (video_mode) {
    case 0: case 1: case 2: case 3: case 7: return {true, 0, 0, 16, 8};
    case 4: case 5: return {false, 320, 200, 4, 1};
    case 6: return hercules_service ? ModeGeometry{false, 720, 348, 2, 2} : ModeGeometry{false, 640, 200, 2, 1};
    case 13: return {false, 320, 200, 16, 8};
    case 14: return {false, 640, 200, 16, 4};
    case 15: return {false, 640, 350, 4, 2};
    case 16: return {false, 640, 350, 16, 2};
    default: return {false, 0, 0, 0, 0};  // modes 8 to 12 and beyond: nothing can be drawn
    }
}

VideoModeState read_video_mode(DeviceState& dev) {
    Registers r;
    r.ax = 0x0F00;
    dev.machine.interrupt(video_interrupt, r);
    return {r.al(), r.ah(), r.bh()};
}

}  // namespace skelmar
