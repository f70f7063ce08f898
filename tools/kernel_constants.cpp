/*
 * Writes the viewer's body constants text for entries 1 to 16 and gathers notes on where each
 * value came from. Planets 1 to 9 take radii and spin periods from the planetary constants, and a
 * pole from the built-in rotation model or else from the kernel turned to B1950. Entries 10 to 14
 * keep defaults, and 15 and 16 get a fixed comet nucleus. Each entry is a pole and body line, a
 * line of 15 zeros, a satellite count, twenty satellite radius lines and twenty periods five to a
 * line. Only the central body's entry fills the report fields.
 */
#include "kernel_constants.hpp"

#include <cmath>
#include <cstdio>
#include <optional>

#include "base/program_stop.hpp"
#include "builder_math.hpp"
#include "geometry/rotation_model.hpp"
#include "kernel_positions.hpp"
#include "kernels/inertial_frames.hpp"

namespace skelmar::builder {

namespace {

// Each call writes one number, so the format must take exactly one double.
void append(std::string& out, const char* format, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, v);
    out += buf;
}

const char* planet_names[10] = {"", "Mercury", "Venus", "Earth", "Mars", "Jupiter",
                                "Saturn", "Uranus", "Neptune", "Pluto"};

// The kernel's pole of body (NAIF code) at tdb, B1950 degrees.
std::optional<std::pair<double, double>> kernel_pole_b1950(const PlanetaryConstants& pck, int32_t body, double tdb) {
    if (!pck.has_rotation(body)) return std::nullopt;
    const BodyOrientation o = pck.orientation(body, tdb);
    // The pole's RA and Dec become a unit vector, rotated by rotation_to_b1950(1) and turned back
    // to degrees with RA folded into [0, 360). The clamp keeps asin defined when rounding puts the
    // z component just past 1.
    const Vec3d u{std::cos(o.pole_dec_deg * deg) * std::cos(o.pole_ra_deg * deg),
                  std::cos(o.pole_dec_deg * deg) * std::sin(o.pole_ra_deg * deg), std::sin(o.pole_dec_deg * deg)};
    const Vec3d b = rotate(*rotation_to_b1950(1), u);
    double ra = std::atan2(b[1], b[0]) / deg;
    if (ra < 0) ra += 360;
    return std::pair{ra, std::asin(std::fmax(-1.0, std::fmin(1.0, b[2]))) / deg};
}

// Spin period, s, from the prime meridian's daily rate (negative for
// retrograde spin); empty without a model.
std::optional<double> spin_period(const PlanetaryConstants& pck, int32_t body, double tdb) {
    if (!pck.has_rotation(body)) return std::nullopt;
    // This is the prime meridian's advance over one day centred on tdb. At 870.5 deg/day the
    // period is 360 / 870.5 x 86400, about 35,731 s. A zero or non-finite difference gives no
    // period.
    const double rate = pck.orientation(body, tdb + 43200).prime_meridian_deg - pck.orientation(body, tdb - 43200).prime_meridian_deg;
    if (rate == 0 || !std::isfinite(rate)) return std::nullopt;
    return 360.0 / rate * 86400.0;
}

double angle_between_deg(double ra1, double dec1, double ra2, double dec2) {
    const V3 a = radec_to_unit(ra1 * deg, dec1 * deg), b = radec_to_unit(ra2 * deg, dec2 * deg);
    // atan2 of the cross and dot products keeps small angles accurate, where acos of the dot
    // product would lose them.
    return std::atan2(norm(cross(a, b)), dot(a, b)) / deg;
}

}  // namespace

