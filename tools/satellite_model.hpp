// Mean-element model of a natural satellite: a Kepler ellipse on a fixed
// reference plane (the satellite's local Laplace plane, the planet's equator,
// or the J2000 ecliptic), whose argument of periapsis advances and whose
// node turns at the tabulated precession periods.
#pragma once

#include <string>
#include <vector>

#include "builder_math.hpp"

namespace skelmar::builder {

struct SatelliteElements {
    std::string name;
    int identifier = 0;            // 100 x planet number + satellite number
    double epoch_jd = 0;           // TT (taken as ephemeris time)
    double a_km = 0, e = 0;
    double w_deg = 0, M_deg = 0, i_deg = 0, node_deg = 0;
    double n_deg_per_day = 0;
    double Pw_years = 0;           // 0: the periapsis does not turn; negative: it regresses
    double Pnode_years = 0;        // 0: the node does not turn
    // Reference plane: pole (J2000 equatorial unit vector); the node is
    // counted from the plane's ascending node on the J2000 equator.
    V3 plane_pole_j2000{0, 0, 1};
    // A published orbit theory used in place of the mean elements (its source
    // and expected error), empty for a mean-element row.
    std::string theory;
    bool laplace_pole_known = false;
    // Resonant libration added to the mean longitude: libration_deg x
    // sin(libration_phase_deg + libration_rate_deg_per_century x T), T in
    // Julian centuries from J2000 (TDB, taken as ephemeris time).
    double libration_deg = 0, libration_rate_deg_per_century = 0, libration_phase_deg = 0;
    double libration_uncertainty_deg = 0;  // estimated error of that term
    // Where the precession periods came from ("" when the table held them or
    // none are known) and their relative uncertainty (fraction of the rates).
    std::string precession_source;
    double rate_uncertainty = 0;
};

// Planet-centred position, km, mean equator and equinox B1950, at ephemeris
// seconds t from 1950. Node rate -360 / Pnode deg per year for prograde orbits
// and +360 / Pnode for retrograde ones (regression against the orbital
// motion); periapsis rate +360 / Pw (negative Pw: regression); Julian years of 365.25 days. The mean
// motion is taken as the rate of the mean longitude (the sidereal period):
// the mean anomaly turns at n - w_rate - node_rate for a prograde orbit and
// n - w_rate + node_rate for a retrograde one. The libration term, if any, is
// added to the mean anomaly (so to the mean longitude).
V3 satellite_position_b1950(const SatelliteElements& s, double t);

// Builds the elements of the moons of one planet from the fact tables
// (satellite_mean_elements.csv, body_physical.csv, gm.csv in data_dir),
// satellites 1..count of planet planet_number (identifiers 100 x planet + k,
// listed in that order). Missing mean motions come from Kepler's third law
// with the planet's GM; a missing epoch is taken as 2000 January 1.5 TT;
// rows on "equatorial" planes use the planet's pole (Uranus: the pole on the
// side of the orbital angular momentum); rows with no plane use the J2000
// ecliptic. Gaps the table leaves (precession periods, Laplace poles) and
// resonant librations are then filled from satellite_secular_terms.csv and
// zonal_harmonics.csv (apply_satellite_secular_terms); last, Io's and
// Europa's periapses turn with the resonance (galilean_resonance.hpp). notes
// receives one line per such assumption. Returns false with error when a row
// is missing or malformed.
bool load_planet_satellites(const std::string& data_dir, int planet_number, int count,
                            std::vector<SatelliteElements>& out, std::vector<std::string>& notes,
                            std::string& error);

}  // namespace skelmar::builder
