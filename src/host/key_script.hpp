// Key scripts: the keys a person would type, written as text.
//
// A script is a string of plain characters and braced tokens:
//   a b 1 ...           the character, with the scan code of its US key
//   {F1}..{F10}         function keys; {Shift+F1}..{Shift+F10} the shifted ones
//   {Enter} {Esc} {Backspace} {Tab} {Space}
//   {Up} {Down} {Left} {Right} {Home} {End} {PgUp} {PgDn} {Ins} {Del}
//   {shot FILE.png}     write the displayed page as a PNG file; a last word
//                       "square" writes it at the monitor's 4:3 shape
//   {text FILE.txt}     write the 80 x 25 characters of the displayed page
//   {svg FILE.svg}      the displayed page as vectors: the picture's lines,
//   {pdf FILE.pdf}      its text as text; a PDF named again in the same run
//                       gets one more page
//   {movie FILE.gif}    record every picture drawn from now on as an
//                       animated GIF; a last word such as "200ms" sets the
//                       frame delay (default 200 ms)
//   {movie}             end the recording and finish the file
//   {wait}              in a window, pause until the person presses a key
//   {{                  a literal "{"
// Line breaks are layout only (a script file may be split across lines); an
// Enter key is always written {Enter}. Token names ignore case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/pc_keys.hpp"

namespace skelmar {

enum class ScriptAction { key, shot, text, wait, svg, pdf, movie_start, movie_end };

// Frame delay of a movie when the script and the options give none, ms.
inline constexpr int default_frame_delay_ms = 200;

struct ScriptItem {
    ScriptAction action = ScriptAction::key;
    PcKey key;         // for ScriptAction::key
    std::string path;  // for shot, text, svg, pdf, movie_start
    bool square = false;     // shot: at the monitor's 4:3 shape
    int frame_delay_ms = 0;  // movie_start: 0 = as the options say
    friend bool operator==(const ScriptItem&, const ScriptItem&) = default;
};

struct ScriptParse {
    std::vector<ScriptItem> items;
    std::string error;  // empty when the whole text was understood
    bool ok() const { return error.empty(); }
};

// Turns script text into items in order. On the first token it cannot read,
// the error names the token and its 1-based character position, and the items
// read so far are kept (callers refuse the whole script).
ScriptParse parse_key_script(std::string_view text);

}  // namespace skelmar
