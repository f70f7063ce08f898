// The video service of the monochrome card's 720 x 348 graphics screen.
//
// While installed it stands in front of the video service (interrupt 10h)
// and, for video mode 6, answers set mode, cursor, display page, clear,
// write character and write dot on the card's memory; everything else goes
// on to the service that was there before.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "device/device_state.hpp"
#include "platform/hercules_card.hpp"

namespace skelmar {

// Put the service in front of the video service. Nothing happens when it is
// already there.
void install_hercules_service(DeviceState& dev);
// Give interrupt 10h back to the previous service and set monochrome text
// (mode 7) through it. Nothing happens when the service is not installed.
void remove_hercules_service(DeviceState& dev);
// True when interrupt 10h leads to this service.
bool hercules_service_installed(const DeviceState& dev);

// Segment of each graphics page on the card.
inline constexpr std::array<uint16_t, 2> hercules_page_segment = {0xB000, 0xB800};
// Offset within its page of the byte holding pixel (x, y), 0 <= x < 720,
// 0 <= y < 348; the pixel is bit 7 - (x mod 8) of that byte.
constexpr uint16_t hercules_byte_offset(int x, int y) { return hercules_graphics_byte(x, y); }

// Display controller values of the graphics mode, registers 0 to 11 (hex):
// 45 displayed character positions of 16 pixels, 87 displayed rows of 4
// scan lines, i.e. 720 x 348.
inline constexpr std::array<uint8_t, 12> hercules_graphics_crtc = {0x38, 0x2D, 0x30, 0x08, 0x5A, 0x00,
                                                                   0x57, 0x57, 0x02, 0x03, 0x00, 0x00};

class HerculesService final : public InterruptService {
public:
    enum class DrawMode { normal, inverse, exclusive_or };

    void handle(Machine& machine, Registers& regs) override;
    // Graphics mode: the card's page (the page becomes the drawn page, as a
    // write-dot request makes it); otherwise the previous service's answer.
    DotTarget dot_target(Machine& machine, uint8_t page) override;
    // Graphics mode: the characters drawn as write-character requests are;
    // otherwise the previous service's answer.
    bool write_text_run(Machine& machine, uint8_t page, uint8_t attribute, std::string_view characters,
                        int columns) override;

    int emulated_mode = 7;          // 6 graphics, 7 text (everything passed on)
    FarPointer previous{};          // the video service it stands in front of
    uint8_t mode_control = 0x0A;    // last value written to port 3B8h
    int displayed_page = 0;
    int drawn_page = 0;
    std::array<TextCursor, 2> cursors{};  // row, column of pages 0 and 1
    DrawMode draw_mode = DrawMode::normal;

private:
    void set_graphics_mode(Machine& m);
    void select_page(Machine& m, uint8_t page);
    void clear_displayed_page(Machine& m);
    void write_character(Machine& m, Registers& r);
    void write_dot(Machine& m, Registers& r);
};

}  // namespace skelmar
