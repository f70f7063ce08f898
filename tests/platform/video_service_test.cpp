// The video service: modes, pages and cursors, characters, scrolling, dots,
// palette registers and the EGA information.
#include <gtest/gtest.h>

#include "platform/glyphs.hpp"
#include "platform/machine.hpp"

namespace skelmar {
namespace {

// Loads AX to DX, raises the video interrupt and returns the registers as the service left them.
Registers video(Machine& m, uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    Registers r;
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    m.interrupt(video_interrupt, r);
    return r;
}

TEST(VideoService, ModeTableOnEachMachine) {
    struct Case {
        int mode;
        bool with_ega, exists;
        int columns;
    };
    for (const Case c : {Case{0, false, true, 40}, Case{3, false, true, 80}, Case{4, false, true, 40},
                         Case{6, false, true, 80}, Case{7, false, true, 80}, Case{8, true, false, 0},
                         Case{12, true, false, 0}, Case{13, false, false, 0}, Case{13, true, true, 40},
                         Case{14, true, true, 80}, Case{16, false, false, 0}, Case{16, true, true, 80},
                         Case{17, true, false, 0}}) {
        Machine m(c.with_ega);
        // Starting from mode 1 makes a rejected mode visible: function 0x0F still reports 1 in AL.
        video(m, 0x0001);  // from mode 1
        video(m, static_cast<uint16_t>(c.mode));
        const Registers s = video(m, 0x0F00);
        // Function 0x0F returns the mode in AL, the column count in AH and the displayed page in
        // BH.
        EXPECT_EQ(s.al(), c.exists ? c.mode : 1) << c.mode;
        if (c.exists) {
            EXPECT_EQ(s.ah(), c.columns) << c.mode;
        }
    }
}

TEST(VideoService, EachPageKeepsItsCursor) {
    Machine m;
    // AH 2 sets the cursor of page BH to row DH, column DL: page 0 gets row 3 column 5, page 3
    // gets row 16 column 64.
    video(m, 0x0200, 0x0000, 0, 0x0305);
    video(m, 0x0200, 0x0300, 0, 0x1040);
    EXPECT_EQ(video(m, 0x0300, 0x0000).dx, 0x0305);
    EXPECT_EQ(video(m, 0x0300, 0x0300).dx, 0x1040);
    // AH 5 shows page AL; 0x0508 asks for page 8, which is out of range and leaves page 3 shown.
    video(m, 0x0503);
    EXPECT_EQ(video(m, 0x0F00).bh(), 3);
    video(m, 0x0508);  // text modes have pages 0 to 7
    EXPECT_EQ(video(m, 0x0F00).bh(), 3);
    video(m, 0x0003);  // a mode set homes every cursor and shows page 0
    EXPECT_EQ(video(m, 0x0300, 0x0300).dx, 0);
    EXPECT_EQ(video(m, 0x0F00).bh(), 0);
}

TEST(VideoService, WriteCharacterDoesNotMoveTheCursorAndRepeatsCountTimes) {
    Machine m;
    video(m, 0x0200, 0, 0, 0x0A4E);  // row 10, column 78
    // From column 78 the four copies fill columns 78-79 of row 10 and columns 0-1 of row 11,
    // leaving column 2 blank.
    video(m, 0x0941, 0x001E, 4);     // 'A' yellow on blue, four times
    EXPECT_EQ(video(m, 0x0300).dx, 0x0A4E);
    const auto text = displayed_text(m);
    EXPECT_EQ(text[10].substr(78), "AA");
    EXPECT_EQ(text[11].substr(0, 3), "AA ");
    // AH 8 reads the cell under the cursor: attribute in AH, character in AL.
    EXPECT_EQ(video(m, 0x0800).ax, 0x1E41);  // read back: attribute and character
    // AH 0x0A writes the character only, so BL 0x07 is ignored and the cell keeps attribute 0x1E.
    video(m, 0x0A42, 0x0007, 1);             // character only: the attribute stays
    EXPECT_EQ(video(m, 0x0800).ax, 0x1E42);
}

TEST(VideoService, TeletypeWrapsAndScrollsTheDisplayedPage) {
    Machine m;
    video(m, 0x0200, 0, 0, 0x1800);  // last row
    // Starting on row 24, the line feed after "first" scrolls the page up one row, leaving "first"
    // on row 23 and "second" on row 24 with the cursor at column 6.
    for (char c : std::string("first\r\nsecond")) video(m, static_cast<uint16_t>(0x0E00 | c));
    auto text = displayed_text(m);
    EXPECT_EQ(text[23].substr(0, 6), "first ");
    EXPECT_EQ(text[24].substr(0, 7), "second ");
    EXPECT_EQ(video(m, 0x0300).dx, 0x1806);
    video(m, 0x0E08);  // backspace
    video(m, 0x0E07);  // bell
    // Backspace moved the cursor back one column and the bell left it where it was.
    EXPECT_EQ(video(m, 0x0300).dx, 0x1805);
    video(m, 0x0200, 0, 0, 0x184F);
    // Row 24, column 79: wrapping past the last row scrolls again, so '!' rises to row 23 and
    // "first" to row 22, with the cursor at row 24 column 0.
    video(m, 0x0E21);  // '!' in the last cell: wraps and scrolls
    text = displayed_text(m);
    EXPECT_EQ(text[23][79], '!');
    EXPECT_EQ(text[22].substr(0, 6), "first ");
    EXPECT_EQ(video(m, 0x0300).dx, 0x1800);
}

TEST(VideoService, ScrollAndClearAWindow) {
    Machine m;
    for (int row = 0; row < 5; ++row) {
        video(m, 0x0200, 0, 0, static_cast<uint16_t>(row << 8));
        video(m, static_cast<uint16_t>(0x0930 + row), 0x0007, 3);
    }
    // AH 6 scrolls up AL rows within the window CH:CL to DH:DL, filling with attribute BH. Only
    // columns 1-2 of rows 0-3 move: row 0 takes row 1's "11", row 3 is blanked there, and row 4 is
    // untouched.
    video(m, 0x0601, 0x0700, 0x0001, 0x0302);  // rows 0-3, columns 1-2, up one
    auto text = displayed_text(m);
    EXPECT_EQ(text[0].substr(0, 4), "011 ");
    EXPECT_EQ(text[2].substr(0, 4), "233 ");
    EXPECT_EQ(text[3].substr(0, 4), "3   ");
    EXPECT_EQ(text[4].substr(0, 4), "444 ");
    // AH 7 scrolls down: within rows 0-1 of column 0, row 0's '0' moves to row 1 and row 0 is
    // blanked.
    video(m, 0x0701, 0x0700, 0x0000, 0x0100);  // rows 0-1, column 0, down one
    text = displayed_text(m);
    EXPECT_EQ(text[0][0], ' ');
    EXPECT_EQ(text[1][0], '0');
    // A count of 0 clears the whole window, here the full 25 x 80 page.
    video(m, 0x0600, 0x0700, 0x0000, 0x184F);
    for (const auto& line : displayed_text(m)) EXPECT_EQ(line, std::string(80, ' '));
}

TEST(VideoService, GraphicsCharactersFillOneCellOfTheModesGlyphs) {
    Machine m;
    video(m, 0x0010);
    video(m, 0x0200, 0x0100, 0, 0x0102);  // page 1, row 1, column 2
    video(m, 0x0900 | 'M', 0x0109, 1);    // colour 9 on page 1
    video(m, 0x0501);
    const Frame f = render_displayed_page(m);
    // Mode 16 uses 8x14 glyphs, so cell row 1, column 2 starts at pixel (16, 14); lit glyph bits
    // take colour 9 and the rest 0.
    for (int gy = 0; gy < 14; ++gy)
        for (int gx = 0; gx < 8; ++gx)
            EXPECT_EQ(f.at(16 + gx, 14 + gy), (glyphs_8x14['M'][gy] & (0x80 >> gx)) ? 9 : 0);
    EXPECT_EQ(displayed_text(m)[1][2], 'M');
    video(m, 0x0500);
    EXPECT_EQ(displayed_text(m)[1][2], ' ');  // page 0 has none

    // In CGA mode 6 the same call draws an 8x8 glyph in colour 1.
    Machine cga(false);
    video(cga, 0x0006);
    video(cga, 0x0900 | 'M', 0x0001, 1);
    const Frame g = render_displayed_page(cga);
    for (int gy = 0; gy < 8; ++gy)
        for (int gx = 0; gx < 8; ++gx)
            EXPECT_EQ(g.at(gx, gy), (glyphs_8x8['M'][gy] & (0x80 >> gx)) ? 1 : 0);
}

TEST(VideoService, DotsWithAndWithoutExclusiveOr) {
    Machine m;
    video(m, 0x0010);
    video(m, 0x0C0C, 0, 100, 200);
    // Bit 7 of AL XORs colour 5 into the existing 12: 1100b ^ 0101b = 1001b = 9.
    video(m, 0x0C85, 0, 100, 200);  // 12 xor 5 = 9
    EXPECT_EQ(video(m, 0x0D00, 0, 100, 200).al(), 9);
    video(m, 0x0C07, 0, 640, 200);  // off the screen
    video(m, 0x0C07, 0x0200, 1, 1); // no page 2 in mode 16
    const Frame f = render_displayed_page(m);
    int lit = 0;
    for (uint8_t p : f.pixels) lit += p != 0;
    // The off-screen dot and the page 2 dot are dropped, so only the dot at (100, 200) is lit.
    EXPECT_EQ(lit, 1);
    video(m, 0x0003);
    video(m, 0x0C01, 0, 1, 1);  // text mode: ignored
    EXPECT_EQ(video(m, 0x0D00, 0, 1, 1).al(), 0);
}

TEST(VideoService, PaletteAndEgaInformationNeedAnEga) {
    Machine ega(true), cga(false);
    for (Machine* m : {&ega, &cga}) {
        // AH 0x10, AL 0 sets palette register BL (2) to BH (0x3F).
        video(*m, 0x1000, 0x3F02);  // register 2 = 63
        // AH 0x12, BL 0x10 asks for the EGA information. Without an EGA, the call leaves BX and CX
        // exactly as loaded.
        const Registers info = video(*m, 0x1200, 0xFF10, 0x000F);
        if (m == &ega) {
            EXPECT_EQ(m->video().palette_registers[2], 63);
            EXPECT_EQ(info.bh(), 0);
            EXPECT_LE(info.bl(), 3);
            EXPECT_LT(info.cl(), 12);
        } else {
            EXPECT_NE(m->video().palette_registers[2], 63);
            EXPECT_EQ(info.bx, 0xFF10);
            EXPECT_EQ(info.cx, 0x000F);
        }
    }
}

TEST(VideoService, MonochromeTextLivesInTheMonochromeCardsMemory) {
    Machine m;
    video(m, 0x0007);
    video(m, 0x0200, 0, 0, 0x0001);
    video(m, 0x0900 | 'Q', 0x0070, 1);
    // Text cells take two bytes, character then attribute, so column 1 of row 0 is at bytes 2 and
    // 3 of the card's memory.
    EXPECT_EQ(m.hercules().memory[2], 'Q');
    EXPECT_EQ(m.hercules().memory[3], 0x70);
    EXPECT_EQ(m.hercules().mode_control & mode_control_graphics, 0);
    EXPECT_EQ(displayed_text(m)[0].substr(0, 2), " Q");
}

}  // namespace
}  // namespace skelmar
