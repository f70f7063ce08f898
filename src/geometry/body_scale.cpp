// The projection scale of a body and the place of its centre in the field.
#include "geometry/body_scale.hpp"

namespace skelmar {

double body_scale(double body_range_km, float half_fov_tan) {
    return 350.0 / (body_range_km * static_cast<double>(half_fov_tan));
}

FieldPoint project_body_centre(const Vec3d& body_camera_km, double scale) {
    return {static_cast<float>(512.0 + scale * body_camera_km[0]),
            static_cast<float>(384.0 + scale * body_camera_km[1])};
}

}  // namespace skelmar
