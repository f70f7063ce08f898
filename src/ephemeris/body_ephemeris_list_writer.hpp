// Writer of the body ephemeris list: a text file naming the Earth, planet
// and satellite ephemeris files, one quoted name per line (names up to 80
// characters; a quote inside a name is doubled, as the free-format reader
// expects).
#pragma once

#include <string>

#include "files/write_result.hpp"

namespace skelmar {

WriteResult write_body_ephemeris_list(const std::string& path, const std::string& earth_file,
                                      const std::string& planet_file, const std::string& satellite_file);

}  // namespace skelmar
