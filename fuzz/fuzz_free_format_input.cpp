// Any text read by the free-format reader, with the kinds of values asked
// for taken from the first bytes (as a control file, a constants file or a
// body ephemeris list would ask), gives values or a status; the require_*
// forms end in one ProgramStop. Then the same text as a body ephemeris list.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/program_stop.hpp"
#include "ephemeris/body_ephemeris_list.hpp"
#include "files/free_format_input.hpp"
#include "fuzz_file_scratch.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::size_t script = size < 8 ? size : 8;
    const std::string text(reinterpret_cast<const char*>(data) + script, size - script);

    skelmar::FreeFormatInput in("fuzz.ctr", text);
    // Each value takes at least one character, so 2 x size reads reach the end.
    for (std::size_t i = 0; i < 2 * size + 4; ++i) {
        const uint8_t op = script ? data[i % script] : 0;
        skelmar::ReadStatus status = skelmar::ReadStatus::ok;
        switch (op % 4) {
        case 0: status = in.read_text().status; break;
        case 1: status = in.read_integer().status; break;
        case 2: status = in.read_real().status; break;
        case 3: in.start_next_line(); break;
        }
        if (status == skelmar::ReadStatus::end_of_file) break;
    }

    skelmar::FreeFormatInput strict("fuzz.ctr", text);
    try {
        strict.require_text("mission code", 4);
        strict.require_integer("central body number");
        for (int i = 0; i < 3; ++i) strict.require_real("frame width");
        for (int i = 0; i < 6; ++i) strict.require_text("file name");
    } catch (const skelmar::ProgramStop&) {
    }

    static const std::string path = skelmar::fuzzing::scratch_file("list");
    skelmar::fuzzing::write_input(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    skelmar::EphemerisState state;
    try {
        skelmar::open_body_ephemerides(state, path);
    } catch (const skelmar::ProgramStop&) {
    }
    return 0;
}
