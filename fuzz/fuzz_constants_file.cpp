// Any text read as the central body's entry of a body constants file (the
// body numbered by the first byte; a comet's entry carries its extra line)
// gives the entry or ends in one ProgramStop. An entry it accepts turns into
// constants without infinities or NaNs: the central body's (axis ratios,
// pole, comet scale and epoch) and those of the satellites it counts.
// The entries before the central body's are read by the same code without
// the checks, so one entry per input covers the reader.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/program_stop.hpp"
#include "state/program_state.hpp"
#include "ephemeris/satellite_ephemeris.hpp"
#include "files/free_format_input.hpp"
#include "viewer/constants_file.hpp"
#include "viewer/startup.hpp"

namespace {

void require_finite(float v) {
    if (!std::isfinite(v)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace skelmar;
    if (size == 0) return 0;
    // Body numbers 1 to 16: the planets and, past the gap, two comets.
    const int32_t body_number = 1 + data[0] % 16;
    if (body_number >= 10 && body_number <= 14) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    ConstantsEntry entry;
    try {
        FreeFormatInput in("fuzz.con", text);
        entry = read_constants_entry(in, body_number, true);
    } catch (const ProgramStop& stop) {
        if (stop.lines.size() != 1) std::abort();
        return 0;
    }
    BodyConstants constants;
    apply_central_body_constants(entry, body_number, constants);
    require_finite(constants.pole_ra);
    require_finite(constants.pole_dec);
    require_finite(constants.axis_ratio_b);
    require_finite(constants.axis_ratio_c);
    require_finite(constants.comet_scale[0]);
    require_finite(constants.comet_scale[1]);
    if (!std::isfinite(constants.comet_epoch)) std::abort();
    if (!(constants.axis_ratio_b > 0.0f && constants.axis_ratio_c > 0.0f)) std::abort();

    // The satellites as a satellite file listing as many as the entry counts
    // (an entry without satellites has none: the start-up opens no file).
    if (entry.satellite_count == 0) return 0;
    SatelliteList list;
    list.count = entry.satellite_count;
    for (int32_t i = 0; i < list.count; ++i) list.identifiers[static_cast<std::size_t>(i)] = 100 * body_number + i + 1;
    try {
        apply_satellite_constants(entry, list, body_number, "fuzz.sat", constants);
    } catch (const ProgramStop&) {
        return 0;
    }
    for (int32_t i = 1; i <= constants.satellite_count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        require_finite(constants.sat_ratio_b[k]);
        require_finite(constants.sat_ratio_c[k]);
        if (!(constants.sat_radius_a[k] > 0.0f) || !(std::fabs(constants.sat_period[k]) >= 1.0f)) std::abort();
    }
    return 0;
}
