// The star files: the 5 x 5 degree cell file (2592 direct-access records of
// 5120 bytes: a 16-bit count and up to 426 entries of 12 bytes) and the
// large star file (one logical record of the block format: four zones, each
// a 16-bit count and up to 426 entries), from the Hipparcos/Tycho-derived
// catalogue of kstars-data (/usr/share/kstars/stars.dat, GPL, (C) Jason
// Harris 2003; 125982 stars to magnitude 9.0, J2000 positions with proper
// motions). Positions are carried to epoch 1990 with the proper motions and
// turned to the B1950 mean equator and equinox; entries are right ascension
// and declination in units of 1e-8 rad and the magnitude code
// 100 x (tenths of magnitude) +- spectral class code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace skelmar::builder {

struct CatalogueStar {
    int32_t ra_1e8 = 0;      // 0 .. 2 pi
    int32_t dec_1e8 = 0;
    int32_t magnitude_code = 0;
    int32_t m10 = 0;         // magnitude in tenths (for sorting)
};

bool load_star_catalogue(const std::string& path, std::vector<CatalogueStar>& out, std::string& error);

// Spectral class code of a two-character type ("A0", "M?", "N?"): tens digit
// O B A F G K M = 1..7, units digit the subclass (0 when unknown); 0 for any
// other type.
int32_t spectral_class_code(char type, char subclass);

// 100 m10 + c for m10 >= 0, 100 m10 - c below.
int32_t magnitude_code(int32_t m10, int32_t class_code);

// Record number 1..2592 of the cell holding (ra, dec), radians; a star on
// the equator goes to the northern band.
int32_t star_cell_of(double ra, double dec);

// The whole cell file (2592 x 5120 bytes), the brightest 426 stars per cell.
std::vector<uint8_t> encode_cell_star_file(const std::vector<CatalogueStar>& stars);

// The large star file's logical record: per zone the brightest 426 stars.
std::vector<uint8_t> encode_large_star_record(const std::vector<CatalogueStar>& stars);

}  // namespace skelmar::builder
