// The projection scale of a body and the place of its centre in the field.
#pragma once

#include <cstdint>

#include "base/vectors.hpp"

namespace skelmar {

// Field units per km at a body body_range_km from the observer:
// 350 / (body_range_km half_fov_tan), half_fov_tan = tan(field_of_view / 2).
// The scale divides by the range, not by the depth, so a body's apparent
// size does not change as it moves across the field.
double body_scale(double body_range_km, float half_fov_tan);

struct FieldPoint {
    float x = 0;  // field units, right
    float y = 0;  // field units, down
};

// Field position of a body centre at body_camera_km (camera frame, km) for
// the scale above: (512 + s x, 384 + s y).
FieldPoint project_body_centre(const Vec3d& body_camera_km, double scale);

}  // namespace skelmar
