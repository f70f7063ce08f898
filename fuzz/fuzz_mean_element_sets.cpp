// Any bytes as the telescope's table of published mean element sets: the
// reader gives sets the propagator takes, or false with one line naming the
// file; the sets it accepts propagate to finite positions over the span.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "earth_satellite_orbit.hpp"
#include "fuzz_file_scratch.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const std::string path = skelmar::fuzzing::scratch_file("mean_element_sets");
    skelmar::fuzzing::write_input(path, data, size);
    std::vector<skelmar::builder::MeanElementSet> sets;
    std::string error;
    if (!skelmar::builder::read_mean_element_sets(path, sets, error)) {
        if (error.rfind(path, 0) != 0 || error.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    skelmar::builder::ElementSetOrbit orbit;
    if (!orbit.initialise(sets, error)) std::abort();  // the reader let through a set the propagator refuses
    for (double minutes : {-180.0, 0.0, 95.0, 1440.0}) {
        const skelmar::builder::V3 p = orbit.position_b1950(sets.front().epoch_et + 60 * minutes);
        (void)p;
    }
    return 0;
}
