// Writes the viewer's built-in star table from the kstars-data catalogue:
//   skelmar_star_table [output.cpp] [stars.dat]
// Default output src/scene/star_catalogue_table.cpp of the source tree.
// Prints the number of stars per zone.
#include <cstdio>
#include <fstream>
#include <string>

#include "star_table_source.hpp"

int main(int argc, char** argv) {
    using namespace skelmar::builder;
    const std::string out_path = argc > 1 ? argv[1] : SKELMAR_SOURCE_TABLE;
    const std::string catalogue_path = argc > 2 ? argv[2] : "/usr/share/kstars/stars.dat";
    std::vector<CatalogueStar> catalogue;
    std::string error;
    if (!load_star_catalogue(catalogue_path, catalogue, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const StarTableZones zones = built_in_star_zones(catalogue);
    std::ofstream out(out_path, std::ios::binary);
    out << built_in_star_table_source(zones);
    if (!out) {
        std::fprintf(stderr, "%s: cannot write\n", out_path.c_str());
        return 1;
    }
    for (std::size_t z = 0; z < 4; ++z)
        std::printf("zone %zu: %zu stars (%d to magnitude 5.0 left out)\n", z + 1, zones.zones[z].size(),
                    zones.dropped[z]);
    return 0;
}
