// A ready-to-run mission folder from navigation kernels: position kernels
// for the spacecraft and whatever bodies they hold, a leap-seconds kernel for
// the time window, a planetary constants kernel for the body constants.
//
// The folder gets the control file, the body ephemeris list, the Earth,
// planet, satellite and spacecraft files (sampled with the mission builder's
// sampling, so that the viewer's interpolation stays within the stated
// tolerances of the kernels), the constants file, a landmark file and the
// report. Bodies the kernels do not hold over the window come from the
// builder's models (planets and the Earth: the VSOP87 series; moons: their
// mean elements). A body the kernels hold over part of the window only stops
// the build with one line naming the body and the first time they do not
// cover. The files are written into a fresh folder beside the target and
// renamed into place at the end, so a failed build leaves nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace skelmar::builder {

struct KernelMissionRequest {
    std::vector<std::string> position_kernels;   // at least one
    std::string leap_seconds_kernel;
    std::vector<std::string> constants_kernels;  // at least one; later ones win
    int32_t spacecraft = 0;                      // NAIF code (-32 for Voyager 2)
    int body_number = 0;                         // central body 1..9
    std::string first_utc, last_utc;             // "YYYY-MM-DD hh:mm[:ss]"
    std::string mission_code;                    // vgr1, vgr2, gll, st
    double frame_widths_deg[3] = {0, 0, 0};
    std::string out_dir;                         // the mission folder (must not exist unless replace)
    std::string name = "mission";                // file stem
    int satellites = -1;                         // -1: moons 1, 2, ... as long as the kernels or models hold them
    double spacecraft_tolerance_km = 0.75;
    double body_tolerance_km = 0.6;
    double reference_km = 200000;                // beyond it the spacecraft's allowance grows with distance (0: off)
    std::string data_dir;                        // the builder's fact tables (moon elements)
    std::string vsop_dir = "/usr/share/kstars";  // the VSOP87 series
    std::string star_file;                       // copied into the folder; empty: "none" (built-in catalogue)
    std::string landmark_file;                   // copied into the folder; empty: an empty landmark list
    bool replace = false;
    std::function<void(const std::string&)> progress;  // one line per body
};

struct KernelMissionBody {
    std::string what;        // "spacecraft -32", "Earth", "Neptune", "Triton (801)"
    std::string source;      // "kernels: file segment" or "model: ..."
    bool from_kernels = false;
    double step_s = 0;       // sample step (spacecraft: the shortest interval)
    int samples = 0;
    double tolerance_km = 0;
    double sampling_error_km = 0;  // the sampler's own check
    double readback_error_km = 0;  // the written file read back with the viewer's readers
};

struct KernelMissionResult {
    std::string report;      // also written as NAME_report.txt
    std::vector<KernelMissionBody> bodies;
    double span_start_et = 0, span_end_et = 0;
    double closest_time_et = 0, closest_distance_km = 0;  // to the central body, from the files
};

// Builds the folder. Every fault (a kernel, an option, coverage, a sampling
// limit, a write) stops with one line through ProgramStop; the target then
// does not exist (or keeps its old contents).
KernelMissionResult build_kernel_mission(const KernelMissionRequest& request);

// The names of a mission's files in its folder.
struct KernelMissionFiles {
    std::string control, list, earth, planet, satellites, spacecraft, constants, landmarks, stars, report;
};
KernelMissionFiles kernel_mission_files(const std::string& name);

}  // namespace skelmar::builder
