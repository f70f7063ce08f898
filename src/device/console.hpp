// The console of the prompts: line-oriented text on the 80 x 25 text screen.
//
// Output works as a teletype through the emulated video service: writing
// advances the cursor of the displayed page, a line that reaches the last
// column continues on the next row, and a new line at the bottom row scrolls
// the screen up by one row. Line input echoes what is typed, takes Backspace
// and Enter, and reads the keys through the keyboard service, so the
// dialogue looks as it did on a PC console. The console keeps no copy of the
// screen: the video service's cursor and text memory are the state, so text
// written by other code on the same screen scrolls with the console's lines.
//
// Callers put the screen in a text mode first (leaving graphics); the console
// does not change the mode.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace skelmar {

class Machine;

class Console {
public:
    // `transcript`, when given, receives a copy of every line the console
    // completes (output lines, and prompt lines with the answer typed).
    explicit Console(Machine& machine, std::ostream* transcript = nullptr);

    // Writes the text at the cursor; '\n' in the text starts a new line.
    void write(std::string_view text);
    // Writes the text, then starts a new line.
    void write_line(std::string_view text);
    // Moves to column 1 of the next row (scrolling at the bottom row).
    void new_line();
    // Returns to column 1 of the current row, writes the text and blanks the
    // rest of the row: the line is written over. The cursor stays after the text.
    void overwrite_line(std::string_view text);

    // Reads one typed line: printable characters are echoed and kept,
    // Backspace removes the last one, Esc removes all, Enter ends the line
    // (and starts a new one). Keys without a character are ignored, and so
    // are characters once the row is full. Returns the characters typed.
    std::string read_line();

    // Sends a pending incomplete line to the transcript.
    void finish();

private:
    struct Screen {
        int columns = 80;
        int page = 0;
        int row = 0;     // 0-based
        int column = 0;  // 0-based
    };
    Screen screen() const;
    void set_cursor(const Screen& s) const;
    void put_character(Screen& s, std::uint8_t character);
    void end_row(Screen& s);
    void scroll_up(const Screen& s) const;
    void emit_transcript_line();

    Machine& machine_;
    std::ostream* transcript_;
    std::string line_;  // the current line so far, for the transcript
};

}  // namespace skelmar
