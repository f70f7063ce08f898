// Cursor and text on the text screens and in the text cells of the graphics
// screens.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "device/graphics_device.hpp"
#include "device/hercules_service.hpp"
#include "device_rig.hpp"
#include "platform/glyphs.hpp"

namespace skelmar::test {
namespace {

// row takes the screen's 1-based row number; displayed_text is indexed from 0.
std::string row_text(const Machine& m, int row) { return displayed_text(m)[row - 1]; }

TEST(WriteText, CountZeroReturnsAtOnceAndKeepsTheCursor) {
    Rig rig{2};
    ASSERT_EQ(set_cursor(rig.dev, 7, 9, 0), 0);
    EXPECT_EQ(write_text(rig.dev, 0, "ABC", 0, 99, 99, 0), 0);  // the colour checks come after the count
    const CursorPosition c = get_cursor(rig.dev, 0);
    EXPECT_EQ(c.row, 7);
    EXPECT_EQ(c.column, 9);
    // Row 7 is still blank, so nothing was written at the cursor.
    EXPECT_EQ(row_text(rig.machine, 7), std::string(80, ' '));
}

TEST(WriteText, WrapsPastColumn80AndPastRow25) {
    for (int adapter : {1, 2, 3}) {
        Rig rig{adapter};
        enter_graphics(rig.dev);
        ASSERT_EQ(set_cursor(rig.dev, 25, 79, 0), 0);
        // On each adapter, 'A' goes to column 79 and 'B' to column 80. 'C' wraps to row 1, column
        // 1, which leaves the cursor at row 1, column 2.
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
    // In text mode a cursor at column 80 writes 'x' in the last cell and carries 'y' to column 1
    // of the next row.
    ASSERT_EQ(write_text(rig.dev, 0, "xy", 2, 7, 1, 0), 0);
    EXPECT_EQ(row_text(rig.machine, 3)[79], 'x');
    EXPECT_EQ(row_text(rig.machine, 4)[0], 'y');
    // Attribute: foreground 7 on background 1, seen in the frame's colours.
    const Frame f = rig.frame();
    // With 14-pixel rows, text rows 1 to 3 take pixel rows 0 to 41, so pixel row 42 is the top of
    // 'y' in row 4.
    EXPECT_EQ(f.at(0, 3 * 14 + 0), 1);  // the top glyph row of 'y' is background
}

TEST(WriteText, Statuses) {
    Rig rig{2};
    EXPECT_EQ(write_text(rig.dev, 8, "A", 1, 1, 0, 0), 1);   // text pages 0 to 7
    EXPECT_EQ(write_text(rig.dev, -1, "A", 1, 1, 0, 0), 1);
    EXPECT_EQ(write_text(rig.dev, 0, "A", 1, 16, 0, 0), 2);
    EXPECT_EQ(write_text(rig.dev, 0, "A", 1, 1, 8, 0), 3);
    // None of the rejected calls wrote anything to row 1.
    EXPECT_EQ(row_text(rig.machine, 1), std::string(80, ' '));
    enter_graphics(rig.dev);
    // In EGA graphics a page of 2 is already out of range, while in text mode pages up to 7 pass.
    EXPECT_EQ(write_text(rig.dev, 2, "A", 1, 1, 0, 0), 1);   // EGA graphics: pages 0 and 1
    EXPECT_EQ(write_text(rig.dev, 0, "A", 1, 1, 99, 0), 0);  // the background is not read in graphics

    Rig cga{1};
    enter_graphics(cga.dev);
    // Two-colour graphics accepts colours 0 and 1 only. Without the monochrome service, page 0 is
    // the only page.
    EXPECT_EQ(write_text(cga.dev, 0, "A", 1, 2, 0, 0), 2);   // two colours
    EXPECT_EQ(write_text(cga.dev, 1, "A", 1, 1, 0, 0), 1);   // one page without the monochrome service
}

TEST(WriteText, CountBeyondTheTextWritesOnlyTheText) {
    Rig rig{2};
    // The count is 10 but the text has 2 characters. Only "AB" is written and the cursor moves
    // just past it, to column 3.
    ASSERT_EQ(write_text(rig.dev, 0, "AB", 10, 7, 0, 0), 0);
    EXPECT_EQ(row_text(rig.machine, 1).substr(0, 4), "AB  ");
    EXPECT_EQ(get_cursor(rig.dev, 0).column, 3);
}

// The cell of row 2, column 3 in graphics: glyph pixels in the foreground,
// the rest of the cell colour 0; exclusive-or twice gives back the picture.
struct CellCase {
    int adapter;
    // This is the pixel size of one text cell on that adapter. The Hercules cell is 9 pixels wide,
    // one column wider than its glyph.
    int cell_width, cell_height;
};

class TextCell : public ::testing::TestWithParam<CellCase> {};

TEST_P(TextCell, GlyphReplacesTheCellAndExclusiveOrTwiceRestoresIt) {
    const CellCase p = GetParam();
    Rig rig{p.adapter};
    enter_graphics(rig.dev);
    // Row 2 and column 3 are the second row and third column of cells. On Hercules this gives x0 =
    // 2 × 9 = 18 and y0 = 14.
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
            // The high bit of a glyph row is the leftmost pixel. Columns 8 and beyond, only
            // present in the 9-wide Hercules cell, are never glyph, so they must be colour 0 over
            // the diagonal.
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
            // The first exclusive-or write has to change the picture, or the restore checked below
            // would prove nothing.
            EXPECT_NE(again.frame().pixels, before.pixels);
        }
    }
    EXPECT_EQ(again.frame().pixels, before.pixels);
    // After the second exclusive-or the text shadow holds a blank for that cell.
    EXPECT_EQ(row_text(again.machine, 2)[2], ' ');  // erased, as on the screen
}

INSTANTIATE_TEST_SUITE_P(Adapters, TextCell,
                         ::testing::Values(CellCase{1, 8, 8}, CellCase{2, 8, 14}, CellCase{3, 9, 14}),
                         [](const auto& info) { return adapter_name(info.param.adapter); });

// Runs of characters handed to the video service at once must leave every
// byte the requests made one by one would: page memory, the text shadows,
// the cursors and the monochrome service's own state. Each step runs on a
// rig of each kind and the two are compared after it.
struct TextStep {
    const char* name;
    void (*run)(DeviceState& dev, int adapter);
};

// put moves the page's cursor and then writes the whole string as the count. Its ASSERTs return
// only from put, not from the step that called it.
void put(DeviceState& dev, int32_t page, int32_t row, int32_t column, std::string_view text, int32_t colour,
         int32_t background = 0, int32_t exclusive_or = 0) {
    ASSERT_EQ(set_cursor(dev, row, column, page), 0);
    ASSERT_EQ(write_text(dev, page, text, static_cast<int32_t>(text.size()), colour, background, exclusive_or), 0);
}

// lit is 7 on the EGA and 1 on the two-colour adapters, a colour that write_text accepts on each
// of them.
int32_t lit(int adapter) { return adapter == 2 ? 7 : 1; }

// Help-panel-like lines over a picture, then the same after a clear.
void panel_lines(DeviceState& dev, int adapter) {
    ASSERT_EQ(draw_shape(dev, 0, 0, 0, 300, 180, lit(adapter), 0, 0, 0, {}), 0);
    for (int32_t row = 3; row <= 23; ++row) put(dev, 0, row, 1, "F2=Time   F5=Pointing   ", lit(adapter));
}
// The steps run in order, each one on whatever screen the step before it left. Entering graphics
// has to come first, because the panel steps draw in graphics.
const TextStep steps[] = {
    {"graphics entry", [](DeviceState& dev, int) { enter_graphics(dev); }},
    {"panel over a picture", panel_lines},
    {"panel after a clear",
     [](DeviceState& dev, int adapter) {
         clear_screen(dev);
         panel_lines(dev, adapter);
     }},
    {"exclusive-or twice and over a glyph",
     [](DeviceState& dev, int adapter) {
         put(dev, 0, 5, 10, "XOR x", lit(adapter), 0, 1);
         put(dev, 0, 5, 10, "XOR", lit(adapter), 0, 1);
         put(dev, 0, 5, 11, "Fq", lit(adapter), 0, 1);
     }},
    {"wrap past column 80 and row 25",
     [](DeviceState& dev, int adapter) { put(dev, 0, 25, 77, "wrap!", lit(adapter)); }},
    {"colour 0 and the joining block characters",
     [](DeviceState& dev, int adapter) {
         put(dev, 0, 8, 1, "dark", 0);
         put(dev, 0, 9, 1, "\xB0\xB1\xDB\xC4\xC4\xCD\xDF", lit(adapter));
     }},
    {"colour changes",
     [](DeviceState& dev, int adapter) {
         // The loop uses all 16 colours on the EGA and two elsewhere. colour % 3 == 2 turns
         // exclusive-or on for colours 2, 5, 8, 11 and 14.
         for (int32_t colour = 0; colour < (adapter == 2 ? 16 : 2); ++colour)
             put(dev, 0, 10 + colour % 12, 30 + colour, "Colour", colour, 0, colour % 3 == 2);
     }},
    {"second page",
     [](DeviceState& dev, int adapter) {
         // Page 1 is skipped on the CGA because its graphics mode has page 0 only.
         if (adapter != 1) put(dev, 1, 12, 70, "page 1 text", lit(adapter));
     }},
    {"colour text, 80 columns, page 3",
     [](DeviceState& dev, int) {
         leave_graphics_colour(dev);
         put(dev, 0, 24, 78, "text wraps", 14, 1);
         // Kind 0 variant 1 at 80 columns with page 3 gives the colour text screen, which has
         // pages up to 7.
         ASSERT_EQ(set_screen_mode(dev, 0, 1, 80, 3), 0);
         put(dev, 3, 2, 5, "blink", 4, 7, 1);
     }},
    {"40 columns",
     [](DeviceState& dev, int) {
         ASSERT_EQ(set_screen_mode(dev, 0, 0, 40, 0), 0);
         put(dev, 0, 1, 38, "forty", 7, 2);
     }},
    {"320 x 200",
     [](DeviceState& dev, int) {
         ASSERT_EQ(set_screen_mode(dev, 1, 0, 80, 0), 0);
         put(dev, 0, 25, 39, "four", 3, 0, 1);
     }},
    {"monochrome text",
     [](DeviceState& dev, int) {
         ASSERT_EQ(set_screen_mode(dev, 3, 0, 80, 0), 0);
         put(dev, 0, 13, 70, "monochrome text", 7, 0);
     }},
    {"the EGA modes",
     [](DeviceState& dev, int adapter) {
         if (adapter != 2) return;
         for (int32_t kind = 4; kind <= 7; ++kind) {
             ASSERT_EQ(set_screen_mode(dev, kind, 0, 80, 1), 0);
             // 9 % 4 is 1, keeping the colour within range in kind 6. kind % 2 turns exclusive-or
             // on for kinds 5 and 7.
             put(dev, 1, 25, 38, "EGA mode", 9 % (kind == 6 ? 4 : 16), 0, kind % 2);
         }
     }},
    {"graphics again",
     [](DeviceState& dev, int adapter) {
         enter_graphics(dev);
         panel_lines(dev, adapter);
     }},
};

void expect_same_screens(const Rig& fast, const Rig& slow) {
    const VideoState& f = fast.machine.video();
    const VideoState& s = slow.machine.video();
    EXPECT_EQ(f.mode, s.mode);
    EXPECT_EQ(f.active_page, s.active_page);
    EXPECT_EQ(f.cursors, s.cursors);
    EXPECT_EQ(f.colour_text, s.colour_text);
    EXPECT_EQ(f.graphics, s.graphics);
    EXPECT_EQ(f.shadow, s.shadow);
    EXPECT_EQ(fast.machine.hercules().memory, slow.machine.hercules().memory);
    EXPECT_EQ(fast.machine.hercules().shadow, slow.machine.hercules().shadow);
    // The keyboard wait count is compared too, because screen work restarts it. A run has to
    // restart it just as separate requests do.
    EXPECT_EQ(fast.machine.keyboard_idle_count(), slow.machine.keyboard_idle_count());
    // Both rigs must have the monochrome service or neither must, before its state is read through
    // the pointer.
    ASSERT_EQ(fast.dev.hercules == nullptr, slow.dev.hercules == nullptr);
    if (fast.dev.hercules != nullptr) {
        EXPECT_EQ(fast.dev.hercules->cursors, slow.dev.hercules->cursors);
        EXPECT_EQ(fast.dev.hercules->drawn_page, slow.dev.hercules->drawn_page);
        EXPECT_EQ(fast.dev.hercules->draw_mode, slow.dev.hercules->draw_mode);
    }
    EXPECT_EQ(displayed_text(fast.machine), displayed_text(slow.machine));
    EXPECT_EQ(fast.frame().pixels, slow.frame().pixels);
}

class TextRuns : public ::testing::TestWithParam<int> {};

TEST_P(TextRuns, RunsLeaveWhatCharacterByCharacterRequestsLeave) {
    const int adapter = GetParam();
    Rig fast{adapter}, slow{adapter};
    // The slow rig sends each character as its own request, and that is the result the fast rig's
    // runs must match.
    slow.dev.direct_text = false;
    for (const TextStep& step : steps) {
        SCOPED_TRACE(step.name);
        step.run(fast.dev, adapter);
        step.run(slow.dev, adapter);
        expect_same_screens(fast, slow);
    }
    // The comparison means something only if the runs were taken at once.
    enter_graphics(fast.dev);
    // The helper must accept a run on the fast rig after all the steps, showing that runs were
    // still taken at once.
    EXPECT_TRUE(fast.machine.video_text_run(0, 1, "run", 80));
}

INSTANTIATE_TEST_SUITE_P(Adapters, TextRuns, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return adapter_name(info.param); });

