// The three binary ephemeris layouts, built byte by byte from their field
// tables: the writers must produce exactly these bytes, and the readers must
// find every field at its byte offset (the unused fields are filled with
// junk so that a reader looking there gets a wrong answer).
#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/body_position.hpp"
#include "files/little_endian.hpp"
#include "ephemeris/planet_ephemeris_writer.hpp"
#include "ephemeris/satellite_ephemeris_writer.hpp"
#include "ephemeris/spacecraft_ephemeris_writer.hpp"
#include "files/scratch_files.hpp"

namespace skelmar {
namespace {

using Bytes = std::vector<uint8_t>;
constexpr uint8_t junk = 0xA5;  // as f64 about -1.6e-106; as i32 a large negative number

void fill(Bytes& b, std::size_t from, std::size_t to, uint8_t value) {
    for (std::size_t i = from; i < to; ++i) b[i] = value;
}

// Earth/planet file: E0 = 1000 s, R = 1 / 1000 records per second; record 2
// has T0 = 1000 s and two samples, (a, 0, 0) at 0 s and (0, a, 0) at 1000 s.
TEST(HandMadePlanetFile, WriterMatchesTheLayoutAndReaderFindsEachField) {
    constexpr double a = 1.0e8;
    Bytes file(2 * 4096, 0);
    store_f64_le(&file[8], 1000.0);          // E0
    store_f64_le(&file[24], 1.0 / 1000.0);   // R
    uint8_t* r2 = &file[4096];
    store_f64_le(r2 + 0, 1000.0);            // T0
    store_i32_le(r2 + 8, 2);                 // N
    store_f64_le(r2 + 12, 0.0);              // t(1)
    store_f64_le(r2 + 20, a);                // x(1)
    store_f64_le(r2 + 12 + 32, 1000.0);      // t(2)
    store_f64_le(r2 + 20 + 32 + 8, a);       // y(2)

    testing::ScratchFolder folder;
    const std::string path = folder.file("planet.eph");
    ASSERT_TRUE(write_planet_ephemeris(path, 1000.0, 1.0 / 1000.0,
                                       {{1000.0, {{0.0, {a, 0, 0}}, {1000.0, {0, a, 0}}}}}));
    EXPECT_EQ(testing::read_bytes(path), file);

    fill(file, 0, 8, junk);
    fill(file, 16, 24, junk);
    fill(file, 32, 4096, junk);
    fill(file, 4096 + 12 + 2 * 32, 2 * 4096, junk);
    testing::write_bytes(path, file);
    EphemerisState state;
    state.planet_file_name = path;
    Vec3d r{};
    get_body_position(state, 5, 1500.0, r);  // halfway: 45 degrees on the circle of radius a
    EXPECT_NEAR(r[0], a / std::sqrt(2.0), 1e-6);
    EXPECT_NEAR(r[1], a / std::sqrt(2.0), 1e-6);
    EXPECT_EQ(r[2], 0.0);
}

// Satellite file, ns = 2, coverage (0, 2000) s: 501 with rate 1 / 1000 and
// its one record at record 2; 502 with rate 1 / 2000 and its record at 3.
TEST(HandMadeSatelliteFile, WriterMatchesTheLayoutAndReaderFindsEachField) {
    Bytes file(3 * 2048, 0);
    store_f64_le(&file[0], 0.0);              // E0
    store_f64_le(&file[8], 2000.0);           // E1
    store_i32_le(&file[16], 2);               // ns
    store_f64_le(&file[20], 1.0 / 1000.0);    // rate(1)
    store_f64_le(&file[28], 1.0 / 2000.0);    // rate(2)
    store_i32_le(&file[36], 2);               // first(1), at 20 + 8 ns
    store_i32_le(&file[40], 3);               // first(2)
    store_i32_le(&file[60], 501);             // id(1), at 20 + 20 ns
    store_i32_le(&file[64], 502);             // id(2)
    uint8_t* r2 = &file[2048];                // 501: (1000, 0, 0) at 0 s, (0, 1000, 0) at 1000 s
    store_f64_le(r2, 0.0);
    store_i32_le(r2 + 8, 2);
    store_f32_le(r2 + 12, 0.0f);
    store_f32_le(r2 + 16, 1000.0f);
    store_f32_le(r2 + 12 + 16, 1000.0f);
    store_f32_le(r2 + 16 + 16 + 4, 1000.0f);
    uint8_t* r3 = &file[2 * 2048];            // 502: (0, 0, 3000) at 0 s, (3000, 0, 0) at 2000 s
    store_f64_le(r3, 0.0);
    store_i32_le(r3 + 8, 2);
    store_f32_le(r3 + 12, 0.0f);
    store_f32_le(r3 + 16 + 8, 3000.0f);
    store_f32_le(r3 + 12 + 16, 2000.0f);
    store_f32_le(r3 + 16 + 16, 3000.0f);

    testing::ScratchFolder folder;
    const std::string path = folder.file("jup.sat");
    ASSERT_TRUE(write_satellite_ephemeris(
        path, 0.0, 2000.0,
        {{501, 1.0 / 1000.0, {{0.0, {{0.0f, {1000, 0, 0}}, {1000.0f, {0, 1000, 0}}}}}},
         {502, 1.0 / 2000.0, {{0.0, {{0.0f, {0, 0, 3000}}, {2000.0f, {3000, 0, 0}}}}}}}));
    EXPECT_EQ(testing::read_bytes(path), file);

    fill(file, 44, 60, junk);                 // the two unused arrays at 20 + 12 ns and 20 + 16 ns
    fill(file, 68, 2048, junk);
    fill(file, 2048 + 12 + 2 * 16, 2 * 2048, junk);
    fill(file, 2 * 2048 + 12 + 2 * 16, 3 * 2048, junk);
    testing::write_bytes(path, file);
    EphemerisState state;
    state.satellite_file_name = path;
    const SatelliteList list = open_satellite_ephemeris(state);
    ASSERT_EQ(list.count, 2);
    EXPECT_EQ(list.identifiers[0], 501);
    EXPECT_EQ(list.identifiers[1], 502);
    Vec3d r{};
    get_body_position(state, 501, 500.0, r);
    EXPECT_NEAR(r[0], 1000 / std::sqrt(2.0), 1e-3);
    EXPECT_NEAR(r[1], 1000 / std::sqrt(2.0), 1e-3);
    EXPECT_EQ(r[2], 0.0);
    get_body_position(state, 502, 1000.0, r);
    EXPECT_NEAR(r[0], 3000 / std::sqrt(2.0), 1e-3);
    EXPECT_EQ(r[1], 0.0);
    EXPECT_NEAR(r[2], 3000 / std::sqrt(2.0), 1e-3);
}

// Spacecraft file: 0x4B, one block of 44 bytes (T0, N = 2, the two times,
// the two positions) framed by its length byte, then the end mark 0x82.
TEST(HandMadeSpacecraftFile, WriterMatchesTheLayoutAndReaderFindsEachField) {
    Bytes file(1 + 1 + 44 + 1 + 1, 0);
    file[0] = 0x4B;
    file[1] = 44;
    uint8_t* d = &file[2];
    store_f64_le(d, 5000.0);        // T0
    store_i32_le(d + 8, 2);         // N
    store_f32_le(d + 12, 0.0f);     // t(1)
    store_f32_le(d + 16, 10.0f);    // t(2)
    store_f32_le(d + 20, 1.0f);     // x, y, z of sample 1
    store_f32_le(d + 24, 2.0f);
    store_f32_le(d + 28, 3.0f);
    store_f32_le(d + 32, 11.0f);    // x, y, z of sample 2
    store_f32_le(d + 36, 22.0f);
    store_f32_le(d + 40, 33.0f);
    file[46] = 44;
    file[47] = 0x82;

    testing::ScratchFolder folder;
    const std::string path = folder.file("craft.eph");
    ASSERT_TRUE(write_spacecraft_ephemeris(path, 5000.0, {0.0f, 10.0f}, {{1, 2, 3}, {11, 22, 33}}));
    EXPECT_EQ(testing::read_bytes(path), file);

    EphemerisState state;
    double time = 0;
    const SpacecraftSpan span = open_spacecraft_ephemeris(state, path, time);
    EXPECT_EQ(span.span_start, 5000.0);
    EXPECT_EQ(span.span_end, 5010.0);
    Vec3d r{};
    get_body_position(state, 1000, 5005.0, r);
    EXPECT_EQ(r, (Vec3d{6, 12, 18}));
}

}  // namespace
}  // namespace skelmar
