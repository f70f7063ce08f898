// The main cycle: one pass per picture. The dispatcher changes the settings,
// time advances within the mission span, the ephemerides are evaluated (with
// the light-time iteration for the Space Telescope), the observer, the
// pointing and the camera are formed, the stars are selected and the bodies
// placed, the figures built, the status values computed, and the scene
// replaces the previous picture. Each stage runs only when its inputs differ
// from the copies the cycle keeps (ProgramState::copies), so that, say, a new
// star limit redraws without evaluating an ephemeris.
#pragma once

#include <cstdint>
#include <functional>

namespace skelmar {

struct Program;
struct ProgramState;

// Evaluations of the ephemeris stage in one pass at most (the first and up
// to this many less one for the light time). The light time converges
// within a few evaluations for any observer in the solar system; the bound
// only guarantees that a pass ends should the iteration ever fail to settle.
inline constexpr int32_t max_ephemeris_evaluations_per_pass = 20;

// Speed of light used for the light time, km/s.
inline constexpr float light_speed_km_s = 299792.5f;

// Mass ratio of the Earth to the Moon: the Earth-Moon system's position less
// the Moon's position over this ratio is the Earth's centre.
inline constexpr double earth_moon_mass_ratio = 81.30058;

// How often each stage has run since the program started: for tests and
// for anyone who wants to see what a command cost.
struct CycleStageCounts {
    int64_t passes = 0;
    int64_t dispatches = 0;
    int64_t ephemeris = 0;          // ephemeris evaluations (light-time repeats included)
    int64_t observer = 0;           // external point, observer and ranges
    int64_t light_time_limits = 0;  // passes whose light time was still moving at the bound
    int64_t pointing = 0;           // boresight and mission frame
    int64_t twist = 0;              // twist, camera matrix and camera coordinates
    int64_t field_of_view = 0;      // half-field tangent and camera frame squares
    int64_t stars_and_bodies = 0;   // star selection, body placement, Sun disc
    int64_t grid_frame = 0;         // sub-solar frame test passed (renewed when grids are on)
    int64_t status_values = 0;      // time, phase angle, sub-observer point
};

// The commands of one pass: the program's dispatcher (dispatch_command with
// the program's context), or a stand-in in tests.
using PassCommands = std::function<void(Program&)>;

// The program's own dispatcher call with its full context.
void dispatch_program_command(Program& program);

// One pass of the cycle, from remembering the time to the picture. Calls
// `commands` at the start when the first pass is done (time.started).
void run_cycle_pass(Program& program, const PassCommands& commands);

// Passes for ever with the program's dispatcher; ends only by ProgramStop
// (the stop command, a fatal limit) or the host's end.
[[noreturn]] void run_main_cycle(Program& program);

// Keeps current_time inside [span_start, span_end]; at either end also sets
// time_increment and time_step to 0. Returns true when it clamped.
bool clamp_to_span(ProgramState& state);

}  // namespace skelmar
