// Number layouts shared by the prompts, the status screen and the status
// lines: fixed-point Fw.d and integer Iw, a number right-aligned in its
// columns, a number too wide for them shown as w asterisks.
#pragma once

#include <cstdint>
#include <string>

namespace skelmar {

// Fw.d: value rounded to d decimals (halves away from zero: 2.5 to "3."),
// right-aligned in w columns. With d = 0 the point is still written
// ("3600."). A zero before the point of a value below 1 is left out only
// when the columns cannot hold it (F4.3 of 0.5 is ".500"). A value that
// rounds to zero has no minus sign. Too wide, or not a finite number: w
// asterisks.
std::string format_fixed(double value, int width, int decimals);

// Iw: the integer right-aligned in w columns; too wide: w asterisks.
std::string format_integer(int64_t value, int width);

}  // namespace skelmar
