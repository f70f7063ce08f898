// Drawing the rings of the central body.
#include "scene/ring_figures.hpp"

#include "scene/figure_stroke.hpp"
#include "geometry/toolkit.hpp"

namespace skelmar {

void draw_rings(const ProgramState& state, const OneBodyFigure& body, const CircleTables& circles,
                int32_t ring_step, FigureOutput out) {
    // A step below 1 is taken as 1, so the sample count never divides by zero.
    if (ring_step < 1) ring_step = 1;
    ScenePen scene_pen{out.list, out.clipper, out.font, state.display};
    FigureStroke pen(scene_pen);
    const int32_t rings = state.constants.ring_count < max_rings ? state.constants.ring_count : max_rings;
    // For ring_step 5 this gives 360 / 5 + 1 = 73 samples, at table indices 1, 6, ..., 361.
    const int32_t samples = 360 / ring_step + 1;
    for (int32_t j = 1; j <= rings; ++j) {
        const float rho = state.constants.ring_radius[static_cast<std::size_t>(j)];
        // A zero matrix with rho in the first two diagonal places, so that figure_matrix scales
        // the unit circle to the ring's radius.
        Mat3f flat{};
        flat(1, 1) = rho;
        flat(2, 2) = rho;
        const Mat3f ring = mat_mul(body.figure_matrix, flat);
        // Each ring starts its own stroke in landmark_colour.
        pen.start(landmark_colour);
        for (int32_t s = 0; s < samples; ++s) {
            const Vec3f p = mat_vec(ring, circles.full_circle(1 + s * ring_step));
            pen.to(body.x + p[0], body.y + p[1]);
        }
    }
}

}  // namespace skelmar
