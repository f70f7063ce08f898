/*
 * Reads the landmark table and the body table from the data directory and produces the text of the
 * landmark file. load_landmarks joins each feature to its body's NAIF identifier. It skips
 * features it cannot place, fills a missing size with the given default, and numbers the features
 * per body. make_landmark_text formats the resulting entries in their given order and appends the
 * terminating record.
 */
#include "landmark_file_writer.hpp"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "csv_table.hpp"

namespace skelmar::builder {

bool load_landmarks(const std::string& data_dir, double default_radius_km, std::vector<LandmarkEntry>& out,
                    std::vector<std::string>& notes, std::string& error) {
    CsvTable table, phys;
    if (!read_csv_table(data_dir + "/landmarks.csv", table, error)) return false;
    if (!read_csv_table(data_dir + "/body_physical.csv", phys, error)) return false;
    std::map<std::string, int> next_number;
    out.clear();
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        LandmarkEntry e;
        e.body = table.get(i, "body");
        e.feature = table.get(i, "feature");
        const int row = phys.find("body", e.body);
        // A feature whose body has no row in body_physical.csv is dropped without a note, unlike a
        // feature without a position.
        if (row < 0) continue;
        e.identifier = std::atoi(phys.get(static_cast<std::size_t>(row), "naif_id").c_str());
        const std::string lat = table.get(i, "lat_deg"), lon = table.get(i, "lon_deg");
        if (lat.empty() || lon.empty()) {
            notes.push_back(e.body + " " + e.feature + ": no position, left out");
            continue;
        }
        e.latitude_deg = std::strtod(lat.c_str(), nullptr);
        e.longitude_deg = std::strtod(lon.c_str(), nullptr);
        // Any lon_dir other than "W", including an empty one, is written as east.
        e.mark = table.get(i, "lon_dir") == "W" ? 'W' : 'E';
        const std::string radius = table.get(i, "radius_km");
        if (radius.empty()) {
            e.radius_km = default_radius_km;
            // The note shows the default truncated to whole km, for example 20.0 is written as
            // "20".
            notes.push_back(e.body + " " + e.feature + ": no size, drawn with a radius of " +
                            std::to_string(static_cast<int>(default_radius_km)) + " km");
        } else {
            e.radius_km = std::strtod(radius.c_str(), nullptr);
        }
        // The count for each body starts at 1 and only advances for kept rows, so a body's numbers
        // stay consecutive even when some of its features are skipped.
        e.number = ++next_number[e.body];
        out.push_back(e);
    }
    return true;
}

std::string make_landmark_text(const std::vector<LandmarkEntry>& landmarks) {
    std::string out;
    char buf[128];
    for (const LandmarkEntry& e : landmarks) {
        std::snprintf(buf, sizeof buf, "%d %d %.3f %c %.3f %.3f\n", e.identifier, e.number, e.latitude_deg, e.mark,
                      e.longitude_deg, e.radius_km);
        out += buf;
    }
    // The identifier 0 record ends the file, and it is written even when the list is empty.
    out += "0 0 0.0 E 0.0 0.0\n";
    return out;
}

}  // namespace skelmar::builder
