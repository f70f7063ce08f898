// Placement of the ranged bodies in the field: which bodies can appear in
// the field window, where their centres fall, how large they look, how finely
// their circles are sampled, and the matrices that carry body-fixed points
// into field units. Also the ranking of the drawn bodies by distance.
//
// Units: field units (1024 x 768, centre (512, 384), x right, y down), km,
// ephemeris seconds from 1950 January 1, 0 h. Camera frame: x right, y down,
// z along the boresight away from the observer.
#pragma once

#include <array>
#include <cstdint>

#include "base/vectors.hpp"
#include "geometry/body_orientation.hpp"
#include "state/body_constants.hpp"

namespace skelmar {

// At most n + 2 bodies are ranged (20 satellites, the central body and, seen
// from the Earth or an external point, the spacecraft).
inline constexpr int max_drawn_bodies = 22;

// One body that can appear in the field window.
struct DrawnBody {
    float x = 0, y = 0;        // field units of the body centre
    float radius = 0;          // apparent first semi-axis a, field units; at least 1.0
                               // except for the nucleus of a comet
    int16_t slot = 0;          // body-table slot k
    int16_t step = 0;          // circle spacing for this radius, whole degrees
    double range = 0;          // observer to body centre, km
    // body-fixed frame -> camera frame: camera_matrix (in 32 bits) x F
    Mat3f orientation_matrix{};
    // unit vector of the body-fixed frame -> point of the body's ellipsoid in
    // field units relative to the centre (x, y) and depth (z): M diag(a, a f1, a f2)
    Mat3f figure_matrix{};
    // unit vector of the camera frame -> the same kind of point: P M^T
    Mat3f limb_matrix{};
    float inverse_ratio_b = 1;  // 1 / f1 = a / b
    float inverse_ratio_c = 1;  // 1 / f2 = a / c
    int32_t range_rank = 0;     // 1 for the drawn body nearest the observer, 2 next, ...
};

// The drawn bodies of the current pass, in order of increasing slot.
// Entries are numbered 1..count; entry 0 is unused.
struct DrawnBodyTable {
    int16_t count = 0;
    std::array<DrawnBody, max_drawn_bodies + 1> body{};
};

// Everything place_bodies keeps from call to call, plus its results.
struct BodyPlacementState {
    // Results, rebuilt on every call and valid until the next one.
    DrawnBodyTable drawn_body_table{};
    // body-fixed -> inertial matrix F of the target slot, renewed whenever the
    // target is drawn; the identity until the target is first drawn.
    Mat3d target_body_matrix = Mat3d::identity();

    // Per-slot radius (km) and rotation rate (rad/s), fixed on the first call.
    bool prepared = false;
    std::array<float, max_slots + 1> body_radius_km{};
    std::array<double, max_slots + 1> rotation_rate_rad_s{};
    // The last body identifier handed to body_orientation; the spacecraft,
    // which has none of its own, is turned like that body.
    int32_t last_identifier = 0;
    // The repeated-call shortcut of body_orientation.
    BodyOrientationState orientation{};
};

// What place_bodies reads; the tables are indexed by slot k (1-based).
struct BodyPlacementInputs {
    const BodyConstants& constants;
    int32_t body_number;                // the central body's number (1..9 a planet, above 14 a comet)
    double current_time;                // ephemeris seconds from 1950
    const Mat3d& camera_matrix;         // inertial -> camera
    const Mat3f& pole_matrix;           // inertial -> central body equator
    int32_t ranged_count;               // slots 1..ranged_count are ranged
    const std::array<Vec3d, max_slots + 1>& body_camera;   // [k], km, camera frame
    const std::array<double, max_slots + 1>& body_range;   // [k], km, observer to body centre
    float half_fov_tan;                 // tan(field_of_view / 2)
    int32_t target_slot;                // slot aimed at
    float resolution_step;              // field units, the scene resolution
};

// Places every ranged slot 1..ranged_count.
// Output: placement.drawn_body_table with every matrix, ratio and range rank,
// and placement.target_body_matrix when the target is drawn.
void place_bodies(const BodyPlacementInputs& in, BodyPlacementState& placement);

// Gives ranks 1, 2, ... to entries 1..count in order of increasing range;
// of two equal ranges the entry later in the table is ranked nearer.
void range_rank(DrawnBodyTable& table);

}  // namespace skelmar
