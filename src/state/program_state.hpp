// The long-lived records of one run of the viewer.
//
// Every record exists once per run and lives inside one ProgramState object
// that is passed by reference; there are no mutable namespace-level globals,
// so each test can start from a fresh state.
//
// Units and frames: angles in radians unless a name says degrees; times in
// ephemeris seconds from 1950 January 1, 0 h; positions in km in the B1950
// mean equator and equinox, planet-centred after the ephemeris stage.
// Widths are kept exactly as the records define them (float beside double,
// int32_t for integers) because the change tests of the main cycle compare
// values exactly.
//
// Tables that are numbered from 1 (body-table slots, satellite index i,
// satellite number k, rings) are stored 1-based: element 0 is unused, so the
// code reads as the numbering does.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "base/angles.hpp"
#include "base/body_ids.hpp"
#include "base/fixed_text.hpp"
#include "base/vectors.hpp"
#include "state/frame_boxes.hpp"

namespace skelmar {

inline constexpr int max_satellites = 20;
inline constexpr int max_rings = 15;
inline constexpr int max_slots = 23;  // n + 3 with n at most 20

// Filled by the control file at start-up; never changed afterwards.
struct MissionSetup {
    FixedText<4> mission_code;     // "st", "gll", "vgr1", "vgr2"; compared blank-padded
    int32_t body_number = 0;       // 1..9 planets, above 14 a comet
    std::array<float, 3> frame_width{};  // inner, reference, outer frame widths, rad
    FixedText<80> star_file;
    FixedText<80> large_star_file;
    FixedText<80> body_ephemeris_list;
    FixedText<80> spacecraft_ephemeris_file;
    FixedText<80> constants_file;
    FixedText<80> landmark_file;

