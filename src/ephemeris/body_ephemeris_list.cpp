/*
 * Reads the body ephemeris list and checks, at start-up, what the files it names hold. Reading the
 * list only stores the three names in the state. The Earth and planet files are opened into tables
 * of their own, must cover the mission span, and must put their body at a distance from the Sun
 * its widened orbit allows. The satellite check uses the already-open table; the satellite peek
 * works on a throwaway state.
 */
#include "ephemeris/body_ephemeris_list.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "base/program_stop.hpp"
#include "ephemeris/ephemeris_messages.hpp"
#include "ephemeris/planet_ephemeris.hpp"
#include "files/free_format_input.hpp"
#include "files/open_existing_file.hpp"

namespace skelmar {

namespace {

constexpr double km_per_au = 149597870.7;
constexpr int32_t earth_body_number = 3;

// Perihelion and aphelion distances of the planets, astronomical units.
constexpr std::array<DistanceRange, 9> planet_orbits = {{
    {0.3075, 0.4667},   // 1 Mercury
    {0.7184, 0.7282},   // 2 Venus
    {0.9833, 1.0167},   // 3 Earth
    {1.3814, 1.6660},   // 4 Mars
    {4.9501, 5.4588},   // 5 Jupiter
    {9.0412, 10.1238},  // 6 Saturn
    {18.2861, 20.0965}, // 7 Uranus
    {29.8104, 30.3304}, // 8 Neptune
    {29.6577, 49.3050}, // 9 Pluto
}};
// Widens each range by 5 %: Mars becomes 1.3814 × 0.95 ≈ 1.312 to 1.6660 × 1.05 ≈ 1.749 AU.
constexpr double orbit_margin = 0.05;

// Three significant figures: 1.31233 gives "1.31" and 30.3304 gives "30.3".
std::string au_text(double au) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", au);
    return text;
}

// The record that holds time t, by the rule of the evaluation.
int64_t record_for(const PlanetTable& table, double t) {
    // A truncated count of records since E0 plus 2; at one record per 86400 s, t = E0 + 100000 s
    // gives 1 + 2 = 3.
    return static_cast<int64_t>((t - table.E0) * table.records_per_second) + 2;
}

// One of the two heliocentric files: its records cover the span and its
// body lies at a distance from the Sun that `body_number` can have.
void check_planet_file(const std::string& name, const std::string& list_file_name, const char* kind,
                       int32_t body_number, double span_start, double span_end) {
    // A table of its own, freed on return, so the state's Earth and planet tables still open on
    // first use.
    auto table = std::make_unique<PlanetTable>();
    opening_file_named_in(name, list_file_name, [&] { open_planet_table(*table, name); });
    const double rate = table->records_per_second;
    // Used only in the message: with 10 full records at one per 86400 s, the last time is E0 + 9 ×
    // 86400 = E0 + 777600 s.
    const double last_time = table->E0 + static_cast<double>(table->file.full_records() - 1) / rate;
    // The size tests come before record_for in the && chain, so the cast to int64_t only sees
    // values well inside its range; a rate of zero or below fails at once.
    const double limit = 2.0e9;  // record numbers must stay well inside 32 bits
    const bool covers = rate > 0 && std::fabs((span_start - table->E0) * rate) < limit &&
                        std::fabs((span_end - table->E0) * rate) < limit && record_for(*table, span_start) >= 2 &&
                        record_for(*table, span_end) <= table->file.full_records();
    if (!covers) {
        const std::string held = rate > 0 && table->file.full_records() >= 2
                                     ? "records cover " + seconds_text(table->E0) + " to " + seconds_text(last_time)
                                     : "records cover no time";
        stop_on_bad_file(name, std::string("named as the ") + kind + " ephemeris, but its " + held +
                                   ", not the whole mission span " + seconds_text(span_start) + " to " +
                                   seconds_text(span_end));
    }
    Vec3d position{};
    planet_table_position(*table, name, span_start, position);
    const std::optional<DistanceRange> orbit = orbit_distance_range(body_number);
    // Bodies with no listed orbit skip the distance test.
    if (!orbit) return;
    const double au = std::sqrt(position[0] * position[0] + position[1] * position[1] + position[2] * position[2]) /
                      km_per_au;
    // Written as a negated range test so a NaN distance also stops the program.
    if (!(au >= orbit->nearest_au && au <= orbit->farthest_au)) {
        const std::string body = body_number == earth_body_number ? std::string("the Earth")
                                                                  : "body " + std::to_string(body_number);
        stop_on_bad_file(name, std::string("named as the ") + kind + " ephemeris, but its body is " + au_text(au) +
                                   " AU from the Sun at the mission start, where " + body + " never is (" +
                                   au_text(orbit->nearest_au) + " to " + au_text(orbit->farthest_au) + " AU)");
    }
}

}  // namespace

