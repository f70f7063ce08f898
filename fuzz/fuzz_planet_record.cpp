// Any byte string as an Earth or planet ephemeris file: requests at times in
// and around its records give a position or one ProgramStop.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/program_stop.hpp"
#include "ephemeris/body_position.hpp"
#include "files/little_endian.hpp"
#include "fuzz_file_scratch.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const std::string path = skelmar::fuzzing::scratch_file("planet");
    skelmar::fuzzing::write_input(path, data, size);

    std::vector<double> times;
    if (size >= 32) {
        const double E0 = skelmar::load_f64_le(data + 8);
        const double R = skelmar::load_f64_le(data + 24);
        if (std::isfinite(E0) && std::isfinite(R) && R != 0)
            for (double records : {0.0, 0.25, 0.5, 1.0, 1.75, 2.5, 0.1, -0.5})
                times.push_back(E0 + records / R);
    }
    if (size >= 8) times.push_back(skelmar::load_f64_le(data + size - 8));  // any time at all
    times.push_back(0.0);

    skelmar::EphemerisState state;
    state.planet_file_name = path;
    state.earth_file_name = path;
    try {
        skelmar::Vec3d r{};
        for (double t : times) {
            skelmar::get_body_position(state, 5, t, r);
            skelmar::get_body_position(state, 3, t, r);
        }
    } catch (const skelmar::ProgramStop&) {
        // The expected end for a damaged file.
    }
    return 0;
}
