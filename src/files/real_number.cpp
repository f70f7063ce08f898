/*
 * Checks text against the real-number grammar one character at a time while copying it into a
 * string whose exponent letter is always 'e', then converts that copy with strtod. Any text the
 * scan rejects, or a value that reads as infinite, gives an empty result.
 */
#include "files/real_number.hpp"

#include <cmath>
#include <cstdlib>
#include <string>

namespace skelmar {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<double> parse_real(std::string_view text) {
    // The text with the exponent letter as 'e', which strtod reads.
    std::string normal;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) normal += text[i++];
    std::size_t mantissa_digits = 0;
    while (i < text.size() && is_digit(text[i])) normal += text[i++], ++mantissa_digits;
    if (i < text.size() && text[i] == '.') {
        normal += text[i++];
        while (i < text.size() && is_digit(text[i])) normal += text[i++], ++mantissa_digits;
    }
    // Needs a digit before or after the point, so "." and "+" fail here while "5." and ".5" pass.
    if (mantissa_digits == 0) return std::nullopt;
    // strtod does not read a D exponent, so it is rewritten as 'e': "2d-1" becomes "2e-1".
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        normal += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) normal += text[i++];
        std::size_t exponent_digits = 0;
        while (i < text.size() && is_digit(text[i])) normal += text[i++], ++exponent_digits;
        if (exponent_digits == 0) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(normal.c_str(), &end);
    if (end != normal.c_str() + normal.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace skelmar
