// Characters and dots on the monochrome card's 720 x 348 graphics pages.
#include "device/hercules_service.hpp"
#include "platform/glyphs.hpp"

namespace skelmar {

namespace {

constexpr int screen_width = 720;
constexpr int screen_height = 348;
constexpr int cell_width = 9;
constexpr int cell_height = 14;

}  // namespace

// AL the character, BL the attribute, BH the page; CX is ignored and one
// character is written at the page's cursor, which does not move. Attribute
// 0 draws inverse, bit 7 exclusive-or, anything else normal. Cells of rows 25
// and beyond or columns 80 and beyond are not drawn; row 24 (y from 336)
// shows only its first 12 glyph rows.
void HerculesService::write_character(Machine& m, Registers& r) {
    drawn_page = r.bh() == 1 ? 1 : 0;
    const TextCursor c = cursors[drawn_page];
    const uint8_t character = r.al();
    draw_mode = r.bl() == 0 ? DrawMode::inverse : (r.bl() & 0x80) ? DrawMode::exclusive_or : DrawMode::normal;
    const int x0 = cell_width * c.column;
    const int y0 = cell_height * c.row;
    if (y0 > screen_height - 1 || x0 > screen_width - cell_width) return;
    // Block and box-drawing characters carry their eighth pixel into the
    // ninth so that lines and blocks join across cells.
    const bool joins = character >= 0xB0 && character <= 0xDF;
    // The whole page lies inside the card's memory: offsets stay below 8000h.
    uint8_t* memory = m.hercules_memory_at(hercules_page_segment[drawn_page]);
    const int shift = 7 - x0 % 8;  // the nine pixels start at bit 15 - x0 % 8 of a 16-bit pair
    const uint16_t cell_mask = static_cast<uint16_t>(0x1FF << shift);
    for (int gy = 0; gy < cell_height && y0 + gy < screen_height; ++gy) {
        const uint16_t offset = hercules_byte_offset(x0, y0 + gy);
        // The two bytes that hold the cell's nine pixels of this row (a cell
        // never reaches a third byte; the second lies inside the 90-byte row).
        uint16_t pair = static_cast<uint16_t>((memory[offset] << 8) | memory[offset + 1]);
        const uint8_t glyph_row = glyphs_8x14[character][gy];
        uint16_t nine = static_cast<uint16_t>(glyph_row << 1);  // eight glyph pixels and a dark ninth
        switch (draw_mode) {
        case DrawMode::normal:
            if (joins) nine |= (nine >> 1) & 1;
            pair = static_cast<uint16_t>((pair & ~cell_mask) | (nine << shift));
            break;
        case DrawMode::inverse:
            nine = static_cast<uint16_t>(~nine & 0x1FF);  // the ninth pixel lit
            if (joins) nine = static_cast<uint16_t>((nine & 0x1FE) | ((nine >> 1) & 1));
            pair = static_cast<uint16_t>((pair & ~cell_mask) | (nine << shift));
            break;
        case DrawMode::exclusive_or:
            pair ^= static_cast<uint16_t>(nine << shift);  // the ninth pixel unchanged
            break;
        }
        memory[offset] = static_cast<uint8_t>(pair >> 8);
        memory[offset + 1] = static_cast<uint8_t>(pair & 0xFF);
    }
    m.note_hercules_text(drawn_page, c.row, c.column, character, draw_mode == DrawMode::exclusive_or);
}

// Each character as a write-character request (CX = 1), then the cursor
// of the page one cell on, as the cursor requests address it.
bool HerculesService::write_text_run(Machine& m, uint8_t page, uint8_t attribute, std::string_view characters,
                                     int columns) {
    if (emulated_mode != 6) {
        InterruptService* code = m.service_at(previous);
        return code != nullptr && code->write_text_run(m, page, attribute, characters, columns);
    }
    TextCursor& cursor = cursors[page == 1 ? 1 : 0];
    for (const char character : characters) {
        Registers r;
        r.ax = static_cast<uint16_t>(0x0900 | static_cast<uint8_t>(character));
        r.bx = static_cast<uint16_t>((page << 8) | attribute);
        r.cx = 1;
        write_character(m, r);
        int row = cursor.row, column = cursor.column + 1;
        if (column >= columns) {
            column = 0;
            if (++row >= 25) row = 0;
        }
        cursor = {static_cast<uint8_t>(row), static_cast<uint8_t>(column)};
    }
    return true;
}

DotTarget HerculesService::dot_target(Machine& m, uint8_t page) {
    if (emulated_mode != 6) {
        InterruptService* code = m.service_at(previous);
        return code != nullptr ? code->dot_target(m, page) : DotTarget{DotTarget::Layout::ignored};
    }
    drawn_page = page == 1 ? 1 : 0;
    uint8_t* memory = m.hercules_memory_at(hercules_page_segment[drawn_page]);
    if (memory == nullptr) return {};
    return {DotTarget::Layout::bit_per_pixel, memory, screen_width, screen_height, 1};
}

// CX = x, DX = y (pixels), AL the colour, BH the page. Dots beyond x 719 or
// y 347 are ignored. AL 0 clears the dot, 80h leaves it, any other value with
// bit 7 inverts it, anything else sets it.
void HerculesService::write_dot(Machine& m, Registers& r) {
    drawn_page = r.bh() == 1 ? 1 : 0;
    const int x = r.cx, y = r.dx;
    if (x > screen_width - 1 || y > screen_height - 1) return;
    const uint8_t colour = r.al();
    if (colour == 0x80) return;
    const uint16_t segment = hercules_page_segment[drawn_page];
    const uint16_t offset = hercules_byte_offset(x, y);
    const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
    uint8_t byte = m.read_memory(segment, offset);
    if (colour == 0) byte = static_cast<uint8_t>(byte & ~bit);
    else if (colour & 0x80) byte ^= bit;
    else byte |= bit;
    m.write_memory(segment, offset, byte);
}

}  // namespace skelmar
