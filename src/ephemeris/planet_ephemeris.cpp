#include "ephemeris/planet_ephemeris.hpp"

#include <cmath>

#include "base/program_stop.hpp"
#include "ephemeris/ephemeris_messages.hpp"
#include "ephemeris/interval_search.hpp"
#include "files/little_endian.hpp"

namespace skelmar {

namespace {

// Record numbers must stay well inside 32 bits; a time that maps further out
// is outside any file.
constexpr double max_record_offset = 2.0e9;


// Reads record k_rec into the table, checking it against the data model.
void load_planet_record(PlanetTable& table, const std::string& file_name, int32_t k_rec, double time) {
    uint8_t record[planet_record_bytes];
    const std::string which = "record " + std::to_string(k_rec);
    switch (table.file.read(k_rec, record)) {
    case RecordReadStatus::ok:
        break;
    case RecordReadStatus::before_first:
        stop_on_bad_file(file_name, "a request for " + seconds_text(time) + " falls before the first record");
    case RecordReadStatus::past_end:
        stop_on_bad_file(file_name, "a request for " + seconds_text(time) + " needs " + which +
                                        ", past the last record (" + std::to_string(table.file.full_records()) + ")");
    case RecordReadStatus::cut_short:
        stop_on_bad_file(file_name, which + " is cut short (the file ends inside it)");
    }
    const double base_time = load_f64_le(record);
    const int32_t n = load_i32_le(record + 8);
    if (n < 2 || n > planet_max_samples)
        stop_on_bad_file(file_name, which + " is malformed: its sample count is " + std::to_string(n) +
                                        " (2 to 127 expected)");
    if (!std::isfinite(base_time)) stop_on_bad_file(file_name, which + " is malformed: its base time is not finite");
    for (int32_t i = 0; i < n; ++i) {
        const uint8_t* sample = record + 12 + 32 * i;
        table.times[i] = load_f64_le(sample);
        for (int c = 0; c < 3; ++c) {
            table.positions[i][c] = load_f64_le(sample + 8 + 8 * c);
            if (!std::isfinite(table.positions[i][c]))
                stop_on_bad_file(file_name, which + " is malformed: a position is not finite");
        }
        if (!std::isfinite(table.times[i]) || (i > 0 && !(table.times[i] > table.times[i - 1])))
            stop_on_bad_file(file_name, which + " is malformed: its sample times do not increase");
    }
    table.base_time = base_time;
    table.count = n;
    table.last_record = k_rec;
    table.interval = 1;
    table.slopes_valid = false;
}

double length(const Vec3d& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

}  // namespace

void open_planet_table(PlanetTable& table, const std::string& file_name) {
    table.file.open(file_name, planet_record_bytes);
    uint8_t record[planet_record_bytes];
    const RecordReadStatus status = table.file.read(1, record);
    if (status != RecordReadStatus::ok) stop_on_bad_file(file_name, "is too short to hold its first record (4096 bytes)");
    table.E0 = load_f64_le(record + 8);
    table.records_per_second = load_f64_le(record + 24);
    if (!std::isfinite(table.E0) || !std::isfinite(table.records_per_second))
        stop_on_bad_file(file_name, "record 1 is malformed: E0 or R is not a finite number");
}

void planet_table_position(PlanetTable& table, const std::string& file_name, double time, Vec3d& result) {
    if (!table.file.is_open()) open_planet_table(table, file_name);

    const double offset = (time - table.E0) * table.records_per_second;
    if (!(offset > -max_record_offset && offset < max_record_offset))
        stop_on_bad_file(file_name, "a request for " + seconds_text(time) + " lies outside the file's records");
    const int32_t k_rec = static_cast<int32_t>(offset) + 2;  // truncation towards zero
    if (k_rec < 2) stop_on_bad_file(file_name, "a request for " + seconds_text(time) + " falls before the first record");
    if (k_rec != table.last_record) load_planet_record(table, file_name, k_rec, time);

    const double tau = time - table.base_time;
    const bool moved = search_interval(table.times.data(), table.count, tau, table.interval);
    const std::size_t k = static_cast<std::size_t>(table.interval - 1);  // 0-based sample k
    const Vec3d& p0 = table.positions[k];
    const Vec3d& p1 = table.positions[k + 1];
    if (!table.slopes_valid || moved) {
        const double d = table.times[k + 1] - table.times[k];
        for (int c = 0; c < 3; ++c) table.slope[c] = (p1[c] - p0[c]) / d;
        table.start_radius = length(p0);
        table.radial_rate = (length(p1) - table.start_radius) / d;
        table.slopes_valid = true;
    }

    // The chord between the samples, pushed out to the interpolated radius.
    const double delta = tau - table.times[k];
    Vec3d q;
    for (int c = 0; c < 3; ++c) q[c] = p0[c] + delta * table.slope[c];
    const double rho = length(q);
    const double r = table.start_radius + delta * table.radial_rate;
    if (rho == 0) {  // a chord through the origin has no direction to push out along
        result = q;
        return;
    }
    for (int c = 0; c < 3; ++c) result[c] = q[c] * r / rho;
}

}  // namespace skelmar
