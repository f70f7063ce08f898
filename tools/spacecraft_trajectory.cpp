/*
 * Builds, for one mission, the spacecraft's position as a function of ephemeris seconds.
 * build_spacecraft_trajectory picks one builder: the telescope from published mean element sets, a
 * comet flyby as a straight line, a navigation kernel when craft_target is nonzero, or else a
 * patched-conic planetary flyby. The flyby takes its excess velocity from Lambert arcs to
 * neighbouring planets. It then orients the hyperbola either from both arcs or by a Nelder-Mead
 * fit of three angles, whose cost compares closest_approach results with the published moon
 * passes. Each builder appends explanatory lines to description for the report.
 */
#include "spacecraft_trajectory.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>

#include "earth_satellite_orbit.hpp"
#include "frame_conversion.hpp"
#include "two_body.hpp"
#include "utc_time.hpp"

namespace skelmar::builder {

namespace {
// The value is in km^3/s^2, so Lambert and circular-speed computations work in km and seconds.
constexpr double gm_sun = 1.32712440018e11;  // gm.csv (Sun), km^3/s^2

// The buffer is fixed at 256 bytes, so snprintf truncates longer text. Arguments beyond those the
// format names are ignored.
std::string fmt(const char* format, double a, double b = 0, double c = 0, double d = 0) {
    char buf[256];
    std::snprintf(buf, sizeof buf, format, a, b, c, d);
    return buf;
}

// Heliocentric velocity of a VSOP87 planet, km/s, ecliptic J2000, by a
// central difference over +-600 s.
V3 vsop_velocity(const VsopPlanet& p, double t) {
    // The two samples are 1200 s apart, so dividing by 1200 turns km into km/s.
    const V3 a = vsop_position_km(p, jd_from_seconds(t - 600));
    const V3 b = vsop_position_km(p, jd_from_seconds(t + 600));
    return (1.0 / 1200.0) * (b - a);
}

// Excess velocity (km/s, B1950) at the central body from a Lambert arc
// between it (at the closest approach) and another planet at another time.
bool arc_excess_velocity(const MissionContext& m, const RecipeLine& line, bool arriving, V3& v_inf,
                         std::vector<std::string>& notes, std::string& error) {
    VsopPlanet other;
    // If values is empty, loading is skipped and error stays empty, so the fallback message below
    // is used. A failed load keeps its own message.
    if (line.values.empty() || !load_vsop_planet(m.vsop_dir, line.values[0], other, error)) {
        if (error.empty()) error = m.recipe.path + ": arc needs a planet name";
        return false;
    }
    UtcFields f;
    // The arc's time is read from values[1] onwards; the note below quotes values[1] and
    // values[2].
    if (!recipe_time(m.recipe, line, 1, f, error)) return false;
    const double t_other = et_from_utc(f);
    const V3 r_other = vsop_position_km(other, jd_from_seconds(t_other));
    const V3 r_here = vsop_position_km(m.planet, jd_from_seconds(m.ca_time));
    const V3 v_here = vsop_velocity(m.planet, m.ca_time);
    LambertSolution s;
    // When arriving, the arc runs from the other planet at t_other to this planet at closest
    // approach. When departing, it runs the other way. In both cases the flight time is the later
    // time minus the earlier.
    if (arriving) {
        s = solve_lambert(r_other, r_here, m.ca_time - t_other, gm_sun, true);
    } else {
        s = solve_lambert(r_here, r_other, t_other - m.ca_time, gm_sun, true);
    }
    if (!s.ok) {
        error = m.recipe.path + ": the Lambert arc has no solution";
        return false;
    }
    // The excess velocity is the arc's heliocentric velocity at this planet minus the planet's
    // own. That is v2, the arc's end, when arriving, and v1, its start, when departing.
    const V3 v_ecl = arriving ? s.v2 - v_here : s.v1 - v_here;
    v_inf = mul(vsop_ecliptic_to_b1950(), v_ecl);
    notes.push_back(std::string(arriving ? "incoming" : "outgoing") + " excess velocity from the Lambert arc " +
                    (arriving ? "from " : "to ") + line.values[0] + " at " + line.values[1] + " " + line.values[2] +
                    fmt(" UTC: %.3f km/s", norm(v_inf)));
    return true;
}

// The B-plane reference axis is built from the B1950 north pole (any fixed
// direction would do; the fitted or chosen angle absorbs the choice).
V3 planet_pole_hint(const MissionContext&) { return {0, 0, 1}; }

// Holds what fit_cost needs. moon_fns runs in parallel with m.moon_facts, index by index.
struct FitProblem {
    const MissionContext* m = nullptr;
    V3 v_inf{};
    bool incoming = true;
    std::vector<PositionFn> moon_fns;
};

// x holds (psi, tilt1, tilt2). The cost sums squared errors scaled by tolerances: 2% in distance,
// 900 s in time, 3 deg of total tilt. For example, a pass at 102000 km against a published 100000
// adds 1, a time off by 1800 s adds 4, and a 3 deg tilt adds 1.
double fit_cost(const FitProblem& p, const std::array<double, 3>& x, std::vector<Approach>* passes = nullptr) {
    const MissionContext& m = *p.m;
    // The tilt turns only the direction; the asymptote speed norm(v_inf) is kept.
    const V3 s = tilt_direction(p.v_inf, x[1], x[2], planet_pole_hint(m));
    const Flyby f = make_flyby(norm(p.v_inf) * s, p.incoming, m.mu_planet, m.ca_distance_km, m.ca_time, x[0],
                               planet_pole_hint(m));
    const PositionFn path = [f](double t) { return flyby_position(f, t); };
    double cost = 0;
    for (std::size_t i = 0; i < m.moon_facts.size(); ++i) {
        const Approach a = closest_approach(path, p.moon_fns[i], m.span_start, m.span_end);
        // When passes is given, it receives one Approach per moon, in moon_facts order.
        if (passes) passes->push_back(a);
        const MoonFact& mf = m.moon_facts[i];
        const double rel = (a.distance_km - mf.distance_km) / mf.distance_km / 0.02;
        cost += rel * rel;
        if (mf.has_time) {
            const double dt = (a.time - mf.time_et) / 900.0;
            cost += dt * dt;
        }
    }
    const double tilt = std::hypot(x[1], x[2]) / (3 * deg);
    return cost + tilt * tilt;
}

// Nelder-Mead over (psi, tilt1, tilt2), fixed 400 iterations.
std::array<double, 3> minimise(const FitProblem& p, std::array<double, 3> start) {
    // A simplex in three parameters has four vertices. The extra vertices step psi by 5 deg and
    // each tilt by 1 deg from start.
    std::array<std::array<double, 3>, 4> simplex{};
    std::array<double, 4> value{};
    simplex[0] = start;
    for (int i = 1; i < 4; ++i) {
        simplex[static_cast<std::size_t>(i)] = start;
        simplex[static_cast<std::size_t>(i)][static_cast<std::size_t>(i - 1)] += (i == 1 ? 5 * deg : 1 * deg);
    }
    for (std::size_t i = 0; i < 4; ++i) value[i] = fit_cost(p, simplex[i]);
    // There is no convergence test. Each iteration costs one or two cost evaluations, or five when
    // the simplex shrinks, and every evaluation runs closest_approach once per moon.
    for (int iter = 0; iter < 400; ++iter) {
        // Order: best first.
        for (std::size_t i = 0; i < 4; ++i)
            for (std::size_t j = i + 1; j < 4; ++j)
                if (value[j] < value[i]) {
                    std::swap(value[i], value[j]);
                    std::swap(simplex[i], simplex[j]);
                }
        // The centroid of the three best vertices, taken after sorting.
        std::array<double, 3> centre{};
        for (std::size_t i = 0; i < 3; ++i)
            for (std::size_t k = 0; k < 3; ++k) centre[k] += simplex[i][k] / 3;
        // along(t) gives points on the line from the centroid through the worst vertex. t = -1
        // reflects, t = -2 expands and t = 0.5 contracts halfway towards the worst.
        auto along = [&](double t) {
            std::array<double, 3> r{};
            for (std::size_t k = 0; k < 3; ++k) r[k] = centre[k] + t * (simplex[3][k] - centre[k]);
            return r;
        };
        const auto reflected = along(-1);
        const double fr = fit_cost(p, reflected);
        if (fr < value[0]) {
            const auto expanded = along(-2);
            const double fe = fit_cost(p, expanded);
            if (fe < fr) {
                simplex[3] = expanded;
                value[3] = fe;
            } else {
                simplex[3] = reflected;
                value[3] = fr;
            }
        } else if (fr < value[2]) {
            simplex[3] = reflected;
            value[3] = fr;
        } else {
            const auto contracted = along(0.5);
            const double fc = fit_cost(p, contracted);
            if (fc < value[3]) {
                simplex[3] = contracted;
                value[3] = fc;
            } else {
                // When even the contraction fails, every vertex is pulled halfway towards the
                // best.
                for (std::size_t i = 1; i < 4; ++i) {
                    for (std::size_t k = 0; k < 3; ++k) simplex[i][k] = simplex[0][k] + 0.5 * (simplex[i][k] - simplex[0][k]);
                    value[i] = fit_cost(p, simplex[i]);
                }
            }
        }
    }
    // The values are not sorted after the last iteration, so the best vertex is searched for
    // again.
    std::size_t best = 0;
    for (std::size_t i = 1; i < 4; ++i)
        if (value[i] < value[best]) best = i;
    return simplex[best];
}

bool build_flyby(const MissionContext& m, SpacecraftTrajectory& out, std::string& error) {
    const Recipe& r = m.recipe;
    const RecipeLine* arrival = r.first("arrival_arc");
    const RecipeLine* departure = r.first("departure_arc");
    V3 v_in{}, v_out{};
    bool has_in = false, has_out = false;
    if (arrival) {
        if (!arc_excess_velocity(m, *arrival, true, v_in, out.description, error)) return false;
        has_in = true;
    }
    if (departure) {
        if (!arc_excess_velocity(m, *departure, false, v_out, out.description, error)) return false;
        has_out = true;
    }
    if (!has_in && !has_out) {
        error = r.path + ": a flyby needs arrival_arc or departure_arc";
        return false;
    }
    // When both arcs exist, the hyperbola is built from the arrival's excess velocity. The
    // departure arc then serves only for orientation and for the check below.
    const bool incoming = has_in;
    const V3 v_inf = incoming ? v_in : v_out;
    // Orientation defaults to "fit"; any value other than follow_arcs also fits.
    const std::string orientation = r.text("orientation", "fit");
    std::array<double, 3> x{0, 0, 0};
    if (orientation == "follow_arcs") {
        if (!has_in || !has_out) {
            error = r.path + ": orientation follow_arcs needs both arcs";
            return false;
        }
        // psi is set so that the hyperbola's plane holds both asymptotes, and both tilts stay
        // zero.
        x[0] = psi_towards(v_in, true, unit(v_out), planet_pole_hint(m));
        out.description.push_back("orientation: the hyperbola's plane holds both asymptotes");
    } else {
        FitProblem p;
        p.m = &m;
        p.v_inf = v_inf;
        p.incoming = incoming;
        for (const MoonFact& mf : m.moon_facts) {
            const SatelliteElements* s = nullptr;
            // A plain scan of the moons: if an identifier repeats, the last match is used.
            for (const SatelliteElements& e : m.moons)
                if (e.identifier == mf.identifier) s = &e;
            if (!s) {
                error = r.path + ": moon " + std::to_string(mf.identifier) + " is not among the satellites";
                return false;
            }
            p.moon_fns.push_back(m.moon_function(*s));
        }
        if (p.moon_fns.empty()) {
            error = r.path + ": orientation fit needs moon facts";
            return false;
        }
        // Start from the plane that holds both arcs' asymptotes when there
        // are two arcs, else from a coarse scan of psi in 5 degree steps;
        // then the simplex.
        double best = 1e300;
        if (has_in && has_out) x = {psi_towards(v_in, true, unit(v_out), planet_pole_hint(m)), 0, 0};
        // 72 steps of 5 deg cover the full 360 deg of psi, keeping the cheapest. This runs only
        // when there is a single arc.
        for (int i = 0; i < 72 && !(has_in && has_out); ++i) {
            const std::array<double, 3> trial{i * 5 * deg, 0, 0};
            const double c = fit_cost(p, trial);
            if (c < best) {
                best = c;
                x = trial;
            }
        }
        x = minimise(p, x);
        out.description.push_back(fmt("orientation fitted to the moon passes: B-plane angle %.2f deg, "
                                      "asymptote turned by %.3f deg from the arc's direction",
                                      x[0] / deg, std::hypot(x[1], x[2]) / deg));
    }
    const V3 s = tilt_direction(v_inf, x[1], x[2], planet_pole_hint(m));
    const Flyby f = make_flyby(norm(v_inf) * s, incoming, m.mu_planet, m.ca_distance_km, m.ca_time, x[0],
                               planet_pole_hint(m));
    out.description.push_back(fmt("hyperbola: periapsis %.1f km, eccentricity %.5f, speed at periapsis %.3f km/s",
                                  m.ca_distance_km, f.e, norm(flyby_velocity(f, m.ca_time))));
    if (has_in && has_out) {
        // The velocity 400 days after the span's end stands in for the outgoing asymptote's
        // direction. fmin keeps the dot product at or below 1, so acos stays defined despite
        // rounding.
        const V3 out_dir = unit(flyby_velocity(f, m.span_end + 400 * 86400.0));
        out.description.push_back(fmt("outgoing asymptote %.2f deg from the outgoing arc's",
                                      std::acos(std::fmin(1.0, dot(out_dir, unit(v_out)))) / deg));
    }
    out.position = [f](double t) { return flyby_position(f, t); };
    return true;
}

// The spacecraft from a navigation kernel, relative to the planet's centre or
// to its system barycentre; from a barycentre, the centre's offset (the
// moons' pull: sum of GM_i r_i over the system's GM, moons from their
// models) is added, so the path is planet-centred.
void build_from_kernel(const MissionContext& m, SpacecraftTrajectory& out) {
    // KernelSources is copied, and the lambda below captures it by value, so the path does not
    // depend on m staying alive.
    const KernelSources k = m.kernels;
    std::vector<std::pair<PositionFn, double>> pulls;
    double gm_total = m.mu_planet;
    // Only barycentre moons that also have a model in m.moons contribute; the others are skipped
    // and their GM is left out of gm_total.
    for (const auto& [id, gm] : k.barycentre_moons)
        for (const SatelliteElements& e : m.moons)
            if (e.identifier == id) {
                pulls.push_back({m.moon_function(e), gm});
                gm_total += gm;
            }
    // The barycentre sits at sum GM_i r_i / GM_total from the planet's centre, with r_i
    // planet-centred. Adding it to a barycentre-relative position gives a planet-centred one.
    auto offset = [pulls, gm_total](double t) {
        V3 o{0, 0, 0};
        for (const auto& [fn, gm] : pulls) o = o + (gm / gm_total) * fn(t);
        return o;
    };
    out.position = [k, offset](double t) { return k.position(k.craft_target, k.craft_origin, t) + offset(t); };
    std::string files;
    for (const std::string& f : k.files) files += (files.empty() ? "" : ", ") + f;
    out.description.push_back("spacecraft from the navigation kernel (" + files + "): body " +
                              std::to_string(k.craft_target) + " relative to body " + std::to_string(k.craft_origin));
    if (!pulls.empty()) {
        double largest = 0;
        // The largest offset is sampled every 600 s over the span, only for the report.
        for (double t = m.span_start; t <= m.span_end; t += 600) largest = std::fmax(largest, norm(offset(t)));
        out.description.push_back(
            "body " + std::to_string(k.craft_origin) + " is the system barycentre: the planet's centre is " +
            fmt("up to %.1f km from it in the span (the moons' pull, sum of GM_i r_i / GM over %.0f moons, moons "
                "from their models); that offset is added, so the file is planet-centred",
                largest, static_cast<double>(pulls.size())));
    }
}

bool build_telescope(const MissionContext& m, SpacecraftTrajectory& out, std::string& error) {
    const RecipeLine* l = m.recipe.first("earth_orbit_elements");
    if (!l || l->values.size() != 1) {
        error = m.recipe.path + ": earth_orbit_elements needs the element-set table's name";
        return false;
    }
    std::vector<MeanElementSet> sets;
    if (!read_mean_element_sets(m.data_dir + "/" + l->values[0], sets, error)) return false;
    // A shared_ptr lets every copy of the position function share one orbit object.
    auto orbit = std::make_shared<ElementSetOrbit>();
    if (!orbit->initialise(sets, error)) {
        error = l->values[0] + ": " + error;
        return false;
    }
    out.position = [orbit](double t) { return orbit->position_b1950(t); };
    out.description.push_back("published mean element sets (" + l->values[0] +
                              fmt(", %.0f sets), propagated with the standard near-Earth general-perturbations model "
                                  "(SGP4: J2, J3, J4, drag), each time from the set of the nearest epoch",
                                  static_cast<double>(sets.size())));
    // Each set is labelled by comparing it with the sets nearest to the span's start and end.
    const NearEarthPropagator* first = &orbit->nearest(m.span_start);
    const NearEarthPropagator* last = &orbit->nearest(m.span_end);
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const MeanElementSet& e = sets[i];
        const NearEarthPropagator* p = &orbit->propagators()[i];
        const char* use = p == first && p == last   ? "used for the whole span"
                          : p == first || p == last ? "used for part of the span"
                                                    : "not used";
        out.description.push_back("  epoch " + format_utc(utc_from_et(e.epoch_et)) +
                                  fmt(" UTC: inclination %.4f deg, node %.4f deg (TEME), e %.7f, period %.3f min; ",
                                      e.inclination_deg, e.node_deg, e.eccentricity,
                                      1440.0 / e.mean_motion_rev_per_day) +
                                  use);
    }
    // Entry i compares set i, propagated to set i+1's epoch, with set i+1's own position. The
    // printed set numbers are 1-based.
    const std::vector<double> gaps = consecutive_set_differences_km(orbit->propagators());
    for (std::size_t i = 0; i < gaps.size(); ++i)
        out.description.push_back(fmt("check: set %.0f carried to the epoch of set %.0f (%.1f h) lands %.3f km "
                                      "from that set's own position",
                                      static_cast<double>(i + 1), static_cast<double>(i + 2),
                                      (sets[i + 1].epoch_et - sets[i].epoch_et) / 3600, gaps[i]));
    out.description.push_back("TEME of date -> J2000 (ERFA: equation of the equinoxes 1994, IAU 1976/1980 "
                              "precession-nutation) -> B1950 as every other body");
    return true;
}

bool build_comet_flyby(const MissionContext& m, SpacecraftTrajectory& out, std::string& error) {
    const RecipeLine* l = m.recipe.first("comet_flyby");
    double speed = 0;
    if (!l || !recipe_number(m.recipe, *l, 0, speed, error)) {
        if (error.empty()) error = m.recipe.path + ": comet_flyby needs the relative speed";
        return false;
    }
    // Direction of the relative motion: a spacecraft on a prograde circular
    // orbit in the ecliptic at the comet's distance from the Sun, minus the
    // comet's own heliocentric velocity (B1950; central difference).
    const V3 r = m.body_heliocentric(m.ca_time);
    // This is a central difference over ±600 s, divided by 1200 s to give km/s.
    const V3 v_comet = (1.0 / 1200.0) * (m.body_heliocentric(m.ca_time + 600) - m.body_heliocentric(m.ca_time - 600));
    const V3 ecliptic_pole = mul(vsop_ecliptic_to_b1950(), V3{0, 0, 1});
    // The circular speed is sqrt(GM/r). Crossing the ecliptic pole with r gives the prograde
    // direction along the orbit.
    const V3 v_craft = std::sqrt(gm_sun / norm(r)) * unit(cross(ecliptic_pole, r));
    const V3 direction = unit(v_craft - v_comet);
    // Miss vector: the Sun direction, at right angles to the motion.
    const V3 sun = (-1.0) * unit(r);
    // Removing the component along the motion leaves a miss direction at right angles to it. The
    // path is therefore closest to the comet, ca_distance_km away, exactly at tca.
    const V3 miss = unit(sun - dot(sun, direction) * direction);
    const V3 offset = m.ca_distance_km * miss;
    const V3 velocity = speed * direction;
    const double tca = m.ca_time;
    // offset, velocity and tca are captured by value.
    out.position = [=](double t) { return offset + (t - tca) * velocity; };
    out.description.push_back(fmt("straight path: %.2f km/s relative, miss distance %.1f km on the sunward side; "
                                  "the model relative speed would be %.2f km/s",
                                  speed, m.ca_distance_km, norm(v_craft - v_comet)));
    return true;
}
}  // namespace

