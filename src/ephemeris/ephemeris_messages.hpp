// Texts shared by the ephemeris readers' one-line stops.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

namespace skelmar {

// An ephemeris time in a message: "1251172560.000 s"; a time far outside
// any mission (or not a number) in exponent form.
inline std::string seconds_text(double t) {
    char text[64];
    if (std::fabs(t) < 1.0e12)
        std::snprintf(text, sizeof text, "%.3f s", t);
    else
        std::snprintf(text, sizeof text, "%.6e s", t);
    return text;
}

}  // namespace skelmar
