/*
 * Finds the events of a function of time from its grid samples: each pair of neighbouring samples
 * whose sides differ is handed, with both end values, to refine_root, and each sample lower than
 * its neighbours is handed, with its two neighbours' times, to refine_minimum. Both refiners
 * shrink their bracket until half of tolerance_s is reached or 200 evaluations of f are spent. No
 * state is kept between calls.
 */
#include "geometry/events/root_finding.hpp"

#include <cmath>
#include <utility>

namespace skelmar::events {
namespace {

// Once this many evaluations of f are spent, the current estimate is returned even if the
// tolerance was not reached.
constexpr int max_evaluations = 200;
// (3 - sqrt(5)) / 2: the golden section step.
constexpr double golden = 0.3819660112501051;

}  // namespace

double refine_root(const TimeFunction& f, double a, double fa, double b, double fb, double tolerance_s) {
    // Sides follow is_positive throughout: a value of exactly 0 is "not
    // above", and reaching one ends the search at once.
    double c = a, fc = fa, d = b - a, e = d;
    for (int n = 0; n < max_evaluations; ++n) {
        // When the new b lands on c's side, the bracket is rebuilt with the previous b (now a) as
        // contrapoint, and the step history is reset to the full width.
        if (is_positive(fb) == is_positive(fc)) {
            c = a;
            fc = fa;
            d = e = b - a;
        }
        // Swaps so that b is the point with the smaller |f|, keeping c on the opposite side.
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const double tol = 0.5 * tolerance_s;
        const double m = 0.5 * (c - b);
        // m is half the bracket measured from b.
        if (std::fabs(m) <= tol || fb == 0.0) break;
        // Interpolation is tried only if the step before last was not tiny and |f| shrank on the
        // last step; otherwise the code bisects.
        if (std::fabs(e) >= tol && std::fabs(fa) > std::fabs(fb)) {
            double p, q;
            const double s = fb / fa;
            // With a == c only two points are known, so a secant step is used; otherwise inverse
            // quadratic interpolation through a, b and c.
            if (a == c) {
                p = 2.0 * m * s;
                q = 1.0 - s;
            } else {
                const double qa = fa / fc, r = fb / fc;
                p = s * (2.0 * m * qa * (qa - r) - (b - a) * (r - 1.0));
                q = (qa - 1.0) * (r - 1.0) * (s - 1.0);
            }
            if (p > 0.0) q = -q;
            else p = -p;
            // The interpolated step is kept only if it stays well inside the bracket towards c and
            // is under half the step before last; otherwise bisection.
            if (2.0 * p < std::fmin(3.0 * m * q - std::fabs(tol * q), std::fabs(e * q))) {
                e = d;
                d = p / q;
            } else {
                d = m;
                e = m;
            }
        } else {
            d = m;
            e = m;
        }
        a = b;
        fa = fb;
        // Steps of at least tol keep the bracket shrinking: with tolerance_s = 1, a step d = 0.1
        // still moves b by 0.5 towards c.
        b += std::fabs(d) > tol ? d : (m > 0 ? tol : -tol);
        fb = f(b);
    }
    // b is the best estimate; with a jump it sits on the jump's side.
    return b;
}

Minimum refine_minimum(const TimeFunction& f, double a, double b, double tolerance_s) {
    if (a > b) std::swap(a, b);
    // First probe: for a = 0, b = 10 it is x ≈ 3.82.
    double x = a + golden * (b - a);
    // x is the lowest point found, w the second lowest, v the previous w.
    double w = x, v = x;
    double fx = f(x), fw = fx, fv = fx;
    double d = 0.0, e = 0.0;
    for (int n = 0; n < max_evaluations; ++n) {
        const double xm = 0.5 * (a + b);
        const double tol1 = 0.5 * tolerance_s;
        const double tol2 = 2.0 * tol1;
        // Stops once x is within tolerance of the midpoint of a bracket that has shrunk to about
        // tolerance_s.
        if (std::fabs(x - xm) <= tol2 - 0.5 * (b - a)) break;
        bool golden_step = true;
        if (std::fabs(e) > tol1) {
            // Parabola through x, w, v.
            double r = (x - w) * (fx - fv);
            double q = (x - v) * (fx - fw);
            double p = (x - v) * q - (x - w) * r;
            q = 2.0 * (q - r);
            if (q > 0.0) p = -p;
            q = std::fabs(q);
            const double etemp = e;
            e = d;
            if (std::fabs(p) < std::fabs(0.5 * q * etemp) && p > q * (a - x) && p < q * (b - x)) {
                d = p / q;
                const double u = x + d;
                // Keeps the next probe away from the bracket ends by stepping tol1 towards the
                // midpoint instead.
                if (u - a < tol2 || b - u < tol2) d = xm >= x ? tol1 : -tol1;
                golden_step = false;
            }
        }
        if (golden_step) {
            // Golden step into the larger of the two parts either side of x.
            e = x >= xm ? a - x : b - x;
            d = golden * e;
        }
        const double u = std::fabs(d) >= tol1 ? x + d : x + (d > 0 ? tol1 : -tol1);
        const double fu = f(u);
        // A point no higher than x becomes the new x; the old x becomes the bracket end on the far
        // side.
        if (fu <= fx) {
            if (u >= x) a = x;
            else b = x;
            v = w;
            fv = fw;
            w = x;
            fw = fx;
            x = u;
            fx = fu;
        } else {
            if (u < x) a = u;
            else b = u;
            if (fu <= fw || w == x) {
                v = w;
                fv = fw;
                w = u;
                fw = fu;
            } else if (fu <= fv || v == x || v == w) {
                v = u;
                fv = fu;
            }
        }
    }
    return {x, fx};
}

std::vector<Crossing> find_crossings(const std::vector<double>& times, const std::vector<double>& values,
                                     const TimeFunction& f, double tolerance_s) {
    std::vector<Crossing> found;
    for (std::size_t i = 1; i < times.size() && i < values.size(); ++i) {
        const bool before = is_positive(values[i - 1]);
        const bool after = is_positive(values[i]);
        if (before == after) continue;
        const double t = refine_root(f, times[i - 1], values[i - 1], times[i], values[i], tolerance_s);
        found.push_back({t, after ? +1 : -1});
    }
    return found;
}

std::vector<Minimum> find_minima(const std::vector<double>& times, const std::vector<double>& values,
                                 const TimeFunction& f, double tolerance_s) {
    std::vector<Minimum> found;
    const std::size_t n = std::min(times.size(), values.size());
    // First and last samples lack a neighbour, so fewer than three samples give no minimum.
    for (std::size_t i = 1; i + 1 < n; ++i) {
        if (values[i - 1] >= values[i] && values[i] < values[i + 1]) {
            Minimum m = refine_minimum(f, times[i - 1], times[i + 1], tolerance_s);
            // A flat stretch of equal samples before the turn: keep the grid
            // value if the refinement found nothing lower.
            if (m.value > values[i]) m = {times[i], values[i]};
            found.push_back(m);
        }
    }
    return found;
}

}  // namespace skelmar::events
