// The observer, the ranges to the bodies and the Sun, and the Earth direction.
//
// These are the first steps of the camera frame, each a pure function of the
// positions it is given. Positions are km in the B1950 mean equator and
// equinox: "planet-centred" ones from the central body's centre,
// "heliocentric" ones from the Sun (the origin of the ephemerides).
#pragma once

#include <cstdint>

#include "base/vectors.hpp"

namespace skelmar {

// The external observer point (planet-centred, km): the point at distance_km
// (km), latitude_rad and longitude_rad (rad) in the central body's
// equatorial frame, carried to the inertial frame by the transpose of
// pole_matrix (inertial to equator frame). 32-bit arithmetic, widened to
// 64 bits on return.
Vec3d external_point(float distance_km, float latitude_rad, float longitude_rad, const Mat3f& pole_matrix);

// Where the observer is and what it ranges.
struct ObserverPlace {
    Vec3d observer_position{};  // planet-centred, km
    int32_t observer_code = 0;  // slot offset of the observer: 0 on the spacecraft, 1 otherwise
    int32_t ranged_count = 0;   // slots 1..ranged_count are ranged
};

// The observer for observer_mode: 0 the spacecraft (craft_km), 1 the
// external point (external_km), otherwise the Earth's centre
// (earth_position - body_position; both heliocentric). With n satellites
// ranged_count is n + 1 from the spacecraft and n + 2 otherwise (the
// spacecraft becomes a ranged body).
ObserverPlace place_observer(int32_t observer_mode, int32_t satellite_count, const Vec3d& craft_km,
                             const Vec3d& external_km, const Vec3d& earth_position, const Vec3d& body_position);

// Observer to the Sun.
struct SunRange {
    Vec3d sun_offset{};     // km, sun_position - body_position - observer_position
    double sun_distance = 0;  // km, its length
    Vec3d sun_unit{};       // sun_offset / sun_distance (not finite for a zero distance)
};

// sun_position, body_position: heliocentric, km; observer_position:
// planet-centred, km.
SunRange range_sun(const Vec3d& sun_position, const Vec3d& body_position, const Vec3d& observer_position);

// Observer to one body.
struct BodyRange {
    Vec3d offset{};     // km, slot_position - observer_position
    double range = 0;   // km, its length
};

// slot_position, observer_position: planet-centred, km.
BodyRange range_body(const Vec3d& slot_position, const Vec3d& observer_position);

// The Earth direction (unit, inertial): from the observer towards the Earth
// for observer modes 0 and 1, the Sun-to-Earth direction for the Earth
// observer (mode 2). body_position, earth_position: heliocentric, km;
// observer_position: planet-centred, km. An observer at the Earth's centre in
// modes 0 and 1 (no direction) keeps `previous` (see unit_or_previous).
Vec3d earth_direction(int32_t observer_mode, const Vec3d& body_position, const Vec3d& observer_position,
                      const Vec3d& earth_position, const Vec3d& previous);

}  // namespace skelmar
