// The observer, the ranges to the bodies and the Sun, and the Earth direction.
#include "geometry/camera_observer.hpp"

#include <cmath>

#include "geometry/camera_guards.hpp"
#include "geometry/toolkit.hpp"

namespace skelmar {
namespace {

Vec3d slot_position(const Scene& scene, int32_t k) {
    const auto& row = scene.body_table[static_cast<std::size_t>(k)];
    return {row[0], row[1], row[2]};
}

double length(const Vec3d& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

}  // namespace

void place_external_point(ProgramState& state) {
    const ViewSettings& view = state.view;
    const float d = view.external_distance;
    const float lat = view.external_latitude;
    const float lon = view.external_longitude;
    const Vec3f v{d * (std::cos(lat) * std::cos(lon)), d * (std::cos(lat) * std::sin(lon)), d * std::sin(lat)};
    const Vec3f inertial = mat_t_vec(state.scene.pole_matrix, v);
    auto& row = state.scene.body_table[static_cast<std::size_t>(state.constants.satellite_count + 3)];
    row[0] = inertial[0];
    row[1] = inertial[1];
    row[2] = inertial[2];
}

void place_observer(ProgramState& state) {
    Scene& scene = state.scene;
    const int32_t n = state.constants.satellite_count;
    const int32_t mode = state.view.observer_mode;
    if (mode == 0 || mode == 1) {
        scene.observer_position = slot_position(scene, n + 2 + mode);
        state.copies.observer_code = mode;
    } else {
        for (std::size_t i = 0; i < 3; ++i)
            scene.observer_position[i] = scene.earth_position[i] - scene.body_position[i];
        state.copies.observer_code = 1;
    }
    scene.ranged_count = n + state.copies.observer_code + 1;
}

void range_sun_and_bodies(ProgramState& state) {
    Scene& scene = state.scene;
    for (std::size_t i = 0; i < 3; ++i)
        scene.sun_offset[i] = scene.sun_position[i] - scene.body_position[i] - scene.observer_position[i];
    scene.sun_distance = length(scene.sun_offset);
    if (state.mission.mission_code == "st")
        for (std::size_t i = 0; i < 3; ++i) scene.sun_unit[i] = scene.sun_offset[i] / scene.sun_distance;
    for (int32_t k = 1; k <= scene.ranged_count; ++k) {
        const Vec3d p = slot_position(scene, k);
        Vec3d& offset = scene.body_offset[static_cast<std::size_t>(k)];
        for (std::size_t i = 0; i < 3; ++i) offset[i] = p[i] - scene.observer_position[i];
        scene.body_range[static_cast<std::size_t>(k)] = length(offset);
    }
}

void update_earth_direction(ProgramState& state) {
    Scene& scene = state.scene;
    Vec3d e{};
    if (state.view.observer_mode < 2) {
        // The observer seen from the Earth, turned round.
        for (std::size_t i = 0; i < 3; ++i)
            e[i] = scene.body_position[i] + scene.observer_position[i] - scene.earth_position[i];
    } else {
        for (std::size_t i = 0; i < 3; ++i) e[i] = -scene.earth_position[i];
    }
    scene.earth_direction = unit_or_previous({-e[0], -e[1], -e[2]}, scene.earth_direction);
}

}  // namespace skelmar
