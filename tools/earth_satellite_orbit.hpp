// A near-Earth satellite from its published mean element sets: the standard
// general-perturbations propagation of those elements (SGP4, near-Earth branch,
// WGS-72 constants the element sets are fitted with): the Brouwer mean motion
// recovered from the Kozai one, the secular rates of node, perigee and mean
// anomaly from J2 and J4, the drag terms from the element set's bstar, the
// long-period J3 terms and the J2 short-period terms. Periods above 225
// minutes (the deep-space branch) are refused.
//
// Positions come out in the element set's own frame (TEME: true equator, mean
// equinox of date) and are turned to the files' B1950 frame through J2000
// (ERFA: equation of the equinoxes 1994, IAU 1976/1980 precession-nutation,
// then the builder's J2000 -> B1950 rotation).
#pragma once

#include <string>
#include <vector>

#include "builder_math.hpp"

namespace skelmar::builder {

struct MeanElementSet {
    double epoch_et = 0;              // ephemeris seconds from 1950 of the epoch (given in UTC)
    double inclination_deg = 0, node_deg = 0, eccentricity = 0, perigee_deg = 0, mean_anomaly_deg = 0;
    double mean_motion_rev_per_day = 0;  // the Kozai mean motion of the element set
    double bstar = 0;                    // 1 / Earth radii
};

// Reads element sets from a fact table (columns epoch_utc, inclination_deg,
// raan_deg, eccentricity, arg_perigee_deg, mean_anomaly_deg,
// mean_motion_rev_per_day, bstar), in epoch order. False with one line naming
// the file and the fault on a missing, malformed or impossible set.
bool read_mean_element_sets(const std::string& path, std::vector<MeanElementSet>& out, std::string& error);

class NearEarthPropagator {
public:
    // False (and error set) for elements outside the near-Earth branch:
    // eccentricity outside [0, 1), a non-positive mean motion, a period of
    // 225 minutes or more, or a perigee below the Earth's surface.
    bool initialise(const MeanElementSet& e, std::string& error);
    // Position in TEME of date, km, minutes after the epoch.
    V3 teme_position(double minutes) const;
    double epoch_et() const { return epoch_; }
    double brouwer_mean_motion_rad_per_min() const { return no_; }

private:
    double epoch_ = 0;
    double ecco_ = 0, inclo_ = 0, nodeo_ = 0, argpo_ = 0, mo_ = 0, no_ = 0, bstar_ = 0;
    bool simple_ = false;
    double aycof_ = 0, con41_ = 0, cc1_ = 0, cc4_ = 0, cc5_ = 0, d2_ = 0, d3_ = 0, d4_ = 0, delmo_ = 0, eta_ = 0,
           argpdot_ = 0, omgcof_ = 0, sinmao_ = 0, t2cof_ = 0, t3cof_ = 0, t4cof_ = 0, t5cof_ = 0, x1mth2_ = 0,
           x7thm1_ = 0, mdot_ = 0, nodedot_ = 0, xlcof_ = 0, xmcof_ = 0, nodecf_ = 0;
};

// TEME of date -> J2000 equator at ephemeris time t (seconds from 1950).
M3 teme_to_j2000(double t);

// Geocentric position, km, B1950, at ephemeris time t, from the element set
// whose epoch is nearest to t.
class ElementSetOrbit {
public:
    bool initialise(const std::vector<MeanElementSet>& sets, std::string& error);
    V3 position_b1950(double t) const;
    const NearEarthPropagator& nearest(double t) const;
    const std::vector<NearEarthPropagator>& propagators() const { return sets_; }

private:
    std::vector<NearEarthPropagator> sets_;
};

// Each set carried to the next set's epoch, its distance from that set's own
// position there (km, TEME): how far the published sets agree.
std::vector<double> consecutive_set_differences_km(const std::vector<NearEarthPropagator>& sets);

}  // namespace skelmar::builder
