// Any bytes as a builder fact table (comment-headed CSV), as the table of
// satellite orbit theories, as the tables of secular terms and zonal
// harmonics, and as a mission recipe: each reader gives values or false with
// one line naming the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "csv_table.hpp"
#include "fuzz_file_scratch.hpp"
#include "mission_recipe.hpp"
#include "satellite_secular.hpp"
#include "satellite_theory.hpp"

namespace {
// Aborts unless the reader's error is one non-empty line that contains the scratch file's path.
void expect_one_line(const std::string& error, const std::string& path) {
    if (error.empty() || error.find('\n') != std::string::npos || error.find(path) == std::string::npos) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // Made once per process; write_input then overwrites this one file with every input, so each
    // reader below sees the same bytes.
    static const std::string path = skelmar::fuzzing::scratch_file("fact_tables");
    skelmar::fuzzing::write_input(path, data, size);
    std::string error;
    skelmar::builder::CsvTable table;
    // On success the accessors are run over at most eight rows, every column each, plus one lookup
    // by key.
    if (skelmar::builder::read_csv_table(path, table, error)) {
        for (std::size_t r = 0; r < table.rows.size() && r < 8; ++r)
            for (const std::string& c : table.columns) (void)table.get(r, c);
        (void)table.find("naif_id", "802");
    } else {
        expect_one_line(error, path);
    }
    // The same file is read as the theory table for two identifiers; a position is computed only
    // when an entry was found.
    for (int id : {802, 801}) {
        skelmar::builder::SatelliteElements s;
        s.identifier = id;
        bool found = false;
        std::vector<std::string> notes;
        error.clear();
        if (!skelmar::builder::apply_satellite_theory(path, s, found, notes, error)) {
            expect_one_line(error, path);
        } else if (found) {
            (void)skelmar::builder::satellite_position_b1950(s, 1.2e9);
        }
    }
    {
        // The secular-terms reader opens its two tables by name in a folder.
        static const std::string folder = [] {
            // The folder is named and created once per process; both table files receive the same
            // input bytes.
            const std::string f = skelmar::fuzzing::scratch_file("secular_terms");
            std::filesystem::create_directories(f);
            return f;
        }();
        for (const char* name : {"/satellite_secular_terms.csv", "/zonal_harmonics.csv"})
            skelmar::fuzzing::write_input(folder + name, data, size);
        // Eight moons, 601 to 608, with axes growing by 400000 km and mean motion 380/(1+k): moon
        // 608 gets 2985000 km and 47.5 degrees a day.
        std::vector<skelmar::builder::SatelliteElements> moons(8);
        for (int k = 0; k < 8; ++k) {
            moons[k].identifier = 601 + k;
            moons[k].a_km = 185000.0 + 400000.0 * k;
            moons[k].n_deg_per_day = 380.0 / (1 + k);
        }
        std::vector<std::string> notes;
        error.clear();
        // This error must name the folder rather than a file, so expect_one_line is not used here.
        if (!skelmar::builder::apply_satellite_secular_terms(folder, 6, moons, notes, error)) {
            if (error.empty() || error.find('\n') != std::string::npos || error.find(folder) == std::string::npos)
                std::abort();
        } else {
            for (const skelmar::builder::SatelliteElements& m : moons)
                (void)skelmar::builder::satellite_position_b1950(m, 1.2e9);
        }
    }
    skelmar::builder::Recipe recipe;
    error.clear();
    if (skelmar::builder::read_recipe(path, recipe, error)) {
        skelmar::builder::UtcFields f;
        // Field 0 of every recipe line is read both as a number and as a time; clearing error
        // after each call keeps each check to its own message.
        for (const skelmar::builder::RecipeLine& l : recipe.lines) {
            double v = 0;
            if (!skelmar::builder::recipe_number(recipe, l, 0, v, error)) expect_one_line(error, path);
            error.clear();
            if (!skelmar::builder::recipe_time(recipe, l, 0, f, error)) expect_one_line(error, path);
            error.clear();
        }
    } else {
        expect_one_line(error, path);
    }
    return 0;
}
