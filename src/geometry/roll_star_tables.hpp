// The roll reference star schedules of the missions.
#pragma once

#include <cstddef>
#include <span>

#include "base/vectors.hpp"

namespace skelmar {

// One schedule entry: the star direction in effect from this time until the
// next entry's time.
struct RollStarEntry {
    double time;      // ephemeris seconds from 1950 January 1, 0 h
    Vec3f direction;  // unit vector, B1950 mean equator and equinox
};

// Voyager 1 (16 entries), Voyager 2 (30 entries) and the single entry used
// for every other mission code (Canopus).
std::span<const RollStarEntry> voyager1_roll_stars();
std::span<const RollStarEntry> voyager2_roll_stars();
std::span<const RollStarEntry> default_roll_stars();

}  // namespace skelmar
