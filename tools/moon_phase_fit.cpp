#include "moon_phase_fit.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace skelmar::builder {

namespace {
// Mismatch of a pass: distance relative to the published one in units of
// 1 %, time in units of 15 minutes.
double pass_cost(const MissionContext& m, const PositionFn& path, const SatelliteElements& e, const MoonFact& f) {
    const Approach a =
        closest_approach(path, m.moon_function(e), m.span_start, m.span_end);
    const double rel = (a.distance_km - f.distance_km) / f.distance_km / 0.01;
    double cost = rel * rel;
    if (f.has_time) {
        const double dt = (a.time - f.time_et) / 900.0;
        cost += dt * dt;
    }
    return cost;
}
}  // namespace

bool fit_moon_phases(MissionContext& m, const PositionFn& path, std::vector<std::string>& notes, std::string& error) {
    const RecipeLine* line = m.recipe.first("fit_phase");
    if (!line) return true;
    for (const std::string& v : line->values) {
        const int id = std::atoi(v.c_str());
        SatelliteElements* moon = nullptr;
        for (SatelliteElements& e : m.moons)
            if (e.identifier == id) moon = &e;
        const MoonFact* fact = nullptr;
        for (const MoonFact& f : m.moon_facts)
            if (f.identifier == id) fact = &f;
        if (!moon || !fact) {
            error = m.recipe.path + ": fit_phase " + v + " needs a loaded satellite with a published pass";
            return false;
        }
        SatelliteElements trial = *moon;
        auto cost_at = [&](double shift_deg) {
            trial.M_deg = moon->M_deg + shift_deg;
            return pass_cost(m, path, trial, *fact);
        };
        double best_shift = 0, best = cost_at(0);
        for (int i = -720; i <= 720; ++i) {
            const double s = i * 0.25;
            const double c = cost_at(s);
            if (c < best - 1e-9 || (std::fabs(c - best) <= 1e-9 && std::fabs(s) < std::fabs(best_shift))) {
                best = c;
                best_shift = s;
            }
        }
        double lo = best_shift - 0.25, hi = best_shift + 0.25;
        const double g = (std::sqrt(5.0) - 1) / 2;
        for (int i = 0; i < 40; ++i) {
            const double a = hi - g * (hi - lo), b = lo + g * (hi - lo);
            if (cost_at(a) < cost_at(b))
                hi = b;
            else
                lo = a;
        }
        const double refined = 0.5 * (lo + hi);
        if (cost_at(refined) < best) best_shift = refined;
        moon->M_deg += best_shift;
        char buf[200];
        std::snprintf(buf, sizeof buf, "%s: mean motion not published; its phase is fitted to the published pass "
                                       "(mean anomaly shifted by %.2f deg)",
                      moon->name.c_str(), best_shift);
        notes.push_back(buf);
    }
    return true;
}

}  // namespace skelmar::builder
