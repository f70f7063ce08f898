/*
 * Shifts the epoch mean anomaly (M_deg) of each moon named on the recipe's fit_phase line until
 * its closest approach to the spacecraft path meets the published pass. The path is sampled once
 * on a 120 s grid (tabulate). Each trial shift then evaluates only the moon against those samples
 * and refines near the best one with closest_approach (pass_of). fit_moon_phases scans the shift
 * and refines distance crossings by bisection, or falls back to a golden-section minimum of a
 * distance-and-time cost. It then adds the shift to m.moons and totals it in m.phase_fits.
 */
#include "moon_phase_fit.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>


namespace skelmar::builder {

namespace {
constexpr double grid_step_s = 120;  // as closest_approach

// The spacecraft's path on closest_approach's coarse grid, computed once:
// the scan then evaluates only the moon at each trial phase.
struct PathGrid {
    std::vector<V3> positions;
    double t0 = 0, t1 = 0;
};

PathGrid tabulate(const PositionFn& path, double t0, double t1) {
    PathGrid g;
    g.t0 = t0;
    g.t1 = t1;
    // Time accumulates by the step, so the last sample is the last one not past t1: t0 = 0 and t1
    // = 300 give samples at 0, 120 and 240 s, and pass_of rebuilds the times the same way.
    // span_start must not exceed span_end, because pass_of reads the first sample.
    for (double t = t0; t <= t1; t += grid_step_s) g.positions.push_back(path(t));
    return g;
}

// closest_approach with the coarse grid taken from the table.
Approach pass_of(const PositionFn& path, const PathGrid& g, const PositionFn& moon) {
    Approach best{g.t0, norm(g.positions.front() - moon(g.t0))};
    double t = g.t0;
    for (const V3& p : g.positions) {
        const double d = norm(p - moon(t));
        if (d < best.distance_km) best = {t, d};
        t += grid_step_s;
    }
    // Refines within one step either side of the best sample, clamped to the span, and keeps
    // whichever result is closer.
    const double lo = std::fmax(g.t0, best.time - grid_step_s), hi = std::fmin(g.t1, best.time + grid_step_s);
    const Approach fine = closest_approach(path, moon, lo, hi);
    return fine.distance_km < best.distance_km ? fine : best;
}
}  // namespace

bool fit_moon_phases(MissionContext& m, const PositionFn& path, std::vector<std::string>& notes, std::string& error) {
    const RecipeLine* line = m.recipe.first("fit_phase");
    if (!line) return true;
    const PathGrid grid = tabulate(path, m.span_start, m.span_end);
    for (const std::string& v : line->values) {
        const int id = std::atoi(v.c_str());
        SatelliteElements* moon = nullptr;
        for (SatelliteElements& e : m.moons)
            if (e.identifier == id) moon = &e;
        const MoonFact* fact = nullptr;
        for (const MoonFact& f : m.moon_facts)
            if (f.identifier == id) fact = &f;
        // Each identifier needs a moon in m.moons, a published fact and no entry in m.kernels. One
        // failure stops the fit, and moons fitted earlier in the list stay shifted.
        if (!moon || !fact || m.kernels.holds_moon(id)) {
            error = m.recipe.path + ": fit_phase " + v + " needs a modelled satellite with a published pass";
            return false;
        }
        SatelliteElements trial = *moon;
        // Trials change only a copy, so moon keeps its unshifted M_deg until the chosen shift is
        // added.
        auto pass_at = [&](double shift_deg) {
            trial.M_deg = moon->M_deg + shift_deg;
            return pass_of(path, grid, m.moon_function(trial));
        };
        auto miss = [&](const Approach& a) { return (a.distance_km - fact->distance_km) / fact->distance_km; };
        // The distance miss in units of 1 % and the time miss in units of 900 s are squared and
        // summed: 2 % off and 450 s late costs 4 + 0.25 = 4.25. With no published time only the
        // distance counts.
        auto cost = [&](const Approach& a) {
            const double rel = miss(a) / 0.01;
            const double dt = fact->has_time ? (a.time - fact->time_et) / 900.0 : 0.0;
            return rel * rel + dt * dt;
        };

        // Scan, collecting the crossings of the published distance.
        double best_shift = 0, best_cost = 1e300, chosen = 0;
        bool found = false;
        double chosen_rank = 1e300;
        double prev_shift = -180, prev_miss = miss(pass_at(-180));
        for (int i = -720; i <= 720; ++i) {
            const double s = i * 0.25;
            const Approach a = pass_at(s);
            const double c = cost(a);
            if (c < best_cost - 1e-9 || (std::fabs(c - best_cost) <= 1e-9 && std::fabs(s) < std::fabs(best_shift))) {
                best_cost = c;
                best_shift = s;
            }
            const double here = miss(a);
            // A sign change of the relative miss between neighbouring 0.25 degree samples brackets
            // a shift that meets the published distance; the first sample only primes prev_miss.
            if (i > -720 && (prev_miss < 0) != (here < 0)) {
                double lo = prev_shift, hi = s, flo = prev_miss;
                for (int k = 0; k < 60; ++k) {
                    const double mid = 0.5 * (lo + hi);
                    const double fm = miss(pass_at(mid));
                    if ((fm < 0) == (flo < 0)) {
                        lo = mid;
                        flo = fm;
                    } else {
                        hi = mid;
                    }
                }
                const double root = 0.5 * (lo + hi);
                const Approach r = pass_at(root);
                // A sign change that is not a true zero, such as one across a jump in the pass
                // distance, leaves a residual above 1e-6 and is dropped.
                if (std::fabs(miss(r)) < 1e-6) {
                    // Nearest the published time, else the smallest change.
                    const double rank = fact->has_time ? std::fabs(r.time - fact->time_et) : std::fabs(root);
                    if (rank < chosen_rank - 1e-6 ||
                        (std::fabs(rank - chosen_rank) <= 1e-6 && std::fabs(root) < std::fabs(chosen))) {
                        chosen_rank = rank;
                        chosen = root;
                        found = true;
                    }
                }
            }
            prev_shift = s;
            prev_miss = here;
        }
        // Golden section over one scan step either side of the scan's best shift. Its 40 steps
        // shrink the 0.5 degree bracket by about 0.618^40, near 4e-9, and the result is kept only
        // if it beats the scan's best cost.
        if (!found) {
            double lo = best_shift - 0.25, hi = best_shift + 0.25;
            const double g = (std::sqrt(5.0) - 1) / 2;
            for (int i = 0; i < 40; ++i) {
                const double a = hi - g * (hi - lo), b = lo + g * (hi - lo);
                if (cost(pass_at(a)) < cost(pass_at(b)))
                    hi = b;
                else
                    lo = a;
            }
            chosen = 0.5 * (lo + hi);
            if (cost(pass_at(chosen)) >= best_cost) chosen = best_shift;
        }
        moon->M_deg += chosen;

        MoonPhaseFit* fit = nullptr;
        for (MoonPhaseFit& f : m.phase_fits)
            if (f.identifier == id) fit = &f;
        // Only a moon's first fit writes a note; later calls add to shift_deg and overwrite
        // distance_met with this call's outcome.
        if (!fit) {
            m.phase_fits.push_back({id, 0.0});
            fit = &m.phase_fits.back();
            char buf[240];
            std::snprintf(buf, sizeof buf,
                          "%s: its phase is fitted to the published pass (%s): the mean longitude at epoch is moved "
                          "(see Sources)",
                          moon->name.c_str(),
                          fact->has_time ? "distance, and time among the distance's solutions"
                                         : "distance; of its solutions the smallest change");
            notes.push_back(buf);
        }
        fit->shift_deg += chosen;
        fit->distance_met = found;
    }
    return true;
}

}  // namespace skelmar::builder
