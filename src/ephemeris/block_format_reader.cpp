/*
 * Reads the block format one logical record at a time: start checks the leading byte, and
 * read_record joins the blocks of each record. Both keep in finished_ the outcome that stopped
 * reading, so later calls repeat it. BlockFile wraps the reader around a file opened by name and
 * turns any format error into a program stop naming the file. RecordCursor then walks a record's
 * bytes as little-endian numbers, giving zeros and a short flag instead of reading past the end.
 */
#include "ephemeris/block_format_reader.hpp"

#include <cstdio>

#include "base/program_stop.hpp"
#include "ephemeris/ephemeris_file_layout.hpp"
#include "files/little_endian.hpp"

namespace skelmar {

namespace {

// Two upper-case hex digits of the low byte plus " hex", so 75 gives "4B hex".
std::string hex_byte(int byte) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X", byte & 0xFF);
    return std::string(text) + " hex";
}

}  // namespace

BlockReadResult BlockFormatReader::fail(std::string problem) {
    finished_ = BlockReadResult{BlockReadStatus::format_error, std::move(problem)};
    return finished_;
}

BlockReadResult BlockFormatReader::start() {
    // A repeated call returns the stored error, or else an empty record result, even once the end
    // mark has been reached.
    if (started_) return finished_.status == BlockReadStatus::format_error ? finished_ : BlockReadResult{};
    started_ = true;
    const int first = in_.get();
    if (first == std::char_traits<char>::eof()) return fail("is empty (a block-format file starts with the byte 4B hex)");
    if (first != block_file_start)
        return fail("is not in the block format (it starts with the byte " + hex_byte(first) + ", not 4B hex)");
    return {};
}

BlockReadResult BlockFormatReader::read_record(std::vector<uint8_t>& record) {
    record.clear();
    if (!started_) {
        const BlockReadResult r = start();
        if (r.status != BlockReadStatus::record) return r;
    }
    // Errors and the end mark stored by fail or below are returned again here without touching the
    // stream.
    if (finished_.status != BlockReadStatus::record) return finished_;

    const std::string which = "record " + std::to_string(records_read_ + 1);
    uint8_t data[block_max_data_bytes];
    // Example: a 300-byte record arrives as two 81h blocks of 128 bytes and a last block of length
    // 2Ch (44).
    for (bool first_block = true;; first_block = false) {
        const int leading = in_.get();
        if (leading == std::char_traits<char>::eof())
            return fail(first_block ? "is cut short: it ends without the end mark (82 hex)"
                                    : which + " is cut short: the file ends inside it");
        if (leading == block_file_end) {
            if (!first_block) return fail(which + " is cut short: the end mark (82 hex) follows a continued block");
            finished_ = BlockReadResult{BlockReadStatus::end_of_file, {}};
            return finished_;
        }
        // Zero and anything above 82h are refused here; 81h is the continuation length and means a
        // full 128 bytes.
        if (leading == 0 || leading > block_file_end)
            return fail("bad block framing in " + which + ": length byte " + hex_byte(leading));
        const int count = leading == block_continues ? block_max_data_bytes : leading;
        in_.read(reinterpret_cast<char*>(data), count);
        if (in_.gcount() != count) return fail(which + " is cut short: the file ends inside a block");
        const int trailing = in_.get();
        if (trailing == std::char_traits<char>::eof())
            return fail(which + " is cut short: the file ends inside a block");
        if (trailing != leading)
            return fail("bad block framing in " + which + ": a block's length bytes differ (" + hex_byte(leading) +
                        " and " + hex_byte(trailing) + ")");
        record.insert(record.end(), data, data + count);
        if (leading != block_continues) break;
    }
    // Counts only complete records, so messages name the record being read as this count plus one.
    ++records_read_;
    return {};
}

// The leading byte is checked at construction, so a file in another format stops the program
// before any record is asked for.
BlockFile::BlockFile(const std::string& name) : file_(open_existing_file(name, "s")), reader_(file_.stream) {
    const BlockReadResult r = reader_.start();
    if (r.status == BlockReadStatus::format_error) stop_on_bad_file(file_.name, r.problem);
}

bool BlockFile::read_record(std::vector<uint8_t>& record) {
    const BlockReadResult r = reader_.read_record(record);
    if (r.status == BlockReadStatus::format_error) stop_on_bad_file(file_.name, r.problem);
    return r.status == BlockReadStatus::record;
}

const uint8_t* RecordCursor::take(std::size_t n) {
    // Once short, every later take fails too, even for an item that would fit, so items after a
    // gap are never read out of place.
    if (short_ || size_ - position_ < n) {
        short_ = true;
        return nullptr;
    }
    const uint8_t* p = data_ + position_;
    position_ += n;
    return p;
}

double RecordCursor::f64() {
    const uint8_t* p = take(8);
    return p ? load_f64_le(p) : 0.0;
}

float RecordCursor::f32() {
    const uint8_t* p = take(4);
    return p ? load_f32_le(p) : 0.0f;
}

int32_t RecordCursor::i32() {
    const uint8_t* p = take(4);
    return p ? load_i32_le(p) : 0;
}

}  // namespace skelmar
