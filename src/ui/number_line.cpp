/*
 * Turns typed answers into numbers: a fixed-width field is stripped of its blanks and handed to
 * parse_real for reals or checked digit by digit for integers, and an all-blank field reads as
 * zero. read_number_line and read_date_line cut a line into such fields, while ListInput scans
 * free-form values and keeps its slot index and last token between feed calls, so values may
 * continue over several lines.
 */
#include "ui/number_line.hpp"

#include <string>

#include "files/real_number.hpp"

namespace skelmar {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The characters of a field without its blanks.
std::string without_blanks(std::string_view field) {
    std::string kept;
    for (char c : field) {
        if (c != ' ') kept += c;
    }
    return kept;
}

}  // namespace

std::optional<double> read_number_field(std::string_view field) {
    const std::string text = without_blanks(field);
    if (text.empty()) return 0.0;
    return parse_real(text);
}

std::optional<double> read_number_line(std::string_view line) {
    return read_number_field(line.substr(0, number_line_width));
}

std::optional<int32_t> read_integer_field(std::string_view field) {
    const std::string text = without_blanks(field);
    if (text.empty()) return 0;
    std::size_t i = 0;
    const bool negative = text[0] == '-';
    if (text[0] == '+' || text[0] == '-') ++i;
    // At most nine digits (999999999) always fit in int32_t, so the loop below cannot overflow; a
    // sign alone has no digits and fails.
    if (i == text.size() || text.size() - i > 9) return std::nullopt;  // no digits, or beyond 32 bits
    int32_t value = 0;
    for (; i < text.size(); ++i) {
        if (!is_digit(text[i])) return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

std::optional<CalendarFields> read_date_line(std::string_view line) {
    CalendarFields fields{};
    for (std::size_t k = 0; k < fields.size(); ++k) {
        const std::size_t first = 3 * k;  // columns 1, 4, 7, ... (0-based 0, 3, 6, ...)
        // A field starting past the line's end reads as blank and gives 0, and substr clips a
        // field cut short: "85 3" gives 85 and 3, then four zeros.
        const std::string_view field = first < line.size() ? line.substr(first, 2) : std::string_view{};
        const std::optional<int32_t> value = read_integer_field(field);
        if (!value) return std::nullopt;
        fields[k] = *value;
    }
    return fields;
}

ListInput::Status ListInput::feed(std::string_view line) {
    std::size_t i = 0;
    // next_ and last_ persist across calls, so a comma at the start of a new line that follows a
    // value is only a separator.
    while (next_ < wanted_) {
        while (i < line.size() && line[i] == ' ') ++i;
        if (i == line.size()) {
            // A line end is a blank: the values go on on the next line.
            return Status::needs_more;
        }
        const char c = line[i];
        if (c == '/') return Status::done;
        if (c == ',') {
            // A comma straight after another (or at the very start) leaves a
            // value out.
            if (last_ != Last::value) ++next_;
            last_ = Last::comma;
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != ',' && line[end] != '/') ++end;
        const std::optional<double> number = parse_real(line.substr(i, end - i));
        if (!number) return Status::error;
        values_[static_cast<std::size_t>(next_++)] = number;
        last_ = Last::value;
        i = end;
    }
    return Status::done;
}

}  // namespace skelmar
