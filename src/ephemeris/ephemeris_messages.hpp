// Texts shared by the ephemeris readers' one-line stops.
#pragma once

#include <cstdio>
#include <string>

namespace skelmar {

// An ephemeris time in a message: "1251172560.000 s".
inline std::string seconds_text(double t) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f s", t);
    return text;
}

}  // namespace skelmar
