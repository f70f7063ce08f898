/*
 * Reads the star catalogue into CatalogueStar records and packs them into the two binary star
 * files. load_star_catalogue parses each fixed-column line, carries the J2000 position back ten
 * years with the proper motions, rotates it to B1950, and stores the angles as integers of 1e-8
 * rad together with a magnitude code. Both encoders then group the stars, either into 2592 cells
 * by star_cell_of or into four zones. They keep each group's brightest 426 through a stable sort
 * on m10, then write a little-endian 16-bit count followed by 12-byte entries.
 */
#include "star_files.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "builder_math.hpp"
#include "files/little_endian.hpp"
#include "frame_conversion.hpp"

namespace skelmar::builder {

namespace {
constexpr int stars_per_cell = 426;
// A full cell takes 426 entries of 12 bytes plus the 2-byte count, which is 5114 bytes, so every
// record ends in at least 6 zero bytes.
constexpr int cell_record_bytes = 5120;
constexpr int cell_records = 2592;

double field(const std::string& line, std::size_t from, std::size_t count) {
    // Takes count characters starting at from; strtod turns a blank field into 0.
    return std::strtod(line.substr(from, count).c_str(), nullptr);
}

// Brightest first; ties in catalogue position order so the result is fixed.
void sort_by_brightness(std::vector<CatalogueStar>& v) {
    std::stable_sort(v.begin(), v.end(), [](const CatalogueStar& a, const CatalogueStar& b) { return a.m10 < b.m10; });
}

// Writes the low byte first, and only the low 16 bits of v.
void append_i16(std::vector<uint8_t>& out, int v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void append_entry(std::vector<uint8_t>& out, int32_t ra, const CatalogueStar& s) {
    uint8_t b[12];
    store_i32_le(b, ra);
    store_i32_le(b + 4, s.dec_1e8);
    store_i32_le(b + 8, s.magnitude_code);
    out.insert(out.end(), b, b + 12);
}
}  // namespace

int32_t spectral_class_code(char type, char subclass) {
    const std::string classes = "OBAFGKM";
    const std::size_t k = classes.find(type);
    if (k == std::string::npos || type == '\0') return 0;
    // For example 'G','5' gives 5 * 10 + 5 = 55, and a subclass that is not a digit, such as '?',
    // leaves 50.
    const int32_t tens = static_cast<int32_t>(k + 1) * 10;
    return tens + ((subclass >= '0' && subclass <= '9') ? subclass - '0' : 0);
}

int32_t magnitude_code(int32_t m10, int32_t class_code) {
    // The class code takes the sign of the magnitude, so truncating division by 100 returns m10:
    // m10 = 45 with class 55 gives 4555, and m10 = -5 gives -555.
    return m10 >= 0 ? 100 * m10 + class_code : 100 * m10 - class_code;
}

int32_t star_cell_of(double ra, double dec) {
    const double scale = 72.0 / (2 * pi);
    // scale turns radians into 5-degree steps, and min puts RA of a full turn and |dec| of pi/2
    // into the last column or band. For example ra 0.1 and dec 0.5 give r = 1 and d = 5, so the
    // record is (17 - 5) * 72 + 1 + 1 = 866.
    const int r = std::min(71, static_cast<int>(ra * scale));
    const int d = std::min(17, static_cast<int>(std::fabs(dec) * scale));
    // Northern records 1..1296 start at the pole band. Southern records 1297..2592 start at the
    // equator band and run toward the south pole.
    return dec >= 0 ? (17 - d) * 72 + r + 1 : d * 72 + r + 1297;
}

bool load_star_catalogue(const std::string& path, std::vector<CatalogueStar>& out, std::string& error) {
    out.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open";
        return false;
    }
    const M3 to_b1950 = j2000_to_b1950();
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line.size() < 58) {
            error = path + ": a star line shorter than 58 characters";
            return false;
        }
        // J2000 position: RA hhmmss.ss, Dec sddmmss.s; proper motions in
        // mas per year (RA component already times cos Dec).
        const double ra_h = field(line, 0, 2), ra_m = field(line, 2, 2), ra_s = field(line, 4, 5);
        const bool south = line[10] == '-';
        const double de_d = field(line, 11, 2), de_m = field(line, 13, 2), de_s = field(line, 15, 4);
        double ra = (ra_h + ra_m / 60 + ra_s / 3600) * 15 * deg;
        double dec = (de_d + de_m / 60 + de_s / 3600) * deg * (south ? -1 : 1);
        const double pm_ra = field(line, 20, 9), pm_dec = field(line, 29, 9);
        const double years = 1990.0 - 2000.0;
        // years is -10, and mas divided by 3.6e6 gives degrees. The RA rate is divided by cos(dec)
        // because the catalogue gives it already multiplied by cos Dec.
        ra += pm_ra * years / 3.6e6 * deg / std::cos(dec);
        dec += pm_dec * years / 3.6e6 * deg;
        const V3 v = mul(to_b1950, radec_to_unit(ra, dec));
        double ra_b = std::atan2(v[1], v[0]);
        if (ra_b < 0) ra_b += 2 * pi;
        // Clamping keeps rounding error in v[2] from taking asin outside [-1, 1].
        const double dec_b = std::asin(std::fmax(-1.0, std::fmin(1.0, v[2])));
        CatalogueStar s;
        s.ra_1e8 = static_cast<int32_t>(std::lround(ra_b * 1e8));
        // 2 pi times 1e8 rounds to 628318531, so an RA that rounds up to a full turn wraps to 0
        // and the stored range stays below a full turn.
        if (s.ra_1e8 >= 628318531) s.ra_1e8 -= 628318531;
        s.dec_1e8 = static_cast<int32_t>(std::lround(dec_b * 1e8));
        s.m10 = static_cast<int32_t>(std::lround(field(line, 45, 6) * 10));
        s.magnitude_code = magnitude_code(s.m10, spectral_class_code(line[56], line[57]));
        out.push_back(s);
    }
    return true;
}

