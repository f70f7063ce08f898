// The fuzz targets' seed corpora are small files made by the writers. This
// test checks the committed seeds still match what the writers produce;
// with SKELMAR_WRITE_FUZZ_SEEDS=1 in the environment it writes them anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ephemeris/block_format_writer.hpp"
#include "files/little_endian.hpp"
#include "ephemeris/planet_ephemeris_writer.hpp"
#include "ephemeris/satellite_ephemeris_writer.hpp"
#include "ephemeris/spacecraft_ephemeris_writer.hpp"
#include "files/scratch_files.hpp"

namespace skelmar {
namespace {

using Bytes = std::vector<uint8_t>;

// Builds fuzz seeds, each a target folder, a file name and its bytes, and checks each against the
// committed file at fuzz/corpus/<target>/<name> under the source tree. Block-format seeds come
// straight from encode_block_file. Planet and satellite seeds go through their file writers into
// one scratch file and are read back. Both free-format seeds are eight raw bytes followed by text.
// With the environment variable set, each file is rewritten just before its comparison, so the
// check then matches by construction.
struct Seed {
    std::string target;
    std::string name;
    Bytes bytes;
};

Bytes text_bytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Writes through a writer into a scratch file and returns the bytes.
template <typename Write>
Bytes written(const testing::ScratchFolder& folder, Write&& write) {
    // Every writer seed reuses this one scratch path; the bytes are read back before the next
    // writer overwrites it.
    const std::string path = folder.file("seed");
    // A failed write is reported, but whatever the file then holds is still returned and compared.
    EXPECT_TRUE(write(path));
    return testing::read_bytes(path);
}

std::vector<Seed> seeds(const testing::ScratchFolder& folder) {
    const LogicalRecord craft = encode_spacecraft_record(
        1251115259.184, {0.0f, 3600.0f, 7200.0f, 10800.0f},
        {{-1.0e6f, 2.0e5f, 1.0e4f}, {-9.0e5f, 1.8e5f, 9.0e3f}, {-8.0e5f, 1.6e5f, 8.0e3f}, {-7.0e5f, 1.4e5f, 7.0e3f}});
    LogicalRecord long_record(300);
    // Byte values wrap at 8 bits, e.g. byte 40 holds 280 - 256 = 24.
    for (std::size_t i = 0; i < long_record.size(); ++i) long_record[i] = static_cast<uint8_t>(i * 7);

    const std::vector<PlanetRecord> planet{
        {1.2e9, {{0, {7.4e8, 1.0e7, 2.0e6}}, {43200, {7.39e8, 1.2e7, 2.1e6}}, {86400, {7.38e8, 1.4e7, 2.2e6}}}},
        {1.2e9 + 86400, {{0, {7.38e8, 1.4e7, 2.2e6}}, {86400, {7.36e8, 1.8e7, 2.4e6}}}},
    };
    const std::vector<SatelliteSeries> satellites{
        {501, 1.0 / 86400.0,
         {{1.2e9, {{0.0f, {4.2e5f, 0, 0}}, {43200.0f, {0, 4.2e5f, 0}}, {86400.0f, {-4.2e5f, 0, 0}}}}}},
        {502, 1.0 / 86400.0, {{1.2e9, {{0.0f, {0, 6.7e5f, 0}}, {86400.0f, {6.7e5f, 0, 0}}}}}},
    };

    // The same encoded spacecraft record serves as a seed for both fuzz_block_format and
    // fuzz_spacecraft_file.
    return {
        {"fuzz_block_format", "spacecraft", encode_block_file({craft})},
        {"fuzz_block_format", "two_records", encode_block_file({long_record, LogicalRecord{1, 2, 3}})},
        {"fuzz_spacecraft_file", "four_samples", encode_block_file({craft})},
        {"fuzz_planet_record", "two_records",
         written(folder, [&](const std::string& p) { return write_planet_ephemeris(p, 1.2e9, 1.0 / 86400.0, planet); })},
        {"fuzz_satellite_file", "two_satellites",
         written(folder, [&](const std::string& p) { return write_satellite_ephemeris(p, 1.2e9, 1.2e9 + 86400.0, satellites); })},
        {"fuzz_free_format_input", "control",
         text_bytes(std::string("\x00\x01\x02\x02\x02\x00\x00\x03", 8) +
                    "'vgr1',5, 0.424 0.0700\n1.5D-1 stars.dat none\n\"jup.lst\" 'v1j.sc' jup.con 'it''s'\n")},
        {"fuzz_free_format_input", "list",
         text_bytes(std::string("\x00\x00\x00\x03\x00\x00\x00\x00", 8) + "'earth.eph'\n'jup\n.eph'\njup.sat\n")},
    };
}

TEST(FuzzSeedCorpus, CommittedSeedsMatchTheWriters) {
    testing::ScratchFolder folder;
    const std::filesystem::path corpus = std::filesystem::path(SKELMAR_SOURCE_DIR) / "fuzz" / "corpus";
    // Only the variable's presence is tested, so any value, even an empty one, turns on rewriting.
    const bool write = std::getenv("SKELMAR_WRITE_FUZZ_SEEDS") != nullptr;
    for (const Seed& seed : seeds(folder)) {
        const std::filesystem::path path = corpus / seed.target / seed.name;
        if (write) {
            // Makes the target folder on the first write, so a new target needs no committed
            // folder.
            std::filesystem::create_directories(path.parent_path());
            testing::write_bytes(path.string(), seed.bytes);
        }
        // The comparison runs in both modes, so a rewrite is also checked by reading it back.
        EXPECT_EQ(testing::read_bytes(path.string()), seed.bytes)
            << path << " differs from what the writers make; rerun with SKELMAR_WRITE_FUZZ_SEEDS=1";
    }
}

}  // namespace
}  // namespace skelmar
