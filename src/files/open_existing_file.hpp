// The one routine through which every data file is opened.
//
// Modes: "f" a formatted text file read sequentially (free-format input),
// "s" a binary sequential file in the block format, "d" a binary file of
// fixed-length records of 4 x record_words bytes. The file must already
// exist; one that is missing or cannot be opened as asked (a folder, say)
// stops the program with the lines
//   " File not found -- check directory and spelling"
//   "   file: <name>"
//   "   is a folder"                            (only when it is one)
//   "   cannot be read: permission denied"      (or whatever else keeps it shut)
//   ""
//   " Skelmar terminated"
// A file named by another file (a list or the control file) also gets the
// line "   named in: <that file>" before the empty line (see
// name_the_naming_file).
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "base/program_stop.hpp"

namespace skelmar {

struct ExistingFile {
    std::string name;
    char mode = 'f';               // 'f', 's' or 'd'
    int32_t record_bytes = 0;      // 'd' only: 4 x record words
    std::ifstream stream;          // opened for reading, in binary
};

ExistingFile open_existing_file(const std::string& name, std::string_view mode, int32_t record_words = 0);

// The lines of the "file not found" stop for a file name; `reason`, when
// not empty, is the line that says why a file that exists cannot be used.
[[noreturn]] void stop_file_not_found(const std::string& name, const std::string& reason = {});

// When `stop` is the "file not found" stop for `name`, adds the line that
// says which file named it. Other stops are left as they are.
void name_the_naming_file(ProgramStop& stop, const std::string& name, const std::string& naming_file);

// Runs `action`, which opens the file `name` that `naming_file` names; a
// "file not found" stop for it leaves with the naming file added.
template <typename Action>
decltype(auto) opening_file_named_in(const std::string& name, const std::string& naming_file, Action&& action) {
    try {
        return action();
    } catch (ProgramStop& stop) {
        name_the_naming_file(stop, name, naming_file);
        throw;
    }
}

}  // namespace skelmar
