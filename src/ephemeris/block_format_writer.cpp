/*
 * Frames logical records in the block format: encode_block_file builds the whole file in memory,
 * and write_block_file refuses empty records up front with a message before handing the bytes to
 * write_file_bytes.
 */
#include "ephemeris/block_format_writer.hpp"

#include <algorithm>

#include "ephemeris/ephemeris_file_layout.hpp"

namespace skelmar {

std::vector<uint8_t> encode_block_file(const std::vector<LogicalRecord>& records) {
    std::vector<uint8_t> out{block_file_start};
    for (const LogicalRecord& record : records) {
        // An empty record drops everything already encoded and returns an empty vector.
        if (record.empty()) return {};
        std::size_t at = 0;
        while (at < record.size()) {
            const std::size_t left = record.size() - at;
            // A 256-byte record gives two blocks: the first, with 256 left, is marked 81h; the
            // second, with exactly 128 left, gets length 80h.
            const std::size_t n = std::min<std::size_t>(left, block_max_data_bytes);
            // A full block that is not the record's last carries the continuation byte.
            const uint8_t length = left > static_cast<std::size_t>(block_max_data_bytes)
                                       ? block_continues
                                       : static_cast<uint8_t>(n);
            out.push_back(length);
            out.insert(out.end(), record.begin() + static_cast<std::ptrdiff_t>(at),
                       record.begin() + static_cast<std::ptrdiff_t>(at + n));
            out.push_back(length);
            at += n;
        }
    }
    out.push_back(block_file_end);
    return out;
}

WriteResult write_block_file(const std::string& path, const std::vector<LogicalRecord>& records) {
    for (const LogicalRecord& record : records)
        if (record.empty()) return write_failed(path, "an empty record cannot be written in the block format");
    return write_file_bytes(path, encode_block_file(records));
}

}  // namespace skelmar
