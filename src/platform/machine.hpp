// The emulated PC: everything a program sees of the hardware and its
// services.
//
// It is a two-display machine: a colour adapter (an EGA, or a CGA when the
// machine has none) and a monochrome card with a 720 x 348 graphics mode.
// Programs reach the hardware through interrupt calls on a register set,
// dispatched through the interrupt vector table:
//   10h  video service (set mode, cursor, page, scroll, characters, dots,
//        palette, EGA information; mode 7 drives the monochrome card)
//   16h  keyboard service (00h read key, 01h is a key waiting)
//   21h  DOS (25h set interrupt vector, 35h get interrupt vector)
// and through the monochrome card's ports and memory. A program may put
// resident code of its own in front of a service (load_resident, then DOS
// 25h) and pass on what it does not answer (call the previous entry).
//
// Hosts use only keyboard().push, set_host and the functions of
// host_port.hpp.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dot_target.hpp"
#include "platform/hercules_card.hpp"
#include "platform/host_port.hpp"
#include "platform/keyboard_queue.hpp"
#include "platform/registers.hpp"
#include "platform/video_state.hpp"

namespace skelmar {

class Machine;

// Code that answers interrupt calls: a built-in service or a program's
// resident handler.
class InterruptService {
public:
    virtual ~InterruptService() = default;
    virtual void handle(Machine& machine, Registers& regs) = 0;
    // Where this code's write-dot requests (10h, function 0Ch, BH = page)
    // would land, for a run of them made with nothing else in between.
    // Code that answers per_call gets every request through handle().
    virtual DotTarget dot_target(Machine&, uint8_t) { return {}; }
    // A run of characters with the effect of one request triple per
    // character, made with nothing else in between: write character (10h,
    // function 09h: AL the character, BL `attribute`, BH `page`, CX 1), read
    // the cursor of page BH (03h) and put it one cell on (02h): the next
    // column, past column `columns` - 1 column 0 of the next row, past row
    // 24 row 0. Code that answers false has done nothing, and the caller
    // makes the requests one by one.
    virtual bool write_text_run(Machine&, uint8_t /*page*/, uint8_t /*attribute*/, std::string_view /*characters*/,
                                int /*columns*/) {
        return false;
    }
};

inline constexpr uint8_t video_interrupt = 0x10;
inline constexpr uint8_t keyboard_interrupt = 0x16;
inline constexpr uint8_t dos_interrupt = 0x21;

class Machine {
public:
    explicit Machine(bool has_ega = true);
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    bool has_ega() const { return has_ega_; }

    // Interrupt call through the vector table. A vector that leads nowhere
    // returns with the registers unchanged.
    void interrupt(uint8_t number, Registers& regs);
    // Far call into the code at `entry` (how a resident handler passes a
    // request on to the service it stands in front of).
    void call(FarPointer entry, Registers& regs);
    // Where write-dot requests on `page` through interrupt 10h land now: the
    // answer of the code the vector leads to, counted as one service call.
    // Valid until the next interrupt call, port or memory access.
    DotTarget video_dot_target(uint8_t page);
    // The run of characters (InterruptService::write_text_run) through the
    // code interrupt 10h leads to, counted as one service call. False: that
    // code cannot, and nothing happened.
    bool video_text_run(uint8_t page, uint8_t attribute, std::string_view characters, int columns);
    FarPointer vector(uint8_t number) const;
    // The code at an entry address, or nullptr.
    InterruptService* service_at(FarPointer entry) const;
    // Loads resident code and returns its entry address; the machine owns it.
    FarPointer load_resident(std::unique_ptr<InterruptService> code);

    // I/O ports (the monochrome card's 3B4h, 3B5h, 3B8h) and memory (the
    // interrupt vector table and BIOS data area below 500h, the monochrome
    // card's memory at B0000h to BFFFFh; elsewhere reads give FFh and writes
    // are lost).
    void out_port(uint16_t port, uint8_t value);
    uint8_t in_port(uint16_t port);
    uint8_t read_memory(uint16_t segment, uint16_t offset);
    void write_memory(uint16_t segment, uint16_t offset, uint8_t value);
    // Fills `count` bytes of the monochrome card's memory from B000:offset
    // (a string store; the same effect as as many write_memory calls).
    void fill_hercules_memory(uint32_t offset, uint32_t count, uint8_t value);
    // The monochrome card's memory from `segment`:0000 on (B000h or B800h to
    // the card's end), for code that writes video memory directly; nullptr
    // for a segment outside the card. Counts as a memory access.
    uint8_t* hercules_memory_at(uint16_t segment);

    // Keeps the text shadow of the monochrome card's graphics pages: whatever
    // draws a character into a cell says so here (page 0 or 1, 0-based row
    // and column). `exclusive_or` writes erase the same character.
    void note_hercules_text(int page, int row, int column, uint8_t character, bool exclusive_or);
    void clear_hercules_text(int page);

    KeyboardQueue& keyboard() { return keyboard_; }
    const KeyboardQueue& keyboard() const { return keyboard_; }
    void set_host(HostPort* host) { host_ = host; }
    HostPort* host() const { return host_; }

    // Read-only views for the renderer and for tests.
    const VideoState& video() const { return video_; }
    const HerculesCard& hercules() const { return hercules_; }
    uint8_t equipment_flags() const { return low_memory_[0x410]; }
    int keyboard_idle_count() const { return idle_count_; }

private:
    friend class VideoService;
    friend class KeyboardService;
    friend class DosService;

    // Any service other than an empty keyboard answer restarts the count.
    void note_activity() { idle_count_ = 0; }
    void set_vector(uint8_t number, FarPointer entry);

    bool has_ega_;
    std::vector<uint8_t> low_memory_ = std::vector<uint8_t>(0x500);
    VideoState video_;
    HerculesCard hercules_;
    KeyboardQueue keyboard_;
    HostPort* host_ = nullptr;
    int idle_count_ = 0;
    std::vector<std::unique_ptr<InterruptService>> code_;
    // Entry addresses (segment << 16 | offset) of the code in code_; a handful,
    // so a scan beats a tree.
    std::vector<std::pair<uint32_t, InterruptService*>> entries_;
    uint16_t next_resident_segment_ = 0x2000;
};

}  // namespace skelmar
