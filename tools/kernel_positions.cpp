/*
 * Gives the mission builder positions from loaded position kernels in the viewer's ephemeris time
 * and B1950 axes. pair_coverage probes whether the kernels can join a target to an observer across
 * a window and bisects the first break. kernel_position_fn wraps the kernels' state in a closure
 * and keeps a Continuation for each end of the window, which carries the motion past the window on
 * a fitted Kepler orbit or a straight line. The closure keeps a pointer to the kernel set, so the
 * set must outlive it.
 */
#include "kernel_positions.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "two_body.hpp"

namespace skelmar::builder {

namespace {

V3 from(const Vec3d& v) { return {v[0], v[1], v[2]}; }

bool connected(const SpkKernelSet& set, int32_t target, int32_t observer, double t) {
    return set.find_state_j2000(target, observer, t).has_value();
}

// The state at an end of the window and what carries it on beyond it.
struct Continuation {
    double edge_et = 0;
    V3 r{}, v{};
    double mu = 0;  // 0: straight line
};

Continuation continuation_at(const SpkKernelSet& set, int32_t target, int32_t observer, double edge_et,
                             double inward_s) {
    Continuation c;
    c.edge_et = edge_et;
    const SpkState s = set.state_b1950(target, observer, tdb_from_et(edge_et));
    c.r = from(s.position_km);
    c.v = from(s.velocity_km_s);
    const SpkState in = set.state_b1950(target, observer, tdb_from_et(edge_et + inward_s));
    // The acceleration is the finite difference of the velocities at the edge and inward_s toward
    // the inside, and mu = |a| r² assumes an inverse-square pull.
    const V3 a = (1.0 / inward_s) * (from(in.velocity_km_s) - c.v);
    const double r = norm(c.r);
    const double mu = norm(a) * r * r;
    // A mass is used only when the acceleration points at the observer.
    if (r > 0 && std::isfinite(mu) && dot(a, c.r) < -0.5 * norm(a) * r) c.mu = mu;
    return c;
}

V3 continue_motion(const Continuation& c, double et) {
    const double dt = et - c.edge_et;
    const V3 straight = c.r + dt * c.v;
    if (c.mu <= 0) return straight;
    const double r = norm(c.r), v2 = dot(c.v, c.v);
    // The eccentricity vector, e = ((v² − mu/r) r − (r·v) v) / mu.
    const V3 evec = (1.0 / c.mu) * ((v2 - c.mu / r) * c.r - dot(c.r, c.v) * c.v);
    if (norm(evec) < 1e-6) {
        // Near-circular: uniform turning about the angular momentum.
        const V3 h = cross(c.r, c.v);
        if (norm(h) == 0) return straight;
        const V3 k = unit(h);
        // Angular rate v/r for a circle, so the turned angle grows linearly with dt.
        const double angle = std::sqrt(v2) / r * dt;
        return std::cos(angle) * c.r + std::sin(angle) * cross(k, c.r);
    }
    V3 p{}, vel{};
    propagate_two_body(c.r, c.v, c.mu, dt, p, vel);
    // If the Kepler step gives non-finite numbers, the straight line is returned instead.
    if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) return straight;
    return p;
}

}  // namespace

PairCoverage pair_coverage(const SpkKernelSet& set, int32_t target, int32_t observer, double first, double last,
                           double step_s) {
    std::vector<double> probes;
    const double step = step_s > 0 ? step_s : 600.0;
    // Probes every step seconds, with last always included even when step does not divide the
    // window.
    for (double t = first; t < last; t += step) probes.push_back(t);
    probes.push_back(last);
    for (const SpkSegment& s : set.segments()) {
        // Probes 1 ms outside each segment's ends, so a gap between segments shorter than the step
        // is still caught.
        for (double edge : {s.first_tdb - 1e-3, s.last_tdb + 1e-3})
            if (edge > first && edge < last) probes.push_back(edge);
    }
    std::sort(probes.begin(), probes.end());
    PairCoverage out;
    double good = first;
    bool any_good = false;
    for (double t : probes) {
        if (connected(set, target, observer, t)) {
            out.held = true;
            if (!out.first_uncovered) {
                good = t;
                any_good = true;
            }
            continue;
        }
        if (out.first_uncovered) continue;
        double bad = t;
        // Bisects between the last good probe and the first bad one down to 1 ms. If the very
        // first probe fails there is no good time, and the break is that probe, for example first
        // itself.
        if (any_good)
            while (bad - good > 1e-3) {
                const double mid = 0.5 * (good + bad);
                (connected(set, target, observer, mid) ? good : bad) = mid;
            }
        out.first_uncovered = bad;
    }
    return out;
}

PositionFn kernel_position_fn(const SpkKernelSet& set, int32_t target, int32_t observer, double first_et,
                              double last_et) {
    // The inward offset is a quarter of the window, kept between 1 and 600 s: a 400 s window gives
    // 100 s, and a one-day window gives 600 s.
    const double inward = std::clamp(0.25 * (last_et - first_et), 1.0, 600.0);
    auto before = std::make_shared<Continuation>(continuation_at(set, target, observer, first_et, inward));
    auto after = std::make_shared<Continuation>(continuation_at(set, target, observer, last_et, -inward));
    const SpkKernelSet* kernels = &set;
    return [kernels, target, observer, first_et, last_et, before, after](double et) -> V3 {
        if (et < first_et) return continue_motion(*before, et);
        if (et > last_et) return continue_motion(*after, et);
        return from(kernels->state_b1950(target, observer, tdb_from_et(et)).position_km);
    };
}

std::string segment_source(const SpkKernelSet& set, int32_t body, double tdb) {
    const SpkSegment* s = set.segment_for(body, tdb);
    if (!s) return "";
    std::string file = s->file_name;
    // Only the bare file name is kept in the source text, with any directory removed.
    const std::size_t slash = file.find_last_of('/');
    if (slash != std::string::npos) file = file.substr(slash + 1);
    return file + " " + s->label();
}

}  // namespace skelmar::builder
