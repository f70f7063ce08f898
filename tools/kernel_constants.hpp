// The body constants file of a mission built from kernels: radii and spin
// periods from a planetary constants kernel, the central body's pole from
// the viewer's own rotation model where it has one.
//
// The viewer draws a planet's grid about the pole of its built-in rotation
// model, but turns the picture to the planet's equator (the view over the
// pole, the sub-observer latitude) with the pole of the constants file. The
// two must be the same pole, so the file carries the model's pole, evaluated
// at the given time; only a body without a built-in model gets the kernel's
// pole (turned from J2000 to B1950). The kernel's pole is still worked out
// for the report: the built-in models are older than the kernels' (Neptune's
// is the pole known before the 1989 flyby, about 4 degrees from the one
// measured then).
#pragma once

#include <string>
#include <vector>

#include "kernels/planetary_constants.hpp"

namespace skelmar::builder {

struct KernelConstants {
    std::string text;                  // the whole file, entries 1 to 16
    double pole_ra_deg = 0, pole_dec_deg = 90;  // written for the central body, B1950
    bool pole_from_model = false;      // the viewer's built-in rotation model
    bool kernel_has_pole = false;
    double kernel_pole_ra_deg = 0, kernel_pole_dec_deg = 0;  // the kernel's, B1950, with periodic terms
    double pole_difference_deg = 0;    // angle between the two
    std::vector<std::string> notes;    // what came from where, what was assumed
};

// body_number 1..9; epoch_et: ephemeris seconds from 1950 at which poles
// are evaluated; satellite_count: satellites in the mission's satellite file.
// Stops with one line naming the kernel when it holds no radii for the
// central body (its centre, code 100 x body_number + 99).
KernelConstants make_kernel_constants(const PlanetaryConstants& pck, const std::string& pck_name, int body_number,
                                      double epoch_et, int satellite_count);

}  // namespace skelmar::builder
