// Any byte string read as a block-format file gives records, the end mark or
// a format error: never a crash, a hang or a read past the input.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "ephemeris/block_format_reader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size), std::ios::binary);
    skelmar::BlockFormatReader reader(in);
    std::vector<uint8_t> record;
    std::size_t total = 0;
    // Every record takes at least three bytes, so this loop ends.
    while (reader.read_record(record).status == skelmar::BlockReadStatus::record) {
        total += record.size();
        if (total > size) __builtin_trap();  // a record cannot hold more than the file
    }
    return 0;
}
