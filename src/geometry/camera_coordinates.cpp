// The ranged bodies and the Sun in the camera frame.
#include "geometry/camera_coordinates.hpp"

#include "geometry/toolkit.hpp"

namespace skelmar {

void update_camera_coordinates(ProgramState& state) {
    Scene& scene = state.scene;
    for (int32_t k = 1; k <= scene.ranged_count; ++k) {
        const auto i = static_cast<std::size_t>(k);
        scene.body_camera[i] = mat_vec(scene.camera_matrix, scene.body_offset[i]);
    }
    scene.sun_camera = mat_vec(scene.camera_matrix, scene.sun_offset);
}

}  // namespace skelmar
