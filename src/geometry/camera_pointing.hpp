// The boresight from angles in the mission frame, a typed sky position
// turned into pointing offsets, and the right ascension and declination shown.
#pragma once

#include "base/vectors.hpp"

namespace skelmar {

struct PointingOffsets {
    double offset_ra = 0;     // rad, added to the boresight azimuth in the mission frame
    double offset_colat = 0;  // rad, added to its polar angle
};

// The offsets that carry the boresight at (point_azimuth, point_polar) of the
// mission frame reference_frame (B, inertial to mission frame) to the sky
// position (ra, dec) (rad, B1950): with w = B (cos dec cos ra, cos dec sin
// ra, sin dec), offset_ra = atan2(w2, w1) (0..2 pi) - point_azimuth and
// offset_colat = acos(w3) - point_polar (argument clamped to [-1, 1]).
PointingOffsets offsets_to_sky_position(const Mat3d& reference_frame, double point_azimuth, double point_polar,
                                        double ra, double dec);

// Unit boresight (inertial) at azimuth and polar angle (rad) of the mission
// frame: transpose(B) (cos a sin p, sin a sin p, cos p).
Vec3d pointing_from_angles(const Mat3d& reference_frame, double azimuth, double polar);

// Unit boresight (inertial) on a target at offset_km (observer to target,
// km) and range_km (its length): offset / range. An observer at the target's
// centre (range 0, or a range that is not finite) has no direction to it:
// the previous boresight stays (see unit_or_previous).
Vec3d pointing_at_target(const Vec3d& offset_km, double range_km, const Vec3d& previous_pointing);

struct SkyPosition {
    double ra = 0;   // rad, 0..2 pi
    double dec = 0;  // rad, -pi/2..pi/2
};

// Right ascension and declination (B1950) of the unit boresight pointing
// (inertial); the inverse sine takes its argument clamped to [-1, 1].
SkyPosition shown_position(const Vec3d& pointing);

}  // namespace skelmar
