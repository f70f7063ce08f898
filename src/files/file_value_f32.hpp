// Reading a real that the records hold in 32 bits.
#pragma once

#include <cmath>
#include <sstream>
#include <string>
#include <string_view>

#include "base/program_stop.hpp"
#include "files/free_format_input.hpp"

namespace skelmar {

// Stops the program on the file's latest value, with one line naming the
// file: "value N (what) is <value>: <reason>".
[[noreturn]] inline void stop_on_bad_value(const FreeFormatInput& in, std::string_view what, double value,
                                           std::string_view reason) {
    std::ostringstream line;
    line << "value " << in.values_read() << " (" << what << ") is " << value << ": " << reason;
    stop_on_bad_file(in.file_name(), line.str());
}

// `value`, just read as the file's latest value, held as a 32-bit real. A
// number beyond the 32-bit range (about 3.4e38) cannot be held and would
// enter the picture as an infinity: it stops the program with one line
// naming the file and the value, like a value of the wrong kind.
inline float held_as_f32(const FreeFormatInput& in, std::string_view what, double value) {
    const float held = static_cast<float>(value);
    if (!std::isfinite(held)) stop_on_bad_value(in, what, value, "it is beyond the 32-bit range of about 3.4e38");
    return held;
}

// The next value as a 32-bit real (see held_as_f32).
inline float require_real_f32(FreeFormatInput& in, std::string_view what) {
    return held_as_f32(in, what, in.require_real(what));
}

}  // namespace skelmar
