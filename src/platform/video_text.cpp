// Interrupt 10h: characters (write with or without attribute, read,
// teletype). In graphics modes a character fills one text cell of the
// mode's character set: 8 x 8 on the 200-line screens, 8 x 14 on the
// 350-line ones.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/glyphs.hpp"
#include "platform/services.hpp"
#include "platform/video_modes.hpp"

namespace skelmar {

namespace {

const uint8_t* glyph_rows(int cell_height, uint8_t character) {
    return cell_height == 8 ? glyphs_8x8[character].data() : glyphs_8x14[character].data();
}

// The eight pixels of a glyph row, 1 where lit, left to right.
constexpr std::array<std::array<uint8_t, 8>, 256> lit_pixels = [] {
    std::array<std::array<uint8_t, 8>, 256> table{};
    for (int bits = 0; bits < 256; ++bits)
        for (int gx = 0; gx < 8; ++gx) table[bits][gx] = (bits & (0x80 >> gx)) ? 1 : 0;
    return table;
}();

}  // namespace

// Text modes: the cell's character (and attribute). Graphics modes: the
// glyph in the attribute's colour; bit 7 of the attribute combines the glyph
// with the screen by exclusive-or and leaves the rest of the cell alone,
// otherwise the rest of the cell becomes colour 0.
void VideoService::put_character(Machine& m, const VideoModeInfo& info, int page, int row, int column,
                                 uint8_t character, uint8_t attribute, bool keep_attribute) {
    if (info.text) {
        uint8_t* cell = text_cell(m, page, row, column);
        cell[0] = character;
        if (!keep_attribute) cell[1] = attribute;
        return;
    }
    const bool exclusive_or = (attribute & 0x80) != 0;
    const uint8_t colour = static_cast<uint8_t>(attribute & (info.colours - 1));
    const uint8_t* glyph = glyph_rows(info.cell_height, character);
    const int y0 = row * info.cell_height;
    const int rows = std::min(info.cell_height, info.height - y0);
    uint8_t* line = rows > 0 ? &m.video_.graphics[(static_cast<size_t>(page) * info.height + y0) * info.width] +
                                   column * 8
                             : nullptr;
    for (int gy = 0; gy < rows; ++gy, line += info.width) {
        // The eight pixels at once: each byte of `lit` is 0 or 1, so the
        // product with the colour (at most 255) carries into no other byte.
        uint64_t lit = 0;
        std::memcpy(&lit, lit_pixels[glyph[gy]].data(), sizeof lit);
        uint64_t pixels = lit * colour;
        if (exclusive_or) {
            uint64_t old = 0;
            std::memcpy(&old, line, sizeof old);
            pixels ^= old;
        }
        std::memcpy(line, &pixels, sizeof pixels);
    }
    uint8_t& shadow = m.video_.shadow[page][row * 80 + column];
    shadow = (exclusive_or && shadow == character) ? 0 : character;
}

// Functions 09h and 0Ah: AL the character, BL the attribute (the colour in
// graphics modes), BH the page, CX the count. The characters go into
// successive cells from the page's cursor, which does not move; they stop at
// the end of the page.
void VideoService::write_character(Machine& m, Registers& r, bool keep_attribute) {
    const VideoModeInfo info = video_mode_info(m.video_.mode, m.has_ega());
    write_characters(m, info, r.bh(), r.al(), r.bl(), r.cx, keep_attribute);
}

void VideoService::write_characters(Machine& m, const VideoModeInfo& info, int requested_page, uint8_t character,
                                    uint8_t attribute, int count, bool keep_attribute) {
    const int page = info.pages > 1 ? requested_page : 0;
    if (page >= info.pages) return;
    const TextCursor c = m.video_.cursors[page];
    if (c.row >= text_rows || c.column >= info.columns) return;
    int cell = c.row * info.columns + c.column;
    for (int i = 0; i < count && cell < text_rows * info.columns; ++i, ++cell)
        put_character(m, info, page, cell / info.columns, cell % info.columns, character, attribute, keep_attribute);
}

// Each character as function 09h with CX = 1 at the cursor of the page it
// draws on, then the cursor of page `page` as functions 03h and 02h address
// it one cell on. The mode is looked up once and the moving cursor kept in
// hand: nothing in the run changes the mode or the other cursors.
bool VideoService::write_text_run(Machine& m, uint8_t page, uint8_t attribute, std::string_view characters,
                                  int columns) {
    VideoState& v = m.video_;
    const VideoModeInfo info = video_mode_info(v.mode, m.has_ega());
    const int drawn = info.pages > 1 ? page : 0;
    const int moved = page & 7;
    TextCursor cursor = v.cursors[moved];
    for (const char character : characters) {
        if (drawn < info.pages) {
            const TextCursor at = drawn == moved ? cursor : v.cursors[drawn];
            if (at.row < text_rows && at.column < info.columns)
                put_character(m, info, drawn, at.row, at.column, static_cast<uint8_t>(character), attribute, false);
        }
        int row = cursor.row, column = cursor.column + 1;
        if (column >= columns) {
            column = 0;
            if (++row >= text_rows) row = 0;
        }
        cursor = {static_cast<uint8_t>(row), static_cast<uint8_t>(column)};
    }
    v.cursors[moved] = cursor;
    return true;
}

// Function 08h: AL the character and AH the attribute at the cursor of page
// BH (graphics modes: the character last written there, attribute 0).
void VideoService::read_character(Machine& m, Registers& r) {
    const VideoState& v = m.video_;
    const VideoModeInfo info = video_mode_info(v.mode, m.has_ega());
    const int page = info.pages > 1 ? r.bh() : 0;
    if (page >= info.pages) return;
    const TextCursor c = v.cursors[page];
    if (c.row >= text_rows || c.column >= info.columns) return;
    if (info.text) {
        const uint8_t* cell = text_cell(m, page, c.row, c.column);
        r.set_al(cell[0]);
        r.set_ah(cell[1]);
    } else {
        r.set_al(v.shadow[page][c.row * 80 + c.column]);
        r.set_ah(0);
    }
}

// Function 0Eh: teletype output on the displayed page. AL the character, BL
// the colour in graphics modes. Bell does nothing, backspace moves left
// within the row, line feed moves down, carriage return to column 1; other
// characters are written (text modes keep the cell's attribute) and the
// cursor advances, wrapping to the next row; below the last row the page
// scrolls up one row (new row blank, with the attribute under the cursor).
void VideoService::teletype(Machine& m, Registers& r) {
    VideoState& v = m.video_;
    const VideoModeInfo info = video_mode_info(v.mode, m.has_ega());
    const int page = v.active_page;
    TextCursor& c = v.cursors[page];
    auto line_feed = [&] {
        if (c.row + 1 < text_rows) {
            ++c.row;
            return;
        }
        c.row = text_rows - 1;
        uint8_t fill = 0;
        if (info.text) fill = text_cell(m, page, c.row, std::min<int>(c.column, info.columns - 1))[1];
        scroll_page(m, page, 1, fill, 0, 0, text_rows - 1, info.columns - 1, true);
    };
    switch (r.al()) {
    case 0x07: return;
    case 0x08:
        if (c.column > 0) --c.column;
        return;
    case 0x0A: line_feed(); return;
    case 0x0D: c.column = 0; return;
    default: break;
    }
    if (c.row >= text_rows) c.row = text_rows - 1;
    if (c.column >= info.columns) c.column = static_cast<uint8_t>(info.columns - 1);
    put_character(m, info, page, c.row, c.column, r.al(), r.bl(), info.text);
    if (++c.column >= info.columns) {
        c.column = 0;
        line_feed();
    }
}

}  // namespace skelmar
