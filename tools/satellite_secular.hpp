// Secular terms of the moons' mean-element model that the mean-element table
// lacks: precession periods (published, or computed from the planet's zonal
// harmonics), Laplace-plane poles, and resonant librations of the mean
// longitude (satellite_secular_terms.csv, zonal_harmonics.csv).
#pragma once

#include <string>
#include <vector>

#include "satellite_model.hpp"

namespace skelmar::builder {

struct ZonalRates {
    double periapsis_deg_per_day = 0;  // longitude of periapsis, prograde
    double node_deg_per_day = 0;       // longitude of the node (negative: regression)
};

// First-order secular rates of a near-circular, near-equatorial orbit about an
// oblate planet (the J2 and J4 terms of the epicyclic and vertical
// frequencies): periapsis n [3/2 J2 (R/a)^2 - 15/4 J4 (R/a)^4], node the same
// with the opposite sign. n: mean motion, deg/day; a_km: semi-major axis;
// ref_radius_km: reference radius of j2 and j4 (unnormalised). Terms in J2^2,
// e^2 and i^2, and the pull of other moons and of the Sun, are left out.
ZonalRates zonal_secular_rates(double n_deg_per_day, double a_km, double ref_radius_km, double j2, double j4);

// Fills, for the moons of planet planet_number, the precession periods the
// mean-element table leaves empty and the Laplace poles and librations of
// satellite_secular_terms.csv; where that table leaves a period blank too and
// zonal_harmonics.csv holds the planet, the period follows from
// zonal_secular_rates. Sets each filled moon's precession_source and
// rate_uncertainty. notes receives one line per moon changed. Returns false
// with error (naming the file and row) on a malformed row; planets with no
// rows are left alone.
bool apply_satellite_secular_terms(const std::string& data_dir, int planet_number,
                                   std::vector<SatelliteElements>& moons, std::vector<std::string>& notes,
                                   std::string& error);

}  // namespace skelmar::builder
