// Any bytes read as a large star file or as a star file of 5 x 5 degree
// cells fill the catalogue or a cell, or end in one ProgramStop; the
// selection over whatever stars were read never reads outside its tables.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "base/program_stop.hpp"
#include "state/program_state.hpp"
#include "fuzz_file_scratch.hpp"
#include "scene/star_catalogue.hpp"
#include "scene/star_cell.hpp"
#include "scene/star_field.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace skelmar;
    static const std::string path = fuzzing::scratch_file("fuzz_star_files");
    fuzzing::write_input(path, data, size);

    // Large star file, then a wide field over the stars it gave.
    auto field = std::make_unique<StarField>();
    MissionSetup mission;
    mission.star_file.assign("none");
    mission.large_star_file.assign(path);
    ViewSettings view;
    view.field_of_view = 1.0f;
    view.star_limit_milli = 99999;
    try {
        select_stars(*field, mission, view, Mat3d::identity(), 1.0, 0.3);
    } catch (const ProgramStop&) {
    }

    // Cell file: the trial read of record 1 and the first records.
    auto block = std::make_unique<StarBlock>();
    RecordFile cells;
    try {
        cells.open(path, star_cell_record_bytes);
        for (int32_t n = 1; n <= 3; ++n) read_star_cell(cells, n, *block);
    } catch (const ProgramStop&) {
    }
    parse_star_cell_record(data, size, *block);
    return 0;
}
