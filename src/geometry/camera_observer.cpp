// The observer, the ranges to the bodies and the Sun, and the Earth direction.
#include "geometry/camera_observer.hpp"

#include <cmath>

#include "geometry/camera_guards.hpp"
#include "geometry/toolkit.hpp"

namespace skelmar {

// Turns distance, latitude and longitude in the central body's equator frame into 32-bit km. It
// then carries them to the inertial frame with the transpose of pole_matrix, which maps inertial
// to equator, and widens to 64 bits only at the end.
Vec3d external_point(float distance_km, float latitude_rad, float longitude_rad, const Mat3f& pole_matrix) {
    const float d = distance_km;
    const float lat = latitude_rad;
    const float lon = longitude_rad;
    const Vec3f v{d * (std::cos(lat) * std::cos(lon)), d * (std::cos(lat) * std::sin(lon)), d * std::sin(lat)};
    const Vec3f inertial = mat_t_vec(pole_matrix, v);
    return {inertial[0], inertial[1], inertial[2]};
}

// Mode 0 observes from the spacecraft and mode 1 from an external point; any other mode puts the
// observer at the Earth.
ObserverPlace place_observer(int32_t observer_mode, int32_t satellite_count, const Vec3d& craft_km,
                             const Vec3d& external_km, const Vec3d& earth_position, const Vec3d& body_position) {
    ObserverPlace out;
    if (observer_mode == 0 || observer_mode == 1) {
        out.observer_position = observer_mode == 0 ? craft_km : external_km;
        out.observer_code = observer_mode;
    } else {
        // Earth minus central body places the observer relative to the central body.
        for (std::size_t i = 0; i < 3; ++i) out.observer_position[i] = earth_position[i] - body_position[i];
        out.observer_code = 1;
    }
    // observer_code adds the spacecraft slot when the spacecraft is not the observer. With 5
    // satellites, mode 0 ranges 6 slots and any other mode ranges 7.
    out.ranged_count = satellite_count + out.observer_code + 1;
    return out;
}

SunRange range_sun(const Vec3d& sun_position, const Vec3d& body_position, const Vec3d& observer_position) {
    SunRange out;
    for (std::size_t i = 0; i < 3; ++i)
        out.sun_offset[i] = sun_position[i] - body_position[i] - observer_position[i];
    out.sun_distance = norm(out.sun_offset);
    for (std::size_t i = 0; i < 3; ++i) out.sun_unit[i] = out.sun_offset[i] / out.sun_distance;
    return out;
}

BodyRange range_body(const Vec3d& slot_position, const Vec3d& observer_position) {
    BodyRange out;
    for (std::size_t i = 0; i < 3; ++i) out.offset[i] = slot_position[i] - observer_position[i];
    out.range = norm(out.offset);
    return out;
}

Vec3d earth_direction(int32_t observer_mode, const Vec3d& body_position, const Vec3d& observer_position,
                      const Vec3d& earth_position, const Vec3d& previous) {
    Vec3d e{};
    // e runs from the Earth to the observer's position; negating it gives the direction from the
    // observer toward the Earth.
    if (observer_mode < 2) {
        // The observer seen from the Earth, turned round.
        for (std::size_t i = 0; i < 3; ++i) e[i] = body_position[i] + observer_position[i] - earth_position[i];
    } else {
        // In the Earth mode, the returned direction is earth_position normalised.
        for (std::size_t i = 0; i < 3; ++i) e[i] = -earth_position[i];
    }
    // previous is used when e is zero or not finite, for example when the observer coincides with
    // the Earth.
    return unit_or_previous({-e[0], -e[1], -e[2]}, previous);
}

}  // namespace skelmar
