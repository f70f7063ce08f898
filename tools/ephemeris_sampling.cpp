/*
 * Picks the sample spacing of ephemeris tables by building candidate tables and measuring, at
 * interior times, how far the reader's interpolation strays from the position function. The planet
 * and satellite builders try steps that halve from one day or four hours, with 127 samples per
 * record. They keep the first candidate whose worst error is below tolerance, or else the finest
 * one tried. The spacecraft builder instead grows each interval in turn from the current time,
 * using spacecraft_interval_error as its test, and stores the f32 times and positions it settled
 * on.
 */
#include "ephemeris_sampling.hpp"

#include <algorithm>
#include <cmath>

namespace skelmar::builder {

namespace {
Vec3f to_f32(const V3& v) {
    return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
}

// Moves linearly along the chord from p1 to p2, then rescales that point to the radius
// interpolated linearly between |p1| and |p2|; halfway between samples at radii 100 and 120 km,
// the chord point is stretched to 110 km.
V3 planet_interpolation(double t1, const V3& p1, double t2, const V3& p2, double tau) {
    const double d = t2 - t1;
    const V3 slope = (1.0 / d) * (p2 - p1);
    const double r1 = norm(p1), r2 = norm(p2);
    const double delta = tau - t1;
    const V3 q = p1 + delta * slope;
    const double r = r1 + delta * (r2 - r1) / d;
    return (r / norm(q)) * q;
}

// The seven interior test points of each interval, at eighths of a step.
constexpr double checks[7] = {0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875};
}  // namespace

// Uses the same chord-then-radius rule as planet_interpolation, but in float throughout, so the
// measured error includes the single-precision rounding the reader suffers.
V3 satellite_interpolation_f32(float t1, const Vec3f& p1, float t2, const Vec3f& p2, float tau) {
    const float d = t2 - t1;
    float slope[3], q[3];
    for (int j = 0; j < 3; ++j) slope[j] = (p2[static_cast<std::size_t>(j)] - p1[static_cast<std::size_t>(j)]) / d;
    const float r1 = std::sqrt(p1[0] * p1[0] + p1[1] * p1[1] + p1[2] * p1[2]);
    const float r2 = std::sqrt(p2[0] * p2[0] + p2[1] * p2[1] + p2[2] * p2[2]);
    const float radial = (r2 - r1) / d;
    const float delta = tau - t1;
    for (int j = 0; j < 3; ++j) q[j] = p1[static_cast<std::size_t>(j)] + delta * slope[j];
    const float rho = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
    const float r = r1 + delta * radial;
    return {q[0] * r / rho, q[1] * r / rho, q[2] * r / rho};
}

PlanetTableChoice build_planet_table(const PositionFn& fn, double E0, double E1, double tol_km) {
    PlanetTableChoice best;
    // m = 0 gives a one-day step; each larger m halves it, down to 86400 / 4096 ≈ 21.1 s at m =
    // 12.
    for (int m = 0; m <= 12; ++m) {
        const double step = 86400.0 / std::pow(2.0, m);
        // 127 samples span 126 steps, and the next record starts on this record's last sample, so
        // neighbouring records share an endpoint.
        const double record_span = 126 * step;
        PlanetTableChoice c;
        c.E0 = E0;
        c.step_s = step;
        c.records_per_second = 1.0 / record_span;
        // One record more than the span strictly needs, so the table reaches E1; a 10-day span at
        // the one-day step gives ceil(10 / 126) + 1 = 2 records.
        const int nrec = static_cast<int>(std::ceil((E1 - E0) / record_span)) + 1;
        for (int r = 0; r < nrec; ++r) {
            PlanetRecord rec;
            rec.base_time = E0 + r * record_span;
            for (int i = 0; i < 127; ++i) rec.samples.push_back({i * step, fn(rec.base_time + i * step)});
            for (int i = 0; i + 1 < 127; ++i) {
                const PlanetSample& a = rec.samples[static_cast<std::size_t>(i)];
                const PlanetSample& b = rec.samples[static_cast<std::size_t>(i + 1)];
                for (double f : checks) {
                    const double tau = a.t_s + f * step;
                    const V3 got = planet_interpolation(a.t_s, a.position_km, b.t_s, b.position_km, tau);
                    // The error is the distance between the interpolated and the true position,
                    // kept as the maximum over every record and test point of this candidate.
                    c.max_error_km = std::max(c.max_error_km, norm(got - fn(rec.base_time + tau)));
                }
            }
            c.records.push_back(std::move(rec));
        }
        // Each candidate replaces the previous one; if none meets tol_km, the m = 12 table is
        // returned with its error above tolerance.
        best = std::move(c);
        if (best.max_error_km < tol_km) return best;
    }
    return best;
}

SatelliteTableChoice build_satellite_table(const PositionFn& fn, int identifier, double E0, double E1,
                                           double tol_km) {
    SatelliteTableChoice best;
    for (int m = 0; m <= 14; ++m) {
        const double step = 14400.0 / std::pow(2.0, m);
        const double record_span = 126 * step;
        SatelliteTableChoice c;
        c.step_s = step;
        c.series.identifier = identifier;
        c.series.records_per_second = 1.0 / record_span;
        const int nrec = static_cast<int>(std::ceil((E1 - E0) / record_span)) + 1;
        // The record loop stops once the error reaches tol_km, since a step that fails there is
        // rejected anyway.
        for (int r = 0; r < nrec && c.max_error_km < tol_km; ++r) {
            SatelliteRecord rec;
            rec.base_time = E0 + r * record_span;
            for (int i = 0; i < 127; ++i) {
                // Times are stored as f32 offsets and the position is taken at the rounded offset,
                // so stored time and position agree; at 126 × 14400 s the f32 spacing is 0.125 s.
                const float ts = static_cast<float>(i * step);
                rec.samples.push_back({ts, to_f32(fn(rec.base_time + static_cast<double>(ts)))});
            }
            for (int i = 0; i + 1 < 127; ++i) {
                const SatelliteSample& a = rec.samples[static_cast<std::size_t>(i)];
                const SatelliteSample& b = rec.samples[static_cast<std::size_t>(i + 1)];
                for (double f : checks) {
                    // tau is rounded to f32 as the reader's time would be, and the true position
                    // is taken at that same rounded instant.
                    const float tau = static_cast<float>(a.t_s + f * step);
                    const V3 got = satellite_interpolation_f32(a.t_s, a.position_km, b.t_s, b.position_km, tau);
                    c.max_error_km =
                        std::max(c.max_error_km, norm(got - fn(rec.base_time + static_cast<double>(tau))));
                }
            }
            c.series.records.push_back(std::move(rec));
        }
        best = std::move(c);
        if (best.max_error_km < tol_km) return best;
    }
    return best;
}

namespace {
// Largest error of linear f32 interpolation between sample times a and b
// (f32 seconds after T0), divided by the interval's tolerance scale (1, or
// the distance over reference_km when that is larger).
double spacecraft_interval_error(const PositionFn& fn, double T0, float a, float b, double reference_km = 0) {
    const Vec3f pa = to_f32(fn(T0 + static_cast<double>(a)));
    const Vec3f pb = to_f32(fn(T0 + static_cast<double>(b)));
    const float d = b - a;
    double worst = 0;
    // Fifteen interior points, at sixteenths of the interval.
    for (int i = 1; i < 16; ++i) {
        const float tau = static_cast<float>(a + (b - a) * (i / 16.0));
        const float delta = tau - a;
        V3 got;
        for (std::size_t j = 0; j < 3; ++j) {
            const float slope = (pb[j] - pa[j]) / d;
            got[j] = static_cast<double>(pa[j] + delta * slope);
        }
        worst = std::max(worst, norm(got - fn(T0 + static_cast<double>(tau))));
    }
    // With reference_km 1000 and endpoint distances of 5000 and 8000 km, the error is divided by
    // 5; within 1000 km of the origin it stays unscaled.
    if (reference_km > 0) {
        const double r = std::min(norm(fn(T0 + static_cast<double>(a))), norm(fn(T0 + static_cast<double>(b))));
        worst /= std::max(1.0, r / reference_km);
    }
    return worst;
}
}  // namespace

SpacecraftSamples build_spacecraft_samples(const PositionFn& fn, double T0, double T1, double tol_km,
                                           double reference_km, int max_samples) {
    SpacecraftSamples out;
    const float end = static_cast<float>(T1 - T0);
    float t = 0;
    out.times_s.push_back(0);
    while (t < end && static_cast<int>(out.times_s.size()) <= max_samples) {
        // Halve from the whole rest until the interval fits, then grow by
        // bisection between the fitting length and twice it.
        double len = end - t;
        // Halving stops at 1 s or less, so an interval that short is accepted whatever its error.
        while (len > 1 && spacecraft_interval_error(fn, T0, t, static_cast<float>(std::min<double>(t + len, end)), reference_km) >= tol_km)
            len /= 2;
        if (t + len < end) {
            // Ten bisections narrow [len, 2 len] to len / 1024, with lo always a length that
            // passed or the short fallback; if 1000 s remain and 250 s fits, the search refines
            // within [250, 500] to about 0.24 s.
            double lo = len, hi = 2 * len;
            for (int i = 0; i < 10; ++i) {
                const double mid = 0.5 * (lo + hi);
                if (spacecraft_interval_error(fn, T0, t, static_cast<float>(std::min<double>(t + mid, end)), reference_km) < tol_km)
                    lo = mid;
                else
                    hi = mid;
            }
            len = lo;
        }
        const float next = static_cast<float>(std::min<double>(t + len, end));
        // No reference_km is passed here, so the recorded maximum is the plain distance in km, not
        // the scaled figure used to choose the interval.
        out.max_error_km = std::max(out.max_error_km, spacecraft_interval_error(fn, T0, t, next));
        t = next;
        out.times_s.push_back(t);
    }
    // Positions are taken at the f32 times as stored, not at the unrounded ones.
    for (float ts : out.times_s) out.positions_km.push_back(to_f32(fn(T0 + static_cast<double>(ts))));
    // The loop can stop with one sample past max_samples, and that is what sets ok to false.
    out.ok = static_cast<int>(out.times_s.size()) <= max_samples;
    return out;
}

}  // namespace skelmar::builder
