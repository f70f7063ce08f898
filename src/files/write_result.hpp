// Outcome of writing a data file: the writers never stop the program, they
// say what went wrong so the mission builder or a test can report it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace skelmar {

struct WriteResult {
    bool ok = true;
    std::string error;  // empty when ok; otherwise names the file and the problem
    explicit operator bool() const { return ok; }
};

inline WriteResult write_failed(const std::string& path, const std::string& problem) {
    return WriteResult{false, path + ": " + problem};
}

// Writes bytes to path, replacing the file.
WriteResult write_file_bytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace skelmar
