#include "viewer/constants_file.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "files/file_value_f32.hpp"
#include "base/program_stop.hpp"

namespace skelmar {

namespace {

// Limits of what a body of this program can be: no planet, moon or comet
// nucleus is larger than the Sun (696000 km), none is more than a thousand
// times longer than it is wide, none turns in less than a second, and no
// ring lies further out than a thousand body radii.
constexpr float largest_radius_km = 1.0e6f;
constexpr float largest_axis_ratio = 1000.0f;
constexpr float shortest_period_s = 1.0f;
constexpr float widest_ring = 1000.0f;
constexpr float longest_comet_length_km = 1.0e9f;  // about 7 astronomical units

class EntryReader {
public:
    EntryReader(FreeFormatInput& in, int32_t entry_number) : in_(in), entry_(std::to_string(entry_number)) {}
    float real(const std::string& what) { return require_real_f32(in_, label(what)); }
    int32_t integer(const std::string& what) { return in_.require_integer(label(what)); }

    // The value just read, found impossible: one line naming the file, the
    // value, the entry and why.
    [[noreturn]] void refuse(const std::string& what, double value, const std::string& reason) const {
        stop_on_bad_value(in_, label(what), value, reason);
    }

    // A real that must lie within [low, high].
    float real_within(const std::string& what, float low, float high, const std::string& reason) {
        const float v = real(what);
        if (!(v >= low && v <= high)) refuse(what, v, reason);
        return v;
    }
    // A radius above 0 and at most largest_radius_km; with `first` not 0,
    // also within 1/1000 to 1000 times that first radius.
    float radius(const std::string& what, float first = 0.0f) {
        const float v = real(what);
        if (!(v > 0.0f && v <= largest_radius_km)) refuse(what, v, "it must be above 0 km and at most 1000000 km");
        if (first > 0.0f && !(v >= first / largest_axis_ratio && v <= first * largest_axis_ratio))
            refuse(what, v, "it must be within 1/1000 to 1000 times radius a (" + number_text(first) + " km)");
        return v;
    }
    // A rotation period in seconds, negative for retrograde rotation.
    float period(const std::string& what) {
        const float v = real(what);
        if (!(std::fabs(v) >= shortest_period_s))
            refuse(what, v, "it must be at least 1 s either way (negative for retrograde rotation)");
        return v;
    }
    int32_t integer_within(const std::string& what, int32_t low, int32_t high) {
        const int32_t v = integer(what);
        if (v < low || v > high)
            refuse(what, v, "it must be " + std::to_string(low) + " to " + std::to_string(high));
        return v;
    }

