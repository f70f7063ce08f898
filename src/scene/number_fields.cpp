#include "scene/number_fields.hpp"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace skelmar {

std::string format_fixed(double value, int width, int decimals) {
    const std::string stars(static_cast<std::size_t>(width > 0 ? width : 0), '*');
    if (!std::isfinite(value) || width <= 0 || decimals < 0) return stars;
    // Halves round away from zero, as fixed-layout listings round them;
    // printf would take an exact tie such as 2.5 to the even digit. The exact
    // decimal expansion tells a tie apart.
    char exact[400];
    std::snprintf(exact, sizeof exact, "%.*f", decimals + 40, std::fabs(value));
    const std::string_view digits = exact;
    const std::size_t last = digits.find('.') + static_cast<std::size_t>(decimals) + 1;
    if (digits.size() > last && digits[last] == '5' &&
        digits.find_first_not_of('0', last + 1) == std::string_view::npos) {
        value = std::nextafter(value, value < 0 ? -HUGE_VAL : HUGE_VAL);
    }
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    // "-0.00": the value rounds to zero, so it is shown without a sign.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    if (decimals == 0) text += '.';
    if (static_cast<int>(text.size()) > width) {
        // The optional zero before the point goes first.
        const std::size_t zero = text.front() == '-' ? 1 : 0;
        if (text.compare(zero, 2, "0.") == 0) text.erase(zero, 1);
    }
    if (static_cast<int>(text.size()) > width) return stars;
    return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

std::string format_integer(int64_t value, int width) {
    const std::string text = std::to_string(value);
    if (width <= 0 || static_cast<int>(text.size()) > width) {
        return std::string(static_cast<std::size_t>(width > 0 ? width : 0), '*');
    }
    return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

}  // namespace skelmar
