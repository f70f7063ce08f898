// Types 9 and 13: states at unequal, increasing epochs, interpolated.
//
// Segment: N states (x, y, z, vx, vy, vz; km, km/s), the N epochs (TDB s past
// J2000), a directory of every 100th epoch ((N - 1) / 100 words), then one
// word giving the window (type 9: the Lagrange degree, window = degree + 1;
// type 13: the window less one), and N.
// The window of consecutive states is placed about the request time: an
// even window so that t lies between its two middle epochs, an odd one
// centred on the nearest epoch; near the ends it is pushed inside.
// Type 9 interpolates each of the six components by Lagrange's polynomial;
// type 13 fits each coordinate's Hermite polynomial to the positions and
// velocities, and the velocity is that polynomial's derivative.
#include <algorithm>
#include <cmath>
#include <vector>

#include "kernels/spk_segment.hpp"

namespace skelmar {
namespace {

int64_t state_count(const SpkSegment& s) { return static_cast<int64_t>(s.words.back()); }

int64_t window_size(const SpkSegment& s) { return static_cast<int64_t>(s.words[s.words.size() - 2]) + 1; }

// Index of the first state of the window for tdb.
int64_t window_start(const double* epochs, int64_t count, int64_t window, double tdb) {
    int64_t first;
    const int64_t above = std::upper_bound(epochs, epochs + count, tdb) - epochs;  // epochs <= tdb: [0, above)
    if (window % 2 == 0) {
        const int64_t low = std::clamp<int64_t>(above - 1, 0, count - 1);
        first = low - window / 2 + 1;
    } else {
        int64_t nearest = std::clamp<int64_t>(above, 0, count - 1);
        if (nearest > 0 && tdb - epochs[nearest - 1] <= epochs[nearest] - tdb) nearest -= 1;
        first = nearest - window / 2;
    }
    return std::clamp<int64_t>(first, 0, count - window);
}

// Lagrange value at t of the points (x[i], y[i]), i < n.
double lagrange(const double* x, const std::vector<double>& y, int64_t n, double t) {
    double sum = 0;
    for (int64_t i = 0; i < n; ++i) {
        double w = 1;
        for (int64_t j = 0; j < n; ++j)
            if (j != i) w *= (t - x[j]) / (x[i] - x[j]);
        sum += w * y[static_cast<std::size_t>(i)];
    }
    return sum;
}

// Hermite value and derivative at t from values f and slopes df at x[i],
// by divided differences on the doubled nodes.
void hermite(const double* x, const std::vector<double>& f, const std::vector<double>& df, int64_t n, double t,
             double& value, double& slope) {
    const std::size_t m = static_cast<std::size_t>(2 * n);
    std::vector<double> z(m), q(m);
    for (std::size_t i = 0; i < m; ++i) {
        z[i] = x[i / 2];
        q[i] = f[i / 2];
    }
    // Column by column, in place from the bottom: q[i] becomes f[z_(i-k) .. z_i].
    for (std::size_t k = 1; k < m; ++k) {
        for (std::size_t i = m - 1; i >= k; --i) {
            if (k == 1 && i % 2 == 1)
                q[i] = df[i / 2];
            else
                q[i] = (q[i] - q[i - 1]) / (z[i] - z[i - k]);
            if (i == k) break;
        }
    }
    // Newton form with its derivative, innermost term first.
    value = q[m - 1];
    slope = 0;
    for (std::size_t i = m - 1; i-- > 0;) {
        slope = slope * (t - z[i]) + value;
        value = value * (t - z[i]) + q[i];
    }
}

}  // namespace

void check_interpolated_state_segment(const SpkSegment& s) {
    const std::size_t n = s.words.size();
    if (n < 2) stop_on_bad_segment(s, "too short for its trailer words");
    const double count = s.words[n - 1], field = s.words[n - 2];
    if (!(count >= 1 && count == std::floor(count) &&
          count * 7 + std::floor((count - 1) / 100) + 2 == static_cast<double>(n)))
        stop_on_bad_segment(s, "state count " + shown_number(count) + " does not fit the segment's " +
                                   std::to_string(n) + " words");
    if (!(field >= 0 && field == std::floor(field) && field + 1 <= count && field + 1 <= 32))
        stop_on_bad_segment(s, "interpolation window of " + shown_number(field + 1) + " states does not fit " +
                                   shown_number(count) + " states (at most 32)");
    const int64_t states = state_count(s);
    const double* epochs = s.words.data() + 6 * states;
    for (int64_t i = 1; i < states; ++i)
        if (!(epochs[i] > epochs[i - 1]))
            stop_on_bad_segment(s, "state epochs do not increase at state " + std::to_string(i + 1));
}

SpkState interpolated_state(const SpkSegment& s, double tdb) {
    const int64_t states = state_count(s);
    const int64_t window = window_size(s);
    const double* epochs = s.words.data() + 6 * states;
    const int64_t first = window_start(epochs, states, window, tdb);
    const double* x = epochs + first;
    SpkState out;
    std::vector<double> values(static_cast<std::size_t>(window)), slopes(static_cast<std::size_t>(window));
    for (int c = 0; c < 3; ++c) {
        for (int64_t i = 0; i < window; ++i) {
            values[static_cast<std::size_t>(i)] = s.words[static_cast<std::size_t>(6 * (first + i) + c)];
            slopes[static_cast<std::size_t>(i)] = s.words[static_cast<std::size_t>(6 * (first + i) + 3 + c)];
        }
        const std::size_t k = static_cast<std::size_t>(c);
        if (s.type == 9) {
            out.position_km[k] = lagrange(x, values, window, tdb);
            out.velocity_km_s[k] = lagrange(x, slopes, window, tdb);
        } else {
            hermite(x, values, slopes, window, tdb, out.position_km[k], out.velocity_km_s[k]);
        }
    }
    return out;
}

}  // namespace skelmar
