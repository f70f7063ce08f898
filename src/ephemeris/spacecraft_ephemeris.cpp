/*
 * Reads the spacecraft ephemeris, one logical record of the block format, into the SpacecraftTable
 * held in EphemerisState and checks it. From the table it derives the mission span and its console
 * message, and it later answers position requests. open_spacecraft_ephemeris must run before
 * spacecraft_position, which stops the program while the table is not loaded.
 */
#include "ephemeris/spacecraft_ephemeris.hpp"

#include <cmath>
#include <cstdio>

#include "base/program_stop.hpp"
#include "ephemeris/block_format_reader.hpp"
#include "ephemeris/sample_track.hpp"
#include "ephemeris/time_scales.hpp"

namespace skelmar {

namespace {

std::string calendar_text(double t_et) {
    // UT is ET minus the ET - UTC table value looked up at the ET argument; the year field then
    // keeps only its last two digits.
    CalendarFields f = seconds_to_calendar(t_et - et_minus_utc(t_et));
    f[0] = two_digit_year(f[0]);
    std::string text;
    for (std::size_t i = 0; i < f.size(); ++i) {
        char field[16];
        std::snprintf(field, sizeof field, "%2d", static_cast<int>(f[i]));
        if (i > 0) text += ',';
        text += field;
    }
    return text;
}

}  // namespace

std::vector<std::string> span_message(double span_start, double span_end) {
    return {"", " The mission spans " + calendar_text(span_start) + "  to  " + calendar_text(span_end)};
}

void load_spacecraft_record(SpacecraftTable& table, const std::string& file_name, const std::vector<uint8_t>& record) {
    RecordCursor in(record);
    const double base_time = in.f64();
    const int32_t n = in.i32();
    // Tested after both reads. The count range is checked next, so the size test below multiplies
    // a known positive n of at most the maximum.
    if (in.short_read()) stop_on_bad_file(file_name, "its record is shorter than the base time and sample count");
    if (n < 2 || n > spacecraft_max_samples)
        stop_on_bad_file(file_name, "its sample count is " + std::to_string(n) + " (2 to 500 expected)");
    // Each sample needs 16 bytes, a 4-byte time and three 4-byte coordinates, so 500 samples need
    // 8000.
    if (in.remaining() < static_cast<std::size_t>(n) * 16)
        stop_on_bad_file(file_name, "its record is shorter than its " + std::to_string(n) + " samples");
    if (!std::isfinite(base_time)) stop_on_bad_file(file_name, "its base time is not a finite number");
    // All times come before all positions, the order in which the writer encodes them.
    for (int32_t i = 0; i < n; ++i) {
        table.times[i] = in.f32();
        // Times must strictly increase; an equal neighbour stops the program just as a smaller one
        // does.
        if (!std::isfinite(table.times[i]) || (i > 0 && !(table.times[i] > table.times[i - 1])))
            stop_on_bad_file(file_name, "its sample times do not increase");
    }
    for (int32_t i = 0; i < n; ++i)
        for (int c = 0; c < 3; ++c) {
            table.positions[i][c] = in.f32();
            if (!std::isfinite(table.positions[i][c])) stop_on_bad_file(file_name, "a position is not a finite number");
        }
    table.file_name = file_name;
    table.base_time = base_time;
    table.count = n;
    table.interval = 1;
    table.slopes_valid = false;
    table.loaded = true;
}

SpacecraftSpan open_spacecraft_ephemeris(EphemerisState& state, const std::string& file_name, double& time) {
    std::vector<uint8_t> record;
    {
        BlockFile file(file_name);
        if (!file.read_record(record)) stop_on_bad_file(file_name, "holds no record (it ends at once)");
    }
    // Reset first, so nothing from an earlier file survives in the table.
    state.spacecraft = SpacecraftTable{};
    load_spacecraft_record(state.spacecraft, file_name, record);

    const SpacecraftTable& table = state.spacecraft;
    SpacecraftSpan span;
    span.span_start = table.base_time;
    // count is at least 2 here, so the last index is valid; a base of 1000 and a last time of 3600
    // give the span [1000, 4600].
    span.span_end = table.base_time + static_cast<double>(table.times[static_cast<std::size_t>(table.count - 1)]);
    span.message_lines = span_message(span.span_start, span.span_end);
    time = span.span_start;
    return span;
}

void spacecraft_position(SpacecraftTable& table, double time, Vec3d& result) {
    if (!table.loaded) stop_on_bad_file("spacecraft ephemeris", "was asked for a position before it was read");
    const ChordPoint<float> point = chord_point(table, time);
    for (int c = 0; c < 3; ++c) result[c] = static_cast<double>(point.position[c]);
}

}  // namespace skelmar
