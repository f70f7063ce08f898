// The register set of one interrupt call into the emulated PC services.
//
// Services read their arguments from and return their results in these
// registers, with the byte halves (AH, AL, ...) as the PC services define
// them. Flags that services report (zero flag of the keyboard's "is a key
// waiting", carry of DOS calls) are plain booleans.
#pragma once

#include <cstdint>

namespace skelmar {

struct Registers {
    uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
    uint16_t ds = 0, es = 0;
    bool zero_flag = false;
    bool carry_flag = false;

    static uint8_t high(uint16_t r) { return static_cast<uint8_t>(r >> 8); }
    static uint8_t low(uint16_t r) { return static_cast<uint8_t>(r & 0xFF); }
    static void set_high(uint16_t& r, uint8_t v) { r = static_cast<uint16_t>((r & 0x00FF) | (v << 8)); }
    static void set_low(uint16_t& r, uint8_t v) { r = static_cast<uint16_t>((r & 0xFF00) | v); }

    uint8_t ah() const { return high(ax); }
    uint8_t al() const { return low(ax); }
    uint8_t bh() const { return high(bx); }
    uint8_t bl() const { return low(bx); }
    uint8_t ch() const { return high(cx); }
    uint8_t cl() const { return low(cx); }
    uint8_t dh() const { return high(dx); }
    uint8_t dl() const { return low(dx); }
    void set_ah(uint8_t v) { set_high(ax, v); }
    void set_al(uint8_t v) { set_low(ax, v); }
    void set_bh(uint8_t v) { set_high(bx, v); }
    void set_bl(uint8_t v) { set_low(bx, v); }
    void set_ch(uint8_t v) { set_high(cx, v); }
    void set_cl(uint8_t v) { set_low(cx, v); }
    void set_dh(uint8_t v) { set_high(dx, v); }
    void set_dl(uint8_t v) { set_low(dx, v); }
};

// A real-mode far address, segment:offset, as the interrupt vector table
// holds it.
struct FarPointer {
    uint16_t segment = 0;
    uint16_t offset = 0;
    friend bool operator==(const FarPointer&, const FarPointer&) = default;
};

}  // namespace skelmar
