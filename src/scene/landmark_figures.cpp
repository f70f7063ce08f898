// Drawing the landmarks of one body.
#include "scene/landmark_figures.hpp"

#include "scene/figure_stroke.hpp"
#include "geometry/toolkit.hpp"
#include "scene/number_label.hpp"

namespace skelmar {

void draw_landmarks(const ProgramState& state, const OneBodyFigure& body, const LandmarkTable& landmarks,
                    float point_scale, FigureOutput out) {
    const auto slot = static_cast<std::size_t>(body.slot);
    // A slot beyond the size of the count array draws nothing.
    if (slot >= landmarks.count.size()) return;
    ScenePen scene_pen{out.list, out.clipper, out.font, state.display};
    FigureStroke pen(scene_pen);
    for (int32_t m = 0; m < landmarks.count[slot]; ++m) {
        const Landmark& mark = landmarks.marks[slot][static_cast<std::size_t>(m)];
        pen.start(landmark_colour);
        for (const Vec3f& t : mark.points) {
            // The depth test uses the point divided by the body's ratios, while the placed point
            // uses point_scale instead; only the sign of the depth matters.
            const Vec3f v = {t[0], t[1] * body.inverse_ratio_b, t[2] * body.inverse_ratio_c};
            const float depth = mat_vec(body.figure_matrix, v)[2];
            // Zero or NaN depth counts as hidden, because only a negative depth passes.
            if (!(depth < 0.0f)) {
                // Hidden: the stroke ends here; a stroke of one point shows as a dot.
                if (pen.last_pen_up()) pen.dot();
                pen.lift();
                continue;
            }
            const Vec3f p = mat_vec(body.figure_matrix, Vec3f{t[0] * point_scale, t[1] * point_scale, t[2] * point_scale});
            pen.to(body.x + p[0], body.y + p[1]);
        }
        // The same check after the last point turns a final one-point stroke into a dot.
        if (pen.last_pen_up()) pen.dot();
        // The label sits at the last point added, which may be a clipped edge point.
        if (pen.added() > 0 && state.view.label_level == 2) {
            draw_number_label(out.font, out.list, state.display, pen.last_x(), pen.last_y(), mark.number, 3, 1);
        }
    }
}

}  // namespace skelmar
