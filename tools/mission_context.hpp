// What the builder knows about one mission once its recipe is read: the
// central body and its motion, the moons, the span and the published facts
// that the trajectory is fitted to and the report compares with.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "builder_math.hpp"
#include "ephemeris_sampling.hpp"
#include "mission_recipe.hpp"
#include "satellite_model.hpp"
#include "vsop87_series.hpp"

namespace skelmar {
class SpkKernelSet;
struct LeapSeconds;
}  // namespace skelmar

namespace skelmar::builder {

struct MoonFact {
    int identifier = 0;
    bool has_time = false;
    double time_et = 0;          // ephemeris seconds from 1950
    double distance_km = 0;      // from the moon's centre
};

// A moon whose phase was fitted to its published pass: the change of its
// mean longitude at epoch (the mean anomaly moved, periapsis and node kept).
struct MoonPhaseFit {
    int identifier = 0;
    double shift_deg = 0;
    bool distance_met = true;  // false: no phase passes as close as published
};

struct CometElements {           // heliocentric ellipse, ecliptic and equinox J2000
    double q_au = 0, e = 0, i_deg = 0, node_deg = 0, peri_deg = 0, perihelion_jd = 0;
};
// Heliocentric position of the comet (two-body), km, B1950, at ephemeris
// seconds t from 1950.
V3 comet_heliocentric(const CometElements& c, double t);

// Bodies taken from navigation kernels (the recipe's kernel lines):
//   kernel FILE...                 position kernels, relative to the recipe's folder
//   leap_seconds FILE              the leap-seconds kernel (mission UTC to TDB)
//   kernel_spacecraft TARGET ORIGIN  the spacecraft, relative to ORIGIN (the planet's
//                                  centre or, where the kernel has no centre, its
//                                  system barycentre)
//   kernel_planet BODY SUN         the planet's heliocentric offset from the
//                                  planetary series, taken at the closest approach
//   kernel_moons CENTRE ID...      these moons, relative to CENTRE
//   barycentre_moons ID GM ...     with an origin that is a system barycentre:
//                                  the moons (and their GM, km^3/s^2) whose pull
//                                  moves the planet's centre from it
struct KernelSources {
    std::shared_ptr<const SpkKernelSet> set;
    std::shared_ptr<const LeapSeconds> leaps;
    std::vector<std::string> files;          // as the recipe names them
    int craft_target = 0, craft_origin = 0;  // 0: the spacecraft is modelled
    int planet_body = 0, planet_sun = 0;     // 0: the planet is the series alone
    int moon_centre = 0;
    std::vector<int> moons;
    std::vector<double> moon_covered_until;  // TDB past J2000, per entry of moons
    V3 planet_offset{};                      // kernel minus series at the closest approach, km
    std::vector<std::pair<int, double>> barycentre_moons;  // (identifier, GM)

    bool holds_moon(int identifier) const;
    // TDB seconds past J2000 of a mission time (ephemeris seconds from 1950
    // on the viewer's own leap-second table): its UTC, then the real offsets.
    double tdb_of(double t) const;
    // Position of target relative to centre at mission time t, km, B1950.
    V3 position(int target, int centre, double t) const;
};

struct MissionContext {
    Recipe recipe;
    std::string name;            // file stem: "v2n"
    std::string data_dir, vsop_dir, out_dir;
    std::string mission_code;    // "vgr2"
    int body_number = 0;
    bool is_comet = false, is_telescope = false;
    std::string planet_series;   // VSOP87 stem of the central body ("neptune"); empty for a comet
    VsopPlanet planet, earth;
    CometElements comet;
    std::vector<CometElements> comet_checks;  // other published sets, for the report's expected error
    double mu_planet = 0;        // km^3/s^2, planet alone
    double span_start = 0, span_end = 0;   // ephemeris seconds
    double ca_time = 0, ca_distance_km = 0;
    std::vector<SatelliteElements> moons;  // satellites 1..n
    std::vector<MoonFact> moon_facts;
    std::vector<MoonPhaseFit> phase_fits;  // the recipe's fit_phase moons, once fitted
    std::vector<std::string> notes;        // assumptions, for the report
    KernelSources kernels;

    // Planet-centred position of a moon, km, B1950: from the kernels when
    // they hold it (beyond their end, see moon_beyond_kernel), else from its
    // mean elements.
    V3 moon_position(const SatelliteElements& s, double t) const;
    PositionFn moon_function(const SatelliteElements& s) const;

    // Heliocentric position of the central body, km, B1950.
    V3 body_heliocentric(double t) const;
    // Heliocentric position of the Earth, km, B1950.
    V3 earth_heliocentric(double t) const;
};

// Reads the recipe and the fact tables. vsop_dir is where the VSOP87 series
// are (/usr/share/kstars).
bool load_mission_context(const std::string& recipe_path, const std::string& data_dir, const std::string& vsop_dir,
                          const std::string& out_dir, MissionContext& out, std::string& error);

// Heliocentric position of a VSOP87 planet, km, B1950, at ephemeris time t.
V3 vsop_b1950(const VsopPlanet& p, double t);

// A moon beyond the end of its kernel, km, B1950, planet-centred: a Kepler
// orbit (gravitational parameter mu, km^3/s^2) from the kernel's last state
// (r_km, v_km_s) carried dt seconds on; for a moon whose mean-element model
// has been checked against a kernel (the Galilean moons, see
// galilean_model_check), plus the departure of that model from the Kepler
// orbit through the model's own state at the kernel's end (ephemeris seconds
// t_end): the model's precessions and, for Io and Europa, the resonance's
// turning of the periapses. Continuous in position and velocity at the
// kernel's end.
V3 moon_beyond_kernel(const SatelliteElements& s, double mu, const V3& r_km, const V3& v_km_s, double t_end,
                      double dt);

}  // namespace skelmar::builder
