// The viewer's built-in star table (src/scene/star_catalogue_table.cpp),
// written as C++ source from the star catalogue the builder reads
// (star_files.hpp): every star to magnitude 5.0, B1950 at epoch 1990, in
// the four zones of the catalogue (north / south of the equator, right
// ascension 0 .. pi / -pi .. 0), at most 426 per zone (the brightest are
// kept when a zone would overflow). Within a zone the stars run through the
// 5 x 5 degree cells in the star file's record order (north pole first, by
// right ascension from 0 within a band) and by right ascension within a cell.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "star_files.hpp"

namespace skelmar::builder {

inline constexpr int32_t built_in_table_faintest_m10 = 50;  // magnitude 5.0

struct StarTableZones {
    // Zone stars with right ascension as stored (-pi .. pi), 1e-8 rad.
    std::array<std::vector<CatalogueStar>, 4> zones;
    std::array<int32_t, 4> dropped{};  // stars to magnitude 5.0 left out because a zone was full
};

StarTableZones built_in_star_zones(const std::vector<CatalogueStar>& catalogue);

// The full text of star_catalogue_table.cpp.
std::string built_in_star_table_source(const StarTableZones& zones);

}  // namespace skelmar::builder
