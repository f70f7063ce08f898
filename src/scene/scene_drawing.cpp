/*
 * Runs the final drawing stage of each pass. On the first call it builds its own circle table and
 * Sun directions and notes whether the mission is "st". It then appends the scene elements to the
 * display list in a fixed order, swaps the picture on screen and hands it to any host listener.
 * SceneDrawingState carries the first-call results, the aperture state and the status-line state
 * from call to call.
 */
#include "scene/scene_drawing.hpp"

#include "scene/camera_frames.hpp"
#include "scene/centre_cross.hpp"
#include "scene/limb.hpp"
#include "scene/object_label.hpp"
#include "scene/picture.hpp"
#include "scene/picture_publication.hpp"
#include "scene/star_field.hpp"
#include "scene/star_symbols.hpp"
#include "scene/sun_symbol.hpp"

namespace skelmar {

void draw_scene(SceneDrawingState& s, SceneContext& c, const StatusValues& values) {
    const ProgramState& state = c.state;
    if (!s.first_call_done) {
        s.mission_is_st = state.mission.mission_code == "st";
        // The outlines use their own unit-circle table: the body figures'
        // copy is only built once a body has had figures drawn, and with
        // grids off from the start it never would be.
        s.circles = build_circle_tables();
        s.sun_directions = sun_symbol_directions();
        s.first_call_done = true;
    }
    ScenePen pen{c.list, c.clipper, c.font, state.display};
    // Object labels (the Sun, stars and bodies) are drawn only at label level 2.
    const bool labels_on_objects = state.view.label_level == 2;

    draw_star_symbols(c.stars.plot_list, c.list, state.display.screen_transform);

    if (state.scene.sun_disc.drawn != 0) {
        const auto label_at = draw_sun_symbol(pen, state.scene.sun_disc, s.sun_directions);
        // draw_sun_symbol returns a label position only when the first stroke end shows.
        if (labels_on_objects && label_at) {
            draw_text(c.font, c.list, state.display, label_at->first, label_at->second, "SUN", 3);
        }
    }

    // The central body's slot follows the satellites' slots: with 3 satellites it is slot 4.
    const int32_t central_slot = state.constants.satellite_count + 1;
    draw_limb_outlines(pen, c.drawn, s.circles, state.constants.is_comet, central_slot,
                       c.figures.comet.comet_size_factor);

    draw_centre_cross(c.list, state.display.screen_transform);

    if (s.mission_is_st && state.mission.frame_width[0] < aperture_frame_limit_rad) {
        draw_st_apertures(s.apertures, pen, 1, c.stars.sky_projection.units_per_radian,
                          state.view.resolution_step);
    } else {
        draw_camera_frames(pen, c.frame_boxes);
    }

    if (labels_on_objects) {
        draw_star_labels(c.stars.plot_list, c.font, c.list, state.display);
        draw_body_labels(pen, c.drawn, state.constants, state.mission.body_number);
    }

    SceneStatusLines status(c.device, s.status_lines, values, mission_angles_of(state.mission.mission_code),
                            c.vertical_adjustment);
    // This must be read before replace_picture, which updates the remembered picture state that
    // the test uses.
    const bool over_previous = drawn_over_previous(c.list, state.view, c.graphics_lost);
    replace_picture(c.list, c.screen, status, state.view, c.graphics_lost);
    publish_picture(c.device.machine, c.list, state.display.display_adapter, over_previous);
}

}  // namespace skelmar