    static std::string number_text(float value) {
        std::ostringstream text;
        text << value;
        return text.str();
    }

private:
    std::string label(const std::string& what) const { return "entry " + entry_ + ", " + what; }
    FreeFormatInput& in_;
    std::string entry_;
};

// Degrees held in 32 bits to radians, rounded to 32 bits.
float radians_f32(float degrees) { return static_cast<float>(static_cast<double>(degrees) * deg_to_rad); }

// An entry whose values are kept but not used: read as the file gives it.
ConstantsEntry read_entry_as_given(FreeFormatInput& in, EntryReader& r) {
    ConstantsEntry e;
    e.pole_ra_deg = r.real("pole right ascension");
    e.pole_dec_deg = r.real("pole declination");
    e.radius_a_km = r.real("radius a");
    e.radius_b_km = r.real("radius b");
    e.radius_c_km = r.real("radius c");
    e.rotation_period = r.real("rotation period");
    e.ring_count = r.integer_within("number of rings", 0, max_rings);
    for (int j = 1; j <= max_rings; ++j) e.ring_radius[j] = r.real("ring radius " + std::to_string(j));
    e.satellite_count_value_number = in.values_read() + 1;
    e.satellite_count = r.integer("number of satellites");
    for (int k = 1; k <= max_satellites; ++k) {
        const std::string s = "satellite " + std::to_string(k) + " radius ";
        e.satellite_radii_km[k] = {r.real(s + "a"), r.real(s + "b"), r.real(s + "c")};
    }
    for (int k = 1; k <= max_satellites; ++k)
        e.satellite_period[k] = r.real("satellite " + std::to_string(k) + " rotation period");
    return e;
}

// The central body's entry: every value it gives is checked against what
// the body can be, as it is read.
ConstantsEntry read_checked_entry(FreeFormatInput& in, EntryReader& r, int32_t entry_number) {
    ConstantsEntry e;
    e.pole_ra_deg = r.real_within("pole right ascension", -360.0f, 360.0f, "it must be -360 to 360 degrees");
    e.pole_dec_deg = r.real_within("pole declination", -90.0f, 90.0f, "it must be -90 to 90 degrees");
    e.radius_a_km = r.radius("radius a");
    e.radius_b_km = r.radius("radius b", e.radius_a_km);
    e.radius_c_km = r.radius("radius c", e.radius_a_km);
    e.rotation_period = r.period("rotation period");
    e.ring_count = r.integer_within("number of rings", 0, max_rings);
    for (int j = 1; j <= max_rings; ++j) {
        const std::string what = "ring radius " + std::to_string(j);
        e.ring_radius[j] = r.real(what);
        if (j <= e.ring_count && !(e.ring_radius[j] > 0.0f && e.ring_radius[j] <= widest_ring))
            r.refuse(what, e.ring_radius[j], "it must be above 0 and at most 1000 body radii");
    }
    e.satellite_count_value_number = in.values_read() + 1;
    e.satellite_count = r.integer_within("number of satellites", 0, max_satellites);
    // A comet's only satellite is its nucleus, the first triple.
    const int32_t used = entry_number >= first_comet_body_number ? std::min(e.satellite_count, 1) : e.satellite_count;
    for (int k = 1; k <= max_satellites; ++k) {
        const std::string s = "satellite " + std::to_string(k) + " radius ";
        if (k <= used) {
            const float a = r.radius(s + "a");
            const float b = r.radius(s + "b", a);
            e.satellite_radii_km[k] = {a, b, r.radius(s + "c", a)};
        } else {
            e.satellite_radii_km[k] = {r.real(s + "a"), r.real(s + "b"), r.real(s + "c")};
        }
    }
    for (int k = 1; k <= max_satellites; ++k) {
        const std::string what = "satellite " + std::to_string(k) + " rotation period";
        e.satellite_period[k] = k <= used ? r.period(what) : r.real(what);
    }
    return e;
}

}  // namespace

ConstantsEntry read_constants_entry(FreeFormatInput& in, int32_t entry_number, bool checked) {
    in.start_next_line();
    EntryReader r(in, entry_number);
    ConstantsEntry e = checked ? read_checked_entry(in, r, entry_number) : read_entry_as_given(in, r);
    if (entry_number >= first_comet_body_number) {
        in.start_next_line();
        e.has_comet_line = true;
        for (int l = 0; l < 2; ++l) {
            const std::string what = "comet length " + std::to_string(l + 1);
            e.comet_length_km[static_cast<std::size_t>(l)] =
                checked ? r.real_within(what, 0.0f, longest_comet_length_km, "it must be 0 to 1e+09 km")
                        : r.real(what);
        }
        struct Field {
            const char* name;
            int32_t low, high;
        };
        // An epoch from 1800 to 2100, in whole calendar fields.
        static constexpr Field fields[6] = {{"epoch year - 1900", -100, 200}, {"epoch month", 1, 12},
                                            {"epoch day", 1, 31},            {"epoch hour", 0, 23},
                                            {"epoch minute", 0, 59},         {"epoch second", 0, 60}};
        for (int f = 0; f < 6; ++f) {
            e.comet_epoch_ut[f] = checked ? r.integer_within(fields[f].name, fields[f].low, fields[f].high)
                                          : r.integer(fields[f].name);
        }
    }
    return e;
}

ConstantsEntry read_body_constants(const std::string& file_name, int32_t body_number) {
    FreeFormatInput in = FreeFormatInput::open(file_name);
    ConstantsEntry entry;
    for (int32_t i = 1; i <= body_number; ++i) entry = read_constants_entry(in, i, i == body_number);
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
