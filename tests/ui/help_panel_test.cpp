// The help panel beside the picture on each adapter, and the exit hint of
// help mode on the text screen.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "device/device_rig.hpp"
#include "device/graphics_device.hpp"
#include "ui/help_panel.hpp"

namespace skelmar::test {
namespace {

// The menu pages as they must appear, typed in from the menu layout rather
// than taken from the program's table; padded to the panel width below.
using Page = std::array<const char*, 21>;
const std::array<Page, 6> expected_pages = {{
    {"Hit F1 for Help mode,", "or following keys for", "help menu printed here:", " F2=Time   F5=Pointing",
     " F3=Field  F6=Observer", " F4=Scene  F7=Misc.", "       Time Menu:", "u -Zero time step", "j -Run time",
     "i -Increase step 1s", "o -Increase step 10s", "p -Increase step 100s", "[ -Increase step 1000s",
     "k -Decrease step 1s", "l -Decrease step 10s", "; -Decrease step 100s", "' -Decrease step 1000s",
     ". -Input date, UT", ", -See/adjust time step", "m -Reverse time step", "s -Toggle trace on/off"},
    {"Hit F1 for Help mode,", "or following keys for", "help menu printed here:", "", " F2=Time   F5=Pointing",
     " F3=Field  F6=Observer", " F4=Scene  F7=Misc.", "", "      Pointing Menu:", "", "t -Cycles viewed body",
     "= -Hit with body #", "/ -Input RA and DEC", "d -Offset to left", "f -Offset to right", "r -Offset up",
     "e -Offset down", "h -Zero offsets", "+ -Fix/unfix RA & DEC", "", ""},
    {"Hit F1 for Help mode,", "or following keys for", "help menu printed here:", "", " F2=Time   F5=Pointing",
     " F3=Field  F6=Observer", " F4=Scene  F7=Misc.", "", "    Observer Menu:", "", "g -Observe from S/C",
     "5 -Observe from Earth", "6 -Observe from space:", "  9 -Over planet pole", "  0 -In planet equator",
     "  7 -Increase distance", "  8 -Decrease distance", "  # -Long, Lat, distance", "", "", ""},
    {"Hit F1 for Help mode,", "or following keys for", "help menu printed here:", "", " F2=Time   F5=Pointing",
     " F3=Field  F6=Observer", " F4=Scene  F7=Misc.", "", "      Field Menu:", "", "c -Zoom in", "v -Zoom out",
     "! -Input any field", "x -Cycle field sizes", "3 -Rotate field CCW", "4 -Rotate field CW",
     "2 -Zero field rotation", "N -Toggle N. Celestial", "   up and normal field", "", ""},
    {"Hit F1 for Help mode,", "or following keys for", "help menu printed here:", "", " F2=Time   F5=Pointing",
     " F3=Field  F6=Observer", " F4=Scene  F7=Misc.", "", "     Scene Menu:", "", "a -Body grids on/off",
     "z -Body landmarks on/off", "w -Level of labeling (3)", "& -Resolution factor", "q -Star magnitude limit",
     "Q -Remove all stars", "", "", "", "", ""},
    {"Hit F1 for Help mode,", "or following keys for", "help menu printed here:", "", " F2=Time   F5=Pointing",
     " F3=Field  F6=Observer", " F4=Scene  F7=Misc.", "", "   Miscellaneous Menu:", "",
     "n -Sensitivity: 4 levels", "   of zoom, point,", "   rotation", "A -RA and DEC of stars",
     "Z -Parameter status", "y -Exit program", "   (confirmation needed)", "$ -Screen dimensions", "", "", ""},
}};

std::string padded(const char* text) {
    std::string s = text;
    s.resize(24, ' ');
    return s;
}

// Text rows 3 to 23, columns 1 to 24 of the displayed page.
std::array<std::string, 21> panel_cells(const Machine& machine) {
    const auto rows = displayed_text(machine);
    std::array<std::string, 21> cells;
    for (int k = 0; k < 21; ++k) cells[k] = rows[k + 2].substr(0, 24);
    return cells;
}

struct PanelRig {
    explicit PanelRig(int adapter) : rig(adapter) { install_help_panel(rig.dev, panel); }
    Rig rig;
    HelpPanelState panel;
};

class HelpPanelOnAdapter : public ::testing::TestWithParam<int> {};

// Every page on the screen of each adapter, drawn the way the pictures draw
// it: a cleared graphics screen shows the page held in help_panel.
TEST_P(HelpPanelOnAdapter, EveryPageAppearsBesideThePicture) {
    PanelRig p(GetParam());
    enter_graphics(p.rig.dev);
    for (int page = 1; page <= 6; ++page) {
        p.rig.display.help_panel = page;
        clear_and_show_panel(p.rig.dev);
        const auto cells = panel_cells(p.rig.machine);
        for (int k = 0; k < 21; ++k)
            EXPECT_EQ(cells[k], padded(expected_pages[page - 1][k])) << "page " << page << " line " << k + 1;
        // Nothing beyond column 24 nor on rows 1, 2, 24 and 25.
        const auto rows = displayed_text(p.rig.machine);
        for (int r = 0; r < 25; ++r) {
            const size_t from = (r >= 2 && r <= 22) ? 24 : 0;
            EXPECT_EQ(rows[r].find_first_not_of(' ', from), std::string::npos) << "row " << r + 1;
        }
    }
}

// White (scene colour 7) on the EGA; lit on the two-colour screens, where
// every pixel of the panel is 0 or 1.
TEST_P(HelpPanelOnAdapter, PanelColour) {
    PanelRig p(GetParam());
    enter_graphics(p.rig.dev);
    const int want = GetParam() == 2 ? 7 : 1;
    EXPECT_EQ(p.panel.colour, want);
    const Frame f = p.rig.frame();
    const int cell_w = GetParam() == 3 ? 9 : 8, cell_h = GetParam() == 1 ? 8 : 14;
    int lit = 0;
    for (int y = 2 * cell_h; y < 23 * cell_h; ++y)
        for (int x = 0; x < 24 * cell_w; ++x) {
            const int c = f.at(x, y);
            if (c != 0) {
                ++lit;
                ASSERT_EQ(c, want) << x << "," << y;
            }
        }
    EXPECT_GT(lit, 1000);
}

INSTANTIATE_TEST_SUITE_P(Adapters, HelpPanelOnAdapter, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return adapter_name(info.param); });

TEST(HelpPanel, StartUpShowsTheFieldPage) {
    PanelRig p(2);
    ASSERT_EQ(p.rig.display.help_panel, 4);
    enter_graphics(p.rig.dev);
    EXPECT_EQ(panel_cells(p.rig.machine)[8], padded("      Field Menu:"));
}

// A page chosen with a function key is remembered, so the next cleared
// picture (and every one after it) shows it again.
TEST(HelpPanel, ChosenPageStaysForLaterPictures) {
    PanelRig p(2);
    enter_graphics(p.rig.dev);
    show_help_panel(p.rig.dev, p.panel, 5);
    EXPECT_EQ(p.rig.display.help_panel, 5);
    EXPECT_EQ(panel_cells(p.rig.machine)[8], padded("     Scene Menu:"));
    clear_and_show_panel(p.rig.dev);
    EXPECT_EQ(panel_cells(p.rig.machine)[8], padded("     Scene Menu:"));
    leave_graphics_colour(p.rig.dev);
    enter_graphics(p.rig.dev);
    EXPECT_EQ(panel_cells(p.rig.machine)[8], padded("     Scene Menu:"));
}

// The panel replaces whatever its cells held (a shorter page's blanks
// included) and leaves the cells to its right alone.
TEST(HelpPanel, OverwritesItsCellsOnly) {
    PanelRig p(1);
    enter_graphics(p.rig.dev);
    show_help_panel(p.rig.dev, p.panel, 1);
    set_cursor(p.rig.dev, 20, 1, 0);
    const std::string marks(30, '#');
    write_text(p.rig.dev, 0, marks, 30, 1, 0, 0);
    show_help_panel(p.rig.dev, p.panel, 5);
    const auto rows = displayed_text(p.rig.machine);
    EXPECT_EQ(rows[19].substr(0, 24), std::string(24, ' '));
    EXPECT_EQ(rows[19].substr(24, 6), "######");
    EXPECT_EQ(rows[2].substr(0, 24), padded("Hit F1 for Help mode,"));
}

TEST(HelpPanel, PageOutsideTheMenuIsIgnored) {
    PanelRig p(2);
    enter_graphics(p.rig.dev);
    show_help_panel(p.rig.dev, p.panel, 3);
    for (int bad : {0, 7, -1}) {
        show_help_panel(p.rig.dev, p.panel, bad);
        EXPECT_EQ(p.rig.display.help_panel, 3);
        EXPECT_EQ(panel_cells(p.rig.machine)[8], padded("    Observer Menu:"));
    }
    EXPECT_TRUE(help_panel_line(7, 1).empty());
    EXPECT_TRUE(help_panel_line(1, 22).empty());
}

// On the text screen the hint blinks green in row 1 from column 55, and the
// cursor returns to where the console was writing.
TEST(ExitHelpHint, WrittenAtTopRightAndCursorRestored) {
    for (int adapter : {1, 2, 3}) {
        PanelRig p(adapter);
        enter_graphics(p.rig.dev);
        leave_graphics_colour(p.rig.dev);
        set_cursor(p.rig.dev, 17, 9, 0);
        show_exit_help_hint(p.rig.dev);
        const auto rows = displayed_text(p.rig.machine);
        EXPECT_EQ(rows[0].substr(54, 20), " Hit F8 to exit help") << adapter_name(adapter);
        EXPECT_EQ(rows[0].find_first_not_of(' '), 55u);
        const CursorPosition c = get_cursor(p.rig.dev, 0);
        EXPECT_EQ(c.row, 17);
        EXPECT_EQ(c.column, 9);
        // Attribute of row 1, column 56 ('H'): green with the blink bit, in
        // the colour text memory or, on the monochrome card, in its own.
        const size_t attribute = (0 * 80 + 55) * 2 + 1;
        const uint8_t got = p.rig.machine.video().mode == 7 ? p.rig.machine.hercules().memory[attribute]
                                                            : p.rig.machine.video().colour_text[attribute];
        EXPECT_EQ(got, 0x82) << adapter_name(adapter);
    }
}

}  // namespace
}  // namespace skelmar::test
