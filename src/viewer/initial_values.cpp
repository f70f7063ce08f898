/*
 * Fills the view settings, user settings, change copies and time flags for a newly loaded mission,
 * reading only the mission setup and the body constants.
 */
#include "viewer/initial_values.hpp"

namespace skelmar {

void set_initial_values(ProgramState& state) {
    const MissionSetup& mission = state.mission;
    BodyConstants& constants = state.constants;
    ViewSettings& view = state.view;

    // Body numbers above 14 count as comets.
    constants.is_comet = mission.body_number > 14 ? 1 : 0;
    state.default_twist = mission.mission_code == "st" ? static_cast<float>(half_pi) : 0.0f;

    view = ViewSettings{};
    view.field_of_view = 6.1f * mission.frame_width[0];
    view.target_slot = constants.satellite_count + 1;
    view.north_up = mission.body_number > 8 ? 1 : 0;
    state.user = UserSettings{};

    state.copies = ChangeCopies{};
    // Set opposite to view.north_up, so the main cycle's north-up test finds a difference on the
    // first pass.
    state.copies.north_up = view.north_up == 0 ? 1 : 0;

    state.time.started = false;
    state.time.previous_time = state.time.current_time;
}

}  // namespace skelmar
