// The mission reference frame and the boresight's angles in it.
//
// The boresight is described by two angles in a frame that belongs to the
// mission: for the Voyager and Galileo spacecraft a frame that keeps the
// antenna (+Z) on the Earth and rolls about that line so that the roll
// reference star stays in the star tracker; for the Space Telescope a frame
// built on the Sun direction.
#pragma once

#include <cstdint>

#include "base/fixed_text.hpp"
#include "base/vectors.hpp"

namespace skelmar {

// Tables of the mission frames that live for the whole run: the Voyager
// platform offset (computed on first use) and the one remembered index of the
// roll reference star schedules, shared by every schedule. A fresh object is
// the state at program start.
struct MissionFrameState {
    bool platform_offset_ready = false;
    Mat3d platform_offset{};       // R2(7 deg) R3(35 deg)
    int32_t roll_star_index = 1;   // 1-based entry of the schedule in effect
};

// The frame and angles of one boresight.
struct MissionFrame {
    Mat3d reference_frame{};     // B: inertial (B1950) to mission frame, rows X, Y, Z
    double point_azimuth = 0;    // rad, 0..2 pi, boresight azimuth in B
    double point_polar = 0;      // rad, 0..pi, boresight angle from B's Z axis
    Mat3d pointing_matrix{};     // R2(point_polar) R3(point_azimuth) B; third row = boresight
};

// How the frame was obtained.
enum class MissionFrameBasis : int32_t {
    built = 0,             // from the mission's own directions
    substituted_axis = 1,  // the reference direction was parallel to Z; a defined axis stood in
    kept_previous = 2,     // unknown mission code or unusable inputs: B of the previous frame kept
};

// The Voyager scan platform offset R2(7 deg) R3(35 deg) (64-bit; degrees to
// radians with 0.0174532925199433), computed on the first call and kept in
// state.
const Mat3d& voyager_platform_offset(MissionFrameState& state);

// Builds the mission frame B for the unit boresight pointing (inertial) and
// from it the boresight's azimuth, polar angle and the pointing matrix.
//   "vgr1", "vgr2": Z = earth_direction, Y = unit(Z x roll_star),
//                   X = unit(Y x Z); B = platform offset times (X, Y, Z).
//   "gll":          the same frame without the platform offset.
//   "st":           Z = sun_unit, X = unit(pointing x Z), Y = unit(Z x X).
//   other codes:    B is kept from frame (start-up rejects such codes).
// earth_direction: unit, observer towards the Earth; roll_star: unit, roll
// reference star; sun_unit: unit, observer towards the Sun (all inertial).
// Degenerate inputs: when the roll star (or, for "st", the boresight) is
// parallel to Z, the celestial north pole stands in for it (the vernal
// equinox when Z itself lies along the pole), so B stays a rotation; if B
// would still not be finite (a zero Z), the previous B is kept. Inverse
// cosines are taken of arguments clamped to [-1, 1].
// frame: in, the previous frame; out, the new one.
MissionFrameBasis build_mission_frame(MissionFrameState& state, const Vec3d& pointing,
                                      const Vec3d& earth_direction, const Vec3d& roll_star,
                                      const Vec3d& sun_unit, const FixedText<4>& mission_code,
                                      MissionFrame& frame);

}  // namespace skelmar
