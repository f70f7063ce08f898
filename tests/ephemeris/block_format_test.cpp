/*
 * Checks block-format record framing in both directions: encode_block_file and write_block_file
 * produce the bytes, BlockFormatReader and BlockFile read them back, and RecordCursor unpacks
 * little-endian items from one record. Hand-built byte vectors pin the exact layout. A file opens
 * with the byte 4B hex, and each block has a length byte before and after its data. 0x81 marks a
 * full 128-byte block that the next block continues, and 0x82 ends the file. A parameterized suite
 * feeds damaged files and expects a lasting format_error with a fixed reason, and BlockFile is
 * checked to stop with one line naming the file.
 */
#include "ephemeris/block_format_reader.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "ephemeris/block_format_writer.hpp"
#include "files/scratch_files.hpp"

namespace skelmar {
namespace {

using Bytes = std::vector<uint8_t>;

// Builds n bytes that count up from from, wrapping past 255, so each byte's place in a record
// shows in a failed comparison.
Bytes counting(std::size_t n, uint8_t from = 0) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(from + i);
    return b;
}

// Opens the bytes as a binary stream so BlockFormatReader reads them as it would a file.
std::istringstream stream_of(const Bytes& bytes) {
    return std::istringstream(std::string(bytes.begin(), bytes.end()), std::ios::binary);
}

// A 130-byte record needs one full block (0x81, 128 bytes, 0x81) and a last block for the 2 bytes
// left (0x02, bytes 128 and 129, 0x02), after the 4B start and before the 0x82 end mark.
TEST(BlockFormatWriter, FramesARecordOf130BytesAsAContinuedAndALastBlock) {
    const Bytes record = counting(130);
    Bytes expected{0x4B, 0x81};
    expected.insert(expected.end(), record.begin(), record.begin() + 128);
    expected.insert(expected.end(), {0x81, 0x02, 128, 129, 0x02, 0x82});
    EXPECT_EQ(encode_block_file({record}), expected);
    // A one-byte record is a single last block, and a file of no records is only the start byte
    // and the end mark.
    EXPECT_EQ(encode_block_file({Bytes{7}}), (Bytes{0x4B, 1, 7, 1, 0x82}));
    EXPECT_EQ(encode_block_file({}), (Bytes{0x4B, 0x82}));
    EXPECT_TRUE(encode_block_file({Bytes{}}).empty());  // an empty record has no framing
}

TEST(BlockFormatReader, ReadsHandMadeRecordsThenTheEndMark) {
    // Two records: "abc", then 128 + 1 bytes over two blocks.
    Bytes file{0x4B, 3, 'a', 'b', 'c', 3, 0x81};
    // Bytes 10 to 138, so the split record's two blocks hold values unlike each other and unlike
    // "abc".
    const Bytes long_record = counting(129, 10);
    file.insert(file.end(), long_record.begin(), long_record.begin() + 128);
    file.insert(file.end(), {0x81, 1, long_record[128], 1, 0x82});
    std::istringstream in = stream_of(file);
    BlockFormatReader reader(in);
    Bytes record;
    EXPECT_EQ(reader.read_record(record).status, BlockReadStatus::record);
    EXPECT_EQ(record, (Bytes{'a', 'b', 'c'}));
    EXPECT_EQ(reader.read_record(record).status, BlockReadStatus::record);
    EXPECT_EQ(record, long_record);
    // Once the end mark is read, the reader keeps answering end_of_file and the record count stays
    // at 2.
    EXPECT_EQ(reader.read_record(record).status, BlockReadStatus::end_of_file);
    EXPECT_EQ(reader.read_record(record).status, BlockReadStatus::end_of_file);
    EXPECT_EQ(reader.records_read(), 2);
}

// Sizes on each side of 128 and its multiples, plus one record of 8012 bytes (62 full blocks and a
// last one of 76), test that writer and reader split and join blocks at the same places.
TEST(BlockFormatReader, RoundTripsRecordsAroundTheBlockSize) {
    const std::vector<Bytes> records{counting(1), counting(127), counting(128), counting(129), counting(256),
                                     counting(257), counting(8012)};
    std::istringstream in = stream_of(encode_block_file(records));
    BlockFormatReader reader(in);
    Bytes record;
    for (const Bytes& expected : records) {
        // ASSERT stops at the first misread so later records are not compared against a stream
        // that is out of step.
        ASSERT_EQ(reader.read_record(record).status, BlockReadStatus::record);
        EXPECT_EQ(record, expected);
    }
    EXPECT_EQ(reader.read_record(record).status, BlockReadStatus::end_of_file);
}

// One damaged file: its test name, its bytes and the exact reason the reader must give.
struct DamagedBlocks {
    const char* what;
    Bytes file;
    const char* problem;
};

class BlockFormatDamage : public ::testing::TestWithParam<DamagedBlocks> {};

TEST_P(BlockFormatDamage, IsAFormatErrorWithItsReason) {
    std::istringstream in = stream_of(GetParam().file);
    BlockFormatReader reader(in);
    Bytes record;
    BlockReadResult r;
    // Reads at most four times, enough to pass the good records some cases put before the damage,
    // as in "data cut"; the loop starts only because a default BlockReadResult has status record.
    for (int i = 0; i < 4 && r.status == BlockReadStatus::record; ++i) r = reader.read_record(record);
    EXPECT_EQ(r.status, BlockReadStatus::format_error);
    EXPECT_EQ(r.problem, GetParam().problem);
    EXPECT_EQ(reader.read_record(record).status, BlockReadStatus::format_error);  // and stays so
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlockFormatDamage,
    ::testing::Values(
        DamagedBlocks{"empty", {}, "is empty (a block-format file starts with the byte 4B hex)"},
        DamagedBlocks{"no 4B", {3, 1, 2, 3, 3, 0x82}, "is not in the block format (it starts with the byte 03 hex, not 4B hex)"},
        DamagedBlocks{"length 0", {0x4B, 0, 0, 0x82}, "bad block framing in record 1: length byte 00 hex"},
        DamagedBlocks{"length 83", {0x4B, 0x83, 1, 0x83}, "bad block framing in record 1: length byte 83 hex"},
        DamagedBlocks{"lengths differ", {0x4B, 2, 1, 2, 3, 0x82},
                      "bad block framing in record 1: a block's length bytes differ (02 hex and 03 hex)"},
        DamagedBlocks{"data cut", {0x4B, 1, 9, 1, 5, 1, 2}, "record 2 is cut short: the file ends inside a block"},
        DamagedBlocks{"trailing byte cut", {0x4B, 2, 1, 2}, "record 1 is cut short: the file ends inside a block"},
        DamagedBlocks{"end mark after continued block",
                      [] {
                          // The start byte, the 0x81 length byte and 128 zero data bytes make one
                          // full continued block, which its closing 0x81 ends and the end mark
                          // follows at once.
                          Bytes b{0x4B, 0x81};
                          b.resize(130, 0);
                          b.insert(b.end(), {0x81, 0x82});
                          return b;
                      }(),
                      "record 1 is cut short: the end mark (82 hex) follows a continued block"},
        DamagedBlocks{"file ends after continued block",
                      [] {
                          // The same continued block, but the file stops after its closing 0x81
                          // with no block after it.
                          Bytes b{0x4B, 0x81};
                          b.resize(130, 0);
                          b.push_back(0x81);
                          return b;
                      }(),
                      "record 1 is cut short: the file ends inside it"},
        DamagedBlocks{"no end mark", {0x4B, 1, 9, 1}, "is cut short: it ends without the end mark (82 hex)"}),
    [](const ::testing::TestParamInfo<DamagedBlocks>& info) {
        // gtest parameter names may hold only letters, digits and underscores, so the spaces in
        // what become underscores.
        std::string name = info.param.what;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

// BlockFile turns the reader's reason into one stop line: a space, the file name, a colon and the
// problem.
TEST(BlockFile, StopsWithOneLineNamingTheFile) {
    testing::ScratchFolder folder;
    const std::string name = folder.file("craft.eph");
    testing::write_bytes(name, {0x4B, 2, 1, 2, 3, 0x82});
    BlockFile file(name);
    Bytes record;
    EXPECT_EQ(testing::stop_lines([&] { file.read_record(record); }),
              std::vector<std::string>{" " + name +
                                       ": bad block framing in record 1: a block's length bytes differ (02 hex and 03 hex)"});

    // A wrong first byte is caught while the BlockFile is being built, before any record is read.
    testing::write_bytes(name, {0x00});
    EXPECT_EQ(testing::stop_lines([&] { BlockFile bad(name); }),
              std::vector<std::string>{" " + name + ": is not in the block format (it starts with the byte 00 hex, not 4B hex)"});
}

TEST(BlockFile, ReadsWhatTheWriterWrote) {
    testing::ScratchFolder folder;
    const std::string name = folder.file("stars.big");
    // 300 bytes take two full blocks and a last block of 44.
    ASSERT_TRUE(write_block_file(name, {counting(300), counting(5)}));
    BlockFile file(name);
    Bytes record;
    ASSERT_TRUE(file.read_record(record));
    EXPECT_EQ(record, counting(300));
    ASSERT_TRUE(file.read_record(record));
    EXPECT_EQ(record, counting(5));
    // After the last record read_record gives false; an empty record cannot be framed, so the
    // writer reports not ok.
    EXPECT_FALSE(file.read_record(record));
    EXPECT_FALSE(write_block_file(name, {Bytes{}}).ok);
}

// The record holds 17 bytes; after 8 + 4 + 4 are read one byte is left, too few for an i32, so
// that read gives 0 and sets short_read.
TEST(RecordCursor, ReadsLittleEndianItemsAndMarksAShortRecord) {
    const Bytes record{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F,  // 1.0 as f64
                       0xFE, 0xFF, 0xFF, 0xFF,                          // -2 as i32
                       0x00, 0x00, 0x40, 0x40,                          // 3.0f
                       0x01};
    RecordCursor in(record);
    EXPECT_EQ(in.f64(), 1.0);
    EXPECT_EQ(in.i32(), -2);
    EXPECT_EQ(in.f32(), 3.0f);
    EXPECT_FALSE(in.short_read());
    EXPECT_EQ(in.i32(), 0);
    EXPECT_TRUE(in.short_read());
}

}  // namespace
}  // namespace skelmar
