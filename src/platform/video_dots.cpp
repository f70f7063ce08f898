// Interrupt 10h functions 0Ch and 0Dh: write and read one dot in a graphics
// mode.
#include "platform/services.hpp"
#include "platform/video_modes.hpp"

namespace skelmar {

// CX = x, DX = y (pixels from the top-left), AL the colour, bit 7 of AL
// combines it with the dot by exclusive-or, BH the page (modes with one page
// ignore it). Dots off the screen, on a page the mode lacks, or in a text
// mode are ignored.
void VideoService::write_dot(Machine& m, Registers& r) {
    const VideoModeInfo info = video_mode_info(m.video_.mode, m.has_ega());
    if (info.text) return;
    const int page = info.pages > 1 ? r.bh() : 0;
    if (page >= info.pages || r.cx >= info.width || r.dx >= info.height) return;
    uint8_t& dot = pixel_row(m, page, r.dx)[r.cx];
    const uint8_t colour = static_cast<uint8_t>(r.al() & (info.colours - 1));
    if (r.al() & 0x80) dot ^= colour;
    else dot = colour;
}

// The same rules as write_dot, for a run of dots on one page.
DotTarget VideoService::dot_target(Machine& m, uint8_t requested_page) {
    const VideoModeInfo info = video_mode_info(m.video_.mode, m.has_ega());
    if (info.text) return {DotTarget::Layout::ignored};
    const int page = info.pages > 1 ? requested_page : 0;
    if (page >= info.pages) return {DotTarget::Layout::ignored};
    return {DotTarget::Layout::byte_per_pixel, pixel_row(m, page, 0), info.width, info.height,
            static_cast<uint8_t>(info.colours - 1)};
}

// CX = x, DX = y, BH the page; AL the dot's colour (0 off the screen).
void VideoService::read_dot(Machine& m, Registers& r) {
    const VideoModeInfo info = video_mode_info(m.video_.mode, m.has_ega());
    r.set_al(0);
    if (info.text) return;
    const int page = info.pages > 1 ? r.bh() : 0;
    if (page >= info.pages || r.cx >= info.width || r.dx >= info.height) return;
    r.set_al(pixel_row(m, page, r.dx)[r.cx]);
}

}  // namespace skelmar
