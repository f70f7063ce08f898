#include "scene/star_cell.hpp"

#include <array>
#include <string>

#include "base/program_stop.hpp"

namespace skelmar {

namespace {
// Cells per turn over a full circle: 72 / (2 pi), the cells being 5 degrees wide.
constexpr float cells_per_radian = 11.45916f;

// INT(angle x 72 / 2pi), kept within 0 .. last so that an angle on the far
// edge (2 pi, or a pole) or a stray value cannot name a record outside its
// band or row.
int32_t cell_index(float angle_rad, int32_t last) {
    const float cells = angle_rad * cells_per_radian;
    if (!(cells >= 0.0f)) return 0;  // negative or not a number
    if (cells >= static_cast<float>(last)) return last;
    return static_cast<int32_t>(cells);
}
}  // namespace

int32_t star_cell_record(float alpha, float delta) {
    const int32_t r = cell_index(alpha, 71);
    // A declination of exactly 0 belongs to the band 0 to 5 degrees north,
    // as the star files are written (a star on the equator is filed there).
    if (delta >= 0.0f) {
        const int32_t d = cell_index(delta, 17);
        return (17 - d) * 72 + r + 1;
    }
    const int32_t d = cell_index(-delta, 17);
    return d * 72 + r + 1297;
}

StarRecordResult parse_star_cell_record(const uint8_t* data, std::size_t size, StarBlock& block) {
    if (size < 2) return {StarRecordStatus::cut_short, 0, 0};
    const int32_t count = static_cast<int16_t>(data[0] | (data[1] << 8));
    if (count < 0 || count > stars_per_block) return {StarRecordStatus::bad_count, 0, count};
    if ((size - 2) / star_entry_bytes < static_cast<std::size_t>(count))
        return {StarRecordStatus::cut_short, 0, count};
    block.count = static_cast<int16_t>(count);
    for (int32_t i = 0; i < count; ++i) {
        const StarEntry star = load_star_entry(data + 2 + star_entry_bytes * static_cast<std::size_t>(i));
        if (!star_entry_problem(star).empty()) return {StarRecordStatus::bad_entry, 0, count, i + 1, star};
        set_star_entry(block, static_cast<std::size_t>(i), star);
    }
    return {};
}

void read_star_cell(RecordFile& file, int32_t record, StarBlock& block) {
    std::array<uint8_t, star_cell_record_bytes> buffer{};
    const std::string which = "star cell record " + std::to_string(record);
    switch (file.read(record, buffer.data())) {
        case RecordReadStatus::ok: break;
        case RecordReadStatus::before_first:
        case RecordReadStatus::past_end: stop_on_bad_file(file.name(), which + " lies past the end of the file");
        case RecordReadStatus::cut_short: stop_on_bad_file(file.name(), "the file ends inside " + which);
    }
    const StarRecordResult result = parse_star_cell_record(buffer.data(), buffer.size(), block);
    if (result.status == StarRecordStatus::bad_entry)
        stop_on_bad_file(file.name(), "star " + std::to_string(result.entry) + " of " + which + " has " +
                                          star_entry_problem(result.star));
    if (result.status != StarRecordStatus::ok)
        stop_on_bad_file(file.name(), which + " has a star count of " + std::to_string(result.count) +
                                          " (0 to 426 allowed)");
}

}  // namespace skelmar
