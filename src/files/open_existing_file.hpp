// The one routine through which every data file is opened.
//
// Modes: "f" a formatted text file read sequentially (free-format input),
// "s" a binary sequential file in the block format, "d" a binary file of
// fixed-length records of 4 x record_words bytes. The file must already
// exist; one that is missing or cannot be opened as asked (a folder, say)
// stops the program with the lines
//   " File not found -- check directory and spelling"
//   "   file: <name>"
//   ""
//   " Skelmar terminated"
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

namespace skelmar {

struct ExistingFile {
    std::string name;
    char mode = 'f';               // 'f', 's' or 'd'
    int32_t record_bytes = 0;      // 'd' only: 4 x record words
    std::ifstream stream;          // opened for reading, in binary
};

ExistingFile open_existing_file(const std::string& name, std::string_view mode, int32_t record_words = 0);

// The lines of the "file not found" stop for a file name.
[[noreturn]] void stop_file_not_found(const std::string& name);

}  // namespace skelmar
