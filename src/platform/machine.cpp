/*
 * Builds the emulated PC and routes every request through it. The constructor registers four
 * built-in services at fixed entry addresses, points all 256 vectors at the no-op entry and then
 * the video, keyboard and DOS vectors at their services, and finally sets text mode through the
 * video service. interrupt reads an entry from the vector table kept in low memory and call runs
 * the code registered there, so a vector changed through DOS 25h redirects later requests. Port
 * and memory accesses and the video fast paths restart the keyboard idle count.
 */
#include "platform/machine.hpp"

#include <algorithm>

#include "platform/services.hpp"

namespace skelmar {

namespace {

// Entry addresses of the built-in code. The values only need to be distinct;
// programs learn them from the vector table.
constexpr FarPointer no_op_entry{0xF000, 0x0000};
constexpr FarPointer video_entry{0xF000, 0x1000};
constexpr FarPointer keyboard_entry{0xF000, 0x1100};
constexpr FarPointer dos_entry{0x0070, 0x0100};

// Segment times 16 plus offset, so B800:0010 gives B8010h; FFFF:FFFF gives 10FFEFh, above 20 bits,
// which is why memory callers mask the result.
uint32_t linear(FarPointer p) { return (static_cast<uint32_t>(p.segment) << 4) + p.offset; }
// Packs segment and offset without overlap, so F000:1000 gives F0001000h and two pairs naming the
// same linear address stay distinct entries.
uint32_t key(FarPointer p) { return (static_cast<uint32_t>(p.segment) << 16) | p.offset; }

// An interrupt return: requests to vectors nobody claimed change nothing.
class NoOpService final : public InterruptService {
public:
    // Registers are left as they came in.
    void handle(Machine&, Registers&) override {}
};

constexpr uint32_t equipment_flags_address = 0x410;
// Diskette present, initial video mode 80 x 25 colour (bits 4 and 5 = 10b).
constexpr uint8_t initial_equipment_flags = 0x21;

constexpr uint32_t hercules_base = 0xB0000;
constexpr uint32_t hercules_size = 0x10000;

}  // namespace

// The vectors must be set before the mode request at the end, since that request goes through
// vector 10h.
Machine::Machine(bool has_ega) : has_ega_(has_ega) {
    auto install = [this](FarPointer entry, std::unique_ptr<InterruptService> code) {
        // entries_ keeps a raw pointer taken before the move; code_ owns the object.
        entries_.emplace_back(key(entry), code.get());
        code_.push_back(std::move(code));
    };
    install(no_op_entry, std::make_unique<NoOpService>());
    install(video_entry, std::make_unique<VideoService>());
    install(keyboard_entry, std::make_unique<KeyboardService>());
    install(dos_entry, std::make_unique<DosService>());
    // Every vector starts at the no-op entry, so interrupts nobody claims return with the
    // registers unchanged.
    for (int n = 0; n < 256; ++n) set_vector(static_cast<uint8_t>(n), no_op_entry);
    set_vector(video_interrupt, video_entry);
    set_vector(keyboard_interrupt, keyboard_entry);
    set_vector(dos_interrupt, dos_entry);
    // Offset 410h of low memory is the BIOS data area's equipment byte that equipment_flags()
    // reads back.
    low_memory_[equipment_flags_address] = initial_equipment_flags;
    // Power on in 80 x 25 colour text.
    Registers regs;
    // AH = 0 (set mode), AL = 3.
    regs.ax = 0x0003;
    interrupt(video_interrupt, regs);
}

Machine::~Machine() = default;

void Machine::set_vector(uint8_t number, FarPointer entry) {
    // Four bytes per vector, offset then segment, each low byte first: vector 10h occupies bytes
    // 40h to 43h.
    size_t p = static_cast<size_t>(number) * 4;
    low_memory_[p] = static_cast<uint8_t>(entry.offset & 0xFF);
    low_memory_[p + 1] = static_cast<uint8_t>(entry.offset >> 8);
    low_memory_[p + 2] = static_cast<uint8_t>(entry.segment & 0xFF);
    low_memory_[p + 3] = static_cast<uint8_t>(entry.segment >> 8);
}

FarPointer Machine::vector(uint8_t number) const {
    size_t p = static_cast<size_t>(number) * 4;
    return {static_cast<uint16_t>(low_memory_[p + 2] | (low_memory_[p + 3] << 8)),
            static_cast<uint16_t>(low_memory_[p] | (low_memory_[p + 1] << 8))};
}

// Exact segment:offset match, first registered entry wins.
InterruptService* Machine::service_at(FarPointer entry) const {
    const uint32_t k = key(entry);
    for (const auto& [at, code] : entries_)
        if (at == k) return code;
    return nullptr;
}

// Each resident handler gets its own segment, 2000h, then 2100h and so on; it answers nothing
// until a vector is pointed at its entry.
FarPointer Machine::load_resident(std::unique_ptr<InterruptService> code) {
    FarPointer entry{next_resident_segment_, 0};
    next_resident_segment_ = static_cast<uint16_t>(next_resident_segment_ + 0x100);
    entries_.emplace_back(key(entry), code.get());
    code_.push_back(std::move(code));
    return entry;
}

void Machine::interrupt(uint8_t number, Registers& regs) {
    // Keyboard calls are left out so that polling can build up the empty-answer count; the
    // keyboard service resets it when a key is taken.
    if (number != keyboard_interrupt) note_activity();
    call(vector(number), regs);
}

void Machine::call(FarPointer entry, Registers& regs) {
    // An entry with no registered code changes nothing.
    if (InterruptService* code = service_at(entry)) code->handle(*this, regs);
}

DotTarget Machine::video_dot_target(uint8_t page) {
    note_activity();
    // Asks whatever vector 10h leads to now, which may be a program's resident code rather than
    // the built-in service.
    InterruptService* code = service_at(vector(video_interrupt));
    if (code == nullptr) return {DotTarget::Layout::ignored};
    return code->dot_target(*this, page);
}

bool Machine::video_text_run(uint8_t page, uint8_t attribute, std::string_view characters, int columns) {
    note_activity();
    InterruptService* code = service_at(vector(video_interrupt));
    return code != nullptr && code->write_text_run(*this, page, attribute, characters, columns);
}

void Machine::out_port(uint16_t port, uint8_t value) {
    note_activity();
    switch (port) {
    case mode_control_port: hercules_.mode_control = value; break;
    // The index keeps 5 bits (0 to 31), but only 18 registers are stored: data written at index 18
    // to 31 is dropped, and reads there give FFh.
    case crtc_index_port: hercules_.crtc_index = value & 0x1F; break;
    case crtc_data_port:
        if (hercules_.crtc_index < hercules_.crtc.size()) hercules_.crtc[hercules_.crtc_index] = value;
        break;
    default: break;
    }
}

uint8_t Machine::in_port(uint16_t port) {
    note_activity();
    if (port == crtc_data_port && hercules_.crtc_index < hercules_.crtc.size())
        return hercules_.crtc[hercules_.crtc_index];
    return 0xFF;
}

uint8_t Machine::read_memory(uint16_t segment, uint16_t offset) {
    note_activity();
    // The mask wraps addresses at 1 MB: FFFF:0010 gives 100000h, which becomes 0.
    uint32_t a = linear({segment, offset}) & 0xFFFFF;
    if (a < low_memory_.size()) return low_memory_[a];
    if (a >= hercules_base && a < hercules_base + hercules_size) return hercules_.memory[a - hercules_base];
    return 0xFF;
}

void Machine::write_memory(uint16_t segment, uint16_t offset, uint8_t value) {
    note_activity();
    uint32_t a = linear({segment, offset}) & 0xFFFFF;
    if (a < low_memory_.size()) low_memory_[a] = value;
    else if (a >= hercules_base && a < hercules_base + hercules_size) hercules_.memory[a - hercules_base] = value;
}

void Machine::fill_hercules_memory(uint32_t offset, uint32_t count, uint8_t value) {
    note_activity();
    // An offset past the card writes nothing, and count is clipped to the card's end: offset FFF0h
    // with count 100h fills 10h bytes.
    if (offset >= hercules_size) return;
    count = std::min(count, hercules_size - offset);
    std::fill_n(hercules_.memory.begin() + offset, count, value);
}

uint8_t* Machine::hercules_memory_at(uint16_t segment) {
    note_activity();
    // Only the segment's start must lie inside the card; B800h gives the byte at 8000h, and the
    // caller may write up to the card's end.
    const uint32_t a = linear({segment, 0});
    if (a < hercules_base || a >= hercules_base + hercules_size) return nullptr;
    return &hercules_.memory[a - hercules_base];
}

void Machine::note_hercules_text(int page, int row, int column, uint8_t character, bool exclusive_or) {
    // Cells outside the two 80 x 25 pages are ignored.
    if (page < 0 || page > 1 || row < 0 || row >= 25 || column < 0 || column >= 80) return;
    uint8_t& cell = hercules_.shadow[page][row * 80 + column];
    // An exclusive-or write of the same character empties the cell to 0, which reads as a blank;
    // any other write simply replaces the character.
    cell = (exclusive_or && cell == character) ? 0 : character;
}

void Machine::clear_hercules_text(int page) {
    if (page >= 0 && page <= 1) hercules_.shadow[page].fill(0);
}

}  // namespace skelmar
