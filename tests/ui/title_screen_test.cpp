// The title page at start-up.
#include <gtest/gtest.h>

#include <string>

#include "device/device_rig.hpp"
#include "device/graphics_device.hpp"
#include "ui/title_screen.hpp"

namespace skelmar::test {
namespace {

// Code page 437 double-line box-drawing characters B9h to BCh and C8h to CEh.
bool box_drawing(unsigned char c) { return (c >= 0xB9 && c <= 0xBC) || (c >= 0xC8 && c <= 0xCE); }
// The sky: points, plus signs, asterisks, small circles, double quotes and
// small crosses.
bool star(unsigned char c) { return c == '.' || c == '+' || c == '*' || c == 0xF8 || c == '"' || c == 'x'; }

class TitleScreen : public ::testing::TestWithParam<bool> {};

// On the text screen the program starts in (with or without an EGA): the
// whole page without scrolling, the name on lines 8 to 11, the prompt on
// line 23 from column 33, and a sky elsewhere. Only a key pressed while the
// page is up ends the wait.
TEST_P(TitleScreen, PageFillsTheStartScreenAndAKeyEndsIt) {
    Machine machine(GetParam());
    DisplayState display;
    DeviceState dev(machine, display);
    ScriptedTypist typist;
    typist.script = {KeyEvent{'q', 0x10}, KeyEvent{'w', 0x11}};
    machine.set_host(&typist);
    machine.keyboard().push(KeyEvent{'a', 0x1E});  // typed ahead: discarded

    show_title_screen(dev);
    machine.set_host(nullptr);

    // The key typed ahead was dropped and one key ended the wait.
    EXPECT_EQ(typist.script.size(), 1u);
    EXPECT_EQ(machine.video().mode, 3);

    const auto rows = displayed_text(machine);
    int box_cells = 0, stars = 0;
    for (int r = 0; r < 25; ++r) {
        ASSERT_EQ(rows[r].size(), 80u);
        for (int c = 0; c < 80; ++c) {
            const auto ch = static_cast<unsigned char>(rows[r][c]);
            if (box_drawing(ch)) {
                ++box_cells;
                EXPECT_TRUE(r >= 7 && r <= 10) << "box character on line " << r + 1;
            } else if (r == 22 && c >= 32 && c < 49) {
                continue;
            } else {
                EXPECT_TRUE(ch == ' ' || star(ch)) << "line " << r + 1 << " column " << c + 1 << ": " << int(ch);
                stars += star(ch);
            }
        }
    }
    EXPECT_EQ(rows[22].substr(32, 17), "< Press any key >");
    EXPECT_EQ(rows[22].substr(30, 2), "  ");
    EXPECT_GT(box_cells, 80);
    EXPECT_GT(stars, 40);
    // Every line of the page landed on its own row: nothing scrolled.
    for (int r = 0; r < 25; ++r) EXPECT_EQ(rows[r], title_screen_page()[r]) << "line " << r + 1;
}

INSTANTIATE_TEST_SUITE_P(Machines, TitleScreen, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "WithEga" : "WithCga"; });

// The name reads left to right in seven letters: seven groups of columns
// holding box characters, separated by empty columns across lines 8 to 11.
TEST(TitlePage, NameInSevenLargeLetters) {
    const auto& page = title_screen_page();
    int groups = 0;
    bool in_letter = false;
    for (int c = 0; c < 80; ++c) {
        bool any = false;
        for (int r = 7; r <= 10; ++r) any = any || box_drawing(static_cast<unsigned char>(page[r][c]));
        // Letters with a gap inside (the stroke of M) are one group once the
        // gap is at most two columns wide.
        if (any && !in_letter) ++groups;
        if (any) in_letter = true;
        else if (c + 1 < 80) {
            bool next = false;
            for (int r = 7; r <= 10; ++r) next = next || box_drawing(static_cast<unsigned char>(page[r][c + 1]));
            if (!next) in_letter = false;
        }
    }
    EXPECT_EQ(groups, 7);
}

}  // namespace
}  // namespace skelmar::test
