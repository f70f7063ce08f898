// The Space Telescope's Earth limb, Sun and Moon quantities.
#pragma once

#include <cstdint>

#include "base/vectors.hpp"

namespace skelmar {

struct SpaceTelescopeAngles {
    float sun_zenith_angle = 0;  // deg, angle between the Sun-to-Earth line and the observer-to-Earth line
    float earth_limb_angle = 0;  // deg, boresight above the Earth's limb (positive: clears the limb)
    int32_t limb_lit = 0;        // 1 when the Sun is above the horizon of the limb point beneath the boresight
    float moon_angle = 0;        // deg, boresight to the Moon direction
};

// Earth radius used for the limb, km.
inline constexpr float earth_radius_km = 6378.0f;

// Computes the four quantities in 32-bit arithmetic (the 64-bit inputs are
// rounded to 32 bits first), with half_pi = 1.570796 and deg_to_rad =
// 0.01745329 in their 32-bit forms.
//   craft_geocentric: telescope position from the Earth's centre, km;
//   pointing: unit boresight; earth_position: heliocentric Earth, km;
//   earth_direction: unit, observer towards the Earth; moon_position: km
//   (the origin in this program). All B1950 inertial.
// Guards: inverse cosines take arguments clamped to [-1, 1]. A telescope at
// or inside the Earth's radius is treated as on the surface (limb angle =
// boresight elevation above the local horizontal, limb point straight
// below). A telescope at the Earth's centre takes the celestial north pole as
// its zenith. A boresight along the zenith or nadir takes the direction
// towards the celestial north pole (the vernal equinox when the zenith lies
// along the pole) as the one across which the limb point is chosen. A Moon
// direction of zero length is taken as the nadir.
SpaceTelescopeAngles space_telescope_angles(const Vec3d& craft_geocentric, const Vec3d& pointing,
                                            const Vec3d& earth_position, const Vec3d& earth_direction,
                                            const Vec3d& moon_position);

}  // namespace skelmar
