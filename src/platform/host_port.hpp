// The one seam between the emulated PC and whatever shows it to a person.
//
// A host (window, headless renderer, key script) sees exactly this:
//   - key events it pushes into the machine's keyboard queue
//     (`machine.keyboard().push(KeyEvent{character, scan_code})`);
//   - a hook that the keyboard service calls while the program waits for a key;
//   - one Frame describing the displayed page, and the 80 x 25 text shadow.
//   - the program's pictures as it drew them, for a host that keeps them
//     (PictureListener).
// Nothing here knows about any windowing library, and the host needs nothing
// else from the platform layer.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace skelmar {

class Machine;

// One key as the keyboard service holds it: the character (0 for keys that
// have none: cursor keys, function keys with modifiers...) and the
// keyboard's scan code (key number).
struct KeyEvent {
    uint8_t character = 0;
    uint8_t scan_code = 0;
    friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// Thrown by a host from `on_keyboard_idle` to end the program (window closed,
// key script over). Only the program's top level catches it.
struct HostQuit {
    int status = 0;
    std::string reason;
};

// Called by the keyboard service whenever it is asked "is a key waiting"
// (function 01h) or "read key" (function 00h) and the queue is empty.
// `empty_answers_in_a_row` counts consecutive empty answers; it restarts at 0
// when a key is removed or when any other service (video, Hercules ports or
// memory, DOS) is used. A buffer flush ends at the first empty answer
// (count 1), and the keyboard layer follows every flush with a video call,
// so even flushes in a row stay at 1; a program that keeps polling for a key
// reaches 2 and beyond.
// Only at 2 or more may a host deliver a scripted key or sleep briefly (a few
// ms) so that waiting does not spin a core. A blocking "read key" calls the
// hook repeatedly (count >= 2) until a key arrives.
// A finished picture as the program drew it: its polylines in drawing order.
// Points are the program's own pixel positions on the displayed page (x
// right, y down, whole pixels as the program holds them; they may lie off
// the page). `colour` indexes Frame.palette; colour 0 draws in the
// background colour. `over_previous`: the previous picture was left on the
// page and this one drawn over it (the page shows both).
struct PicturePoint {
    int16_t x = 0, y = 0;
};
struct PicturePolyline {
    uint32_t first = 0;  // points[first .. first + count - 1]
    uint32_t count = 0;
    uint8_t colour = 0;
};
struct PublishedPicture {
    bool over_previous = false;
    std::vector<PicturePoint> points;
    std::vector<PicturePolyline> polylines;
};

// Whoever keeps pictures (vector files, movies). While a host has a
// listener, the program hands it each picture it draws, once the picture and
// its status lines are on the page. Without one the program builds nothing:
// it checks the host's listener once per picture.
class PictureListener {
public:
    virtual ~PictureListener() = default;
    virtual void on_picture(const Machine& machine, const PublishedPicture& picture) = 0;
};

class HostPort {
public:
    virtual ~HostPort() = default;
    virtual void on_keyboard_idle(Machine& machine, int empty_answers_in_a_row) = 0;

    PictureListener* picture_listener() const { return picture_listener_; }
    void set_picture_listener(PictureListener* listener) { picture_listener_ = listener; }

private:
    PictureListener* picture_listener_ = nullptr;  // not owned
};

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// What the monitor shows: the displayed page of the current mode.
//
// Sizes, in pixels, by what is on the screen:
//   Hercules graphics           720 x 348
//   monochrome text (mode 7)    720 x 350 (80 x 25 cells of 9 x 14)
//   EGA 640 x 350 modes, EGA 80-column text   640 x 350 (text: 8 x 14 cells)
//   CGA 640 x 200 (mode 6), CGA 80-column text 640 x 200 (text: 8 x 8 cells)
//   40-column text and 320-wide modes          320 wide
// Pixels are row-major, one palette index (0 to 15) per pixel.
// `palette` gives the colour of every index (EGA colours through the palette
// registers). When `two_colour` is set the screen is a two-colour one
// (CGA mode 6, Hercules, monochrome text): index 0 is dark, every other index
// is lit, and the host paints lit pixels in its monitor colour (white, green
// or amber), scaled by the palette entry's brightness if it wishes
// (monochrome text has a normal and an intensified level).
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height palette indices
    std::array<Rgb, 16> palette{};
    bool two_colour = false;
    int text_columns = 0;  // a text screen: 80 or 40 columns; 0 on a graphics screen

    uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Renders the displayed page: text modes through the character sets,
// graphics modes and the Hercules card from video memory.
Frame render_displayed_page(const Machine& machine);

// The 80 x 25 characters last written to each text cell of the displayed
// page (40-column modes fill the first 40 columns). In text modes this is the
// text memory; in graphics modes a shadow of the characters written (a
// character written with exclusive-or over the same character erases it, as
// it does on the screen). Cells never written, and character 0, read as a
// blank. Other characters are the raw code page 437 bytes.
std::array<std::string, 25> displayed_text(const Machine& machine);

}  // namespace skelmar
