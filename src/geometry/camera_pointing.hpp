// The boresight from angles in the mission frame, a typed sky position
// turned into pointing offsets, and the right ascension and declination shown.
#pragma once

#include "state/program_state.hpp"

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

// If a sky position was typed (requested_ra, requested_dec not both 0):
// replaces offset_ra and offset_colat by the offsets that carry the current
// boresight there (in the current reference_frame) and clears the request.
// A request of exactly 0, 0 cannot be told from none and is ignored.
void apply_requested_position(ProgramState& state);

// shown_ra (0..2 pi) and shown_dec (rad) of the unit boresight pointing.
void update_shown_position(ProgramState& state);

}  // namespace skelmar
