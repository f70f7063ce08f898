// Small hand-made star files for the star field tests, written byte by
// byte from the layouts (16-bit little-endian counts, 12-byte entries of
// three little-endian 32-bit integers), independently of the readers.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ephemeris/block_format_writer.hpp"
#include "scene/star_entry.hpp"

namespace skelmar::test {

inline void put_i16(std::vector<uint8_t>& out, int v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

inline void put_i32(std::vector<uint8_t>& out, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

inline void put_star(std::vector<uint8_t>& out, const StarEntry& s) {
    put_i32(out, s.ra_1e8);
    put_i32(out, s.dec_1e8);
    put_i32(out, s.magnitude_code);
}

// A path of this process in the test scratch folder.
inline std::string scratch_path(const std::string& name) {
    return ::testing::TempDir() + "/skelmar_star_" + std::to_string(::getpid()) + "_" + name;
}

inline void write_bytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A cell star file of records 1 .. last_record (5120 bytes each); the
// records named in `cells` hold their stars, the others none. count_override
// writes a different count word in front of a record's entries.
inline std::vector<uint8_t> cell_file_bytes(const std::map<int32_t, std::vector<StarEntry>>& cells,
                                            int32_t last_record,
                                            const std::map<int32_t, int>& count_override = {}) {
    std::vector<uint8_t> out;
    for (int32_t n = 1; n <= last_record; ++n) {
        const std::size_t start = out.size();
        const auto it = cells.find(n);
        const std::size_t count = it == cells.end() ? 0 : it->second.size();
        const auto over = count_override.find(n);
        put_i16(out, over == count_override.end() ? static_cast<int>(count) : over->second);
        if (it != cells.end())
            for (const StarEntry& s : it->second) put_star(out, s);
        out.resize(start + 5120, 0);
    }
    return out;
}

// The large star file's one record: four zones of a count and entries.
inline std::vector<uint8_t> large_record_bytes(const std::vector<std::vector<StarEntry>>& zones) {
    std::vector<uint8_t> out;
    for (const auto& zone : zones) {
        put_i16(out, static_cast<int>(zone.size()));
        for (const StarEntry& s : zone) put_star(out, s);
    }
    return out;
}

inline void write_large_star_file(const std::string& path, const std::vector<uint8_t>& record) {
    ASSERT_TRUE(write_block_file(path, {record}).ok);
}

}  // namespace skelmar::test