// A coarse scan every 120 s finds the best sample. A golden-section search then refines it within
// ±120 s of that sample, clipped to [t0, t1]. Sixty steps shrink the 240 s bracket by 0.618^60,
// about 3e-13. The refined point is kept only if it beats the scan. If t1 < t0, only t0 is
// evaluated.
Approach closest_approach(const PositionFn& path, const PositionFn& target, double t0, double t1) {
    auto distance = [&](double t) { return norm(path(t) - target(t)); };
    Approach best{t0, distance(t0)};
    for (double t = t0; t <= t1; t += 120) {
        const double d = distance(t);
        if (d < best.distance_km) best = {t, d};
    }
    double lo = std::fmax(t0, best.time - 120), hi = std::fmin(t1, best.time + 120);
    // g is about 0.618, so a and b sit at 38.2% and 61.8% of the bracket, and each step reuses one
    // of the two distances.
    const double g = (std::sqrt(5.0) - 1) / 2;
    double a = hi - g * (hi - lo), b = lo + g * (hi - lo);
    double fa = distance(a), fb = distance(b);
    for (int i = 0; i < 60; ++i) {
        // When a is nearer than b, the minimum lies in [lo, b]; otherwise it lies in [a, hi].
        if (fa < fb) {
            hi = b;
            b = a;
            fb = fa;
            a = hi - g * (hi - lo);
            fa = distance(a);
        } else {
            lo = a;
            a = b;
            fa = fb;
            b = lo + g * (hi - lo);
            fb = distance(b);
        }
    }
    const double t = 0.5 * (lo + hi);
    const double d = distance(t);
    if (d < best.distance_km) best = {t, d};
    return best;
}

bool build_spacecraft_trajectory(const MissionContext& m, SpacecraftTrajectory& out, std::string& error) {
    // Resetting out first keeps description lines from an earlier build from piling up.
    out = SpacecraftTrajectory{};
    // The checks run in a fixed order: telescope, comet, kernel, and finally the flyby.
    if (m.is_telescope) return build_telescope(m, out, error);
    if (m.is_comet) return build_comet_flyby(m, out, error);
    if (m.kernels.craft_target != 0) {
        build_from_kernel(m, out);
        return true;
    }
    return build_flyby(m, out, error);
}

}  // namespace skelmar::builder
