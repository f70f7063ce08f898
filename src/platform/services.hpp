// The machine's built-in services (platform-internal; programs reach them
// through Machine::interrupt).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/machine.hpp"
#include "platform/video_modes.hpp"

namespace skelmar {

// Interrupt 10h on the colour adapter, and mode 7 on the monochrome card.
class VideoService final : public InterruptService {
public:
    void handle(Machine& machine, Registers& regs) override;
    DotTarget dot_target(Machine& machine, uint8_t page) override;
    bool write_text_run(Machine& machine, uint8_t page, uint8_t attribute, std::string_view characters,
                        int columns) override;

private:
    static void set_mode(Machine& m, Registers& r);
    static void scroll(Machine& m, Registers& r, bool up);
    static void write_character(Machine& m, Registers& r, bool keep_attribute);
    // Functions 09h and 0Ah once the mode is known: `count` characters from
    // the cursor of the page `requested_page` (BH) selects.
    static void write_characters(Machine& m, const VideoModeInfo& info, int requested_page, uint8_t character,
                                 uint8_t attribute, int count, bool keep_attribute);
    static void read_character(Machine& m, Registers& r);
    static void teletype(Machine& m, Registers& r);
    static void write_dot(Machine& m, Registers& r);
    static void read_dot(Machine& m, Registers& r);
    static void palette(Machine& m, Registers& r);
    static void ega_information(Machine& m, Registers& r);

    // One character into the cell (row, column) of a page, 0-based; in text
    // modes only the character when keep_attribute is set.
    static void put_character(Machine& m, const VideoModeInfo& info, int page, int row, int column,
                              uint8_t character, uint8_t attribute, bool keep_attribute);
    // Address of the (character, attribute) pair of a text cell.
    static uint8_t* text_cell(Machine& m, int page, int row, int column);
    static uint8_t* pixel_row(Machine& m, int page, int y);
    static void scroll_page(Machine& m, int page, int lines, uint8_t fill, int top, int left, int bottom,
                            int right, bool up);
};

// Interrupt 16h: 00h read key (waits), 01h is a key waiting, 02h shift state.
class KeyboardService final : public InterruptService {
public:
    void handle(Machine& machine, Registers& regs) override;
    // Consecutive empty answers after which a machine without a host gives
    // up: nobody can ever press a key.
    static constexpr int no_host_limit = 1000000;

private:
    static void empty_answer(Machine& m);
};

// Interrupt 21h: 25h set interrupt vector, 35h get interrupt vector.
class DosService final : public InterruptService {
public:
    void handle(Machine& machine, Registers& regs) override;
};

}  // namespace skelmar
