// Little-endian encoding of the numbers in the binary ephemeris and star
// files: i32 two's complement, f32 and f64 IEEE 754, least significant byte
// first. Decoding goes byte by byte so the files read the same on any host
// and no record is ever reinterpreted through a struct.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace skelmar {

inline uint32_t load_u32_le(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

inline uint64_t load_u64_le(const uint8_t* p) {
    return static_cast<uint64_t>(load_u32_le(p)) | (static_cast<uint64_t>(load_u32_le(p + 4)) << 32);
}

inline int32_t load_i32_le(const uint8_t* p) { return std::bit_cast<int32_t>(load_u32_le(p)); }
inline float load_f32_le(const uint8_t* p) { return std::bit_cast<float>(load_u32_le(p)); }
inline double load_f64_le(const uint8_t* p) { return std::bit_cast<double>(load_u64_le(p)); }

inline void store_u32_le(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

inline void store_u64_le(uint8_t* p, uint64_t v) {
    for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

inline void store_i32_le(uint8_t* p, int32_t v) { store_u32_le(p, std::bit_cast<uint32_t>(v)); }
inline void store_f32_le(uint8_t* p, float v) { store_u32_le(p, std::bit_cast<uint32_t>(v)); }
inline void store_f64_le(uint8_t* p, double v) { store_u64_le(p, std::bit_cast<uint64_t>(v)); }

// Appends values to a growing byte buffer (the body of one logical record).
class LittleEndianAppender {
public:
    explicit LittleEndianAppender(std::vector<uint8_t>& out) : out_(out) {}
    void i32(int32_t v) { store_i32_le(grow(4), v); }
    void f32(float v) { store_f32_le(grow(4), v); }
    void f64(double v) { store_f64_le(grow(8), v); }

private:
    uint8_t* grow(std::size_t n) {
        out_.resize(out_.size() + n);
        return out_.data() + out_.size() - n;
    }
    std::vector<uint8_t>& out_;
};

}  // namespace skelmar
