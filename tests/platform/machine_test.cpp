// The interrupt vector table, DOS vector calls, resident code in front of a
// service, memory and ports.
#include <gtest/gtest.h>

#include <memory>

#include "platform/machine.hpp"

namespace skelmar {
namespace {

// Answers "read video state" itself and passes everything else on.
class Stand : public InterruptService {
public:
    // Keeps a pointer to a FarPointer the test fills in later, so the chained-to address can be
    // set after the stand is loaded and its entry is known. The pointer is not owned, so the
    // FarPointer must outlive every call to handle.
    explicit Stand(FarPointer* previous) : previous_(previous) {}
    // Counts every call. For AH 0x0F it puts 42 in AL and returns without chaining. Any other
    // function goes on through m.call to whatever *previous_ holds at the moment of the call.
    void handle(Machine& m, Registers& r) override {
        ++calls;
        if (r.ah() == 0x0F) {
            r.set_al(42);
            return;
        }
        m.call(*previous_, r);
    }
    int calls = 0;

private:
    FarPointer* previous_;
};

// Takes the registers by value, raises the DOS interrupt on the copy and returns it, so callers
// see the results in the returned value.
Registers dos(Machine& m, Registers r) {
    m.interrupt(dos_interrupt, r);
    return r;
}

TEST(Machine, ResidentCodeStandsInFrontOfTheVideoService) {
    Machine m;
    FarPointer previous{};
    auto stand = std::make_unique<Stand>(&previous);
    Stand* code = stand.get();
    // load_resident takes ownership of the service and returns its entry point; service_at maps
    // that entry back to the same object, so the raw pointer code stays usable after the move.
    const FarPointer entry = m.load_resident(std::move(stand));
    EXPECT_EQ(m.service_at(entry), code);

    Registers get;
    // AH 0x35 gets a vector, AL 0x10 selects the video interrupt; the address comes back in ES:BX.
    get.ax = 0x3510;
    get = dos(m, get);
    previous = {get.es, get.bx};
    EXPECT_EQ(previous, m.vector(video_interrupt));

    Registers set;
    // AH 0x25 sets vector AL (0x10) to the address in DS:DX, here the stand's entry.
    set.ax = 0x2510;
    set.ds = entry.segment;
    set.dx = entry.offset;
    dos(m, set);
    EXPECT_EQ(m.vector(video_interrupt), entry);
    // The table lives in memory: offset, then segment, little-endian.
    EXPECT_EQ(m.read_memory(0, 0x40) | (m.read_memory(0, 0x41) << 8), entry.offset);
    // Vector 0x10 sits at 4 x 0x10 = 0x40 in segment 0, four bytes per entry.
    EXPECT_EQ(m.read_memory(0, 0x42) | (m.read_memory(0, 0x43) << 8), entry.segment);

    Registers state;
    state.ax = 0x0F00;
    m.interrupt(video_interrupt, state);
    EXPECT_EQ(state.al(), 42);
    Registers mode;
    mode.ax = 0x0006;  // passed on: the video service sets mode 6
    // AH 0 is not the stand's function, so the stand counts it and chains it to the saved video
    // service.
    m.interrupt(video_interrupt, mode);
    EXPECT_EQ(m.video().mode, 6);
    EXPECT_EQ(code->calls, 2);

    // Putting the saved address back takes the stand out of the chain: the real service answers
    // 0x0F with mode 6 in AL, and the call count stays at 2.
    set.ds = previous.segment;
    set.dx = previous.offset;
    dos(m, set);
    state.ax = 0x0F00;
    m.interrupt(video_interrupt, state);
    EXPECT_EQ(state.al(), 6);
    EXPECT_EQ(code->calls, 2);
}

TEST(Machine, UnknownDosFunctionsAndVectorsDoNothingHarmful) {
    Machine m;
    Registers r;
    // AH 0x4C is not a handled DOS function; the call only reports failure through the carry flag.
    r.ax = 0x4C00;
    r = dos(m, r);
    EXPECT_TRUE(r.carry_flag);
    Registers nothing;
    nothing.ax = 0x1234;
    m.interrupt(0x60, nothing);  // nobody's vector
    EXPECT_EQ(nothing.ax, 0x1234);
    EXPECT_EQ(m.service_at({0x1234, 0x5678}), nullptr);
}

TEST(Machine, MemoryMapAndPorts) {
    Machine m;
    // Segment 0x40 offset 0x10 is linear 0x410, the byte behind equipment_flags, so writes there
    // change it.
    EXPECT_EQ(m.read_memory(0x40, 0x10), m.equipment_flags());
    m.write_memory(0x40, 0x10, 0x3D);
    EXPECT_EQ(m.equipment_flags(), 0x3D);
    m.write_memory(0xB000, 0x0123, 0x5A);
    m.write_memory(0xB800, 0x0001, 0xA5);
    // B000:0123 is linear 0xB0123 and B800:0001 is 0xB8001; the card's memory is indexed from
    // 0xB0000, giving 0x0123 and 0x8001.
    EXPECT_EQ(m.hercules().memory[0x0123], 0x5A);
    EXPECT_EQ(m.hercules().memory[0x8001], 0xA5);
    // 0xB7FF0 + 0x11 = 0xB8001, the same byte reached through a different segment.
    EXPECT_EQ(m.read_memory(0xB7FF, 0x0011), m.hercules().memory[0x8001]);  // same physical byte
    EXPECT_EQ(m.read_memory(0x9000, 0), 0xFF);  // nothing there
    // A data-port write lands in the CRTC register chosen by the last index write, and reading the
    // data port returns that register.
    m.out_port(crtc_index_port, 6);
    m.out_port(crtc_data_port, 0x57);
    EXPECT_EQ(m.hercules().crtc[6], 0x57);
    EXPECT_EQ(m.in_port(crtc_data_port), 0x57);
    m.out_port(mode_control_port, 0x8A);
    EXPECT_EQ(m.hercules().mode_control, 0x8A);
}

TEST(Machine, StartsInColourTextWithTheEquipmentFlagsSaying80ColumnColour) {
    Machine ega(true), cga(false);
    EXPECT_EQ(ega.video().mode, 3);
    EXPECT_EQ(cga.video().mode, 3);
    // Bits 4-5 of the equipment flags must read 10b (0x20) on both machines.
    EXPECT_EQ(ega.equipment_flags() & 0x30, 0x20);
    EXPECT_TRUE(ega.has_ega());
    EXPECT_FALSE(cga.has_ega());
}

}  // namespace
}  // namespace skelmar
