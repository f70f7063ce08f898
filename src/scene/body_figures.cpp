// Grids, terminators, sub-solar marks, landmarks and rings of the bodies in view.
#include "scene/body_figures.hpp"

#include "scene/figure_stroke.hpp"
#include "scene/landmark_figures.hpp"
#include "geometry/landmark_file.hpp"
#include "scene/ring_figures.hpp"
#include "geometry/toolkit.hpp"

namespace skelmar {

namespace {

// Far end of a hatching stroke: this far below the terminator plane, body
// radii, towards the night side.
constexpr float hatch_depth = -0.09f;

// A visible terminator point kept for its hatching stroke: where it was
// placed (field units) and its index in the row.
struct TerminatorPoint {
    float x = 0, y = 0;
    int32_t index = 0;
};

// The visible points of one terminator half (at most one per table point).
struct KeptPoints {
    int32_t count = 0;
    std::array<TerminatorPoint, circle_points> point{};
    void add(const TerminatorPoint& p) {
        if (count < circle_points) point[static_cast<std::size_t>(count++)] = p;
    }
};

Mat3f to_f32(const Mat3d& m) {
    Mat3f r;
    for (std::size_t i = 0; i < 9; ++i) r.m[i] = static_cast<float>(m.m[i]);
    return r;
}

// Walks row `row` of the circle tables every body.step points and draws its
// one visible run. Body-fixed rows are placed with P, sun-frame rows with the
// sun figure matrix. When the first point is hidden the walk turns to the
// other end of the row; any later hidden point ends it. Visible points of a
// sun-frame row are appended to `kept` when it is given.
void draw_row(const ProgramState& state, const OneBodyFigure& body, const CircleTables& circles, int row,
              bool sun_row, int16_t colour, float point_scale, FigureOutput out,
              KeptPoints* kept) {
    ScenePen scene_pen{out.list, out.clipper, out.font, state.display};
    FigureStroke pen(scene_pen);
    pen.start(colour);
    const int32_t s = body.step < 1 ? 1 : body.step;
    const int32_t samples = (180 + s) / s;
    const Mat3f& place = sun_row ? body.sun_figure_matrix : body.figure_matrix;
    int32_t j = 1;
    int32_t direction = 1;
    for (int32_t sample = 0; sample < samples; ++sample, j += direction * s) {
        const Vec3f& t = circles.point(row, j);
        const Vec3f u = sun_row ? mat_vec(body.sun_to_body, t) : t;
        const Vec3f v = {u[0], u[1] * body.inverse_ratio_b, u[2] * body.inverse_ratio_c};
        const float depth = mat_vec(body.figure_matrix, v)[2];
        if (!(depth < 0.0f)) {
            if (sample != 0) break;
            // The near end is hidden: walk in from the far end instead.
            j = circle_points + s;
            direction = -1;
            continue;
        }
        const Vec3f p = mat_vec(place, Vec3f{t[0] * point_scale, t[1] * point_scale, t[2] * point_scale});
        const float x = body.x + p[0], y = body.y + p[1];
        pen.to(x, y);
        if (kept != nullptr) kept->add({x, y, j});
    }
    if (pen.added() == 1) pen.dot();
}

// The hatching strokes of one terminator half: from each kept point to a
// point just inside the night side, or, for a comet's nucleus, the tail
// strokes that fan out away from the Sun.
void draw_hatching(const ProgramState& state, const OneBodyFigure& body, const CircleTables& circles, int row,
                   const KeptPoints& kept, bool comet_tail, const CometFactors& comet,
                   FigureOutput out) {
    ScenePen scene_pen{out.list, out.clipper, out.font, state.display};
    FigureStroke pen(scene_pen);
    for (int32_t i = 0; i < kept.count; ++i) {
        const TerminatorPoint& k = kept.point[static_cast<std::size_t>(i)];
        const Vec3f& c = circles.point(row, k.index);
        const Vec3f far = comet_tail ? Vec3f{comet.tail_spread * c[0], comet.tail_spread * c[1], -comet.tail_length}
                                     : Vec3f{c[0], c[1], hatch_depth};
        const Vec3f p = mat_vec(body.sun_figure_matrix, far);
        pen.start(comet_tail ? landmark_colour : terminator_colour);
        pen.to(k.x, k.y);
        pen.to(body.x + p[0], body.y + p[1]);
    }
}

}  // namespace

void prepare_body_figures(const ProgramState& state, BodyFiguresState& figures) {
    if (figures.prepared) return;
    figures.circles = build_circle_tables();
    figures.sun_symbol = sun_symbol_directions();
    figures.landmarks = LandmarkTable{};
    read_landmark_file(state.mission.landmark_file.trimmed(), figures.landmarks, figures.circles,
                       state.mission.body_number, state.constants);
    figures.prepared = true;
}

void draw_one_body(const ProgramState& state, const OneBodyFigure& body, BodyFiguresState& figures,
                   FigureOutput out) {
    prepare_body_figures(state, figures);
    const BodyConstants& constants = state.constants;
    const bool central = body.slot == constants.satellite_count + 1;
    const bool comet_nucleus = constants.is_comet == 1 && central;
    if (constants.is_comet == 1) {
        figures.comet = comet_factors(state.scene.body_sun_distance, state.time.current_time, constants.comet_scale,
                                      constants.comet_epoch);
    }
    const float point_scale = comet_nucleus ? figures.comet.comet_size_factor : 1.0f;

    KeptPoints kept;
    for (int ii = 1; ii <= 10; ++ii) {
        const int row = ii <= 8 ? ii : ii - 8;
        const bool sun_row = ii >= 8;
        const int16_t colour = sun_row ? terminator_colour : static_cast<int16_t>(body.slot);
        const bool terminator = ii >= 9;
        kept.count = 0;
        draw_row(state, body, figures.circles, row, sun_row, colour, point_scale, out, terminator ? &kept : nullptr);
        if (terminator) draw_hatching(state, body, figures.circles, row, kept, comet_nucleus, figures.comet, out);
    }
    if (state.view.grid_mode == 2) draw_landmarks(state, body, figures.landmarks, point_scale, out);
    if (central && constants.ring_count > 0) draw_rings(state, body, figures.circles, figures.ring_step, out);
}

void draw_body_figures(const ProgramState& state, const DrawnBodyTable& drawn, BodyFiguresState& figures,
                       FigureOutput out) {
    clear_display_list(out.list);
    if (state.view.grid_mode == 0 || drawn.count <= 0) return;
    const bool first_loop = !figures.first_loop_done;
    figures.first_loop_done = true;
    const BodyConstants& constants = state.constants;
    const int32_t central_slot = constants.satellite_count + 1;
    const Mat3f sun_to_camera_f = to_f32(state.scene.subsolar_matrix);
    const int32_t count = drawn.count < max_drawn_bodies ? drawn.count : max_drawn_bodies;
    for (int32_t n = 1; n <= count; ++n) {
        const DrawnBody& d = drawn.body[static_cast<std::size_t>(n)];
        const bool central = d.slot == central_slot;
        const bool qualifies =
            d.radius >= min_figure_radius || (constants.is_comet == 1 && central) || (first_loop && n == 1);
        if (!qualifies) continue;
        OneBodyFigure body;
        body.figure_matrix = d.figure_matrix;
        body.sun_figure_matrix = mat_mul(d.limb_matrix, sun_to_camera_f);
        body.sun_to_body = mat_mul_at(d.orientation_matrix, sun_to_camera_f);
        body.x = d.x;
        body.y = d.y;
        body.step = d.step;
        body.slot = d.slot;
        body.inverse_ratio_b = d.inverse_ratio_b;
        body.inverse_ratio_c = d.inverse_ratio_c;
        if (central && constants.ring_count > 0) {
            const int32_t last_ring = constants.ring_count < max_rings ? constants.ring_count : max_rings;
            figures.ring_step = circle_step(state.view.resolution_step,
                                            d.radius * constants.ring_radius[static_cast<std::size_t>(last_ring)]);
        }
        draw_one_body(state, body, figures, out);
    }
}

}  // namespace skelmar
