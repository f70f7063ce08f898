// Reader of the sequential block format (the spacecraft ephemeris file and
// the large star file).
//
// The file starts with the byte 0x4B. Each logical record is one or more
// blocks: a length byte L, the data, the same L again. L = 0x81 carries 128
// bytes and says the record continues in the next block; L = 1 to 128 is the
// number of data bytes of the record's last block. 0x82 where a record should
// begin ends the file. Anything else (a missing 0x4B, a length byte of 0 or
// above 0x82, trailing and leading length bytes that differ, the end mark
// inside a record, a file that ends before its end mark) is a format error.
// The reader only ever reads the bytes the stream has; a damaged file cannot
// make it read past them or loop.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "files/open_existing_file.hpp"

namespace skelmar {

enum class BlockReadStatus { record, end_of_file, format_error };

struct BlockReadResult {
    BlockReadStatus status = BlockReadStatus::record;
    std::string problem;  // format_error only: what is wrong, for the user
};

class BlockFormatReader {
public:
    // Reads from `in` (binary), which must outlive the reader.
    explicit BlockFormatReader(std::istream& in) : in_(in) {}

    // Checks the leading 0x4B; call once before the first record.
    BlockReadResult start();

    // Reads the next logical record into `record` (replacing its contents).
    // After the end mark or an error every further call repeats that outcome.
    BlockReadResult read_record(std::vector<uint8_t>& record);

    int32_t records_read() const { return records_read_; }

private:
    BlockReadResult fail(std::string problem);

    std::istream& in_;
    bool started_ = false;
    int32_t records_read_ = 0;
    BlockReadResult finished_{BlockReadStatus::record, {}};  // the outcome that ended reading, if any
};

// A block-format file opened by name (mode "s") that stops the program on a
// missing file or a format error, with one line naming the file.
class BlockFile {
public:
    // Opens the file and checks its leading byte.
    explicit BlockFile(const std::string& name);
    BlockFile(const BlockFile&) = delete;
    BlockFile& operator=(const BlockFile&) = delete;

    // True with the next record in `record`; false at the end mark.
    bool read_record(std::vector<uint8_t>& record);

    const std::string& name() const { return file_.name; }

private:
    ExistingFile file_;
    BlockFormatReader reader_;
};

// Decodes the items of one logical record in order. Reading past the end of
// the record yields zeros and marks the cursor short, so the caller can say
// the record is shorter than the items it should hold.
class RecordCursor {
public:
    RecordCursor(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    explicit RecordCursor(const std::vector<uint8_t>& record) : RecordCursor(record.data(), record.size()) {}

    double f64();
    float f32();
    int32_t i32();
    bool short_read() const { return short_; }
    std::size_t remaining() const { return size_ - position_; }

private:
    const uint8_t* take(std::size_t n);

    const uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
    bool short_ = false;
};

}  // namespace skelmar
