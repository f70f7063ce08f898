// What the hosts see: frame sizes, colours and the monochrome card.
#include <gtest/gtest.h>

#include "platform/glyphs.hpp"
#include "platform/machine.hpp"
#include "platform/register_colours.hpp"

namespace skelmar {
namespace {

void video(Machine& m, uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    Registers r;
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    m.interrupt(video_interrupt, r);
}

TEST(Render, FrameSizeOfEveryMode) {
    struct Case {
        int mode;
        bool ega;
        int width, height;
        bool two_colour;
    };
    for (const Case c : {Case{3, true, 640, 350, false}, Case{3, false, 640, 200, false},
                         Case{1, true, 320, 350, false}, Case{4, false, 320, 200, false},
                         Case{6, false, 640, 200, true}, Case{7, false, 720, 350, true},
                         Case{13, true, 320, 200, false}, Case{14, true, 640, 200, false},
                         Case{15, true, 640, 350, true}, Case{16, true, 640, 350, false}}) {
        Machine m(c.ega);
        video(m, static_cast<uint16_t>(c.mode));
        const Frame f = render_displayed_page(m);
        EXPECT_EQ(f.width, c.width) << c.mode;
        EXPECT_EQ(f.height, c.height) << c.mode;
        EXPECT_EQ(f.pixels.size(), static_cast<size_t>(c.width) * c.height) << c.mode;
        EXPECT_EQ(f.two_colour, c.two_colour) << c.mode;
    }
}

// Reference colours: the standard reading of the six-bit values (bits 0-2
// blue, green, red at 170; bits 3-5 at 85) worked out by hand, and the
// 200-line colours of a colour display.
TEST(Render, PaletteValuesToColours) {
    EXPECT_EQ(six_bit_colour(0), (Rgb{0, 0, 0}));
    EXPECT_EQ(six_bit_colour(20), (Rgb{170, 85, 0}));
    EXPECT_EQ(six_bit_colour(56), (Rgb{85, 85, 85}));
    EXPECT_EQ(six_bit_colour(57), (Rgb{85, 85, 255}));
    EXPECT_EQ(six_bit_colour(38), (Rgb{255, 170, 0}));  // 100110b: red 170 + 85, green 170
    EXPECT_EQ(four_bit_colour(6), (Rgb{170, 85, 0}));
    EXPECT_EQ(four_bit_colour(22), (Rgb{255, 255, 85}));
    EXPECT_EQ(four_bit_colour(23), (Rgb{255, 255, 255}));
    EXPECT_EQ(four_bit_colour(4), (Rgb{170, 0, 0}));
}

// After a mode set the sixteen text colours are the standard ones of a
// colour display (colour 6 brown, 8 to 15 the bright set), whether the
// registers hold six-bit values (EGA, 350 lines) or four-bit ones (CGA, and
// the EGA's 200-line modes).
TEST(Render, DefaultColoursAfterAModeSet) {
    const std::array<Rgb, 16> standard = {{{0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
                                           {170, 0, 0},   {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
                                           {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
                                           {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255}}};
    struct Case {
        int mode;
        bool ega;
    };
    for (const Case c : {Case{3, true}, Case{3, false}, Case{16, true}, Case{14, true}, Case{13, true}}) {
        Machine m(c.ega);
        video(m, static_cast<uint16_t>(c.mode));
        const Frame f = render_displayed_page(m);
        for (int i = 0; i < 16; ++i) EXPECT_EQ(f.palette[i], standard[i]) << "mode " << c.mode << " colour " << i;
    }
}

TEST(Render, ColourTextShowsAttributesAndTheCursor) {
    Machine m;
    video(m, 0x0900 | 0xDB, 0x0014, 1);  // full block, red (4) on blue (1)
    video(m, 0x0200, 0, 0, 0x0001);      // cursor to the next cell
    Frame f = render_displayed_page(m);
    EXPECT_EQ(f.at(0, 0), 4);
    EXPECT_EQ(f.at(7, 13), 4);
    EXPECT_EQ(f.palette[4], (Rgb{170, 0, 0}));
    EXPECT_EQ(f.at(8, 0), 0);    // a blank cell, black background
    EXPECT_EQ(f.at(8, 12), 7);   // with the cursor line in light grey
    video(m, 0x0100, 0, 0x2000);  // hide the cursor
    f = render_displayed_page(m);
    EXPECT_EQ(f.at(8, 12), 0);
}

TEST(Render, MonochromeTextNinthColumnAndAttributes) {
    Machine m;
    video(m, 0x0007);
    video(m, 0x0100, 0, 0x2000);
    video(m, 0x0900 | 0xC4, 0x0007, 2);  // two horizontal lines
    video(m, 0x0200, 0, 0, 0x0002);
    video(m, 0x0900 | 'A', 0x000F, 1);   // intensified
    video(m, 0x0200, 0, 0, 0x0003);
    video(m, 0x0900 | ' ', 0x0070, 1);   // inverse blank
    const Frame f = render_displayed_page(m);
    int line_y = -1;
    for (int gy = 0; gy < 14; ++gy)
        if (glyphs_8x14[0xC4][gy] == 0xFF) line_y = gy;
    ASSERT_GE(line_y, 0);
    for (int x = 0; x < 18; ++x) EXPECT_EQ(f.at(x, line_y), 1) << x;
    for (int y = 0; y < 14; ++y) EXPECT_EQ(f.at(26, y), 0) << y;  // 'A' ninth column dark
    int bright = 0;
    for (int y = 0; y < 14; ++y)
        for (int x = 18; x < 26; ++x) bright += f.at(x, y) == 2;
    EXPECT_GT(bright, 0);
    for (int y = 0; y < 14; ++y)
        for (int x = 27; x < 36; ++x) EXPECT_EQ(f.at(x, y), 1);
    EXPECT_TRUE(f.two_colour);
}

// The card's memory read through the display controller: bank y mod 4,
// 90 bytes per group of four scan lines, page by bit 7 of the mode control.
TEST(Render, MonochromeGraphicsPagesFromCardMemory) {
    Machine m;
    video(m, 0x0007);
    const std::array<uint8_t, 12> crtc = {0x38, 0x2D, 0x30, 0x08, 0x5A, 0x00, 0x57, 0x57, 0x02, 0x03, 0x00, 0x00};
    for (size_t i = 0; i < crtc.size(); ++i) {
        m.out_port(crtc_index_port, static_cast<uint8_t>(i));
        m.out_port(crtc_data_port, crtc[i]);
    }
    m.out_port(mode_control_port, 0x0A);
    m.fill_hercules_memory(0, 0x10000, 0);  // mode 7 left blanks in text memory
    m.write_memory(0xB000, 0x2000 * 3 + 90 * 2 + 5, 0x81);  // y = 11, x = 40 and 47
    m.write_memory(0xB800, 0, 0x80);                        // page 1: (0, 0)
    Frame f = render_displayed_page(m);
    ASSERT_EQ(f.width, 720);
    ASSERT_EQ(f.height, 348);
    EXPECT_EQ(f.at(40, 11), 1);
    EXPECT_EQ(f.at(47, 11), 1);
    EXPECT_EQ(f.at(0, 0), 0);
    int lit = 0;
    for (uint8_t p : f.pixels) lit += p;
    EXPECT_EQ(lit, 2);
    m.out_port(mode_control_port, 0x8A);
    f = render_displayed_page(m);
    EXPECT_EQ(f.at(0, 0), 1);
    EXPECT_EQ(f.at(40, 11), 0);
    m.out_port(mode_control_port, 0x82);  // video off
    f = render_displayed_page(m);
    lit = 0;
    for (uint8_t p : f.pixels) lit += p;
    EXPECT_EQ(lit, 0);
}

}  // namespace
}  // namespace skelmar
