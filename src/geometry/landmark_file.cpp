// Reading the landmark file.
#include "geometry/landmark_file.hpp"

#include <cstdint>
#include <limits>
#include <string_view>

#include "base/program_stop.hpp"
#include "files/file_value_f32.hpp"

namespace skelmar {

namespace {

// One line naming the file, the record and what is wrong with it.
[[noreturn]] void stop_on_bad_record(const FreeFormatInput& input, int32_t record, std::string_view what,
                                     ReadStatus status, std::string_view expected) {
    std::string problem = "landmark record " + std::to_string(record) + ": the " + std::string(what);
    if (status == ReadStatus::end_of_file) {
        problem += " is missing (the file ends inside the record)";
    } else {
        problem += " is not " + std::string(expected);
    }
    stop_on_bad_file(input.file_name(), problem);
}

int32_t require_integer(FreeFormatInput& input, int32_t record, std::string_view what) {
    const ReadResult<int32_t> r = input.read_integer();
    if (!r.ok()) stop_on_bad_record(input, record, what, r.status, "a whole number");
    return r.value;
}

float require_real(FreeFormatInput& input, int32_t record, std::string_view what) {
    const ReadResult<double> r = input.read_real();
    if (!r.ok()) stop_on_bad_record(input, record, what, r.status, "a number");
    const double limit = std::numeric_limits<float>::max();
    if (r.value > limit || r.value < -limit) {
        stop_on_bad_record(input, record, what, ReadStatus::wrong_kind, "a number of usable size");
    }
    return static_cast<float>(r.value);
}

// The hemisphere mark is one character that cannot begin a number: a
// record that lacks its mark would otherwise shift every later value.
char require_mark(FreeFormatInput& input, int32_t record) {
    const ReadResult<std::string> r = input.read_text();
    if (!r.ok()) stop_on_bad_record(input, record, "hemisphere mark", r.status, "one letter");
    const std::string& t = r.value;
    const bool numeric_start = !t.empty() && ((t[0] >= '0' && t[0] <= '9') || t[0] == '+' || t[0] == '-' || t[0] == '.');
    if (t.size() != 1 || numeric_start) {
        stop_on_bad_record(input, record, "hemisphere mark", ReadStatus::wrong_kind, "one letter");
    }
    return t[0];
}

}  // namespace

void read_landmarks(FreeFormatInput& input, LandmarkTable& table, const CircleTables& circles,
                    int32_t body_number, const BodyConstants& constants) {
    for (int32_t record = 1;; ++record) {
        input.start_next_line();
        const ReadResult<int32_t> id = input.read_integer();
        if (id.status == ReadStatus::end_of_file) return;
        if (!id.ok()) stop_on_bad_record(input, record, "body identifier", id.status, "a whole number");
        if (id.value == 0) return;
        // A value just read that no landmark can have: one line naming the
        // file, the value, the record and why.
        const auto refuse = [&](const char* what, double value, const char* reason) {
            stop_on_bad_value(input, "landmark record " + std::to_string(record) + ", " + what, value, reason);
        };
        // Body identifiers are positive; the central body's centre
        // (100 x body number + 99) is how the ephemerides name it, while its
        // landmarks name it by its body number.
        if (id.value < 0) refuse("body identifier", id.value, "it must be above 0 (0 ends the file)");
        if (static_cast<int64_t>(id.value) == 100 * static_cast<int64_t>(body_number) + 99) {
            refuse("body identifier", id.value,
                   "that is the central body's centre; its landmarks name it by its body number");
        }
        LandmarkRecord r;
        r.body_id = id.value;
        r.number = require_integer(input, record, "landmark number");
        if (r.number < 0 || r.number > std::numeric_limits<int16_t>::max()) {
            stop_on_bad_record(input, record, "landmark number", ReadStatus::wrong_kind, "between 0 and 32767");
        }
        r.latitude_deg = require_real(input, record, "latitude");
        if (!(r.latitude_deg >= -90.0f && r.latitude_deg <= 90.0f))
            refuse("latitude", r.latitude_deg, "it must be -90 to 90 degrees");
        r.mark = require_mark(input, record);
        r.longitude_deg = require_real(input, record, "longitude");
        if (!(r.longitude_deg >= -360.0f && r.longitude_deg <= 360.0f))
            refuse("longitude", r.longitude_deg, "it must be -360 to 360 degrees");
        r.radius_km = require_real(input, record, "radius");
        if (!(r.radius_km > 0.0f)) refuse("radius", r.radius_km, "it must be above 0 km");
        add_landmark_record(table, circles, r, body_number, constants);
    }
}

void read_landmark_file(const std::string& file_name, LandmarkTable& table, const CircleTables& circles,
                        int32_t body_number, const BodyConstants& constants) {
    FreeFormatInput input = FreeFormatInput::open(file_name);
    read_landmarks(input, table, circles, body_number, constants);
}

}  // namespace skelmar
