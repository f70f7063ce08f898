// The star file: one direct-access record of 5120 bytes per 5 x 5 degree
// cell of the sky, records 1 .. 2592 from the north pole southwards and, in
// each 5-degree band of declination, by right ascension from 0.
//
// A record is a 16-bit little-endian count c (0 .. 426) and c 12-byte star
// entries (star_entry.hpp); the rest of the record is not read.
#pragma once

#include <cstddef>
#include <cstdint>

#include "files/record_file.hpp"
#include "scene/star_catalogue.hpp"

namespace skelmar {

inline constexpr int32_t star_cell_record_bytes = 5120;
inline constexpr int32_t star_cell_records = 2592;

// Record number (1 .. 2592) of the cell holding (alpha, delta), radians,
// alpha in 0 .. 2 pi. With r = INT(alpha 72 / 2pi), d = INT(|delta| 72 / 2pi):
// north (delta >= 0, the equator included) (17 - d) 72 + r + 1, south
// d 72 + r + 1297. Values on the far edges (alpha = 2 pi, |delta| = pi/2)
// are kept in the last cell of their row or band.
int32_t star_cell_record(float alpha, float delta);

// Decodes one cell record (size bytes, at most the 5120 of a record).
// A count outside 0 .. 426 is bad_count (zone unused, count set); a record
// too short for the entries it announces is cut_short; an entry that cannot
// be a star (star_entry_problem) is bad_entry.
StarRecordResult parse_star_cell_record(const uint8_t* data, std::size_t size, StarBlock& block);

// Reads record `record` of the open star file into block. A record past the
// end of the file, one that the file ends inside (shorter than 5120 bytes),
// a bad count and a bad entry stop the program with one line naming the file.
void read_star_cell(RecordFile& file, int32_t record, StarBlock& block);

}  // namespace skelmar
