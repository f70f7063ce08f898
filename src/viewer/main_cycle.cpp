/*
 * Runs one picture per pass. Each pass runs the commands, steps the time inside the mission span,
 * evaluates the ephemerides at the retarded time in a light-time loop, then runs the pointing,
 * twist, field-of-view, star and body, grid, figure, status and drawing stages. The stages form a
 * cascade: a pointing change forces the twist, which forces the field of view, which forces stars
 * and bodies, which forces the grid-frame test. Each test compares a setting with its copy in
 * state.copies; either the stage updates that copy or this code does just before calling it. Each
 * stage that runs adds one to its counter in program.cycle_counts.
 */
#include "viewer/main_cycle.hpp"

#include <cmath>

#include "device/keyboard_input.hpp"
#include "ephemeris/body_position.hpp"
#include "geometry/sun_frame.hpp"
#include "scene/status_line.hpp"
#include "ui/help_mode.hpp"
#include "ui/status_screen.hpp"
#include "viewer/cycle_stages.hpp"
#include "viewer/program.hpp"

namespace skelmar {

namespace {

// The ephemeris stage: the positions at current_time (the central body and the
// satellites at the retarded time), planet-centred in the body table.
void evaluate_ephemerides(Program& program) {
    ProgramState& state = program.state;
    Scene& scene = state.scene;
    TimeState& time = state.time;
    EphemerisState& eph = program.ephemeris;
    const int32_t n = state.constants.satellite_count;
    ++program.cycle_counts.ephemeris;

    // Records the light time this evaluation used; place_observer_and_range measures how far the
    // new light time has moved from this copy.
    state.copies.light_time = time.light_time;
    // The central body and the satellites are taken at the retarded time: for example,
    // current_time 1000.0 with light_time 2.5 gives 997.5. The Earth, Moon and spacecraft below
    // use current_time.
    time.retarded_time = time.current_time - static_cast<double>(time.light_time);

    get_body_position(eph, state.mission.body_number, time.retarded_time, scene.body_position);
    scene.body_sun_distance = std::sqrt(scene.body_position[0] * scene.body_position[0] +
                                        scene.body_position[1] * scene.body_position[1] +
                                        scene.body_position[2] * scene.body_position[2]);
    // sun_direction is body_position reversed and scaled to unit length by the distance just
    // found.
    for (std::size_t i = 0; i < 3; ++i) scene.sun_direction[i] = -scene.body_position[i] / scene.body_sun_distance;

    get_body_position(eph, earth_id, time.current_time, scene.earth_position);
    get_body_position(eph, moon_id, time.current_time, scene.moon_position);
    // earth_id gives the Earth-Moon system; subtracting the Moon's position divided by the mass
    // ratio leaves the Earth's centre.
    for (std::size_t i = 0; i < 3; ++i) scene.earth_position[i] -= scene.moon_position[i] / earth_moon_mass_ratio;

    get_body_position(eph, spacecraft_id, time.current_time, scene.craft_state);
    // Slot n + 2 holds the spacecraft; it comes after the n satellites and the central body in
    // slot n + 1.
    Vec3d& craft = scene.body_slot(n + 2);
    if (state.mission.mission_code == "st") {
        // The telescope's ephemeris is geocentric: carried to the central body.
        scene.craft_geocentric = scene.craft_state;
        for (std::size_t i = 0; i < 3; ++i)
            craft[i] = scene.earth_position[i] + scene.craft_state[i] - scene.body_position[i];
    } else {
        craft = scene.craft_state;
    }

    // No satellite ephemeris is opened for a comet, so its slot is not read here.
    if (state.constants.is_comet == 0) {
        // Outside the satellite file's coverage a slot keeps its last place.
        for (int32_t i = 1; i <= n; ++i)
            get_body_position(eph, state.constants.sat_file_id[static_cast<std::size_t>(i)], time.retarded_time,
                              scene.body_slot(i));
    }
    // Runs last, once this evaluation's positions are in place.
    refresh_roll_star(state, program.frames);
}

}  // namespace

// Example: with a span of [100, 200], a current_time of 250 becomes 200 and both steps are set to
// zero, so the time stops at the end instead of pushing past it on every pass.
bool clamp_to_span(ProgramState& state) {
    TimeState& time = state.time;
    if (time.current_time < time.span_start) {
        time.current_time = time.span_start;
    } else if (time.current_time > time.span_end) {
        time.current_time = time.span_end;
    } else {
        return false;
    }
    state.view.time_increment = 0;
    state.user.time_step = 0;
    return true;
}

void dispatch_program_command(Program& program) {
    // Built afresh on each call. The callbacks capture the program by reference and give the
    // dispatcher the help panel, the help mode and the status screen.
    DispatchContext context{
        program.state,
        program.dispatcher,
        program.device,
        program.console,
        &program.stars.listing,
        [&program](int32_t page) { show_help_panel(program.device, program.help_panel, page); },
        [&program]() { run_help_mode(program.device, program.console); },
        [&program]() { show_status_screen(program.console, program.state); },
    };
    dispatch_command(context);
}

void run_cycle_pass(Program& program, const PassCommands& commands) {
    ProgramState& state = program.state;
    ViewSettings& view = state.view;
    TimeState& time = state.time;
    Scene& scene = state.scene;
    ChangeCopies& copies = state.copies;
    CycleStageCounts& counts = program.cycle_counts;
    ++counts.passes;

    // The commands, and the time they may have set kept in the span.
    time.previous_time = time.current_time;
    // On the first pass started is still false (set_initial_values clears it and point_boresight
    // sets it), so no command runs before the first picture.
    if (time.started) {
        ++counts.dispatches;
        commands(program);
        clamp_to_span(state);
    }

    // Time steps unless a command set the time itself.
    bool evaluate = true;
    // The ephemerides are evaluated on the first pass and whenever a command moved the time.
    // Otherwise a zero increment skips them, and a nonzero one steps the time: an increment of 60
    // takes 1000 to 1060 before clamping.
    if (time.started && time.current_time == time.previous_time) {
        if (view.time_increment == 0.0f) {
            evaluate = false;
        } else {
            time.current_time += static_cast<double>(view.time_increment);
            clamp_to_span(state);
        }
    }

    // Ephemerides, observer and ranges, repeated while the
    // telescope's light time moves.
    bool observer_placed = false;
    int32_t evaluations = 0;
    // previous_time stays fixed for the whole pass, so once the time has changed the unchanged
    // test cannot end the loop. The loop then ends only when the light time settles or the bound
    // is reached.
    for (;;) {
        if (evaluate) {
            evaluate_ephemerides(program);
            ++evaluations;
        }
        const bool unchanged = external_point_unchanged(state) && time.current_time == time.previous_time &&
                               view.observer_mode == copies.observer_mode;
        if (unchanged) break;
        observer_placed = true;
        ++counts.observer;
        // The Sun is taken at current_time, whereas the central body was taken at the retarded
        // time.
        get_body_position(program.ephemeris, sun_id, time.current_time, scene.sun_position);
        const bool light_time_moved = place_observer_and_range(state);
        if (!light_time_moved) break;
        // With the bound at 20, the twentieth evaluation whose light time is still moving ends the
        // loop.
        if (evaluations >= max_ephemeris_evaluations_per_pass) {
            // Accept the last light time rather than loop for ever.
            ++counts.light_time_limits;
            // Restoring the copy keeps the next pass from rerunning the observer stage, and
            // update_earth_direction does what the settled case would have done.
            copies.observer_mode = view.observer_mode;
            update_earth_direction(state);
            break;
        }
        evaluate = true;
    }

    // What the pointing needs.
    enum class From { pointing, twist, field_of_view } from = From::field_of_view;
    // A placed observer always forces a repoint. A nonzero requested_ra or requested_dec is a
    // typed sky position still waiting to be applied, and point_boresight clears it.
    if (observer_placed || view.target_slot != copies.target_slot || view.offset_ra != copies.offset_ra ||
        view.offset_colat != copies.offset_colat || view.requested_ra != 0.0 || view.requested_dec != 0.0) {
        from = From::pointing;
    } else if (view.field_rotation != copies.field_rotation || view.north_up != copies.north_up) {
        from = From::twist;
    }

    bool stars_due = false;
    bool grid_due = false;
    if (from != From::field_of_view) {
        if (from == From::pointing) {
            // The boresight on the target, a typed sky position, the offsets.
            ++counts.pointing;
            flush_keyboard(program.device);
            point_boresight(state, program.frames);
        }
        // Twist and camera matrix; the bodies and the Sun in the camera frame.
        ++counts.twist;
        turn_camera(state);
    }

    // The field of view and the camera frames.
    if (from != From::field_of_view || view.field_of_view != copies.field_of_view) {
        ++counts.field_of_view;
        set_field_of_view(state);
        stars_due = true;
    }
    // Star limit and resolution.
    if (stars_due || view.star_limit_milli != copies.star_limit_milli ||
        view.resolution_step != copies.resolution_step) {
        // Stars, bodies and the Sun disc.
        ++counts.stars_and_bodies;
        // These two copies are kept here; the stages called below do not update them.
        copies.star_limit_milli = view.star_limit_milli;
        copies.resolution_step = view.resolution_step;
        flush_keyboard(program.device);
        select_stars(program.stars, state.mission, view, scene.camera_matrix, scene.shown_ra, scene.shown_dec);
        flush_keyboard(program.device);
        place_bodies(state, program.placement);
        update_sun_disc(state);
        grid_due = true;
    }
    // The sub-solar frame, renewed only here.
    if (grid_due || view.grid_mode != copies.grid_mode) {
        ++counts.grid_frame;
        copies.grid_mode = view.grid_mode;
        if (view.grid_mode != 0) scene.subsolar_matrix = sun_to_camera(scene.camera_matrix, scene.sun_direction);
    }

    // The figures on the bodies.
    draw_body_figures(state, program.placement.drawn_body_table, program.figures,
                      FigureOutput{program.display_list, program.clipper, program.font});
    flush_keyboard(program.device);

    // Status values.
    if (view.label_level != 0) {
        ++counts.status_values;
        compute_status_values(state, program.placement.target_body_matrix);
    }

    // The rest of the scene and the picture.
    SceneContext context{state,
                         program.placement.drawn_body_table,
                         program.figures,
                         scene.frame_boxes,
                         program.stars,
                         program.display_list,
                         program.clipper,
                         program.font,
                         program.screen,
                         program.device,
                         program.dispatcher.vertical_adjustment,
                         program.dispatcher.graphics_lost};
    const StatusValues values = status_values_of(state);
    // The scene is drawn on every pass, even when no earlier stage ran.
    draw_scene(program.scene_drawing, context, values);
}

void run_main_cycle(Program& program) {
    // The dispatcher is bound once. The loop has no exit, so the function can be left only by an
    // exception.
    const PassCommands commands = dispatch_program_command;
    for (;;) run_cycle_pass(program, commands);
}

}  // namespace skelmar
