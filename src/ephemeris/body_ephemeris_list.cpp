#include "ephemeris/body_ephemeris_list.hpp"

#include "files/free_format_input.hpp"

namespace skelmar {

void open_body_ephemerides(EphemerisState& state, const std::string& list_file_name) {
    FreeFormatInput list = FreeFormatInput::open(list_file_name);
    std::string earth = list.require_text("Earth ephemeris file name");
    std::string planet = list.require_text("planet ephemeris file name");
    std::string satellite = list.require_text("satellite ephemeris file name");
    state.earth_file_name = std::move(earth);
    state.planet_file_name = std::move(planet);
    state.satellite_file_name = std::move(satellite);
}

}  // namespace skelmar
