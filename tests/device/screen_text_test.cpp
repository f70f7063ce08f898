// Cursor and text on the text screens and in the text cells of the graphics
// screens.
#include <gtest/gtest.h>

#include "device/graphics_device.hpp"
#include "device/hercules_service.hpp"
#include "device_rig.hpp"
#include "platform/glyphs.hpp"

namespace skelmar::test {
namespace {

std::string row_text(const Machine& m, int row) { return displayed_text(m)[row - 1]; }

TEST(WriteText, CountZeroReturnsAtOnceAndKeepsTheCursor) {
    Rig rig{2};
    ASSERT_EQ(set_cursor(rig.dev, 7, 9, 0), 0);
    EXPECT_EQ(write_text(rig.dev, 0, "ABC", 0, 99, 99, 0), 0);  // the colour checks come after the count
    const CursorPosition c = get_cursor(rig.dev, 0);
    EXPECT_EQ(c.row, 7);
    EXPECT_EQ(c.column, 9);
    EXPECT_EQ(row_text(rig.machine, 7), std::string(80, ' '));
}

TEST(WriteText, WrapsPastColumn80AndPastRow25) {
    for (int adapter : {1, 2, 3}) {
        Rig rig{adapter};
        enter_graphics(rig.dev);
        ASSERT_EQ(set_cursor(rig.dev, 25, 79, 0), 0);
        ASSERT_EQ(write_text(rig.dev, 0, "ABC", 3, 1, 0, 0), 0);
        EXPECT_EQ(row_text(rig.machine, 25).substr(78), "AB") << adapter;
        EXPECT_EQ(row_text(rig.machine, 1).substr(0, 2), "C ") << adapter;
        const CursorPosition c = get_cursor(rig.dev, 0);
        EXPECT_EQ(c.row, 1) << adapter;
        EXPECT_EQ(c.column, 2) << adapter;
    }
}

TEST(WriteText, RowEndContinuesOnTheNextRowInText) {
    Rig rig{2};
    ASSERT_EQ(set_cursor(rig.dev, 3, 80, 0), 0);
    ASSERT_EQ(write_text(rig.dev, 0, "xy", 2, 7, 1, 0), 0);
    EXPECT_EQ(row_text(rig.machine, 3)[79], 'x');
    EXPECT_EQ(row_text(rig.machine, 4)[0], 'y');
    // Attribute: foreground 7 on background 1, seen in the frame's colours.
    const Frame f = rig.frame();
    EXPECT_EQ(f.at(0, 3 * 14 + 0), 1);  // the top glyph row of 'y' is background
}

TEST(WriteText, Statuses) {
    Rig rig{2};
    EXPECT_EQ(write_text(rig.dev, 8, "A", 1, 1, 0, 0), 1);   // text pages 0 to 7
    EXPECT_EQ(write_text(rig.dev, -1, "A", 1, 1, 0, 0), 1);
    EXPECT_EQ(write_text(rig.dev, 0, "A", 1, 16, 0, 0), 2);
    EXPECT_EQ(write_text(rig.dev, 0, "A", 1, 1, 8, 0), 3);
    EXPECT_EQ(row_text(rig.machine, 1), std::string(80, ' '));
    enter_graphics(rig.dev);
    EXPECT_EQ(write_text(rig.dev, 2, "A", 1, 1, 0, 0), 1);   // EGA graphics: pages 0 and 1
    EXPECT_EQ(write_text(rig.dev, 0, "A", 1, 1, 99, 0), 0);  // the background is not read in graphics

    Rig cga{1};
    enter_graphics(cga.dev);
    EXPECT_EQ(write_text(cga.dev, 0, "A", 1, 2, 0, 0), 2);   // two colours
    EXPECT_EQ(write_text(cga.dev, 1, "A", 1, 1, 0, 0), 1);   // one page without the monochrome service
}

TEST(WriteText, CountBeyondTheTextWritesOnlyTheText) {
    Rig rig{2};
    ASSERT_EQ(write_text(rig.dev, 0, "AB", 10, 7, 0, 0), 0);
    EXPECT_EQ(row_text(rig.machine, 1).substr(0, 4), "AB  ");
    EXPECT_EQ(get_cursor(rig.dev, 0).column, 3);
}

// The cell of row 2, column 3 in graphics: glyph pixels in the foreground,
// the rest of the cell colour 0; exclusive-or twice gives back the picture.
struct CellCase {
    int adapter;
    int cell_width, cell_height;
};

class TextCell : public ::testing::TestWithParam<CellCase> {};

TEST_P(TextCell, GlyphReplacesTheCellAndExclusiveOrTwiceRestoresIt) {
    const CellCase p = GetParam();
    Rig rig{p.adapter};
    enter_graphics(rig.dev);
    const int x0 = 2 * p.cell_width, y0 = 1 * p.cell_height;
    // A diagonal through the cell first.
    ASSERT_EQ(draw_shape(rig.dev, 0, x0, y0, x0 + p.cell_width - 1, y0 + p.cell_height - 1, 1, 0, 0, 0, {}), 0);
    const Frame before = rig.frame();

    ASSERT_EQ(set_cursor(rig.dev, 2, 3, 0), 0);
    ASSERT_EQ(write_text(rig.dev, 0, "g", 1, 1, 0, 0), 0);
    Frame f = rig.frame();
    for (int gy = 0; gy < p.cell_height; ++gy)
        for (int gx = 0; gx < p.cell_width; ++gx) {
            const uint8_t row = p.cell_height == 8 ? glyphs_8x8['g'][gy] : glyphs_8x14['g'][gy];
            const bool glyph = gx < 8 && (row & (0x80 >> gx));
            EXPECT_EQ(f.at(x0 + gx, y0 + gy) != 0, glyph) << gx << "," << gy;
        }

    // Over the diagonal again, with exclusive-or, twice.
    Rig again{p.adapter};
    enter_graphics(again.dev);
    ASSERT_EQ(draw_shape(again.dev, 0, x0, y0, x0 + p.cell_width - 1, y0 + p.cell_height - 1, 1, 0, 0, 0, {}), 0);
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(set_cursor(again.dev, 2, 3, 0), 0);
        ASSERT_EQ(write_text(again.dev, 0, "g", 1, 1, 0, 1), 0);
        if (i == 0) {
            EXPECT_NE(again.frame().pixels, before.pixels);
        }
    }
    EXPECT_EQ(again.frame().pixels, before.pixels);
    EXPECT_EQ(row_text(again.machine, 2)[2], ' ');  // erased, as on the screen
}

INSTANTIATE_TEST_SUITE_P(Adapters, TextCell,
                         ::testing::Values(CellCase{1, 8, 8}, CellCase{2, 8, 14}, CellCase{3, 9, 14}),
                         [](const auto& info) { return adapter_name(info.param.adapter); });

TEST(Cursor, StatusesFollowTheCurrentMode) {
    Rig rig{1};
    EXPECT_EQ(set_cursor(rig.dev, 26, 1, 0), 1);
    EXPECT_EQ(set_cursor(rig.dev, 0, 1, 0), 1);
    EXPECT_EQ(set_cursor(rig.dev, 1, 81, 0), 1);
    EXPECT_EQ(set_cursor(rig.dev, 1, 1, 8), 2);
    EXPECT_EQ(set_cursor(rig.dev, 1, 1, 7), 0);
    ASSERT_EQ(set_screen_mode(rig.dev, 0, 1, 40, 0), 0);
    EXPECT_EQ(set_cursor(rig.dev, 1, 41, 0), 1);   // 40 columns now
    EXPECT_EQ(set_cursor(rig.dev, 25, 40, 0), 0);
    enter_graphics(rig.dev);
    EXPECT_EQ(set_cursor(rig.dev, 1, 1, 1), 2);    // CGA mode 6: page 0 only
    EXPECT_EQ(get_cursor(rig.dev, 1).status, 1);
    EXPECT_EQ(get_cursor(rig.dev, 0).status, 0);

    Rig herc{3};
    enter_graphics(herc.dev);
    EXPECT_EQ(set_cursor(herc.dev, 4, 5, 1), 0);   // two pages with the monochrome service
    const CursorPosition c = get_cursor(herc.dev, 1);
    EXPECT_EQ(c.status, 0);
    EXPECT_EQ(c.row, 4);
    EXPECT_EQ(c.column, 5);
    EXPECT_EQ(get_cursor(herc.dev, 0).row, 1);     // each page its own cursor
    EXPECT_EQ(get_cursor(herc.dev, 2).status, 1);
}

}  // namespace
}  // namespace skelmar::test