TEST(WriteText, CodeInFrontOfTheVideoServiceSeesEveryCharacter) {
    Rig plain{2}, watched{2};
    // Only requests with function 0x09 are counted, and only on the watched rig.
    const RequestCounter& characters = count_video_requests(watched, 0x09);  // write character
    for (Rig* rig : {&plain, &watched}) {
        enter_graphics(rig->dev);
        put(rig->dev, 0, 4, 2, "seven c", 5);
    }
    // "seven c" has 7 characters, and each one reached the code in front of the video service as
    // its own request.
    EXPECT_EQ(characters.count, 7);
    // With code in front, a run is refused, yet the picture and the shadow still match the plain
    // rig's.
    EXPECT_FALSE(watched.machine.video_text_run(0, 1, "x", 80));
    EXPECT_EQ(watched.machine.video().graphics, plain.machine.video().graphics);
    EXPECT_EQ(watched.machine.video().shadow, plain.machine.video().shadow);
}

TEST(Cursor, StatusesFollowTheCurrentMode) {
    Rig rig{1};
    EXPECT_EQ(set_cursor(rig.dev, 26, 1, 0), 1);
    EXPECT_EQ(set_cursor(rig.dev, 0, 1, 0), 1);
    // Rows 1 to 25 and columns 1 to 80 are valid here, and 1 is returned for anything outside
    // them. A bad page returns 2.
    EXPECT_EQ(set_cursor(rig.dev, 1, 81, 0), 1);
    EXPECT_EQ(set_cursor(rig.dev, 1, 1, 8), 2);
    EXPECT_EQ(set_cursor(rig.dev, 1, 1, 7), 0);
    ASSERT_EQ(set_screen_mode(rig.dev, 0, 1, 40, 0), 0);
    EXPECT_EQ(set_cursor(rig.dev, 1, 41, 0), 1);   // 40 columns now
    EXPECT_EQ(set_cursor(rig.dev, 25, 40, 0), 0);
    enter_graphics(rig.dev);
    EXPECT_EQ(set_cursor(rig.dev, 1, 1, 1), 2);    // CGA mode 6: page 0 only
    // get_cursor gives status 1 for a page the current mode lacks.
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
    // The monochrome service's two pages are 0 and 1, so page 2 gives status 1.
    EXPECT_EQ(get_cursor(herc.dev, 2).status, 1);
}

}  // namespace
}  // namespace skelmar::test
