// Switching screens: set_screen_mode, the graphics entry and exit of each
// adapter, and the EGA test.
#include "device/graphics_device.hpp"
#include "device/hercules_service.hpp"

namespace skelmar {

namespace {

constexpr uint16_t bios_data_segment = 0x40;
constexpr uint16_t equipment_flags_offset = 0x10;

// Bits 4 and 5 of the equipment flags for a mode: 11b 80 x 25 monochrome,
// 01b 40 x 25 colour, 10b 80 x 25 colour. On a machine with a colour and a
// monochrome display this tells the video service which one to switch to.
uint8_t initial_video_bits(int32_t mode) {
    switch (mode) {
    case 7: case 15: return 0x30;
    case 0: case 1: case 4: case 5: case 13: return 0x10;
    default: return 0x20;
    }
}

void set_video_mode(DeviceState& dev, int32_t mode, bool update_equipment_flags) {
    if (update_equipment_flags) {
        uint8_t flags = dev.machine.read_memory(bios_data_segment, equipment_flags_offset);
        flags = static_cast<uint8_t>((flags & ~0x30) | initial_video_bits(mode));
        dev.machine.write_memory(bios_data_segment, equipment_flags_offset, flags);
    }
    Registers r;
    r.ax = static_cast<uint16_t>(mode & 0xFF);
    dev.machine.interrupt(video_interrupt, r);
}

void select_page(DeviceState& dev, int32_t page) {
    Registers r;
    r.ax = static_cast<uint16_t>(0x0500 | (page & 0xFF));
    dev.machine.interrupt(video_interrupt, r);
}

void show_panel(DeviceState& dev) {
    if (dev.show_help_panel) dev.show_help_panel(dev.display.help_panel);
}

}  // namespace

int32_t set_screen_mode(DeviceState& dev, int32_t kind, int32_t variant, int32_t columns, int32_t page) {
    const bool ega = detect_ega(dev) == 0;
    if (kind < 0 || kind > (ega ? 7 : 3)) return 1;
    const int32_t current = read_video_mode(dev).mode;
    switch (kind) {
    case 0: {
        if (variant != 0 && variant != 1) return 2;
        if (columns != 40 && columns != 80) return 3;
        const int32_t mode = 2 * (columns / 80) + variant;
        if (mode != current) set_video_mode(dev, mode, ega);
        if (page < 0 || page > 7) return 4;
        select_page(dev, page);
        return 0;
    }
    case 1: {
        if (variant != 0 && variant != 1) return 2;
        const int32_t mode = 5 - variant;
        if (mode != current) set_video_mode(dev, mode, ega);
        return 0;
    }
    case 2: {
        if (current == 6) return 0;
        const bool hercules = hercules_service_installed(dev);
        set_video_mode(dev, 6, ega && !hercules);
        if (hercules) {
            if (page != 0 && page != 1) return 4;
            select_page(dev, page);
        }
        return 0;
    }
    default: {
        // Kinds 3 to 7: mode and last page.
        constexpr std::array<int32_t, 8> kind_mode = {0, 0, 0, 7, 13, 14, 15, 16};
        constexpr std::array<int32_t, 8> kind_last_page = {0, 0, 0, 7, 7, 3, 1, 1};
        if (page < 0 || page > kind_last_page[kind]) return 4;
        if (kind_mode[kind] != current) set_video_mode(dev, kind_mode[kind], ega);
        select_page(dev, page);
        return 0;
    }
    }
}

void enter_graphics(DeviceState& dev) {
    switch (dev.display.display_adapter) {
    case 1: set_screen_mode(dev, 2, 0, 80, 0); break;
    case 2:
        set_screen_mode(dev, 7, 0, 80, 0);
        load_scene_palette(dev);
        break;
    case 3:
        set_screen_mode(dev, 3, 0, 80, 0);  // monochrome text first: the card's own mode
        install_hercules_service(dev);
        set_screen_mode(dev, 2, 0, 80, 0);  // the service makes this 720 x 348
        clear_screen(dev);                  // entering the mode keeps the old memory
        break;
    default: break;
    }
    show_panel(dev);
}

void leave_graphics_bw(DeviceState& dev) {
    if (dev.display.display_adapter == 3) {
        remove_hercules_service(dev);
        set_screen_mode(dev, 3, 0, 80, 0);
    } else {
        set_screen_mode(dev, 0, 0, 80, 0);
    }
}

void leave_graphics_colour(DeviceState& dev) {
    if (dev.display.display_adapter == 3) {
        remove_hercules_service(dev);
        set_screen_mode(dev, 3, 0, 80, 0);
    } else {
        set_screen_mode(dev, 0, 1, 80, 0);
    }
}

void clear_and_show_panel(DeviceState& dev) {
    clear_screen(dev);
    show_panel(dev);
}

// Asks for the EGA information with result registers preset to values an EGA
// never returns (memory code 16, monitor code 255, switch setting 15) and
// counts the results that still look preset.
int32_t detect_ega(DeviceState& dev) {
    Registers r;
    r.ax = 0x1200;
    r.bx = 0xFF10;  // BH monitor code 255, BL 10h (the sub-function, and memory code 16)
    r.cx = 0x000F;  // CL switch setting 15
    dev.machine.interrupt(video_interrupt, r);
    return (r.cl() >= 12 ? 1 : 0) + (r.bh() > 1 ? 1 : 0) + (r.bl() > 3 ? 1 : 0);
}

}  // namespace skelmar
