// Writes every file of one mission (control file, body ephemeris list,
// Earth, planet, satellite and spacecraft ephemerides, body constants) into
// the output directory, and the files all missions share (landmarks, the two
// star files).
#pragma once

#include <string>
#include <vector>

#include "mission_context.hpp"
#include "spacecraft_trajectory.hpp"

namespace skelmar::builder {

// Names of a mission's files (bare names; they are resolved in the
// directory the viewer runs in).
struct MissionFileNames {
    std::string control, list, earth, planet, satellites, spacecraft, constants, report;
};
MissionFileNames mission_file_names(const std::string& name);

inline constexpr const char* landmark_file_name = "landmarks.txt";
inline constexpr const char* cell_star_file_name = "stars5.dat";
inline constexpr const char* large_star_file_name = "starsbig.dat";

// Spacecraft samples stay within this distance of the model (km).
inline constexpr double spacecraft_tolerance_km = 0.75;
// Satellite and planet samples likewise.
inline constexpr double body_tolerance_km = 0.6;

struct BuiltMission {
    SpacecraftTrajectory trajectory;
    double spacecraft_max_error_km = 0;
    int spacecraft_samples = 0;
    double planet_step_s = 0, earth_step_s = 0;
    std::vector<double> satellite_steps_s;
    std::vector<double> satellite_errors_km;
};

// The spacecraft's path and the fitted moon phases (the models the files
// sample): build_spacecraft_trajectory, then fit_moon_phases on m.moons.
bool prepare_mission_models(MissionContext& m, SpacecraftTrajectory& trajectory, std::string& error);

// The moons named by the recipe's fit_phase line are adjusted in m (see
// moon_phase_fit.hpp) before the satellite file is written.
bool build_mission_files(MissionContext& m, BuiltMission& built, std::string& error);

// Landmarks and the two star files, from the fact tables and the catalogue.
bool build_shared_files(const std::string& data_dir, const std::string& star_catalogue, const std::string& out_dir,
                        std::vector<std::string>& notes, std::string& error);

}  // namespace skelmar::builder