void open_body_ephemerides(EphemerisState& state, const std::string& list_file_name) {
    // The names go into locals first, so a list with fewer than three names stops before the state
    // changes.
    FreeFormatInput list = FreeFormatInput::open(list_file_name);
    std::string earth = list.require_text("Earth ephemeris file name");
    std::string planet = list.require_text("planet ephemeris file name");
    std::string satellite = list.require_text("satellite ephemeris file name");
    state.earth_file_name = std::move(earth);
    state.planet_file_name = std::move(planet);
    state.satellite_file_name = std::move(satellite);
}

std::optional<DistanceRange> orbit_distance_range(int32_t body_number) {
    if (body_number < 1 || body_number > static_cast<int32_t>(planet_orbits.size())) return std::nullopt;
    const DistanceRange& orbit = planet_orbits[static_cast<std::size_t>(body_number - 1)];
    return DistanceRange{orbit.nearest_au * (1.0 - orbit_margin), orbit.farthest_au * (1.0 + orbit_margin)};
}

void check_planet_files(const EphemerisState& state, const std::string& list_file_name, int32_t body_number,
                        double span_start, double span_end) {
    // The Earth file is always checked against body 3's orbit; only the planet file uses the
    // caller's body number.
    check_planet_file(state.earth_file_name, list_file_name, "Earth", earth_body_number, span_start, span_end);
    check_planet_file(state.planet_file_name, list_file_name, "planet", body_number, span_start, span_end);
}

void check_satellite_coverage(const EphemerisState& state, double span_start, double span_end) {
    const SatelliteTable& table = state.satellites;
    // Negated so a NaN bound also counts as no coverage.
    if (!(table.E0 < table.E1))
        stop_on_bad_file(state.satellite_file_name, "record 1 gives a coverage from " + seconds_text(table.E0) +
                                                        " to " + seconds_text(table.E1) + ", which is no time at all");
    // Any overlap with the span passes; coverage that only touches an end, such as E1 equal to
    // span_start, is refused.
    if (table.E1 <= span_start || table.E0 >= span_end)
        stop_on_bad_file(state.satellite_file_name, "named as the satellite ephemeris, but it covers " + seconds_text(table.E0) +
                                                        " to " + seconds_text(table.E1) + ", outside the mission span " +
                                                        seconds_text(span_start) + " to " + seconds_text(span_end));
}

std::optional<SatelliteList> peek_satellite_list(const std::string& satellite_file_name) {
    std::error_code error;
    // The error_code keeps is_regular_file from throwing; a missing or non-regular file returns
    // nothing before any open.
    if (!std::filesystem::is_regular_file(satellite_file_name, error)) return std::nullopt;
    auto probe = std::make_unique<EphemerisState>();
    probe->satellite_file_name = satellite_file_name;
    try {
        return open_satellite_ephemeris(*probe);
    } catch (const ProgramStop&) {
        return std::nullopt;
    }
}

}  // namespace skelmar
