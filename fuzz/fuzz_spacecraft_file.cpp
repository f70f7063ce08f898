// Any byte string as a spacecraft ephemeris file: it loads (and then gives
// positions in and outside its span) or ends in one ProgramStop.
#include <cstddef>
#include <cstdint>

#include "base/program_stop.hpp"
#include "ephemeris/body_position.hpp"
#include "fuzz_file_scratch.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const std::string path = skelmar::fuzzing::scratch_file("spacecraft");
    skelmar::fuzzing::write_input(path, data, size);

    skelmar::EphemerisState state;
    try {
        double time = 0;
        const skelmar::SpacecraftSpan span = skelmar::open_spacecraft_ephemeris(state, path, time);
        skelmar::Vec3d r{};
        const double length = span.span_end - span.span_start;
        for (double f : {0.0, 0.5, 1.0, 0.25, -0.1, 1.5, 0.75, 0.0})
            skelmar::get_body_position(state, 1000, span.span_start + f * length, r);
    } catch (const skelmar::ProgramStop&) {
        // The expected end for a damaged file.
    }
    return 0;
}
