/*
 * Loads a mission through the viewer's readers and forms, for each instant, the positions and
 * camera matrix the viewer would show. load_event_mission must run first, since it fills the
 * ProgramState and opens the ephemeris tables that snapshot_at reads. snapshot_at also writes into
 * the mission, updating satellite_last and the last mission frame, so it takes a non-const
 * mission. slot_radius_km and pole_unit read the body constants loaded at start.
 */
#include "event_mission.hpp"

#include <cmath>

#include "base/angles.hpp"
#include "ephemeris/body_ephemeris_list.hpp"
#include "ephemeris/body_position.hpp"
#include "ephemeris/satellite_ephemeris.hpp"
#include "ephemeris/spacecraft_ephemeris.hpp"
#include "geometry/camera_twist.hpp"
#include "geometry/roll_star.hpp"
#include "geometry/toolkit.hpp"
#include "viewer/constants_file.hpp"
#include "viewer/control_file.hpp"
#include "viewer/initial_values.hpp"
#include "viewer/startup.hpp"

namespace skelmar::events {
namespace {

Vec3d plus(const Vec3d& a, const Vec3d& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec3d minus(const Vec3d& a, const Vec3d& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double length(const Vec3d& a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }
Vec3d unit(const Vec3d& a) {
    const double n = length(a);
    // A zero vector is returned unchanged instead of being divided by zero.
    return n == 0.0 ? a : Vec3d{a[0] / n, a[1] / n, a[2] / n};
}

// Speed of light as the viewer's light-time step uses it, km/s.
constexpr float light_speed_km_s = 299792.5f;
// The light-time iteration ends when two values agree within this, s.
constexpr double light_time_agreement_s = 2.0;

}  // namespace

std::unique_ptr<EventMission> load_event_mission(const std::string& control_file) {
    auto m = std::make_unique<EventMission>();
    ProgramState& state = m->state;
    MissionSetup& mission = state.mission;
    BodyConstants& constants = state.constants;

    // The same readers, in the same order, as the viewer's start-up.
    read_control_file(FixedText<80>(control_file).trimmed(), mission);
    open_body_ephemerides(m->ephemeris, mission.body_ephemeris_list.trimmed());
    // Constants are read for the body number that the control file set, so the control file must
    // be read first.
    const ConstantsEntry entry = read_body_constants(mission.constants_file.trimmed(), mission.body_number);
    apply_central_body_constants(entry, mission.body_number, constants);
    // The spacecraft file gives the time span; current_time is passed in with it.
    const SpacecraftSpan span = open_spacecraft_ephemeris(m->ephemeris, mission.spacecraft_ephemeris_file.trimmed(),
                                                          state.time.current_time);
    state.time.span_start = span.span_start;
    state.time.span_end = span.span_end;
    if (entry.satellite_count != 0) {
        SatelliteList list;
        // A comet gets no satellite ephemeris, but its satellite constants are still applied, with
        // an empty list.
        if (constants.is_comet == 0) list = open_satellite_ephemeris(m->ephemeris);
        apply_satellite_constants(entry, list, mission.body_number, m->ephemeris.satellite_file_name, constants);
    }
    // Runs last, once every constant and the span are in place.
    set_initial_values(state);
    return m;
}

Snapshot snapshot_at(EventMission& m, double time_s, int32_t pointing_slot) {
    const ProgramState& state = m.state;
    const int32_t n = m.satellite_count();
    // Only mission code "st" takes the light-time loop and the Earth-relative spacecraft position.
    const bool telescope = state.mission.mission_code == "st";
    Snapshot s;
    s.time_s = time_s;

    Vec3d earth{}, body{}, craft{};
    get_body_position(m.ephemeris, spacecraft_id, time_s, craft);
    get_body_position(m.ephemeris, earth_id, time_s, earth);
    // The Moon is at the origin, so the Earth correction leaves the Earth where its file puts it.
    // The iteration starts from 0 at every call, so the positions are a
    // function of time alone (the viewer starts from the previous pass's
    // value; both end within 2 s of the same light time).
    double light = 0.0;
    for (;;) {
        get_body_position(m.ephemeris, state.mission.body_number, time_s - light, body);
        // For "st" the spacecraft position is added to the Earth's and then taken relative to the
        // body.
        s.craft = telescope ? minus(plus(earth, craft), body) : craft;
        // For other missions the loop runs once, with light left at 0.
        if (!telescope) break;
        // A distance of 750,000,000 km gives 750e6 / 299792.5 ≈ 2501.7 s; the loop repeats with
        // the body taken that much earlier until two values differ by 2 s or less.
        const float distance = static_cast<float>(length(s.craft));
        const double next = static_cast<double>(distance / light_speed_km_s);
        // Settled: the positions just formed (with `light`) stand, as in the viewer.
        if (std::fabs(next - light) <= light_time_agreement_s) break;
        light = next;
    }

    if (state.constants.is_comet == 0) {
        for (int32_t i = 1; i <= n; ++i) {
            // Satellite positions are written into m.satellite_last as well as into the snapshot;
            // for a comet the satellite slots keep their zero default.
            Vec3d& p = m.satellite_last[static_cast<std::size_t>(i)];
            get_body_position(m.ephemeris, state.constants.sat_file_id[static_cast<std::size_t>(i)], time_s - light, p);
            s.slot[static_cast<std::size_t>(i)] = p;
        }
    }
    s.slot[static_cast<std::size_t>(n + 1)] = Vec3d{};
    // The Sun is placed at minus the body's position, and the Earth is moved to body-centred
    // coordinates; the body is taken at time_s - light, the Earth at time_s.
    s.sun = Vec3d{-body[0], -body[1], -body[2]};
    s.earth = minus(earth, body);

    // Any other pointing_slot leaves has_camera false and camera_matrix zero.
    if (pointing_slot >= 1 && pointing_slot <= n + 1) {
        const Vec3d pointing = unit(minus(s.slot[static_cast<std::size_t>(pointing_slot)], s.craft));
        const Vec3d earth_direction = unit(minus(s.earth, s.craft));
        const Vec3d sun_unit = unit(minus(s.sun, s.craft));
        const Vec3d roll_star = roll_star_at(m.frames, state.mission.mission_code, time_s);
        // The frame is built into m.frame, whose pointing matrix the twist step reads next.
        build_mission_frame(m.frames, pointing, earth_direction, roll_star, sun_unit, state.mission.mission_code,
                            m.frame);
        // Clamping z to [-1, 1] keeps rounding just past 1 from making asin return NaN; the result
        // is the boresight's declination.
        const double shown_dec = std::asin(std::fmax(-1.0, std::fmin(1.0, pointing[2])));
        s.camera_matrix = camera_twist(m.frame.pointing_matrix, shown_dec, state.view.north_up,
                                       state.view.field_rotation, state.default_twist)
                              .camera_matrix;
        s.has_camera = true;
    }
    return s;
}

double slot_radius_km(const EventMission& m, int32_t slot) {
    // Slots outside 1..n fall back to the central body's radius.
    if (slot >= 1 && slot <= m.satellite_count())
        return static_cast<double>(m.state.constants.sat_radius_a[static_cast<std::size_t>(slot)]);
    return static_cast<double>(m.state.constants.radius_a);
}

Vec3d pole_unit(const EventMission& m) {
    const double ra = static_cast<double>(m.state.constants.pole_ra);
    const double dec = static_cast<double>(m.state.constants.pole_dec);
    // Pole right ascension and declination are used as radians; a declination of π/2 gives (0, 0,
    // 1) whatever the right ascension.
    return {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
}

}  // namespace skelmar::events
