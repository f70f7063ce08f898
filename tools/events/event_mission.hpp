// A mission as the events search sees it: loaded by the viewer's own
// start-up readers, and its bodies' positions at any time by the viewer's
// own ephemeris requests and pointing rules, so events fall where the
// picture shows them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "base/vectors.hpp"
#include "ephemeris/ephemeris_state.hpp"
#include "geometry/mission_frame.hpp"
#include "state/program_state.hpp"

namespace skelmar::events {

// The records of one loaded mission and the ephemeris tables behind it.
struct EventMission {
    ProgramState state;          // mission, constants, span; view settings as at start-up
    EphemerisState ephemeris;
    MissionFrameState frames;    // platform offset, roll star index
    MissionFrame frame;          // last mission frame built
    std::array<Vec3d, max_satellites + 1> satellite_last{};  // kept outside the satellite file's coverage

    int32_t satellite_count() const { return state.constants.satellite_count; }
    int32_t central_slot() const { return state.constants.satellite_count + 1; }
    double span_start() const { return state.time.span_start; }
    double span_end() const { return state.time.span_end; }
};

// Loads the mission of a control file as the viewer's start-up does
// (control file, body ephemeris list, body constants, spacecraft ephemeris,
// satellites, initial view settings), with file names taken relative to the
// current directory, as the viewer takes them. A file that cannot be read
// stops with the viewer's own lines (ProgramStop).
std::unique_ptr<EventMission> load_event_mission(const std::string& control_file);

// Positions of one instant, relative to the central body's centre (km,
// B1950), in the body-table slots of the viewer.
struct Snapshot {
    double time_s = 0;                                   // ephemeris seconds from 1950
    std::array<Vec3d, max_satellites + 2> slot{};        // [1..n] satellites, [n + 1] the central body (origin)
    Vec3d craft{};                                       // the spacecraft (the observer)
    Vec3d sun{};                                         // the Sun
    Vec3d earth{};                                       // the Earth's centre
    bool has_camera = false;
    Mat3d camera_matrix{};                               // inertial to camera frame, for the pointing asked
};

// The positions at ephemeris time time_s as the viewer's main cycle forms
// them with the observer on the spacecraft: the central body and the
// satellites at the time less the light time (iterated for the Space
// Telescope until two values agree within 2 s; 0 for the others), the Earth
// and the spacecraft at time_s, no satellites for a comet (its nucleus, slot
// 1, stays at the centre). With pointing_slot 1..n + 1, also the camera
// matrix of the boresight on that slot: the mission frame with the roll
// star in effect, and the twist the viewer starts with (north up for body
// numbers 9 and above, the Space Telescope's quarter turn).
Snapshot snapshot_at(EventMission& mission, double time_s, int32_t pointing_slot);

// Radius a (km) of slot k: a satellite's, or the central body's for n + 1.
double slot_radius_km(const EventMission& mission, int32_t slot);

// Unit vector (B1950) of the central body's north pole.
Vec3d pole_unit(const EventMission& mission);

}  // namespace skelmar::events
