// Drawing the help panel beside the picture, and the exit hint of help mode.
#include "ui/help_panel.hpp"

#include "device/graphics_device.hpp"

namespace skelmar {

namespace {

// White on the EGA's scene palette, lit on the two-colour screens.
constexpr int32_t ega_panel_colour = 7;
constexpr int32_t two_colour_panel_colour = 1;

// Row 1, column 55 of the text screen: clear of the console's left-hand text.
constexpr int32_t hint_row = 1;
constexpr int32_t hint_column = 55;
constexpr int32_t hint_colour = 2;  // green
constexpr std::string_view exit_hint = " Hit F8 to exit help";

}  // namespace

void show_help_panel(DeviceState& dev, HelpPanelState& panel, int32_t page) {
    if (page < 1 || page > 6) return;
    if (panel.colour == 0)
        panel.colour = dev.display.display_adapter == 2 ? ega_panel_colour : two_colour_panel_colour;
    dev.display.help_panel = page;
    for (int32_t k = 1; k <= help_panel_lines; ++k) {
        set_cursor(dev, help_panel_first_row + k - 1, 1, 0);
        write_text(dev, 0, help_panel_line(page, k), help_panel_width, panel.colour, 0, 0);
    }
}

void install_help_panel(DeviceState& dev, HelpPanelState& panel) {
    dev.show_help_panel = [&dev, &panel](int32_t page) { show_help_panel(dev, panel, page); };
}

void show_exit_help_hint(DeviceState& dev) {
    const CursorPosition saved = get_cursor(dev, 0);
    set_cursor(dev, hint_row, hint_column, 0);
    write_text(dev, 0, exit_hint, static_cast<int32_t>(exit_hint.size()), hint_colour, 0, 1);
    set_cursor(dev, saved.row, saved.column, 0);
}

}  // namespace skelmar
