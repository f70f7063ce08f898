// Types 1 and 21: modified difference arrays ("difference lines").
//
// Segment: N records of 4 D + 11 words, then the N final epochs of the
// records (increasing), a directory of every 100th epoch (N / 100 words),
// then (type 21 only) the dimension D, and N. Type 1 has D = 15.
// A record: TL (the final epoch, TDB s past J2000), the step function
// g_1 .. g_D (s), the reference state at TL interleaved (x, vx, y, vy, z,
// vz; km, km/s), the difference table D_j for x (D words), y, z (km/s^2),
// the largest order plus one, and the order K used for x, y and z.
// A record serves the times after the previous record's final epoch up to
// its own; the record for t is the first whose final epoch is not before t.
//
// With s = t - TL the acceleration of each component is the Newton-like
// series a(s) = sum_j D_j phi_j(s), phi_1 = 1 and
// phi_(j+1)(s) = phi_j(s) (s + g_(j-1)) / g_j with g_0 = 0. The velocity
// and position are the reference state carried forward by the first and
// second integrals of a from 0 to s. Both integrals are of polynomials of
// degree below D + 1, so Gauss-Legendre quadrature with 16 points gives
// them exactly up to D = 25, the largest dimension accepted.
#include <algorithm>
#include <array>
#include <cmath>

#include "kernels/spk_segment.hpp"

namespace skelmar {
namespace {

constexpr int max_dimension = 25;
constexpr int gauss_points = 16;

struct GaussRule {
    std::array<double, gauss_points> node{};    // on [0, 1]
    std::array<double, gauss_points> weight{};  // summing to 1
};

// Gauss-Legendre nodes by Newton's method on the Legendre polynomial.
GaussRule make_gauss_rule() {
    GaussRule g;
    const double pi = std::acos(-1.0);
    for (int i = 0; i < gauss_points; ++i) {
        double x = std::cos(pi * (i + 0.75) / (gauss_points + 0.5));
        double dp = 1;
        for (int iter = 0; iter < 100; ++iter) {
            double p0 = 1, p1 = x;
            for (int k = 2; k <= gauss_points; ++k) {
                const double p2 = ((2 * k - 1) * x * p1 - (k - 1) * p0) / k;
                p0 = p1;
                p1 = p2;
            }
            dp = gauss_points * (x * p1 - p0) / (x * x - 1);
            const double step = p1 / dp;
            x -= step;
            if (std::fabs(step) < 1e-16) break;
        }
        g.node[static_cast<std::size_t>(i)] = 0.5 * (1 - x);
        g.weight[static_cast<std::size_t>(i)] = 1.0 / ((1 - x * x) * dp * dp);
    }
    return g;
}

const GaussRule& gauss_rule() {
    static const GaussRule rule = make_gauss_rule();
    return rule;
}

int dimension(const SpkSegment& s) {
    return s.type == 1 ? 15 : static_cast<int>(s.words[s.words.size() - 2]);
}

int64_t record_count(const SpkSegment& s) { return static_cast<int64_t>(s.words.back()); }

}  // namespace

void check_difference_line_segment(const SpkSegment& s) {
    const std::size_t n = s.words.size();
    const std::size_t trailer = s.type == 1 ? 1 : 2;
    if (n < trailer) stop_on_bad_segment(s, "too short for its trailer words");
    if (s.type == 21) {
        const double d = s.words[n - 2];
        if (!(d >= 1 && d <= max_dimension && d == std::floor(d)))
            stop_on_bad_segment(s, "difference line dimension " + shown_number(d) + " is outside 1 to 25");
    }
    const double count = s.words[n - 1];
    const int dim = dimension(s);
    const double line = 4.0 * dim + 11;
    if (!(count >= 1 && count == std::floor(count) &&
          count * (line + 1) + std::floor(count / 100) + static_cast<double>(trailer) == static_cast<double>(n)))
        stop_on_bad_segment(s, "record count " + shown_number(count) + " does not fit the segment's " +
                                   std::to_string(n) + " words");
    const int64_t records = record_count(s);
    const std::size_t line_words = static_cast<std::size_t>(line);
    const double* epochs = s.words.data() + records * static_cast<int64_t>(line_words);
    for (int64_t r = 0; r < records; ++r) {
        if (r > 0 && !(epochs[r] > epochs[r - 1]))
            stop_on_bad_segment(s, "record final epochs do not increase at record " + std::to_string(r + 1));
        const double* rec = s.words.data() + r * static_cast<int64_t>(line_words);
        const double* orders = rec + 4 * dim + 8;
        int needed_steps = 0;
        for (int c = 0; c < 3; ++c) {
            const double k = orders[c];
            if (!(k >= 0 && k <= dim && k == std::floor(k)))
                stop_on_bad_segment(s, "record " + std::to_string(r + 1) + " has an order outside 0 to " +
                                           std::to_string(dim));
            needed_steps = std::max(needed_steps, static_cast<int>(k) - 1);
        }
        for (int j = 1; j <= needed_steps; ++j)
            if (rec[j] == 0) stop_on_bad_segment(s, "record " + std::to_string(r + 1) + " has a zero step");
    }
}

SpkState difference_line_state(const SpkSegment& s, double tdb) {
    const int dim = dimension(s);
    const int64_t records = record_count(s);
    const std::size_t line_words = static_cast<std::size_t>(4 * dim + 11);
    const double* epochs = s.words.data() + records * static_cast<int64_t>(line_words);
    const int64_t r = std::min<int64_t>(std::lower_bound(epochs, epochs + records, tdb) - epochs, records - 1);
    const double* rec = s.words.data() + r * static_cast<int64_t>(line_words);
    const double tl = rec[0];
    const double* g = rec;  // g[j] for j = 1 .. dim
    const double* reference = rec + dim + 1;
    const double* table = rec + dim + 7;
    const double* orders = rec + 4 * dim + 8;
    const double step = tdb - tl;

    // Newton-like basis at each quadrature node.
    const GaussRule& rule = gauss_rule();
    std::array<std::array<double, max_dimension>, gauss_points> phi{};
    for (std::size_t i = 0; i < gauss_points; ++i) {
        const double u = step * rule.node[i];
        double p = 1;
        for (int j = 1; j <= dim; ++j) {
            phi[i][static_cast<std::size_t>(j - 1)] = p;
            if (j < dim && g[j] != 0) p *= (u + (j == 1 ? 0.0 : g[j - 1])) / g[j];
        }
    }

    SpkState out;
    for (int c = 0; c < 3; ++c) {
        const int order = static_cast<int>(orders[c]);
        const double* d = table + c * dim;
        double first = 0, second = 0;
        for (std::size_t i = 0; i < gauss_points; ++i) {
            double a = 0;
            for (int j = order; j >= 1; --j) a += d[j - 1] * phi[i][static_cast<std::size_t>(j - 1)];
            first += rule.weight[i] * a;
            second += rule.weight[i] * (1 - rule.node[i]) * a;
        }
        const double p0 = reference[2 * c], v0 = reference[2 * c + 1];
        out.position_km[static_cast<std::size_t>(c)] = p0 + step * (v0 + step * second);
        out.velocity_km_s[static_cast<std::size_t>(c)] = v0 + step * first;
    }
    return out;
}

}  // namespace skelmar
