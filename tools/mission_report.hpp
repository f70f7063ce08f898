// The report of one mission, computed by reading the written files back
// with the viewer's own evaluation (get_body_position): the span, the
// closest approach to the central body and to each moon with a published
// pass, against the published values; the largest differences between the
// files and the models they sample; and the assumptions made.
#pragma once

#include <string>
#include <vector>

#include "mission_builder.hpp"

namespace skelmar::builder {

struct ReportCheck {
    std::string what;
    double model_time = 0, model_distance_km = 0;
    double published_time = 0, published_distance_km = 0;
    bool has_time = false;
    bool within_limits = false;   // time within 60 s (planet) and distance within 1 % / 5 % (moons)
};

struct MissionReport {
    std::string text;
    std::vector<ReportCheck> checks;
    bool all_within_limits = true;
};

// Reads the files in m.out_dir (the current directory is changed to it while
// reading and restored after).
bool make_mission_report(const MissionContext& m, const BuiltMission& built, MissionReport& out, std::string& error);

}  // namespace skelmar::builder
