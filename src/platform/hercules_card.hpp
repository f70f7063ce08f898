// The monochrome graphics card: 64 KB of video memory at physical B0000h to
// BFFFFh (page 0 at segment B000h, page 1 at B800h), the mode control port
// 3B8h and the 6845 display controller behind ports 3B4h (index) and 3B5h
// (data). Monochrome text (mode 7) is kept in the same memory, 80 x 25
// (character, attribute) pairs per 4 KB page from B000:0000.
#pragma once

#include <array>
#include <cstdint>

namespace skelmar {

inline constexpr uint16_t mode_control_port = 0x3B8;
inline constexpr uint16_t crtc_index_port = 0x3B4;
inline constexpr uint16_t crtc_data_port = 0x3B5;

// Mode control bits.
inline constexpr uint8_t mode_control_graphics = 0x02;
inline constexpr uint8_t mode_control_video_on = 0x08;
inline constexpr uint8_t mode_control_page1 = 0x80;

// Offset within a graphics page of the byte holding pixel (x, y) of the
// 720 x 348 screen: four interleaved banks of 8 KB, 90 bytes a row; the pixel
// is bit 7 - (x mod 8) of that byte.
constexpr uint16_t hercules_graphics_byte(int x, int y) {
    return static_cast<uint16_t>(0x2000 * (y % 4) + 90 * (y / 4) + x / 8);
}

struct HerculesCard {
    std::array<uint8_t, 65536> memory{};
    uint8_t mode_control = 0;
    uint8_t crtc_index = 0;
    std::array<uint8_t, 18> crtc{};  // 6845 registers R0..R17
    // Characters written into the text cells of the two graphics pages, kept
    // by whatever draws text there (see Machine::note_hercules_text).
    std::array<std::array<uint8_t, 80 * 25>, 2> shadow{};
};

}  // namespace skelmar
