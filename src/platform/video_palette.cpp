// Interrupt 10h functions 10h (palette registers) and 12h (EGA information).
// Neither exists on a machine without an EGA: the registers come back as
// they went in.
#include "platform/services.hpp"

namespace skelmar {

// AL = 00h: palette register BL (0 to 15) takes the six-bit value BH.
// Other sub-functions (border colour, all registers, blinking) are accepted
// and change nothing on the screen this machine shows.
void VideoService::palette(Machine& m, Registers& r) {
    if (!m.has_ega()) return;
    if (r.al() == 0x00 && r.bl() < 16) m.video_.palette_registers[r.bl()] = static_cast<uint8_t>(r.bh() & 0x3F);
}

// BL = 10h: BH = 0 (colour display), BL = 3 (256 KB of video memory),
// CH = 0 (feature bits), CL = 9 (switch setting of an enhanced colour
// display).
void VideoService::ega_information(Machine& m, Registers& r) {
    if (!m.has_ega() || r.bl() != 0x10) return;
    r.set_bh(0);
    r.set_bl(3);
    r.set_ch(0);
    r.set_cl(9);
}

}  // namespace skelmar
