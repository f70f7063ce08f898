// Reading the answers typed at the prompts.
//
// A number line holds one number in its first 20 characters, with or
// without a decimal point and exponent ("3600", "-.5", "1.5E3", "2D-1");
// blanks are not significant and an empty or all-blank line reads as 0. A
// line that holds anything else (letters, two points, a value too large for
// a 64-bit real) cannot be read: the result is empty and the caller reports
// the input error.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "ephemeris/time_scales.hpp"

namespace skelmar {

inline constexpr std::size_t number_line_width = 20;

// One real number from a field of fixed width (blanks ignored, all blank = 0).
std::optional<double> read_number_field(std::string_view field);
// The number of a number line: its first 20 characters as one field.
std::optional<double> read_number_line(std::string_view line);
// One integer from a field of fixed width: optional sign and digits, blanks
// ignored, all blank = 0.
std::optional<int32_t> read_integer_field(std::string_view field);

// Six two-column integers in columns 1-2, 4-5, 7-8, 10-11, 13-14 and 16-17
// (the characters between them are skipped; a short line is filled with
// blanks, so an empty line gives six zeros): year - 1900, month, day, hour,
// minute, second.
std::optional<CalendarFields> read_date_line(std::string_view line);

// Free-form input of up to two numbers that may run over several lines:
// values are separated by a comma or blanks (a comma with blanks around it is
// one separator, two commas in a row leave the value between them as it was),
// a line end counts as a blank, and a slash ends the input, leaving the
// values not typed as they were. Feed lines until `done` or `error`.
class ListInput {
public:
    static constexpr int capacity = 2;
    enum class Status { needs_more, done, error };

    explicit ListInput(int wanted) : wanted_(wanted < capacity ? wanted : capacity) {}

    Status feed(std::string_view line);

    // Value k (0-based) when it was typed, empty when it was left out.
    std::optional<double> value(int k) const { return values_[static_cast<std::size_t>(k)]; }

private:
    enum class Last { start, value, comma };
    int wanted_;
    int next_ = 0;
    Last last_ = Last::start;
    std::array<std::optional<double>, capacity> values_{};
};

}  // namespace skelmar
