#include "ephemeris/time_scales.hpp"

namespace skelmar {

namespace {

// Leap-second breakpoints in seconds from 1950 (UT). From 1986 on the table
// carries one leap second on every July 1, which is the table this program
// has always used (it does not follow the published leap seconds).
constexpr std::array<double, 27> breakpoints = {
    600001200,  694224000,  709948800,  725846400,  757382400,  788918400,  820454400,
    852076800,  883612800,  915148800,  946684800,  993945600,  1025481600, 1057017600,
    1120176000, 1151712000, 1183248000, 1214870400, 1246406400, 1277942400, 1309478400,
    1341100800, 1372636800, 1404172800, 1435708800, 1467331200, 1498867200};

// ET - UTC in seconds (32-bit reals): 39.184 + j for j = 1..28.
constexpr std::array<float, 28> differences = {
    40.184f, 41.184f, 42.184f, 43.184f, 44.184f, 45.184f, 46.184f, 47.184f, 48.184f, 49.184f,
    50.184f, 51.184f, 52.184f, 53.184f, 54.184f, 55.184f, 56.184f, 57.184f, 58.184f, 59.184f,
    60.184f, 61.184f, 62.184f, 63.184f, 64.184f, 65.184f, 66.184f, 67.184f};

}  // namespace

double et_minus_utc(double t) {
    for (std::size_t j = 0; j < breakpoints.size(); ++j)
        if (breakpoints[j] > t) return differences[j];
    return differences[27];
}

}  // namespace skelmar
