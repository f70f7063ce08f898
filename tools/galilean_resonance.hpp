// The periapses of Io and Europa held by the 2:1 resonances of the inner
// Galilean moons. Io's and Europa's eccentricities are almost wholly forced:
// their conjunctions fall where Io is at perijove and Europa at apojove, and
// the Europa-Ganymede conjunctions where Europa is at perijove, so
//   lambda_Io - 2 lambda_Europa + varpi_Io     stays near 0,
//   lambda_Io - 2 lambda_Europa + varpi_Europa stays near 180 degrees,
// and both periapses regress with the conjunction line at
// 2 n_Europa - n_Io (about -0.7396 deg/day). Ganymede's eccentricity is
// mostly free (its periapsis is not held), and Callisto is outside the
// resonances: both keep their tabulated precessions.
#pragma once

#include <string>
#include <vector>

#include "satellite_model.hpp"

namespace skelmar::builder {

// Rate of the longitude of periapsis of Io and of Europa, deg/day, from the
// mean motions (rates of the mean longitudes), deg/day: 2 n_Europa - n_Io.
double resonance_periapsis_rate_deg_per_day(double n_io_deg_per_day, double n_europa_deg_per_day);

// Signed period, Julian years, of the argument of periapsis (counted from
// the node) that makes the longitude of periapsis (node + argument) turn at
// varpi_rate deg/day while the node turns at its own period (a prograde
// orbit's node regresses; node period 0: the node does not turn). Negative:
// the argument regresses. Zero when the argument does not turn.
double argument_period_for_periapsis_rate_years(double varpi_rate_deg_per_day, double node_period_years);

// Resonant arguments at the elements' epoch, degrees in [-180, 180):
// lambda_Io - 2 lambda_Europa + varpi of the given moon (Io or Europa), with
// lambda = node + argument of periapsis + mean anomaly in each moon's own
// reference plane (the two Laplace planes are 0.03 degrees apart).
double resonant_argument_deg(const SatelliteElements& io, const SatelliteElements& europa,
                             const SatelliteElements& moon);

// Turns the periapses of Io (501) and Europa (502) among moons with the
// resonance (their periods of the argument of periapsis replaced by the
// signed ones above; the tabulated periapses at epoch kept) and adds a line
// per moon to notes. Without both moons the list is left as it is.
void lock_galilean_periapses(std::vector<SatelliteElements>& moons, std::vector<std::string>& notes);

// How far the model of a Galilean moon (501 to 504) is from the orbiter
// project's satellite reconstruction (OD124) from 1 September to
// 7 December 1995, every half hour: bounds a little above the largest and
// root-mean-square distances and the largest in-track angle measured (the
// check is tests/tools/galilean_resonance_test.cpp). Null for other moons.
struct GalileanModelCheck {
    int identifier;
    double max_km, rms_km, in_track_deg;
};
const GalileanModelCheck* galilean_model_check(int identifier);

}  // namespace skelmar::builder
