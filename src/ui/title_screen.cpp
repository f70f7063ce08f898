// Showing the title page at start-up.
#include "ui/title_screen.hpp"

#include "device/graphics_device.hpp"
#include "device/keyboard_input.hpp"

namespace skelmar {

namespace {

constexpr int32_t light_grey = 7;

}  // namespace

// The page is written cell by cell from row 1, column 1: the cursor wraps
// from column 80 to the next row and from row 25 back to row 1, so all 2000
// cells are filled without the screen scrolling.
void show_title_screen(DeviceState& dev) {
    const int32_t page = read_video_mode(dev).page;
    set_cursor(dev, 1, 1, page);
    for (const std::string& line : title_screen_page())
        write_text(dev, page, line, static_cast<int32_t>(line.size()), light_grey, 0, 0);
    wait_any_key(dev);
}

}  // namespace skelmar
