// The landmark file: one record per feature, "identifier number latitude
// mark longitude radius" (body identifier 100 x planet + satellite number;
// landmark number counted from 1 per body; latitude in degrees; mark "W" for
// west longitudes, "E" for east; longitude in degrees; radius of the feature
// in km), ended by a record with identifier 0. Built from landmarks.csv.
#pragma once

#include <string>
#include <vector>

namespace skelmar::builder {

struct LandmarkEntry {
    int identifier = 0, number = 0;
    std::string body, feature;
    double latitude_deg = 0, longitude_deg = 0, radius_km = 0;
    char mark = 'E';
};

// Features of bodies with a known identifier (body_physical.csv), in the
// table's order. A feature without a size gets radius default_radius_km
// (noted in notes).
bool load_landmarks(const std::string& data_dir, double default_radius_km, std::vector<LandmarkEntry>& out,
                    std::vector<std::string>& notes, std::string& error);

std::string make_landmark_text(const std::vector<LandmarkEntry>& landmarks);

}  // namespace skelmar::builder
