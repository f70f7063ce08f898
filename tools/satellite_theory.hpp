// Published orbit theories of moons that no navigation kernel holds
// (tools/data/satellite_theories.csv): a precessing Kepler ellipse given by
// its node, longitude of pericentre and mean longitude with their secular
// rates, on a reference plane fixed against the B1950 equator. They replace
// the moon's row of the mean-element table.
#pragma once

#include <string>
#include <vector>

#include "satellite_model.hpp"

namespace skelmar::builder {

struct SatelliteTheory {
    int identifier = 0;
    double epoch_jd = 0;                  // ephemeris time; the rates count from here
    double a_au = 0, e = 0, i_deg = 0;    // inclination to the reference plane
    double node_deg = 0, node_rate_deg_per_century = 0;
    double varpi_deg = 0, varpi_rate_deg_per_century = 0;   // longitude of pericentre
    double lambda_deg = 0, lambda_rate_deg_per_day = 0;     // mean longitude
    double plane_i_deg = 0, plane_node_deg = 0;             // against the B1950 equator
    std::string source, expected_error;
};

// The theory as the mean-element model's elements: the reference plane's pole
// turned to J2000 and the node counted from the plane's ascending node on the
// J2000 equator; the argument of pericentre and mean anomaly at the epoch; the
// precession periods from the rates. Returns false with error when the model
// cannot follow it (a retrograde orbit, a node that advances, a pericentre
// that turns backwards against the node).
bool theory_elements(const SatelliteTheory& th, SatelliteElements& out, std::string& error);

// Reads path (a missing file holds no theories: found stays false). When it
// holds a row for s.identifier, s takes the theory's elements (keeping its
// name), found is set, and one note naming the source is added. A row that
// does not read as numbers stops with error naming the file, row and column.
bool apply_satellite_theory(const std::string& path, SatelliteElements& s, bool& found,
                            std::vector<std::string>& notes, std::string& error);

}  // namespace skelmar::builder