KernelConstants make_kernel_constants(const PlanetaryConstants& pck, const std::string& pck_name, int body_number,
                                      double epoch_et, int satellite_count) {
    KernelConstants k;
    const double tdb = tdb_from_et(epoch_et);
    // For body_number 5 this is 599; without its radii the builder stops before writing anything.
    const int32_t centre = 100 * body_number + 99;
    if (!pck.has_radii(centre))
        stop_on_bad_file(pck_name, "no radii for the central body " + std::to_string(centre) + " (BODY" +
                                       std::to_string(centre) + "_RADII)");
    std::string& out = k.text;
    for (int n = 1; n <= 16; ++n) {
        // These are the defaults for any entry the kernels say nothing about: the B1950 north
        // pole, a unit sphere and a one-day spin.
        double pole_ra = 0, pole_dec = 90, radii[3] = {1, 1, 1}, period = 86400;
        const int32_t code = 100 * n + 99;
        if (n <= 9) {
            if (pck.has_radii(code)) {
                const Vec3d r = pck.radii_km(code);
                for (int i = 0; i < 3; ++i) radii[i] = r[static_cast<std::size_t>(i)];
            }
            const std::optional<std::pair<double, double>> kp = kernel_pole_b1950(pck, code, tdb);
            // The built-in model wins over the kernel pole, so the file's pole matches the one the
            // viewer draws the grid with. The kernel pole is still kept for the report.
            const std::optional<RotationAngles> model = rotation_model_angles(n, epoch_et / 86400.0);
            if (model) {
                pole_ra = model->alpha0_deg;
                pole_dec = model->delta0_deg;
            } else if (kp) {
                pole_ra = kp->first;
                pole_dec = kp->second;
            }
            if (const std::optional<double> p = spin_period(pck, code, tdb)) period = *p;
            // Only the central body gets the report fields and notes; other planets are written
            // without any.
            if (n == body_number) {
                k.pole_ra_deg = pole_ra;
                k.pole_dec_deg = pole_dec;
                k.pole_from_model = model.has_value();
                k.kernel_has_pole = kp.has_value();
                if (kp) {
                    k.kernel_pole_ra_deg = kp->first;
                    k.kernel_pole_dec_deg = kp->second;
                    k.pole_difference_deg = angle_between_deg(pole_ra, pole_dec, kp->first, kp->second);
                }
                char buf[320];
                std::snprintf(buf, sizeof buf, "%s: radii %.1f %.1f %.1f km and spin period %.1f s from %s", planet_names[n],
                              radii[0], radii[1], radii[2], period, pck_name.c_str());
                k.notes.push_back(buf);
                if (!pck.has_rotation(code))
                    k.notes.push_back(std::string(planet_names[n]) + ": no rotation model in the planetary constants; a spin period of 1 day is written");
                if (model) {
                    std::snprintf(buf, sizeof buf,
                                  "%s: pole RA %.4f Dec %.4f deg (B1950) from the viewer's built-in rotation model, "
                                  "the one it draws the planet with",
                                  planet_names[n], pole_ra, pole_dec);
                    k.notes.push_back(buf);
                    if (kp) {
                        std::snprintf(buf, sizeof buf,
                                      "%s: the planetary constants' pole is RA %.4f Dec %.4f deg (B1950), %.3f deg "
                                      "from the written one",
                                      planet_names[n], kp->first, kp->second, k.pole_difference_deg);
                        k.notes.push_back(buf);
                    }
                } else if (kp) {
                    std::snprintf(buf, sizeof buf,
                                  "%s: pole RA %.4f Dec %.4f deg (B1950) from the planetary constants (the viewer "
                                  "has no built-in model for it)",
                                  planet_names[n], pole_ra, pole_dec);
                    k.notes.push_back(buf);
                } else {
                    k.notes.push_back(std::string(planet_names[n]) + ": no pole anywhere; the B1950 north pole is written");
                }
            }
        } else if (n >= 15) {
            // Comet slots: a nucleus of 8 x 4 x 4 km turning in 2.2 days.
            radii[0] = 8;
            radii[1] = radii[2] = 4;
            period = 190080;
        }
        append(out, "%.6f", pole_ra);
        append(out, " %.6f", pole_dec);
        for (double r : radii) append(out, " %.4f", r);
        append(out, " %.3f", period);
        // After the period a literal 0 closes the line, and a line of 15 zeros follows.
        out += " 0\n";
        for (int i = 0; i < 15; ++i) out += i ? " 0.0000" : "0.0000";
        out += "\n";
        // The satellite count is the mission's for the central body, one nucleus for comet slots
        // 15 and 16, and none otherwise.
        const int nsat = n == body_number ? satellite_count : (n >= 15 ? 1 : 0);
        out += std::to_string(nsat) + "\n";
        double periods[20] = {0};
        for (int s = 1; s <= 20; ++s) {
            double sr[3] = {0, 0, 0};
            if (n >= 15 && s == 1) {
                sr[0] = 8;
                sr[1] = sr[2] = 4;
                periods[0] = 190080;
            } else if (n <= 9) {
                const int32_t moon = 100 * n + s;
                if (pck.has_radii(moon)) {
                    const Vec3d r = pck.radii_km(moon);
                    for (int i = 0; i < 3; ++i) sr[i] = r[static_cast<std::size_t>(i)];
                } else if (n == body_number && s <= nsat) {
                    sr[0] = sr[1] = sr[2] = 10;
                    k.notes.push_back("satellite " + std::to_string(moon) +
                                      ": no radii in the planetary constants; a sphere of 10 km is written");
                }
                // Periods are looked up only for s up to nsat, which is zero for every planet but
                // the central body, so other planets' moon periods stay 0.
                if (s <= nsat) {
                    if (const std::optional<double> p = spin_period(pck, moon, tdb)) {
                        periods[s - 1] = *p;
                    } else if (n == body_number) {
                        periods[s - 1] = 864000;
                        k.notes.push_back("satellite " + std::to_string(moon) +
                                          ": no rotation model in the planetary constants; a spin period of 10 days is written");
                    }
                }
            }
            append(out, "%.4f", sr[0]);
            append(out, " %.4f", sr[1]);
            append(out, " %.4f\n", sr[2]);
        }
        // Twenty periods, five per line: s = 4, 9, 14 and 19 end a line.
        for (int s = 0; s < 20; ++s) append(out, (s % 5 == 4) ? "%.3f\n" : "%.3f ", periods[s]);
        if (n >= 15) out += "40.000 2000.000 86 2 9 11 0 0\n";  // tail lengths, perihelion of 1986
    }
    k.notes.push_back("rings: none (the kernels hold none)");
    return k;
}

}  // namespace skelmar::builder