    // Identifier of the central body's centre: 100 x body number + 99.
    int32_t central_body_id() const { return 100 * body_number + 99; }
};

// Filled at start-up from the constants file and the satellite ephemeris.
struct BodyConstants {
    float pole_ra = 0, pole_dec = 0;          // rad
    float radius_a = 0;                       // km
    float axis_ratio_b = 0, axis_ratio_c = 0; // b / a, c / a
    float rotation_period = 0;                // rotation period, s; rate 2 pi / period (0: no spin)
    int32_t ring_count = 0;                                  // 0..15
    std::array<float, max_rings + 1> ring_radius{};          // [1..15], body radii
    int32_t satellite_count = 0;                             // n, 0..20
    std::array<float, max_satellites + 1> sat_radius_a{};    // [i], km
    std::array<float, max_satellites + 1> sat_ratio_b{};     // [k]
    std::array<float, max_satellites + 1> sat_ratio_c{};     // [k]
    std::array<float, max_satellites + 1> sat_period{};      // [i], rotation period, s (as rotation_period)
    std::array<int32_t, max_satellites + 1> sat_id{};        // [i], 100 x body + k
    std::array<int32_t, max_satellites + 1> sat_file_id{};   // [i], as listed by the satellite file
    int32_t is_comet = 0;
    std::array<float, 2> comet_scale{};  // two lengths / radius_a
    double comet_epoch = 0;              // ephemeris seconds
};

// The user-changeable settings.
struct ViewSettings {
    float field_of_view = 0;        // rad, full width of the 700-unit field window
    float time_increment = 0;       // s
    int32_t observer_mode = 0;      // 0 spacecraft, 1 external point, 2 Earth centre
    int32_t target_slot = 1;        // body-table slot aimed at
    double offset_ra = 0, offset_colat = 0;  // rad
    int32_t grid_mode = 1;          // 0 none, 1 grids, 2 grids and landmarks
    int32_t star_limit_milli = 4099;  // thousandths of a magnitude; <= -1901 no stars
    int32_t label_level = 2;        // 0 none, 1 status lines, 2 also object labels
    int32_t erase_previous = 1;     // 0 = trace on
    float external_distance = 1.0e8f;     // km
    float external_latitude = static_cast<float>(half_pi);  // rad, central body equator frame
    float external_longitude = 0;         // rad
    double requested_ra = 0, requested_dec = 0;  // rad; both 0 means no request
    float field_rotation = 0;       // rad
    int32_t north_up = 0;
    float resolution_step = 1.2f;   // field units: 3.5, 2.2, 1.2, 0.7, 0.2
};

// Settings of the dispatcher that are not part of ViewSettings.
struct UserSettings {
    float time_step = 0;            // s, negative steps go backwards
    int32_t sensitivity_level = 2;  // 1..4
    int32_t pointing_fixed = 0;
};

struct TimeState {
    double current_time = 0;   // ephemeris seconds from 1950
    double previous_time = 0;
    double span_start = 0, span_end = 0;
    float light_time = 0;      // s, mission "st" only
    double retarded_time = 0;
    std::array<int32_t, 6> ut_fields{};  // year - 1900, month, day, hour, minute, second
    bool started = false;
};

// The Sun's place on the picture.
struct SunDisc {
    int32_t drawn = 0;
    float x = 0, y = 0, radius = 0;  // field units
};

// Recomputed by the main cycle.
struct Scene {
    Vec3d body_position{};     // heliocentric, km
    Vec3d earth_position{};
    Vec3d moon_position{};
    Vec3d sun_position{};
    Vec3d craft_state{};
    Vec3d craft_geocentric{};
    // Planet-centred positions by slot (only the first three components are
    // used): 1..n satellites, n + 1 the central body, n + 2 the spacecraft,
    // n + 3 the external observer point.
    std::array<std::array<double, 6>, max_slots + 1> body_table{};
    Vec3d observer_position{};
    int32_t ranged_count = 0;
    std::array<double, max_slots + 1> body_range{};   // [k], km
    std::array<Vec3d, max_slots + 1> body_offset{};   // [k], observer to slot k
    std::array<Vec3d, max_slots + 1> body_camera{};   // [k], in the camera frame
    Vec3d sun_offset{};
    double sun_distance = 0;
    Vec3d sun_camera{};
    Vec3d sun_direction{};     // unit, central body towards the Sun
    double body_sun_distance = 0;
    Vec3d earth_direction{};   // unit, observer towards the Earth
    Vec3d sun_unit{};          // unit, observer towards the Sun ("st" only)
    Vec3d pointing{};          // unit boresight
    double point_azimuth = 0, point_polar = 0;  // rad, in the mission frame
    double shown_ra = 0, shown_dec = 0;         // rad, boresight
    Vec3d roll_star{};
    Mat3d reference_frame{};
    Mat3d pointing_matrix{};
    Mat3d camera_matrix{};
    std::array<float, 4> screen_rotation{};  // (1,1), (1,2), (2,1), (2,2)
    Mat3f pole_matrix{};       // inertial to the central body's equator frame
    float half_fov_tan = 0;
    SunDisc sun_disc{};
    float phase_angle = 0;           // deg
    float subobs_latitude = 0;       // deg
    float subobs_longitude = 0;      // deg, 0..360
    float earth_limb_angle = 0;      // deg ("st")
    int32_t limb_lit = 0;
    float sun_zenith_angle = 0;      // deg
    float moon_angle = 0;            // deg
    Mat3d subsolar_matrix{};         // camera frame from the sub-solar frame
    FrameBoxes frame_boxes{};        // the three camera frame squares for field_of_view
};

// Pixels per field unit and offsets; pixel x = NINT(X scale_x) - offset_x,
// pixel y = NINT(Y scale_y) + offset_y.
struct ScreenTransform {
    float scale_x = 0;
    int32_t offset_y = 0;
    float scale_y = 0;
    int32_t offset_x = 0;
    friend bool operator==(const ScreenTransform&, const ScreenTransform&) = default;
};

struct DisplayState {
    int32_t display_adapter = 2;  // 1 CGA, 2 EGA, 3 Hercules
    ScreenTransform screen_transform{};
    int32_t help_panel = 4;       // help panel page 1..6
};

// The values the main cycle last acted on. They start different from the
// initial settings so that the first pass computes everything.
struct ChangeCopies {
    int32_t observer_mode = 1;
    float external_distance = 0, external_latitude = 0, external_longitude = 0;
    int32_t target_slot = 99;
    double offset_ra = 1.0e20, offset_colat = 1.0e20;
    float field_rotation = 1.0f;
    int32_t north_up = 0;  // set to the opposite of ViewSettings::north_up at start-up
    float field_of_view = static_cast<float>(deg_to_rad);  // 1 degree
    int32_t star_limit_milli = 14099;
    float resolution_step = 0.8f;
    int32_t grid_mode = 0;
    float light_time = 0;
    int32_t observer_code = 0;  // slot offset of the observer: 0 spacecraft, 1 otherwise
};

// All the records of one run.
struct ProgramState {
    MissionSetup mission;
    BodyConstants constants;
    ViewSettings view;
    UserSettings user;
    TimeState time;
    Scene scene;
    DisplayState display;
    ChangeCopies copies;
    float default_twist = 0;  // rad: half_pi for mission "st", else 0
};

}  // namespace skelmar
