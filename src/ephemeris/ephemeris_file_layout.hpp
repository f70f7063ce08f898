// Fixed sizes of the binary ephemeris files (bytes and sample counts). The
// readers and the writers share them so a file written here reads back.
#pragma once

#include <cstdint>

namespace skelmar {

// Earth and planet files: fixed records of 4096 bytes, numbered from 1.
// Record 1 holds E0 at byte 8 and R (records per second) at byte 24; every
// later record holds T0 (f64), N (i32) and N samples of 32 bytes
// (t f64 seconds after T0, then x, y, z f64 km) from byte 12.
inline constexpr int32_t planet_record_bytes = 4096;
inline constexpr int32_t planet_max_samples = 127;  // 12 + 32 x 127 = 4076 bytes

// Satellite file: fixed records of 2048 bytes, numbered from 1. Record 1 is
// the header; data records hold T0 (f64), N (i32) and N samples of 16 bytes
// (t f32 seconds after T0, then x, y, z f32 km, planet-centred) from byte 12.
inline constexpr int32_t satellite_record_bytes = 2048;
inline constexpr int32_t satellite_max_samples = 127;  // 12 + 16 x 127 = 2044 bytes
inline constexpr int32_t satellite_max_count = 20;

// Spacecraft file: one logical record of the sequential block format holding
// T0 (f64), N (i32), t(1..N) (f32 s after T0), then x, y, z (f32 km) per sample.
inline constexpr int32_t spacecraft_max_samples = 500;

// Sequential block format: a leading byte 0x4B, then per logical record blocks
// of (L, data, L); L = 0x81 carries 128 bytes and continues the record, L = 1
// to 128 ends it; 0x82 where a block should begin ends the file.
inline constexpr uint8_t block_file_start = 0x4B;
inline constexpr uint8_t block_continues = 0x81;
inline constexpr uint8_t block_file_end = 0x82;
inline constexpr int32_t block_max_data_bytes = 128;

}  // namespace skelmar
