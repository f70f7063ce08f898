// What the colour adapter (EGA, or CGA on a machine without one) and its
// video service hold: the mode, the pages, one cursor per page, the palette
// registers and the video memory of the colour modes. Monochrome text
// (mode 7) lives in the monochrome card's memory (hercules_card.hpp).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace skelmar {

struct TextCursor {
    uint8_t row = 0;     // 0-based
    uint8_t column = 0;  // 0-based
    friend bool operator==(const TextCursor&, const TextCursor&) = default;
};

inline constexpr int text_rows = 25;
inline constexpr int max_pages = 8;
// Bytes per page of colour text memory: 80 x 25 (character, attribute) pairs
// rounded up to 4 KB, as the 80-column pages are spaced.
inline constexpr int text_page_bytes = 4096;
// Enough pixel bytes (one per pixel) for the largest mode: 8 pages of
// 320 x 200 or 4 pages of 640 x 200.
inline constexpr int graphics_bytes = 512000;

struct VideoState {
    uint8_t mode = 3;
    uint8_t columns = 80;
    uint8_t active_page = 0;
    std::array<TextCursor, max_pages> cursors{};
    uint16_t cursor_shape = 0x0607;  // start line in the high byte; bit 5 of it hides the cursor
    std::array<uint8_t, 16> palette_registers{};  // six-bit EGA colour values
    std::vector<uint8_t> colour_text = std::vector<uint8_t>(max_pages * text_page_bytes);
    std::vector<uint8_t> graphics = std::vector<uint8_t>(graphics_bytes);
    // Characters written into the text cells of each graphics page.
    std::array<std::array<uint8_t, 80 * text_rows>, max_pages> shadow{};
};

}  // namespace skelmar
