// The one grammar of real numbers in files and typed answers:
//   [sign] (digits [. [digits]] | . digits) [(E|e|D|d) [sign] digits]
// with nothing before or after ("1.5E8", "1.5D8", "-.5", "5.", "+3", "2d-1").
// Blanks are not part of it: the callers split their text first.
#pragma once

#include <optional>
#include <string_view>

namespace skelmar {

// The value of `text` when it is a real of the grammar above whose value is
// a finite 64-bit real (rounded to nearest; a value too small for 64 bits
// reads as a subnormal or 0); empty otherwise ("1.2.3", "1.5E", ".", "inf",
// "0x10", "1e999").
std::optional<double> parse_real(std::string_view text);

}  // namespace skelmar
