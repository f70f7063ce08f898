// Where the write-dot requests (interrupt 10h, function 0Ch) of one page go,
// resolved once for a run of dots.
//
// Drawing a line or a polyline makes hundreds of write-dot requests with the
// same page and the same mode. The service that answers them (the video
// service, or resident code standing in front of it) can say once where such
// dots land; the caller then writes them with the same effect as the
// requests, without a call per dot. A service that cannot say (any resident
// code that does not know the fast path) answers `per_call`, and the caller
// makes the requests one by one.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/hercules_card.hpp"

namespace skelmar {

struct DotTarget {
    enum class Layout {
        per_call,        // make one write-dot request per dot
        ignored,         // write-dot requests change nothing (text mode, missing page)
        byte_per_pixel,  // one byte per pixel, rows of `width` bytes from `memory`
        bit_per_pixel,   // the monochrome card's page: four interleaved banks of 90-byte rows
    };
    Layout layout = Layout::per_call;
    uint8_t* memory = nullptr;  // first byte of the page
    int width = 0;              // pixels; dots at x >= width or y >= height are ignored
    int height = 0;
    uint8_t colour_mask = 0;    // byte_per_pixel: colours - 1

    bool direct() const { return layout == Layout::byte_per_pixel || layout == Layout::bit_per_pixel; }

    // One write-dot request: pixel (x, y) and the request's AL (colour, bit 7
    // exclusive-or). Only for direct layouts.
    void write(int x, int y, uint8_t al) const {
        if (static_cast<unsigned>(x) >= static_cast<unsigned>(width) ||
            static_cast<unsigned>(y) >= static_cast<unsigned>(height))
            return;
        if (layout == Layout::byte_per_pixel) {
            uint8_t& dot = memory[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
            const uint8_t colour = static_cast<uint8_t>(al & colour_mask);
            if (al & 0x80) dot ^= colour;
            else dot = colour;
            return;
        }
        // The card's answer: 0 clears the dot, 80h leaves it, any other value
        // with bit 7 inverts it, anything else sets it.
        if (al == 0x80) return;
        uint8_t& byte = memory[hercules_graphics_byte(x, y)];
        const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
        if (al == 0) byte = static_cast<uint8_t>(byte & ~bit);
        else if (al & 0x80) byte ^= bit;
        else byte |= bit;
    }
};

}  // namespace skelmar
