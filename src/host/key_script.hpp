// Key scripts: the keys a person would type, written as text.
//
// A script is a string of plain characters and braced tokens:
//   a b 1 ...           the character, with the scan code of its US key
//   {F1}..{F10}         function keys; {Shift+F1}..{Shift+F10} the shifted ones
//   {Enter} {Esc} {Backspace} {Tab} {Space}
//   {Up} {Down} {Left} {Right} {Home} {End} {PgUp} {PgDn} {Ins} {Del}
//   {shot FILE.png}     write the displayed page as a PNG file
//   {text FILE.txt}     write the 80 x 25 characters of the displayed page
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

enum class ScriptAction { key, shot, text, wait };

struct ScriptItem {
    ScriptAction action = ScriptAction::key;
    PcKey key;         // for ScriptAction::key
    std::string path;  // for shot and text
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
