/*
 * Loads VSOP87 series text files into a VsopPlanet and evaluates them. load_vsop_planet fills
 * series[c][p] from one file per coordinate L, B, R and per power 0..5. vsop_position_km sums each
 * coordinate as a polynomial in tau whose coefficients are the term sums, then converts the
 * spherical L, B, R to Cartesian km.
 */
#include "vsop87_series.hpp"

#include <cmath>
#include <fstream>
#include <sstream>

namespace skelmar::builder {

bool load_vsop_planet(const std::string& dir, const std::string& name, VsopPlanet& out, std::string& error) {
    out = VsopPlanet{};
    out.name = name;
    const char letters[3] = {'L', 'B', 'R'};
    for (int c = 0; c < 3; ++c) {
        for (int p = 0; p < 6; ++p) {
            const std::string path = dir + "/" + name + "." + letters[c] + std::to_string(p) + ".vsop";
            std::ifstream in(path);
            if (!in) {
                // Only power 0 is required. A missing higher power leaves an empty series, which
                // adds 0.
                if (p == 0) {
                    error = path + ": cannot open";
                    return false;
                }
                continue;
            }
            std::string line;
            while (std::getline(in, line)) {
                // Lines holding only blanks, tabs or carriage returns are skipped.
                if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
                std::istringstream fields(line);
                VsopTerm t{};
                // Only the first three numbers are read; further fields on the line are ignored.
                if (!(fields >> t.a >> t.b >> t.c)) {
                    error = path + ": a line without three numbers";
                    return false;
                }
                out.series[static_cast<std::size_t>(c)][static_cast<std::size_t>(p)].push_back(t);
            }
        }
    }
    return true;
}

V3 vsop_position_km(const VsopPlanet& planet, double jd_tdb) {
    // tau: Julian millennia from J2000.
    const double tau = (jd_tdb - jd_j2000) / 365250.0;
    double coord[3];
    for (std::size_t c = 0; c < 3; ++c) {
        double sum = 0, power = 1;
        for (std::size_t p = 0; p < 6; ++p) {
            double s = 0;
            // Each power's coefficient is the sum of A cos(B + C tau), and it is multiplied by tau
            // to the power p.
            for (const VsopTerm& t : planet.series[c][p]) s += t.a * std::cos(t.b + t.c * tau);
            sum += s * power;
            power *= tau;
        }
        coord[c] = sum;
    }
    // L and B are in radians and R is in au, scaled here to km. At jd_tdb equal to jd_j2000, tau
    // is 0 and only the power-0 series contribute.
    const double l = coord[0], b = coord[1], r = coord[2] * au_km;
    return {r * std::cos(b) * std::cos(l), r * std::cos(b) * std::sin(l), r * std::sin(b)};
}

}  // namespace skelmar::builder
