// What the builder knows about one mission once its recipe is read: the
// central body and its motion, the moons, the span and the published facts
// that the trajectory is fitted to and the report compares with.
#pragma once

#include <string>
#include <vector>

#include "builder_math.hpp"
#include "mission_recipe.hpp"
#include "satellite_model.hpp"
#include "vsop87_series.hpp"

namespace skelmar::builder {

struct MoonFact {
    int identifier = 0;
    bool has_time = false;
    double time_et = 0;          // ephemeris seconds from 1950
    double distance_km = 0;      // from the moon's centre
};

struct CometElements {           // heliocentric ellipse, ecliptic and equinox J2000
    double q_au = 0, e = 0, i_deg = 0, node_deg = 0, peri_deg = 0, perihelion_jd = 0;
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
    double mu_planet = 0;        // km^3/s^2, planet alone
    double span_start = 0, span_end = 0;   // ephemeris seconds
    double ca_time = 0, ca_distance_km = 0;
    std::vector<SatelliteElements> moons;  // satellites 1..n
    std::vector<MoonFact> moon_facts;
    std::vector<std::string> notes;        // assumptions, for the report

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

}  // namespace skelmar::builder
