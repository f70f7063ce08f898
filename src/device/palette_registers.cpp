// The EGA palette registers.
#include "device/graphics_device.hpp"

namespace skelmar {

// Checks run in order, so a wrong mode gives 1 before the value (2, outside 0 to 63) or register
// (3, outside 0 to 15) is tested; BH carries the value, BL the register.
int32_t set_palette_register(DeviceState& dev, int32_t ega_value, int32_t palette_register) {
    const int32_t mode = read_video_mode(dev).mode;
    if (!((mode >= 0 && mode <= 3) || mode == 16)) return 1;
    if (ega_value < 0 || ega_value > 63) return 2;
    if (palette_register < 0 || palette_register > 15) return 3;
    Registers r;
    r.ax = 0x1000;
    r.bx = static_cast<uint16_t>((ega_value << 8) | palette_register);
    dev.machine.interrupt(video_interrupt, r);
    return 0;
}

void load_scene_palette(DeviceState& dev) {
    // Results are ignored: outside modes 0 to 3 and 16 all sixteen calls return 1 and nothing
    // changes.
    for (int32_t reg = 0; reg < 16; ++reg) set_palette_register(dev, scene_palette[reg], reg);
}

}  // namespace skelmar
