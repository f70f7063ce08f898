// Types 2 and 3: records of Chebyshev coefficients over equal intervals.
//
// Segment: N records of RSIZE words, then INIT (start of the first record,
// TDB s past J2000), INTLEN (record length, s), RSIZE and N. A record is the
// midpoint and half-length of its interval, then degree + 1 coefficients for
// each of x, y, z (type 2) or x, y, z, vx, vy, vz (type 3), km and km/s.
#include <algorithm>
#include <cmath>

#include "kernels/spk_segment.hpp"

namespace skelmar {
namespace {

struct ChebyshevLayout {
    double init = 0, intlen = 0;
    int64_t rsize = 0, count = 0, degree = 0;
};

int components(const SpkSegment& s) { return s.type == 2 ? 3 : 6; }

ChebyshevLayout layout(const SpkSegment& s) {
    const std::size_t n = s.words.size();
    ChebyshevLayout l;
    l.init = s.words[n - 4];
    l.intlen = s.words[n - 3];
    l.rsize = static_cast<int64_t>(s.words[n - 2]);
    l.count = static_cast<int64_t>(s.words[n - 1]);
    l.degree = (l.rsize - 2) / components(s) - 1;
    return l;
}

// Value and derivative (per unit of x) of the series sum c[k] T_k(x).
void chebyshev_sum(const double* c, int64_t terms, double x, double& value, double& slope) {
    // T and its derivative by the three-term recurrence.
    double t0 = 1, t1 = x, d0 = 0, d1 = 1;
    value = c[0];
    slope = 0;
    if (terms > 1) {
        value += c[1] * x;
        slope += c[1];
    }
    for (int64_t k = 2; k < terms; ++k) {
        const double t2 = 2 * x * t1 - t0;
        const double d2 = 2 * t1 + 2 * x * d1 - d0;
        value += c[k] * t2;
        slope += c[k] * d2;
        t0 = t1;
        t1 = t2;
        d0 = d1;
        d1 = d2;
    }
}

}  // namespace

void check_chebyshev_segment(const SpkSegment& s) {
    const std::size_t n = s.words.size();
    if (n < 4) stop_on_bad_segment(s, "too short for its four trailer words");
    const double rsize = s.words[n - 2], count = s.words[n - 1], intlen = s.words[n - 3];
    const int k = components(s);
    if (!(rsize >= 2 + k && rsize <= 1.0e6 && rsize == std::floor(rsize) &&
          static_cast<int64_t>(rsize - 2) % k == 0))
        stop_on_bad_segment(s, "record size " + shown_number(rsize) + " does not fit type " + std::to_string(s.type));
    if (!(count >= 1 && count == std::floor(count) && count * rsize + 4 == static_cast<double>(n)))
        stop_on_bad_segment(s, "record count " + shown_number(count) + " of size " + shown_number(rsize) +
                                   " does not fit the segment's " + std::to_string(n) + " words");
    if (!(intlen > 0)) stop_on_bad_segment(s, "record length is not positive");
    const ChebyshevLayout l = layout(s);
    for (int64_t r = 0; r < l.count; ++r)
        if (!(s.words[static_cast<std::size_t>(r * l.rsize + 1)] > 0))
            stop_on_bad_segment(s, "record " + std::to_string(r + 1) + " has a radius that is not positive");
}

SpkState chebyshev_state(const SpkSegment& s, double tdb) {
    const ChebyshevLayout l = layout(s);
    // Clamped as a real first: a time far outside would not fit an integer.
    const int64_t r = static_cast<int64_t>(
        std::clamp(std::floor((tdb - l.init) / l.intlen), 0.0, static_cast<double>(l.count - 1)));
    const double* rec = s.words.data() + r * l.rsize;
    const double mid = rec[0], radius = rec[1];
    const double x = (tdb - mid) / radius;
    const int64_t terms = l.degree + 1;
    SpkState out;
    for (int i = 0; i < 3; ++i) {
        double value, slope;
        chebyshev_sum(rec + 2 + i * terms, terms, x, value, slope);
        out.position_km[static_cast<std::size_t>(i)] = value;
        out.velocity_km_s[static_cast<std::size_t>(i)] = slope / radius;
    }
    if (s.type == 3) {
        for (int i = 0; i < 3; ++i) {
            double value, slope;
            chebyshev_sum(rec + 2 + (3 + i) * terms, terms, x, value, slope);
            out.velocity_km_s[static_cast<std::size_t>(i)] = value;
        }
    }
    return out;
}

}  // namespace skelmar