std::vector<uint8_t> encode_cell_star_file(const std::vector<CatalogueStar>& stars) {
    std::vector<std::vector<CatalogueStar>> cells(cell_records);
    for (const CatalogueStar& s : stars) {
        const int n = star_cell_of(s.ra_1e8 * 1e-8, s.dec_1e8 * 1e-8);
        // star_cell_of numbers records from 1, so subtracting 1 gives the vector index.
        cells[static_cast<std::size_t>(n - 1)].push_back(s);
    }
    std::vector<uint8_t> out;
    out.reserve(static_cast<std::size_t>(cell_records) * cell_record_bytes);
    for (std::vector<CatalogueStar>& cell : cells) {
        sort_by_brightness(cell);
        if (cell.size() > stars_per_cell) cell.resize(stars_per_cell);
        const std::size_t start = out.size();
        append_i16(out, static_cast<int>(cell.size()));
        for (const CatalogueStar& s : cell) append_entry(out, s.ra_1e8, s);
        // Padding makes record n start at byte (n - 1) * 5120, and the whole output is 2592 * 5120
        // = 13271040 bytes.
        out.resize(start + cell_record_bytes, 0);
    }
    return out;
}

std::vector<uint8_t> encode_large_star_record(const std::vector<CatalogueStar>& stars) {
    // Zones: 1 north with RA 0..pi, 2 north with RA -pi..0, 3 and 4 the same
    // in the south; right ascensions stored in -pi..pi.
    std::vector<std::vector<CatalogueStar>> zones(4);
    for (const CatalogueStar& s : stars) {
        // 314159265 is pi times 1e8, so east means RA below pi.
        const bool east = s.ra_1e8 < 314159265;
        const std::size_t z = (s.dec_1e8 >= 0 ? 0 : 2) + (east ? 0 : 1);
        zones[z].push_back(s);
    }
    std::vector<uint8_t> out;
    for (std::vector<CatalogueStar>& zone : zones) {
        sort_by_brightness(zone);
        if (zone.size() > stars_per_cell) zone.resize(stars_per_cell);
        // Zones are not padded, so each one takes 2 + 12 * count bytes.
        append_i16(out, static_cast<int>(zone.size()));
        for (const CatalogueStar& s : zone)
            append_entry(out, s.ra_1e8 < 314159265 ? s.ra_1e8 : s.ra_1e8 - 628318531, s);
    }
    return out;
}

}  // namespace skelmar::builder
