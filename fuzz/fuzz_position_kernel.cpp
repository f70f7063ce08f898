// Any byte string as a position kernel: reading it and asking for states of
// the bodies it names, across and beyond their spans, gives states or one
// ProgramStop.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/program_stop.hpp"
#include "kernels/daf_file.hpp"
#include "kernels/spk_kernel_set.hpp"
#include "kernels/spk_writer.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    try {
        skelmar::SpkKernelSet set;
        set.add(skelmar::DafFile::parse("fuzz.bsp", std::vector<uint8_t>(data, data + size)));
        for (const skelmar::SpkSegment& s : set.segments()) {
            for (double f : {0.0, 0.25, 0.5, 0.999, 1.0, 1.5, -0.5}) {
                const double t = s.first_tdb + f * (s.last_tdb - s.first_tdb);
                (void)set.find_state_b1950(s.target, s.centre, t);
                (void)set.find_state_b1950(s.target, 0, t);
            }
            (void)skelmar::trimmed_segment(s, s.first_tdb, 0.5 * (s.first_tdb + s.last_tdb));
        }
    } catch (const skelmar::ProgramStop&) {
        // The expected end for a damaged kernel.
    }
    return 0;
}
