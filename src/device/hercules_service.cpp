// Installing and removing the monochrome graphics service, and its request
// dispatch.
#include "device/hercules_service.hpp"

#include <memory>

namespace skelmar {

namespace {

FarPointer current_video_entry(Machine& m) {
    Registers r;
    r.ax = 0x3500 | video_interrupt;  // DOS: get interrupt vector
    m.interrupt(dos_interrupt, r);
    return {r.es, r.bx};
}

void set_video_entry(Machine& m, FarPointer entry) {
    Registers r;
    r.ax = 0x2500 | video_interrupt;  // DOS: set interrupt vector
    r.ds = entry.segment;
    r.dx = entry.offset;
    m.interrupt(dos_interrupt, r);
}

}  // namespace

bool hercules_service_installed(const DeviceState& dev) {
    return dev.hercules != nullptr && dev.machine.service_at(dev.machine.vector(video_interrupt)) == dev.hercules;
}

void install_hercules_service(DeviceState& dev) {
    if (hercules_service_installed(dev)) return;
    if (dev.hercules == nullptr) {
        auto code = std::make_unique<HerculesService>();
        dev.hercules = code.get();
        dev.hercules_entry = dev.machine.load_resident(std::move(code));
    }
    dev.hercules->previous = current_video_entry(dev.machine);
    dev.hercules->emulated_mode = 7;
    set_video_entry(dev.machine, dev.hercules_entry);
}

void remove_hercules_service(DeviceState& dev) {
    if (!hercules_service_installed(dev)) return;
    dev.hercules->emulated_mode = 7;
    set_video_entry(dev.machine, dev.hercules->previous);
    Registers r;
    r.ax = 0x0007;  // set mode 7: the card back in monochrome text
    dev.machine.interrupt(video_interrupt, r);
}

void HerculesService::handle(Machine& m, Registers& r) {
    const uint8_t function = r.ah();
    if (function == 0x00) {
        if (r.al() == 6) {
            set_graphics_mode(m);
            return;
        }
        if (r.al() == 7) emulated_mode = 7;
        m.call(previous, r);
        return;
    }
    if (emulated_mode != 6 || function > 0x0F) {
        m.call(previous, r);
        return;
    }
    switch (function) {
    case 0x02: cursors[r.bh() == 1 ? 1 : 0] = {r.dh(), r.dl()}; break;
    case 0x03: {
        const TextCursor c = cursors[r.bh() == 1 ? 1 : 0];
        r.set_dh(c.row);
        r.set_dl(c.column);
        r.cx = 0;
        break;
    }
    case 0x05: select_page(m, r.al()); break;
    case 0x06:
        if (r.cx == 0 && r.dx == 0x184F && r.al() == 0) clear_displayed_page(m);
        break;
    case 0x09: write_character(m, r); break;
    case 0x0C: write_dot(m, r); break;
    case 0x0F:
        r.set_al(6);
        r.set_ah(80);
        r.set_bh(static_cast<uint8_t>(displayed_page));
        break;
    default: break;  // cursor shape, light pen, palette: accepted and ignored
    }
}

// Programs the card for 720 x 348 with page 0 shown and drawn on. Video
// memory keeps what it held.
void HerculesService::set_graphics_mode(Machine& m) {
    m.out_port(mode_control_port, mode_control_graphics);  // graphics, video off while reprogramming
    for (size_t i = 0; i < hercules_graphics_crtc.size(); ++i) {
        m.out_port(crtc_index_port, static_cast<uint8_t>(i));
        m.out_port(crtc_data_port, hercules_graphics_crtc[i]);
    }
    displayed_page = 0;
    drawn_page = 0;
    mode_control = mode_control_graphics | mode_control_video_on;
    m.out_port(mode_control_port, mode_control);
    cursors.fill(TextCursor{});
    emulated_mode = 6;
}

void HerculesService::select_page(Machine& m, uint8_t page) {
    displayed_page = page == 0 ? 0 : 1;
    if (displayed_page == 1) mode_control |= mode_control_page1;
    else mode_control &= static_cast<uint8_t>(~mode_control_page1);
    m.out_port(mode_control_port, mode_control);
}

// All 32 KB of the displayed page, the rows below the text grid included,
// with the video off meanwhile.
void HerculesService::clear_displayed_page(Machine& m) {
    m.out_port(mode_control_port, static_cast<uint8_t>(mode_control - mode_control_video_on));
    m.fill_hercules_memory(displayed_page == 1 ? 0x8000 : 0, 0x8000, 0);
    m.clear_hercules_text(displayed_page);
    m.out_port(mode_control_port, mode_control);
}

}  // namespace skelmar
