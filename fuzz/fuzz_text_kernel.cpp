// Any text as a text kernel: parsing it, and reading leap seconds and
// planetary constants from it, gives values or one ProgramStop.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/program_stop.hpp"
#include "kernels/leap_seconds.hpp"
#include "kernels/planetary_constants.hpp"
#include "kernels/text_kernel.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    try {
        const skelmar::TextKernel k =
            skelmar::TextKernel::parse("fuzz.tk", std::string(reinterpret_cast<const char*>(data), size));
        try {
            const skelmar::LeapSeconds ls = skelmar::LeapSeconds::from(k);
            (void)ls.utc_from_tdb(ls.tdb_from_utc(-6.0e8));
        } catch (const skelmar::ProgramStop&) {
        }
        const skelmar::PlanetaryConstants pc(k);
        for (int body : {399, 599, 801, 899}) {
            if (pc.has_radii(body)) (void)pc.radii_km(body);
            if (pc.has_rotation(body)) (void)pc.orientation(body, -3.0e8);
        }
    } catch (const skelmar::ProgramStop&) {
        // The expected end for a damaged kernel.
    }
    return 0;
}
