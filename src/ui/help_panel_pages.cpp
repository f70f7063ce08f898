// The six pages of the help panel, 21 lines of 24 characters each.
#include <array>
#include <string_view>

#include "ui/help_panel.hpp"

namespace skelmar {

namespace {

using PanelLine = std::array<char, help_panel_width>;
using PanelPage = std::array<PanelLine, help_panel_lines>;
using PageText = std::array<std::string_view, help_panel_lines>;

// Fills every line to 24 characters with blanks; a line longer than the
// panel does not compile (the throw is not a constant expression).
constexpr PanelPage pad_page(const PageText& text) {
    // Value-initialised so the constexpr evaluation starts from defined characters; every one of
    // them is overwritten below.
    PanelPage page{};
    // Runs over all 21 lines: a page given fewer texts (the pointing page lists 19) has empty
    // views for the rest, and these become all-blank lines.
    for (size_t k = 0; k < page.size(); ++k) {
        // The pages table is built at compile time, so reaching this throw stops compilation
        // instead of cutting the text short.
        if (text[k].size() > page[k].size()) throw "help panel line wider than the panel";
        // Copies the text and fills the rest with blanks; for example "j -Run time" is 11
        // characters, so 0-based columns 11 to 23 become blanks. No terminating zero is stored.
        for (size_t c = 0; c < page[k].size(); ++c) page[k][c] = c < text[k].size() ? text[k][c] : ' ';
    }
    return page;
}

// Lines 1 to 3 of every page, and the three function-key lines.
constexpr std::string_view intro_1 = "Hit F1 for Help mode,";
constexpr std::string_view intro_2 = "or following keys for";
constexpr std::string_view intro_3 = "help menu printed here:";
// The function-key lines start with one blank and pair two keys per line; like the intro lines
// they are shared by every page, so a change here changes the top of all six pages.
constexpr std::string_view keys_1 = " F2=Time   F5=Pointing";
constexpr std::string_view keys_2 = " F3=Field  F6=Observer";
constexpr std::string_view keys_3 = " F4=Scene  F7=Misc.";

// Page 1 has no blank lines; the others leave line 4, 8 and 10 blank around
// the function keys and the title, and start their menu on line 11.
constexpr std::array<PanelPage, 6> pages = {
    pad_page({intro_1, intro_2, intro_3, keys_1, keys_2, keys_3,
              "       Time Menu:",
              "u -Zero time step",
              "j -Run time",
              "i -Increase step 1s",
              "o -Increase step 10s",
              "p -Increase step 100s",
              "[ -Increase step 1000s",
              "k -Decrease step 1s",
              "l -Decrease step 10s",
              "; -Decrease step 100s",
              "' -Decrease step 1000s",
              ". -Input date, UT",
              ", -See/adjust time step",
              "m -Reverse time step",
              "s -Toggle trace on/off"}),
    pad_page({intro_1, intro_2, intro_3, "", keys_1, keys_2, keys_3, "",
              "      Pointing Menu:", "",
              "t -Cycles viewed body",
              "= -Hit with body #",
              "/ -Input RA and DEC",
              "d -Offset to left",
              "f -Offset to right",
              "r -Offset up",
              "e -Offset down",
              "h -Zero offsets",
              "+ -Fix/unfix RA & DEC"}),
    pad_page({intro_1, intro_2, intro_3, "", keys_1, keys_2, keys_3, "",
              "    Observer Menu:", "",
              "g -Observe from S/C",
              "5 -Observe from Earth",
              "6 -Observe from space:",
              "  9 -Over planet pole",
              "  0 -In planet equator",
              "  7 -Increase distance",
              "  8 -Decrease distance",
              "  # -Long, Lat, distance"}),
    pad_page({intro_1, intro_2, intro_3, "", keys_1, keys_2, keys_3, "",
              "      Field Menu:", "",
              "c -Zoom in",
              "v -Zoom out",
              "! -Input any field",
              "x -Cycle field sizes",
              "3 -Rotate field CCW",
              "4 -Rotate field CW",
              "2 -Zero field rotation",
              "N -Toggle N. Celestial",
              "   up and normal field"}),
    pad_page({intro_1, intro_2, intro_3, "", keys_1, keys_2, keys_3, "",
              "     Scene Menu:", "",
              "a -Body grids on/off",
              "z -Body landmarks on/off",
              "w -Level of labeling (3)",
              "& -Resolution factor",
              "q -Star magnitude limit",
              "Q -Remove all stars"}),
    pad_page({intro_1, intro_2, intro_3, "", keys_1, keys_2, keys_3, "",
              "   Miscellaneous Menu:", "",
              "n -Sensitivity: 4 levels",
              "   of zoom, point,",
              "   rotation",
              "A -RA and DEC of stars",
              "Z -Parameter status",
              "y -Exit program",
              "   (confirmation needed)",
              "$ -Screen dimensions"}),
};

}  // namespace

// Both numbers are 1-based; the range check comes first so the index arithmetic below always stays
// inside the table.
std::string_view help_panel_line(int32_t page, int32_t line) {
    if (page < 1 || page > 6 || line < 1 || line > help_panel_lines) return {};
    const PanelLine& text = pages[static_cast<size_t>(page - 1)][static_cast<size_t>(line - 1)];
    // The view points into the static table and always spans all 24 characters, trailing blanks
    // included, with no terminating zero, so it must be used by its length.
    return {text.data(), text.size()};
}

}  // namespace skelmar
