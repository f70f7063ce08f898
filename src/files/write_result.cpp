/*
 * Writes a byte vector over a file and turns a failed open, or a failed write or close, into a
 * WriteResult that names the file.
 */
#include "files/write_result.hpp"

#include <fstream>

namespace skelmar {

WriteResult write_file_bytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return write_failed(path, "cannot be created");
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) return write_failed(path, "could not be written");
    return {};
}

}  // namespace skelmar
