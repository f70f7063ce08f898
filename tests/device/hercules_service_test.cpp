// The monochrome graphics service: memory layout, text cells of 9 x 14,
// dots, pages, clearing, installing and removing.
#include <gtest/gtest.h>

#include "device/graphics_device.hpp"
#include "device/hercules_service.hpp"
#include "device_rig.hpp"
#include "platform/glyphs.hpp"

namespace skelmar::test {
namespace {

class Hercules : public ::testing::Test {
protected:
    Rig rig{3};
    void SetUp() override { enter_graphics(rig.dev); }
    const std::array<uint8_t, 65536>& memory() const { return rig.machine.hercules().memory; }
    Registers video(Registers r) {
        rig.machine.interrupt(video_interrupt, r);
        return r;
    }
    void dot(int x, int y, uint8_t colour, int page = 0) {
        Registers r;
        r.ax = static_cast<uint16_t>(0x0C00 | colour);
        r.bx = static_cast<uint16_t>(page << 8);
        r.cx = static_cast<uint16_t>(x);
        r.dx = static_cast<uint16_t>(y);
        video(r);
    }
    void character(int row0, int col0, uint8_t ch, uint8_t attribute, int page = 0) {
        Registers c;
        c.ax = 0x0200;
        c.bx = static_cast<uint16_t>(page << 8);
        c.dx = static_cast<uint16_t>((row0 << 8) | col0);
        video(c);
        Registers w;
        w.ax = static_cast<uint16_t>(0x0900 | ch);
        w.bx = static_cast<uint16_t>((page << 8) | attribute);
        w.cx = 5;  // ignored: one character
        video(w);
    }
};

// Offsets worked by hand: 2000h (y mod 4) + 90 (y div 4) + x div 8.
TEST_F(Hercules, DotsLandAtTheInterleavedByteOffset) {
    struct Case {
        int x, y;
        size_t offset;
        uint8_t bit;
    };
    for (const Case c : {Case{0, 0, 0, 0x80}, Case{9, 5, 0x2000 + 90 + 1, 0x40},
                         Case{719, 347, 3 * 0x2000 + 86 * 90 + 89, 0x01}, Case{100, 2, 2 * 0x2000 + 12, 0x08}}) {
        EXPECT_EQ(hercules_byte_offset(c.x, c.y), c.offset);
        dot(c.x, c.y, 1);
        EXPECT_EQ(memory()[c.offset], c.bit) << c.x << "," << c.y;
        dot(c.x, c.y, 1, 1);
        EXPECT_EQ(memory()[0x8000 + c.offset], c.bit) << "page 1 at B800h";
    }
    int lit = 0;
    for (uint8_t b : memory()) lit += __builtin_popcount(b);
    EXPECT_EQ(lit, 8);
}

TEST_F(Hercules, WriteDotColours) {
    const size_t at = hercules_byte_offset(33, 7);
    const uint8_t bit = 0x80 >> (33 % 8);
    dot(33, 7, 0x80);
    EXPECT_EQ(memory()[at], 0);
    dot(33, 7, 5);  // any other colour sets
    EXPECT_EQ(memory()[at], bit);
    dot(33, 7, 0x80);
    EXPECT_EQ(memory()[at], bit);
    dot(33, 7, 0x81);  // inverts
    EXPECT_EQ(memory()[at], 0);
    dot(33, 7, 0xFF);
    EXPECT_EQ(memory()[at], bit);
    dot(33, 7, 0);
    EXPECT_EQ(memory()[at], 0);
    dot(720, 7, 1);  // off the screen
    dot(33, 348, 1);
    for (uint8_t b : memory()) ASSERT_EQ(b, 0);
}

TEST_F(Hercules, RowTwentyFourDrawsTwelveGlyphRows) {
    character(24, 0, 0xDB, 0x01);  // full block
    const Frame f = rig.frame();
    EXPECT_EQ(lit_count(f, 0, 336, 8, 347), 9 * 12);  // nine pixels wide: the block joins
    EXPECT_EQ(lit_count(f), 9 * 12);
    // Glyph rows 13 and 14 would be y = 348 and 349, which have bytes in the
    // interleaved memory (bank 0 row 87, bank 1 row 87): untouched.
    EXPECT_EQ(memory()[90 * 87], 0);
    EXPECT_EQ(memory()[0x2000 + 90 * 87], 0);
}

TEST_F(Hercules, CellsOffTheGridDrawNothing) {
    character(25, 0, 0xDB, 0x01);
    character(0, 80, 0xDB, 0x01);
    character(3, 79, 0xDB, 0x01);  // the last column still draws
    const Frame f = rig.frame();
    EXPECT_EQ(lit_count(f), 9 * 14);
    EXPECT_EQ(lit_count(f, 711, 42, 719, 55), 9 * 14);
}

TEST_F(Hercules, BoxDrawingJoinsAcrossTheNinthColumnLettersDoNot) {
    character(2, 0, 0xC4, 0x07);
    character(2, 1, 0xC4, 0x07);
    character(2, 2, 'A', 0x07);
    const Frame f = rig.frame();
    int line_y = -1;
    for (int gy = 0; gy < 14; ++gy)
        if (glyphs_8x14[0xC4][gy] == 0xFF) line_y = 28 + gy;
    ASSERT_GE(line_y, 0);
    EXPECT_EQ(lit_count(f, 0, line_y, 17, line_y), 18);  // unbroken through x = 8 and 17
    // 'A' keeps its ninth column dark in every row.
    EXPECT_EQ(lit_count(f, 26, 28, 26, 41), 0);
    EXPECT_GT(lit_count(f, 18, 28, 25, 41), 0);
}

// The joining range is B0h to DFh: the shade B1h carries its eighth pixel
// into the ninth in every row, the Greek alpha E0h (whose glyph also
// reaches the eighth pixel) keeps the ninth column dark.
TEST_F(Hercules, NinthColumnJoinsOnlyTheBlockAndBoxCharacters) {
    character(4, 0, 0xB1, 0x01);
    character(5, 0, 0xE0, 0x01);
    const Frame f = rig.frame();
    bool alpha_reaches_eighth = false;
    for (int gy = 0; gy < 14; ++gy) {
        EXPECT_EQ(f.at(8, 56 + gy) != 0, (glyphs_8x14[0xB1][gy] & 1) != 0) << gy;
        EXPECT_EQ(f.at(8, 70 + gy), 0) << gy;
        alpha_reaches_eighth |= (glyphs_8x14[0xE0][gy] & 1) != 0;
    }
    EXPECT_TRUE(alpha_reaches_eighth);  // else the second half shows nothing
}

// Exclusive-or leaves the ninth pixel alone, even for the joining
// characters: a block over a dark cell lights eight columns, over a lit cell
// it darkens eight and keeps the ninth.
TEST_F(Hercules, ExclusiveOrLeavesTheNinthColumn) {
    character(0, 0, 0xDB, 0x81);
    draw_shape(rig.dev, 0, 0, 14, 8, 27, 1, 2, 0, 0, {});
    character(1, 0, 0xDB, 0x81);
    const Frame f = rig.frame();
    EXPECT_EQ(lit_count(f, 0, 0, 7, 13), 8 * 14);
    EXPECT_EQ(lit_count(f, 8, 0, 8, 13), 0);
    EXPECT_EQ(lit_count(f, 0, 14, 7, 27), 0);
    EXPECT_EQ(lit_count(f, 8, 14, 8, 27), 14);
}

// Only BH = 1 means page 1; any other page number draws on page 0.
TEST_F(Hercules, PagesOtherThanOneMeanPageZero) {
    character(2, 3, 0xDB, 0x01, 3);  // cursor and character of page 0
    dot(100, 100, 1, 3);
    const Frame f = rig.frame();
    EXPECT_EQ(lit_count(f, 27, 28, 35, 41), 9 * 14);
    EXPECT_NE(f.at(100, 100), 0);
    EXPECT_EQ(lit_count(f), 9 * 14 + 1);
    for (size_t i = 0x8000; i < 0x10000; ++i) ASSERT_EQ(memory()[i], 0) << i;
}

TEST_F(Hercules, InverseLightsTheNinthColumn) {
    character(0, 0, ' ', 0x00);
    const Frame f = rig.frame();
    EXPECT_EQ(lit_count(f, 0, 0, 8, 13), 9 * 14);
    character(1, 0, 0xC4, 0x00);  // inverse box drawing: ninth copies the eighth
    const Frame g = rig.frame();
    for (int gy = 0; gy < 14; ++gy) EXPECT_EQ(g.at(8, 14 + gy), g.at(7, 14 + gy)) << gy;
}

TEST_F(Hercules, ExclusiveOrTwiceRestoresTheCell) {
    for (int x = 0; x < 40; x += 3) dot(x, 30 + x % 7, 1);
    character(2, 1, 0xDB, 0x01);  // a joined block beside the cell
    const auto before = memory();
    character(2, 2, 'W', 0x81);
    EXPECT_NE(memory(), before);
    character(2, 2, 'W', 0x81);
    EXPECT_EQ(memory(), before);
}

TEST_F(Hercules, NormalCharacterReplacesTheWholeCell) {
    draw_shape(rig.dev, 0, 0, 0, 719, 347, 1, 2, 0, 0, {});
    character(0, 0, ' ', 0x07);
    const Frame f = rig.frame();
    EXPECT_EQ(lit_count(f, 0, 0, 8, 13), 0);
    EXPECT_EQ(f.at(9, 0), 1);  // the next cell untouched
}

TEST_F(Hercules, ClearBlanksAllOfTheDisplayedPage) {
    rig.machine.fill_hercules_memory(0, 0x10000, 0xFF);
    clear_screen(rig.dev);
    for (size_t i = 0; i < 0x8000; ++i) ASSERT_EQ(memory()[i], 0) << i;
    for (size_t i = 0x8000; i < 0x10000; ++i) ASSERT_EQ(memory()[i], 0xFF) << i;
    // The partial-window scroll is not provided: nothing happens.
    rig.machine.fill_hercules_memory(0, 0x8000, 0xAA);
    Registers r;
    r.ax = 0x0600;
    r.dx = 0x104F;
    video(r);
    EXPECT_EQ(memory()[0], 0xAA);
}

TEST_F(Hercules, DisplayPageAndModeControl) {
    EXPECT_EQ(rig.machine.hercules().mode_control, 0x0A);
    for (size_t i = 0; i < hercules_graphics_crtc.size(); ++i)
        EXPECT_EQ(rig.machine.hercules().crtc[i], hercules_graphics_crtc[i]) << i;
    Registers r;
    r.ax = 0x0503;  // any nonzero page shows page 1
    video(r);
    EXPECT_EQ(rig.machine.hercules().mode_control, 0x8A);
    Registers q;
    q.ax = 0x0F00;
    q = video(q);
    EXPECT_EQ(q.al(), 6);
    EXPECT_EQ(q.ah(), 80);
    EXPECT_EQ(q.bh(), 1);
    dot(3, 0, 1, 1);
    EXPECT_EQ(rig.frame().at(3, 0), 1);
    clear_screen(rig.dev);  // clears the displayed page, page 1
    EXPECT_EQ(memory()[0x8000], 0);
    r.ax = 0x0500;
    video(r);
    EXPECT_EQ(rig.machine.hercules().mode_control, 0x0A);
}

// Setting mode 6 again shows and draws on page 0 and homes both cursors,
// but leaves video memory as it was (the layer clears after entering).
TEST_F(Hercules, SetModeHomesTheCursorsAndKeepsVideoMemory) {
    dot(5, 5, 1);
    dot(6, 6, 1, 1);
    Registers page;
    page.ax = 0x0501;
    video(page);
    ASSERT_EQ(set_cursor(rig.dev, 4, 5, 0), 0);
    ASSERT_EQ(set_cursor(rig.dev, 7, 8, 1), 0);
    Registers mode;
    mode.ax = 0x0006;
    video(mode);
    EXPECT_EQ(rig.machine.hercules().mode_control, 0x0A);
    for (int p : {0, 1}) {
        const CursorPosition c = get_cursor(rig.dev, p);
        EXPECT_EQ(c.row, 1) << p;
        EXPECT_EQ(c.column, 1) << p;
    }
    EXPECT_EQ(memory()[hercules_byte_offset(5, 5)], 0x80 >> 5);
    EXPECT_EQ(memory()[0x8000 + hercules_byte_offset(6, 6)], 0x80 >> 6);
    Registers cursor;
    cursor.ax = 0x0300;
    cursor.cx = 0x1234;
    EXPECT_EQ(video(cursor).cx, 0);  // the read cursor answer has no shape
}

TEST_F(Hercules, TextShadowFollowsTheDisplayedPage) {
    ASSERT_EQ(set_cursor(rig.dev, 25, 1, 0), 0);
    ASSERT_EQ(write_text(rig.dev, 0, "UT 1989", 7, 1, 0, 0), 0);
    EXPECT_EQ(displayed_text(rig.machine)[24].substr(0, 8), "UT 1989 ");
    clear_screen(rig.dev);
    EXPECT_EQ(displayed_text(rig.machine)[24], std::string(80, ' '));
}

TEST_F(Hercules, InstallAndRemoveTwiceHaveNoFurtherEffect) {
    ASSERT_TRUE(hercules_service_installed(rig.dev));
    const FarPointer bios = rig.dev.hercules->previous;
    install_hercules_service(rig.dev);
    EXPECT_EQ(rig.dev.hercules->previous, bios);  // not itself
    EXPECT_EQ(rig.machine.vector(video_interrupt), rig.dev.hercules_entry);
    remove_hercules_service(rig.dev);
    EXPECT_EQ(rig.machine.vector(video_interrupt), bios);
    EXPECT_EQ(rig.machine.hercules().mode_control & mode_control_graphics, 0);
    EXPECT_EQ(read_video_mode(rig.dev).mode, 7);
    remove_hercules_service(rig.dev);
    EXPECT_EQ(rig.machine.vector(video_interrupt), bios);
    EXPECT_EQ(rig.frame().width, 720);
    EXPECT_EQ(rig.frame().height, 350);  // monochrome text
}

TEST_F(Hercules, RequestsItDoesNotAnswerGoOn) {
    // Above 0Fh: the EGA information goes to the service behind (none here).
    EXPECT_EQ(detect_ega(rig.dev), 3);
    // In emulated mode 7 everything goes on.
    Registers r;
    r.ax = 0x0007;
    video(r);
    Registers q;
    q.ax = 0x0F00;
    q = video(q);
    EXPECT_EQ(q.al(), 7);
    EXPECT_TRUE(hercules_service_installed(rig.dev));
    // Set mode 6 is answered in either emulated mode.
    r.ax = 0x0006;
    video(r);
    q.ax = 0x0F00;
    EXPECT_EQ(video(q).al(), 6);
}

TEST(HerculesWithAnEga, EgaInformationPassesThrough) {
    Rig rig{3, /*with_ega_anyway=*/true};
    enter_graphics(rig.dev);
    EXPECT_EQ(detect_ega(rig.dev), 0);
}

}  // namespace
}  // namespace skelmar::test
