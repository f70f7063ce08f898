#include "ephemeris/satellite_ephemeris.hpp"

#include <cmath>
#include <limits>

#include "base/program_stop.hpp"
#include "ephemeris/ephemeris_messages.hpp"
#include "ephemeris/sample_track.hpp"
#include "files/little_endian.hpp"

namespace skelmar {

namespace {

// The first record of the satellite whose records follow satellite
// index's in the file: the smallest first record above its own, or 0 when
// its records run to the end of the file.
int32_t following_first_record(const SatelliteTable& table, std::size_t index) {
    const int32_t own = table.first_record[index];
    int32_t end = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(table.count); ++i) {
        const int32_t first = table.first_record[i];
        if (first > own && (end == 0 || first < end)) end = first;
    }
    return end;
}

}  // namespace

SatelliteList open_satellite_ephemeris(EphemerisState& state) {
    SatelliteTable& table = state.satellites;
    const std::string& name = state.satellite_file_name;
    table = SatelliteTable{};
    table.file.open(name, satellite_record_bytes);
    uint8_t record[satellite_record_bytes];
    if (table.file.read(1, record) != RecordReadStatus::ok)
        stop_on_bad_file(name, "is too short to hold its first record (2048 bytes)");

    table.E0 = load_f64_le(record);
    table.E1 = load_f64_le(record + 8);
    const int32_t ns = load_i32_le(record + 16);
    if (!std::isfinite(table.E0) || !std::isfinite(table.E1))
        stop_on_bad_file(name, "record 1 is malformed: E0 or E1 is not a finite number");
    if (ns < 0 || ns > satellite_max_count)
        stop_on_bad_file(name, "record 1 lists " + std::to_string(ns) + " satellites (0 to 20 expected)");
    table.count = ns;

    SatelliteList list;
    list.count = ns;
    const std::size_t n = static_cast<std::size_t>(ns);
    for (std::size_t j = 0; j < n; ++j) {
        const std::string entry = "record 1, satellite entry " + std::to_string(j + 1);
        table.records_per_second[j] = load_f64_le(record + 20 + 8 * j);
        table.first_record[j] = load_i32_le(record + 20 + 8 * n + 4 * j);
        table.identifier[j] = load_i32_le(record + 20 + 20 * n + 4 * j);
        if (!std::isfinite(table.records_per_second[j]) || table.records_per_second[j] < 0)
            stop_on_bad_file(name, entry + ": the rate (records per second) is not a number of 0 or more");
        if (table.first_record[j] < 2)
            stop_on_bad_file(name, entry + ": the first record is " + std::to_string(table.first_record[j]) +
                                       " (2 or more expected)");
        // Requests index the entries by identifier mod 100, so entry j must be satellite number j.
        const int32_t id = table.identifier[j];
        if (id <= 100 || id % 100 != static_cast<int32_t>(j + 1))
            stop_on_bad_file(name, entry + ": identifier " + std::to_string(id) + " is not satellite number " +
                                       std::to_string(j + 1));
        list.identifiers[j] = id;
    }
    return list;
}

void satellite_position(EphemerisState& state, int32_t id, double time, Vec3d& result) {
    SatelliteTable& table = state.satellites;
    const std::string& name = state.satellite_file_name;
    if (!table.file.is_open()) open_satellite_ephemeris(state);

    const int32_t j = id % 100;
    if (j < 1 || j > table.count)
        stop_on_bad_file(name, "has no satellite number " + std::to_string(j) + " (identifier " + std::to_string(id) +
                                   "; the file lists " + std::to_string(table.count) + ")");
    if (time <= table.E0 || time >= table.E1) return;  // outside the coverage: the caller's value stays

    const std::size_t index = static_cast<std::size_t>(j - 1);
    const double offset = table.records_per_second[index] * (time - table.E0);
    if (!(offset > -max_record_offset && offset < max_record_offset))
        stop_on_bad_file(name, "a request for satellite " + std::to_string(j) + " at " + seconds_text(time) +
                                   " lies outside the file's records");
    // Truncation towards zero; summed in 64 bits, since a damaged header can
    // give a first record near the top of the 32-bit range.
    const int64_t k_rec_wide = static_cast<int64_t>(offset) + table.first_record[index];
    if (k_rec_wide > std::numeric_limits<int32_t>::max())
        stop_on_bad_file(name, "a request for satellite " + std::to_string(j) + " at " + seconds_text(time) +
                                   " lies outside the file's records");
    const int32_t k_rec = static_cast<int32_t>(k_rec_wide);
    SatelliteTrack& track = table.tracks[index];
    if (k_rec != track.last_record) {
        // Satellite j's records end where the records of the satellite stored
        // next after it begin, whichever entry that is (the file need not
        // store the satellites in the order it lists them).
        const int32_t end = following_first_record(table, index);
        if (end > 0 && k_rec >= end)
            stop_on_bad_file(name, "a request for satellite " + std::to_string(j) + " at " + seconds_text(time) +
                                       " needs record " + std::to_string(k_rec) +
                                       ", past that satellite's last record (" + std::to_string(end - 1) + ")");
        uint8_t record[satellite_record_bytes];
        read_data_record(table.file, name, k_rec,
                         "a request for satellite " + std::to_string(j) + " at " + seconds_text(time), record);
        load_record_track(track, name, k_rec, record);
    }

    pushed_out_position(track, time, result);
}

}  // namespace skelmar
