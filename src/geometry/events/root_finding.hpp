// Root and minimum finders for event searches on functions of time.
//
// An event is the moment a continuous function of time changes sign (a
// signed margin: a disc edge against a limb, a height above a plane) or
// reaches a local minimum (a range). The search samples the function on a
// grid whose step is shorter than the shortest event wanted, takes every
// grid interval over which the sign changes (or over which the samples turn
// from falling to rising) as a bracket, and refines the bracket to the
// tolerance with Brent's methods. Events shorter than the grid step can fall
// between two samples and be missed; nothing is found by fixed sampling
// alone.
//
// Times are ephemeris seconds from 1950 (f64); the units of the function
// values are the caller's.
#pragma once

#include <functional>
#include <vector>

namespace skelmar::events {

// A function of ephemeris time (s from 1950).
using TimeFunction = std::function<double(double)>;

// The sign used to bracket a crossing: a value above 0 is one side, 0 and
// below the other, so a function that touches 0 on a grid point and turns
// back gives no crossing there.
inline bool is_positive(double value) { return value > 0.0; }

// Brent's root finder (inverse quadratic interpolation, secant and
// bisection) on [a, b], where fa = f(a) and fb = f(b) lie on opposite sides
// (is_positive differs). Returns a time within tolerance_s of a sign change
// of f; for a function with a jump rather than a root, the time of the jump.
// Never leaves [a, b]; at most 200 evaluations.
double refine_root(const TimeFunction& f, double a, double fa, double b, double fb, double tolerance_s);

struct Minimum {
    double time_s = 0;   // ephemeris seconds from 1950
    double value = 0;    // f at time_s
};

// Brent's minimiser (golden section with parabolic steps) on [a, b]: the
// time within tolerance_s of a local minimum of f inside the bracket, and
// its value. At most 200 evaluations.
Minimum refine_minimum(const TimeFunction& f, double a, double b, double tolerance_s);

struct Crossing {
    double time_s = 0;   // ephemeris seconds from 1950
    int direction = 0;   // +1 from 0 or below to above 0, -1 the other way
};

// Every sign change of f between consecutive grid samples (times[i],
// values[i] = f(times[i]), increasing times), refined with refine_root.
std::vector<Crossing> find_crossings(const std::vector<double>& times, const std::vector<double>& values,
                                     const TimeFunction& f, double tolerance_s);

// Every local minimum of f inside the grid: a sample i with values[i - 1]
// >= values[i] < values[i + 1] brackets one in [times[i - 1], times[i + 1]],
// refined with refine_minimum. A function still falling at the last sample
// or rising from the first has no minimum inside the grid there (the
// end of the window is not an event).
std::vector<Minimum> find_minima(const std::vector<double>& times, const std::vector<double>& values,
                                 const TimeFunction& f, double tolerance_s);

}  // namespace skelmar::events
