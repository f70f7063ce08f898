// The 80 x 25 characters of the displayed page as a text file.
#pragma once

#include <array>
#include <string>

namespace skelmar {

// Unicode text of one code page 437 character as UTF-8 (box-drawing,
// block and accented characters included). Codes 0 to 31 and 127 read as
// the blank, as they come from cells that hold no printable character.
std::string cp437_to_utf8(unsigned char code);

// The 25 rows as UTF-8 lines, trailing blanks removed, each ended by '\n'.
std::string text_dump(const std::array<std::string, 25>& rows);

// Writes text_dump(rows) to the file. Empty result on success, otherwise one
// line naming the file and the problem.
std::string write_text_dump(const std::string& path, const std::array<std::string, 25>& rows);

}  // namespace skelmar
