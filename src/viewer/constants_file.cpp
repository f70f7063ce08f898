#include "viewer/constants_file.hpp"

#include <string>

#include "files/file_value_f32.hpp"
#include "base/program_stop.hpp"

namespace skelmar {

namespace {

class EntryReader {
public:
    EntryReader(FreeFormatInput& in, int32_t entry_number) : in_(in), entry_(std::to_string(entry_number)) {}
    float real(const std::string& what) { return require_real_f32(in_, label(what)); }
    int32_t integer(const std::string& what) { return in_.require_integer(label(what)); }

private:
    std::string label(const std::string& what) const { return "entry " + entry_ + ", " + what; }
    FreeFormatInput& in_;
    std::string entry_;
};

// Degrees held in 32 bits to radians, rounded to 32 bits.
float radians_f32(float degrees) { return static_cast<float>(static_cast<double>(degrees) * deg_to_rad); }

}  // namespace

ConstantsEntry read_constants_entry(FreeFormatInput& in, int32_t entry_number) {
    in.start_next_line();
    EntryReader r(in, entry_number);
    ConstantsEntry e;
    e.pole_ra_deg = r.real("pole right ascension");
    e.pole_dec_deg = r.real("pole declination");
    e.radius_a_km = r.real("radius a");
    e.radius_b_km = r.real("radius b");
    e.radius_c_km = r.real("radius c");
    e.rotation_period = r.real("rotation period");
    const int32_t value_number = in.values_read() + 1;
    e.ring_count = r.integer("number of rings");
    if (e.ring_count < 0 || e.ring_count > max_rings) {
        stop_on_bad_file(in.file_name(), "value " + std::to_string(value_number) + " (entry " +
                                             std::to_string(entry_number) + ", number of rings) is " +
                                             std::to_string(e.ring_count) + ": it must be 0 to 15");
    }
    for (int j = 1; j <= max_rings; ++j) e.ring_radius[j] = r.real("ring radius " + std::to_string(j));
    e.satellite_count = r.integer("number of satellites");
    for (int k = 1; k <= max_satellites; ++k) {
        const std::string s = "satellite " + std::to_string(k) + " radius ";
        e.satellite_radii_km[k] = {r.real(s + "a"), r.real(s + "b"), r.real(s + "c")};
    }
    for (int k = 1; k <= max_satellites; ++k)
        e.satellite_period[k] = r.real("satellite " + std::to_string(k) + " rotation period");
    if (entry_number >= first_comet_body_number) {
        in.start_next_line();
        e.has_comet_line = true;
        e.comet_length_km[0] = r.real("comet length 1");
        e.comet_length_km[1] = r.real("comet length 2");
        static constexpr const char* field_names[6] = {"epoch year - 1900", "epoch month", "epoch day",
                                                       "epoch hour", "epoch minute", "epoch second"};
        for (int f = 0; f < 6; ++f) e.comet_epoch_ut[f] = r.integer(field_names[f]);
    }
    return e;
}

ConstantsEntry read_body_constants(const std::string& file_name, int32_t body_number) {
    FreeFormatInput in = FreeFormatInput::open(file_name);
    ConstantsEntry entry;
    for (int32_t i = 1; i <= body_number; ++i) entry = read_constants_entry(in, i);
    // The central body's radius divides its axes, the comet lengths and every
    // apparent size: a radius of 0 would carry infinities into the picture.
    if (!(entry.radius_a_km > 0.0f)) {
        stop_on_bad_file(file_name, "entry " + std::to_string(body_number) + ", radius a is " +
                                        std::to_string(entry.radius_a_km) + ": it must be above 0 km");
    }
    return entry;
}

void apply_central_body_constants(const ConstantsEntry& entry, int32_t body_number, BodyConstants& constants) {
    constants.pole_ra = radians_f32(entry.pole_ra_deg);
    constants.pole_dec = radians_f32(entry.pole_dec_deg);
    constants.radius_a = entry.radius_a_km;
    constants.axis_ratio_b = entry.radius_b_km / entry.radius_a_km;
    constants.axis_ratio_c = entry.radius_c_km / entry.radius_a_km;
    constants.rotation_period = entry.rotation_period;
    constants.ring_count = entry.ring_count;
    constants.ring_radius = entry.ring_radius;
    constants.is_comet = body_number >= first_comet_body_number ? 1 : 0;
    if (entry.has_comet_line) {
        constants.comet_scale[0] = entry.comet_length_km[0] / entry.radius_a_km;
        constants.comet_scale[1] = entry.comet_length_km[1] / entry.radius_a_km;
        const double ut = calendar_to_seconds(entry.comet_epoch_ut);
        constants.comet_epoch = ut + et_minus_utc(ut);
    }
}

}  // namespace skelmar
