/*
 * Propagates and assembles mean-element satellite orbits. satellite_position_b1950 advances the
 * mean anomaly, periapsis and node linearly from the epoch and adds an optional libration. It
 * solves Kepler's equation, then rotates the perifocal position onto the reference plane, into
 * J2000 and on to B1950. load_planet_satellites builds those element sets from three CSV tables,
 * one row per moon, filling gaps with stated assumptions recorded in notes. It then passes the
 * list to apply_satellite_secular_terms and, for Jupiter, to lock_galilean_periapses.
 */
#include "satellite_model.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "csv_table.hpp"
#include "frame_conversion.hpp"
#include "galilean_resonance.hpp"
#include "satellite_secular.hpp"
#include "satellite_theory.hpp"
#include "two_body.hpp"

namespace skelmar::builder {

V3 satellite_position_b1950(const SatelliteElements& s, double t) {
    const double dt_days = (jd_from_seconds(t) - s.epoch_jd);
    const double dt_years = dt_days / 365.25;
    // The mean motion n is the rate of the mean longitude (it gives the
    // sidereal period), so the mean anomaly turns at n less the turning of
    // the periapsis and (for a prograde orbit; plus, for a retrograde one)
    // of the node.
    const double sense = s.i_deg > 90 ? -1.0 : 1.0;
    // A zero Pw freezes the periapsis and a negative one regresses it; a zero or negative Pnode
    // freezes the node.
    const double w_rate = s.Pw_years != 0 ? 360.0 / s.Pw_years : 0.0;                // deg per year
    const double node_rate = s.Pnode_years > 0 ? -sense * 360.0 / s.Pnode_years : 0.0;  // deg per year
    // Prograde example: n = 10 deg/day, Pw = 36.525 years and no node period give w_rate ≈ 9.856
    // deg/yr, so M_rate ≈ 10 − 9.856 / 365.25 ≈ 9.973 deg/day.
    const double M_rate = s.n_deg_per_day - (w_rate + sense * node_rate) / 365.25;      // deg per day
    double libration = 0;
    if (s.libration_deg != 0) {
        // The libration's clock is Julian centuries from J2000, not from the element epoch, so its
        // phase does not depend on epoch_jd.
        const double T = (jd_from_seconds(t) - jd_j2000) / 36525.0;
        libration = s.libration_deg * std::sin((s.libration_phase_deg + s.libration_rate_deg_per_century * T) * deg);
    }
    const double M = (s.M_deg + M_rate * dt_days + libration) * deg;
    const double w = s.w_deg + w_rate * dt_years;
    const double node = s.node_deg + node_rate * dt_years;
    const double E = solve_kepler_ellipse(M, s.e);
    const double xp = s.a_km * (std::cos(E) - s.e);
    const double yp = s.a_km * std::sqrt(1 - s.e * s.e) * std::sin(E);
    // Perifocal -> reference plane: R3(-node) R1(-i) R3(-w).
    const M3 orbit_to_plane = mul(rot3(-node * deg), mul(rot1(-s.i_deg * deg), rot3(-w * deg)));
    const V3 in_plane = mul(orbit_to_plane, V3{xp, yp, 0});
    // Reference plane -> J2000 equator: x to the plane's ascending node on
    // the equator, z along the plane's pole.
    const V3 z = unit(s.plane_pole_j2000);
    // The equator's pole crossed with the plane's pole points to the plane's ascending node on the
    // J2000 equator. When the two poles coincide, the product vanishes and x falls back to the
    // J2000 x axis.
    V3 x = cross(V3{0, 0, 1}, z);
    if (norm(x) < 1e-12) x = {1, 0, 0};
    x = unit(x);
    const V3 y = cross(z, x);
    const V3 j2000 = in_plane[0] * x + in_plane[1] * y + in_plane[2] * z;
    return mul(j2000_to_b1950(), j2000);
}

namespace {
// A blank cell gives the fallback; any other text goes through strtod, so text that does not start
// with a number reads as 0.
double number_or(const std::string& s, double fallback) {
    if (s.empty()) return fallback;
    return std::strtod(s.c_str(), nullptr);
}

// Julian date of "1997 Jan. 16.00 TT" style epochs.
bool parse_epoch(const std::string& text, double& jd) {
    int year = 0;
    char month[8] = {0};
    double day = 0;
    // Reads the year, up to three month letters, any dots and spaces, then a fractional day: "1997
    // Jan. 16.00 TT" gives 1997, Jan and 16.00, and the trailing text is ignored.
    if (std::sscanf(text.c_str(), "%d %3s%*[. ] %lf", &year, month, &day) != 3) return false;
    const char* names[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    int m = 0;
    for (int i = 0; i < 12; ++i)
        if (std::string(month) == names[i]) m = i + 1;
    if (m == 0) return false;
    // Julian date on the Gregorian calendar: January and February count as months 13 and 14 of the
    // previous year, and b is the century correction. 2000 Jan. 1.5 gives y = 1999, mm = 13, ia =
    // 19, b = −13 and jd = 2452653 + 428 + 1.5 − 13 − 1524.5 = 2451545.0.
    double ia = 0, y = year, mm = m;
    if (mm <= 2) {
        y -= 1;
        mm += 12;
    }
    ia = std::floor(y / 100);
    const double b = 2 - ia + std::floor(ia / 4);
    jd = std::floor(365.25 * (y + 4716)) + std::floor(30.6001 * (mm + 1)) + day + b - 1524.5;
    return true;
}

// Indexed by planet number, with Mercury as 1; entry 0 is unused.
const char* planet_names[10] = {"", "Mercury", "Venus", "Earth", "Mars", "Jupiter",
                                 "Saturn", "Uranus", "Neptune", "Pluto"};
}  // namespace

bool load_planet_satellites(const std::string& data_dir, int planet_number, int count,
                            std::vector<SatelliteElements>& out, std::vector<std::string>& notes,
                            std::string& error) {
    CsvTable elements, physical, gm;
    if (!read_csv_table(data_dir + "/satellite_mean_elements.csv", elements, error)) return false;
    if (!read_csv_table(data_dir + "/body_physical.csv", physical, error)) return false;
    if (!read_csv_table(data_dir + "/gm.csv", gm, error)) return false;
    const std::string planet = planet_names[planet_number];
    const int prow = physical.find("body", planet);
    const int grow = gm.find("body", planet);
    if (prow < 0 || grow < 0) {
        error = planet + ": no physical or GM row";
        return false;
    }
    const double gm_planet = number_or(gm.get(static_cast<std::size_t>(grow), "gm_planet_km3_s2"), 0);
    // Missing pole cells default to RA 0 and Dec 90, the J2000 equator's pole; a missing GM gives
    // 0.
    V3 planet_pole = radec_to_unit(number_or(physical.get(static_cast<std::size_t>(prow), "pole_ra_deg"), 0) * deg,
                                   number_or(physical.get(static_cast<std::size_t>(prow), "pole_dec_deg"), 90) * deg);
    // Uranus turns backwards about its IAU north pole, and so do its moons:
    // their equatorial elements (small inclinations) refer to the other pole.
    const double w_dot = number_or(physical.get(static_cast<std::size_t>(prow), "w_dot_deg_per_day"), 1);
    // A missing rotation rate defaults to positive, so the pole is flipped only for Uranus with a
    // tabulated negative rate.
    if (w_dot < 0 && planet_number == 7) planet_pole = (-1.0) * planet_pole;
    out.clear();
    for (int k = 1; k <= count; ++k) {
        // Identifiers run 100 × planet + k, so Jupiter's third moon is 503; one missing row fails
        // the whole load.
        const int id = 100 * planet_number + k;
        const int r = elements.find("naif_id", std::to_string(id));
        if (r < 0) {
            error = "satellite " + std::to_string(id) + ": no mean elements";
            return false;
        }
        const std::size_t row = static_cast<std::size_t>(r);
        SatelliteElements s;
        s.name = elements.get(row, "moon");
        s.identifier = id;
        s.a_km = number_or(elements.get(row, "a_km"), 0);
        s.e = number_or(elements.get(row, "e"), 0);
        s.w_deg = number_or(elements.get(row, "w_deg"), 0);
        s.M_deg = number_or(elements.get(row, "M_deg"), 0);
        s.i_deg = number_or(elements.get(row, "i_deg"), 0);
        s.node_deg = number_or(elements.get(row, "node_deg"), 0);
        s.n_deg_per_day = number_or(elements.get(row, "n_deg_per_day"), 0);
        s.Pw_years = number_or(elements.get(row, "Pw_years"), 0);
        s.Pnode_years = number_or(elements.get(row, "Pnode_years"), 0);
        bool theory = false;  // a published orbit theory replaces the row
        if (!apply_satellite_theory(data_dir + "/satellite_theories.csv", s, theory, notes, error)) return false;
        // A moon taken from an orbit theory skips the epoch, mean-motion and plane rules below,
        // but it still goes through the secular terms and the Galilean lock.
        if (theory) {
            out.push_back(s);
            continue;
        }
        if (!parse_epoch(elements.get(row, "epoch"), s.epoch_jd)) {
            s.epoch_jd = jd_j2000;
            notes.push_back(s.name + ": epoch unknown, taken as 2000 January 1.5 TT");
        }
        if (s.n_deg_per_day == 0) {
            // n = sqrt(GM / a³) in radians per second, times 86400 and divided by deg, gives
            // degrees per day.
            s.n_deg_per_day = std::sqrt(gm_planet / (s.a_km * s.a_km * s.a_km)) * 86400.0 / deg;
            notes.push_back(s.name + ": mean motion from Kepler's third law with the planet's GM");
        }
        const std::string plane = elements.get(row, "ref_plane");
        const std::string lra = elements.get(row, "laplace_ra_deg"), ldec = elements.get(row, "laplace_dec_deg");
        if (plane == "laplace" && !lra.empty() && !ldec.empty()) {
            s.plane_pole_j2000 = radec_to_unit(number_or(lra, 0) * deg, number_or(ldec, 0) * deg);
            s.laplace_pole_known = true;
        } else if (plane == "laplace" || plane == "equatorial") {
            s.plane_pole_j2000 = planet_pole;
            notes.push_back(s.name + (plane == "laplace" ? ": Laplace pole unknown, the planet's pole used"
                                                         : ": elements on the planet's equator"));
        } else {
            // Distant moons: plane unknown, the J2000 ecliptic (the Laplace
            // planes of far moons lie near the planet's orbit plane).
            s.plane_pole_j2000 = mul(vsop_ecliptic_to_j2000_equator(), V3{0, 0, 1});
            notes.push_back(s.name + ": reference plane unknown, the J2000 ecliptic used");
        }
        if (s.Pw_years == 0 || s.Pnode_years == 0) notes.push_back(s.name + ": no precession period, fixed ellipse");
        out.push_back(s);
    }
    if (!apply_satellite_secular_terms(data_dir, planet_number, out, notes, error)) return false;
    // The gaps just filled are no longer assumptions.
    for (const SatelliteElements& s : out) {
        const std::string stale[2] = {s.laplace_pole_known ? s.name + ": Laplace pole unknown, the planet's pole used" : "",
                                      s.Pw_years != 0 && s.Pnode_years != 0 ? s.name + ": no precession period, fixed ellipse" : ""};
        for (const std::string& line : stale)
            if (!line.empty()) notes.erase(std::remove(notes.begin(), notes.end(), line), notes.end());
    }
    if (planet_number == 5) lock_galilean_periapses(out, notes);
    return true;
}

}  // namespace skelmar::builder
