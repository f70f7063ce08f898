// A machine with the screen and keyboard layer on top, for one adapter.
#pragma once

#include <memory>
#include <vector>

#include "state/program_state.hpp"
#include "device/device_state.hpp"
#include "platform/host_port.hpp"
#include "platform/machine.hpp"

namespace skelmar::test {

// A person who types the keys of a script, but only once the program is
// really waiting for a key (the second empty answer in a row and beyond),
// as a host must. Records every count it is called with.
class ScriptedTypist : public HostPort {
public:
    std::vector<KeyEvent> script;
    std::vector<int> counts;
    void on_keyboard_idle(Machine& machine, int empty_answers_in_a_row) override {
        counts.push_back(empty_answers_in_a_row);
        if (empty_answers_in_a_row >= 2) {
            if (script.empty()) throw HostQuit{0, "script over"};
            machine.keyboard().push(script.front());
            script.erase(script.begin());
        }
    }
};

struct Rig {
    // adapter 1 CGA, 2 EGA, 3 monochrome graphics card; the machine has an
    // EGA only for adapter 2 unless asked.
    explicit Rig(int adapter, bool with_ega_anyway = false)
        : machine(adapter == 2 || with_ega_anyway), dev(machine, display) {
        display.display_adapter = adapter;
    }
    DisplayState display;
    Machine machine;
    DeviceState dev;

    Frame frame() const { return render_displayed_page(machine); }
};

// Lit pixels of a frame within a rectangle (inclusive bounds).
inline int lit_count(const Frame& f, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) n += f.at(x, y) != 0;
    return n;
}
inline const char* adapter_name(int adapter) {
    return adapter == 1 ? "Cga" : adapter == 2 ? "Ega" : "Hercules";
}

inline int lit_count(const Frame& f) { return lit_count(f, 0, 0, f.width - 1, f.height - 1); }

// Resident code in front of the video service that passes every request on
// and counts those of one function (AH). It knows no fast path: what the
// device layer draws through it reaches the service as single requests.
class RequestCounter final : public InterruptService {
public:
    explicit RequestCounter(uint8_t function) : function_(function) {}
    FarPointer previous{};
    int count = 0;
    void handle(Machine& m, Registers& r) override {
        if (r.ah() == function_) ++count;
        m.call(previous, r);
    }

private:
    uint8_t function_;
};

// Loads a RequestCounter for function and points the video interrupt at it
// through the DOS set-vector request, as resident code does.
inline RequestCounter& count_video_requests(Rig& rig, uint8_t function) {
    auto code = std::make_unique<RequestCounter>(function);
    RequestCounter& counter = *code;
    counter.previous = rig.machine.vector(video_interrupt);
    const FarPointer entry = rig.machine.load_resident(std::move(code));
    Registers r;
    r.ax = 0x2500 | video_interrupt;
    r.ds = entry.segment;
    r.dx = entry.offset;
    rig.machine.interrupt(dos_interrupt, r);
    return counter;
}

}  // namespace skelmar::test
