// Any byte string as a satellite ephemeris file: opening it and asking for
// each listed satellite (and some that are not) gives positions or one
// ProgramStop.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "base/program_stop.hpp"
#include "ephemeris/body_position.hpp"
#include "fuzz_file_scratch.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const std::string path = skelmar::fuzzing::scratch_file("satellite");
    skelmar::fuzzing::write_input(path, data, size);

    skelmar::EphemerisState state;
    state.satellite_file_name = path;
    try {
        const skelmar::SatelliteList list = skelmar::open_satellite_ephemeris(state);
        const double E0 = state.satellites.E0, E1 = state.satellites.E1;
        skelmar::Vec3d r{};
        for (double f : {0.0, 0.3, 0.5, 0.99, 0.01, 1.0, 0.7}) {
            const double t = E0 + f * (E1 - E0);
            for (int32_t i = 0; i < list.count; ++i) skelmar::get_body_position(state, list.identifiers[i], t, r);
        }
        skelmar::get_body_position(state, 500 + list.count + 1, 0.5 * (E0 + E1), r);
    } catch (const skelmar::ProgramStop&) {
        // The expected end for a damaged file.
    }
    return 0;
}
