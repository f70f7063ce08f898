// Loading and interpolating the sample tracks of the ephemeris files, one
// implementation for both widths: the Earth and planet files hold f64
// samples, the satellite and spacecraft files f32. All the arithmetic of a
// track is done at its own width (only the time relative to T0 is formed in
// f64 first), so the f32 tracks give exactly the values of a 32-bit
// evaluation.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/program_stop.hpp"
#include "base/vectors.hpp"
#include "ephemeris/ephemeris_state.hpp"
#include "ephemeris/interval_search.hpp"
#include "files/little_endian.hpp"
#include "files/record_file.hpp"

namespace skelmar {

// Record numbers must stay well inside 32 bits; a time that maps further out
// is outside any file.
inline constexpr double max_record_offset = 2.0e9;

// Reads data record `record_number` of `file` into `record` for the request
// described by `request` ("a request for 1251172560.000 s"); a record
// outside the file, or one the file ends inside, stops the program with one
// line naming the file.
inline void read_data_record(RecordFile& file, const std::string& file_name, int32_t record_number,
                             const std::string& request, uint8_t* record) {
    const std::string which = "record " + std::to_string(record_number);
    switch (file.read(record_number, record)) {
    case RecordReadStatus::ok:
        return;
    case RecordReadStatus::before_first:
        stop_on_bad_file(file_name, request + " falls before the first record");
    case RecordReadStatus::past_end:
        stop_on_bad_file(file_name, request + " needs " + which + ", past the last record (" +
                                        std::to_string(file.full_records()) + ")");
    case RecordReadStatus::cut_short:
        stop_on_bad_file(file_name, which + " is cut short (the file ends inside it)");
    }
}

// Reads the data record `record` (record number `which`, for messages) of a
// record file into `track`: T0 (f64) at byte 0, N (i32) at byte 8, then N
// samples of t, x, y, z at the track's width from byte 12. A sample count
// outside 2 to MaxSamples, a value that is not finite or sample times that
// do not increase stop the program with one line naming the file. The
// interval index goes back to 1 and the slopes are formed afresh.
template <typename Real, int32_t MaxSamples>
void load_record_track(RecordTrack<Real, MaxSamples>& track, const std::string& file_name, int32_t record_number,
                       const uint8_t* record) {
    constexpr std::size_t value_bytes = sizeof(Real);
    const auto load_real = [](const uint8_t* p) -> Real {
        if constexpr (value_bytes == 8)
            return load_f64_le(p);
        else
            return load_f32_le(p);
    };
    const std::string which = "record " + std::to_string(record_number);
    const double base_time = load_f64_le(record);
    const int32_t n = load_i32_le(record + 8);
    if (n < 2 || n > MaxSamples)
        stop_on_bad_file(file_name, which + " is malformed: its sample count is " + std::to_string(n) + " (2 to " +
                                        std::to_string(MaxSamples) + " expected)");
    if (!std::isfinite(base_time)) stop_on_bad_file(file_name, which + " is malformed: its base time is not finite");
    for (int32_t i = 0; i < n; ++i) {
        const uint8_t* sample = record + 12 + 4 * value_bytes * static_cast<std::size_t>(i);
        track.times[i] = load_real(sample);
        for (int c = 0; c < 3; ++c) {
            track.positions[i][c] = load_real(sample + value_bytes * static_cast<std::size_t>(1 + c));
            if (!std::isfinite(track.positions[i][c]))
                stop_on_bad_file(file_name, which + " is malformed: a position is not finite");
        }
        if (!std::isfinite(track.times[i]) || (i > 0 && !(track.times[i] > track.times[i - 1])))
            stop_on_bad_file(file_name, which + " is malformed: its sample times do not increase");
    }
    track.base_time = base_time;
    track.count = n;
    track.last_record = record_number;
    track.interval = 1;
    track.slopes_valid = false;
}

template <typename Real>
struct ChordPoint {
    std::array<Real, 3> position;  // km, on the chord of interval k
    Real delta;                    // s after sample k
    bool new_slopes;               // the slopes were formed for a new interval (or a new record)
};

// The point at ephemeris time `time` (s from 1950) on the straight line
// through samples k and k + 1, after moving k towards the time (before the
// first or after the last sample it extrapolates the first or last
// interval). The slopes are formed only when k changes or after a load.
template <typename Real, int32_t MaxSamples>
ChordPoint<Real> chord_point(SampleTrack<Real, MaxSamples>& track, double time) {
    const Real tau = static_cast<Real>(time - track.base_time);
    const bool moved = search_interval(track.times.data(), track.count, tau, track.interval);
    const std::size_t k = static_cast<std::size_t>(track.interval - 1);  // 0-based sample k
    const std::array<Real, 3>& p0 = track.positions[k];
    const bool new_slopes = !track.slopes_valid || moved;
    if (new_slopes) {
        const Real d = track.times[k + 1] - track.times[k];
        for (int c = 0; c < 3; ++c) track.slope[c] = (track.positions[k + 1][c] - p0[c]) / d;
        track.slopes_valid = true;
    }
    ChordPoint<Real> point;
    point.delta = tau - track.times[k];
    for (int c = 0; c < 3; ++c) point.position[c] = p0[c] + point.delta * track.slope[c];
    point.new_slopes = new_slopes;
    return point;
}

template <typename Real>
Real track_length(const std::array<Real, 3>& v) {
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

// Position (km) at ephemeris time `time` from a record track: the chord
// point pushed out to the radius interpolated linearly between |P(k)| and
// |P(k + 1)|, at the track's width, then widened to f64 into `result`. A
// chord point at the origin has no direction to push out along and is
// returned as it is.
template <typename Real, int32_t MaxSamples>
void pushed_out_position(RecordTrack<Real, MaxSamples>& track, double time, Vec3d& result) {
    const ChordPoint<Real> point = chord_point(track, time);
    if (point.new_slopes) {
        const std::size_t k = static_cast<std::size_t>(track.interval - 1);
        const Real d = track.times[k + 1] - track.times[k];
        track.start_radius = track_length(track.positions[k]);
        track.radial_rate = (track_length(track.positions[k + 1]) - track.start_radius) / d;
    }
    const std::array<Real, 3>& q = point.position;
    const Real rho = track_length(q);
    const Real r = track.start_radius + point.delta * track.radial_rate;
    if (rho == 0) {
        for (int c = 0; c < 3; ++c) result[c] = static_cast<double>(q[c]);
        return;
    }
    for (int c = 0; c < 3; ++c) result[c] = static_cast<double>(q[c] * r / rho);
}

}  // namespace skelmar
