/*
 * Evaluates the Earth and planet record files. The first request opens the file and reads E0 and R
 * from record 1. Each later request maps its time to a data record, loads that record into the
 * table only when it differs from the one held, and interpolates inside it. Interval and slopes
 * stay in the table between calls.
 */
#include "ephemeris/planet_ephemeris.hpp"

#include <cmath>

#include "base/program_stop.hpp"
#include "ephemeris/ephemeris_messages.hpp"
#include "ephemeris/sample_track.hpp"
#include "files/little_endian.hpp"

namespace skelmar {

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
    // Checked before the int32 cast so that the cast is defined; a NaN offset fails this test too.
    if (!(offset > -max_record_offset && offset < max_record_offset))
        stop_on_bad_file(file_name, "a request for " + seconds_text(time) + " lies outside the file's records");
    // Example with E0 = 1000 and R = 0.001: time 3500 gives offset 2.5, which is record 4. Time
    // 999.5 gives offset -0.0005, which truncates to 0 and so still reads record 2.
    const int32_t k_rec = static_cast<int32_t>(offset) + 2;  // truncation towards zero
    if (k_rec < 2) stop_on_bad_file(file_name, "a request for " + seconds_text(time) + " falls before the first record");
    if (k_rec != table.last_record) {
        uint8_t record[planet_record_bytes];
        read_data_record(table.file, file_name, k_rec, "a request for " + seconds_text(time), record);
        load_record_track(table, file_name, k_rec, record);
    }

    pushed_out_position(table, time, result);
}

}  // namespace skelmar
