// Writer of the sequential block format (the spacecraft ephemeris file and
// the large star file): 0x4B, then each logical record cut into blocks of at
// most 128 bytes framed by their length byte (0x81 on every block but the
// last), then 0x82.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/write_result.hpp"

namespace skelmar {

using LogicalRecord = std::vector<uint8_t>;

// The whole file as bytes. An empty logical record cannot be framed (the last
// block of a record holds 1 to 128 bytes), so empty records are refused:
// the result is then empty.
std::vector<uint8_t> encode_block_file(const std::vector<LogicalRecord>& records);

// Writes encode_block_file(records) to path (replacing it).
WriteResult write_block_file(const std::string& path, const std::vector<LogicalRecord>& records);

}  // namespace skelmar
