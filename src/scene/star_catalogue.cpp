/*
 * Fills the catalogue's zone blocks, either from the built-in table or from the first record of a
 * large star file, and keeps each entry's cosine of declination beside it. Parsing walks the
 * record zone by zone and reports the first problem as a StarRecordResult. load_large_star_file
 * turns any status other than ok into a program stop that names the file.
 */
#include "scene/star_catalogue.hpp"

#include <cmath>

#include "base/program_stop.hpp"
#include "ephemeris/block_format_reader.hpp"
#include "files/little_endian.hpp"

namespace skelmar {

// Declination is stored in units of 1e-8 rad: 157079633 gives 1.57079633 rad and a cosine near 0.
double star_cos_dec(const StarEntry& star) { return std::cos(static_cast<double>(star.dec_1e8) * 1e-8); }

void set_star_entry(StarBlock& block, std::size_t i, const StarEntry& star) {
    block.entries[i] = star;
    block.cos_dec[i] = star_cos_dec(star);
}

void load_built_in_catalogue(StarCatalogue& catalogue) {
    for (std::size_t z = 0; z < static_cast<std::size_t>(star_zone_count); ++z) {
        StarBlock& block = catalogue.zones[z];
        block.count = built_in_star_table.counts[z];
        block.entries = built_in_star_table.entries[z];
        // Cosines are filled for every slot of the table, not only for the first count entries.
        for (std::size_t i = 0; i < block.entries.size(); ++i) block.cos_dec[i] = star_cos_dec(block.entries[i]);
    }
}

StarRecordResult parse_large_star_record(const uint8_t* data, std::size_t size, StarCatalogue& catalogue) {
    std::size_t at = 0;
    for (int32_t zone = 1; zone <= star_zone_count; ++zone) {
        // at never passes size, so the subtraction cannot wrap. Fewer than 2 bytes left means the
        // zone's count is missing.
        if (size - at < 2) return {StarRecordStatus::cut_short, zone, 0};
        // The count is read as signed 16 bits: bytes FF FF give -1, which the next test rejects.
        const int32_t count = static_cast<int16_t>(data[at] | (data[at + 1] << 8));
        at += 2;
        if (count < 0 || count > stars_per_block) return {StarRecordStatus::bad_count, zone, count};
        // The size is divided rather than the count multiplied, so a large count cannot overflow
        // the test.
        if ((size - at) / star_entry_bytes < static_cast<std::size_t>(count))
            return {StarRecordStatus::cut_short, zone, count};
        StarBlock& block = catalogue.zones[static_cast<std::size_t>(zone - 1)];
        // The count is stored before the entries are checked, so a bad entry leaves the earlier
        // zones and this count in place.
        block.count = static_cast<int16_t>(count);
        for (int32_t i = 0; i < count; ++i, at += star_entry_bytes) {
            const StarEntry star = load_star_entry(data + at);
            if (!star_entry_problem(star).empty()) return {StarRecordStatus::bad_entry, zone, count, i + 1, star};
            set_star_entry(block, static_cast<std::size_t>(i), star);
        }
    }
    return {};
}

void load_large_star_file(const std::string& name, StarCatalogue& catalogue) {
    BlockFile file(name);
    std::vector<uint8_t> record;
    if (!file.read_record(record)) stop_on_bad_file(name, "the large star file holds no star record");
    const StarRecordResult result = parse_large_star_record(record.data(), record.size(), catalogue);
    switch (result.status) {
        case StarRecordStatus::ok: return;
        case StarRecordStatus::bad_count:
            stop_on_bad_file(name, "star zone " + std::to_string(result.zone) + " has a count of " +
                                       std::to_string(result.count) + " (0 to 426 allowed)");
        case StarRecordStatus::cut_short:
            stop_on_bad_file(name, "the star record ends inside zone " + std::to_string(result.zone));
        case StarRecordStatus::bad_entry:
            stop_on_bad_file(name, "star " + std::to_string(result.entry) + " of star zone " +
                                       std::to_string(result.zone) + " has " + star_entry_problem(result.star));
    }
}

}  // namespace skelmar
