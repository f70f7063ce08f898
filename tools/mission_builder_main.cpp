// The mission builder: for each recipe named on the command line, writes the
// mission's files and its report into the output directory; with --shared,
// also the files every mission uses (landmarks and the two star files).
//
//   skelmar_mission_builder [--out DIR] [--data DIR] [--vsop DIR]
//                           [--stars FILE] [--shared] RECIPE...
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "mission_builder.hpp"
#include "mission_report.hpp"

using namespace skelmar::builder;

int main(int argc, char** argv) {
    std::string out_dir = SKELMAR_MISSIONS_DIR, data_dir = SKELMAR_TOOLS_DATA_DIR, vsop_dir = "/usr/share/kstars";
    std::string stars = "/usr/share/kstars/stars.dat";
    bool shared = false;
    std::vector<std::string> recipes;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& target) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", a.c_str());
                std::exit(2);
            }
            target = argv[++i];
        };
        if (a == "--out") value(out_dir);
        else if (a == "--data") value(data_dir);
        else if (a == "--vsop") value(vsop_dir);
        else if (a == "--stars") value(stars);
        else if (a == "--shared") shared = true;
        else recipes.push_back(a);
    }
    std::string error;
    if (shared) {
        std::vector<std::string> notes;
        if (!build_shared_files(data_dir, stars, out_dir, notes, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        for (const std::string& n : notes) std::printf("shared files: %s\n", n.c_str());
    }
    int status = 0;
    for (const std::string& recipe : recipes) {
        MissionContext m;
        BuiltMission built;
        MissionReport report;
        if (!load_mission_context(recipe, data_dir, vsop_dir, out_dir, m, error) ||
            !build_mission_files(m, built, error) || !make_mission_report(m, built, report, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            status = 1;
            continue;
        }
        std::ofstream(out_dir + "/" + mission_file_names(m.name).report, std::ios::binary) << report.text;
        std::printf("%s", report.text.c_str());
        if (!report.all_within_limits) status = 1;
    }
    return status;
}
