// Choice of the sample times of the ephemeris files, so that the viewer's
// interpolation stays within a tolerance of the model it samples:
//  - planets and satellites: the chord between two samples pushed out to the
//    linearly interpolated radius (f64 for planets, f32 for satellites);
//  - the spacecraft: plain linear interpolation in f32.
// The errors are measured by evaluating the same interpolation as the viewer
// at interior points of every interval (eighths for the planets and satellites,
// sixteenths for the spacecraft).
#pragma once

#include <functional>
#include <vector>

#include "builder_math.hpp"
#include "ephemeris/planet_ephemeris_writer.hpp"
#include "ephemeris/satellite_ephemeris_writer.hpp"

namespace skelmar::builder {

using PositionFn = std::function<V3(double)>;  // km at ephemeris seconds from 1950

struct PlanetTableChoice {
    double E0 = 0, records_per_second = 0, step_s = 0;
    std::vector<PlanetRecord> records;
    double max_error_km = 0;
};

// Heliocentric table from E0 covering at least up to E1: 127 samples per
// record, the largest step of 86400 / 2^m s (m = 0..12) whose error stays
// below tol_km.
PlanetTableChoice build_planet_table(const PositionFn& fn, double E0, double E1, double tol_km);

struct SatelliteTableChoice {
    SatelliteSeries series;
    double step_s = 0;
    double max_error_km = 0;
};

// Planet-centred table of one satellite covering [E0, E1]: 127 samples per
// record, the largest step of 14400 / 2^m s (m = 0..14) whose error
// (including the f32 rounding of times and positions) stays below tol_km.
SatelliteTableChoice build_satellite_table(const PositionFn& fn, int identifier, double E0, double E1,
                                           double tol_km);

struct SpacecraftSamples {
    std::vector<float> times_s;       // after T0
    std::vector<Vec3f> positions_km;
    double max_error_km = 0;
    bool ok = false;                  // false when more than max_samples were needed
};

// Samples of [T0, T1] chosen greedily from T0: each interval is the longest
// (to a 1/1024 relative refinement) whose linear f32 interpolation stays
// below tol_km, or, farther than reference_km from the origin (the central
// body), below tol_km x distance / reference_km (a fixed angle seen from the
// body; 0 turns this off); the last sample falls on T1.
SpacecraftSamples build_spacecraft_samples(const PositionFn& fn, double T0, double T1, double tol_km,
                                           double reference_km, int max_samples);

// The viewer's satellite interpolation (f32) between two samples, at tau.
V3 satellite_interpolation_f32(float t1, const Vec3f& p1, float t2, const Vec3f& p2, float tau);

}  // namespace skelmar::builder
