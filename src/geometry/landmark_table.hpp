// Landmarks of the drawn bodies: small circles on the surface, kept as
// body-fixed directions and filled once from the landmark file.
#pragma once

#include <array>
#include <cstdint>

#include "base/vectors.hpp"
#include "geometry/circle_tables.hpp"
#include "state/body_constants.hpp"

namespace skelmar {

inline constexpr int max_landmarks_per_body = 9;
inline constexpr int landmark_circle_points = 19;  // every 20 degrees, closed

// One record of the landmark file.
struct LandmarkRecord {
    int32_t body_id = 0;    // satellite identifier 100 x planet + k, or the planet's body number
    int32_t number = 0;     // landmark number (labelled by its last three digits)
    float latitude_deg = 0; // + north
    char mark = ' ';        // 'W' or 'w': west longitude; anything else east
    float longitude_deg = 0;
    float radius_km = 0;    // radius of the landmark circle on the surface
};

struct Landmark {
    int16_t number = 0;
    // Body-fixed directions of the circle (close to unit length); point 19
    // repeats point 1.
    std::array<Vec3f, landmark_circle_points> points{};
};

// Landmarks by body-table slot (1 .. n + 1), at most nine per slot.
struct LandmarkTable {
    std::array<std::array<Landmark, max_landmarks_per_body>, max_slots + 1> marks{};
    std::array<int32_t, max_slots + 1> count{};
};

// The circle of a landmark in the body-fixed frame (32-bit). latitude_deg,
// longitude_deg: degrees, longitude east unless mark is 'W' or 'w';
// radius_km: the circle's radius; body_radius_km: the body's first
// semi-axis; ratio_b, ratio_c: b / a and c / a. Away from the poles (|lat|
// below 89.9 degrees) the direction is first moved to where the ray to the
// ellipsoid point meets the sphere, so that the mark sits where the drawn
// ellipsoid carries it. The circle has angular radius arctan(radius / R);
// its points follow the full circle of `circles` from -90 degrees, every 20
// degrees.
std::array<Vec3f, landmark_circle_points> landmark_circle(const CircleTables& circles, float latitude_deg,
                                                          char mark, float longitude_deg, float radius_km,
                                                          float body_radius_km, float ratio_b, float ratio_c);

// Files one record: finds the slot (the first satellite whose sat_id is the
// record's identifier, else the central body n + 1 when the identifier is
// body_number, the central body's number), and adds the landmark unless the
// slot already holds nine. Returns false when the record was skipped
// (another body, or full).
bool add_landmark_record(LandmarkTable& table, const CircleTables& circles, const LandmarkRecord& record,
                         int32_t body_number, const BodyConstants& constants);

}  // namespace skelmar
