/*
 * Fills gaps in a planet's satellite elements from satellite_secular_terms.csv and
 * zonal_harmonics.csv. zonal_secular_rates turns the planet's J2 and J4 into periapsis and node
 * rates. A first pass over the moons with a terms row measures how far the tabulated periods
 * depart from these computed rates. A second pass validates each row, fills only the periods still
 * zero, sets Laplace poles and librations, and records a source, an uncertainty and a note for
 * each. A bad cell or missing column returns false with error, which can leave moons partly
 * updated.
 */
#include "satellite_secular.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "csv_table.hpp"
#include "frame_conversion.hpp"

namespace skelmar::builder {

// Returns the longitude-of-periapsis rate w and the node rate −w, in deg/day. Example: n = 100
// deg/day, R/a = 0.2, J2 = 0.015 and J4 = 0 give x2 = 0.04 and w = 0.09 deg/day. The node then
// turns at −32.87 deg/yr, a period of about 10.95 years.
ZonalRates zonal_secular_rates(double n_deg_per_day, double a_km, double ref_radius_km, double j2, double j4) {
    const double x2 = (ref_radius_km / a_km) * (ref_radius_km / a_km);
    const double w = n_deg_per_day * (1.5 * j2 * x2 - 3.75 * j4 * x2 * x2);
    return {w, -w};
}

namespace {

// A cell: blank leaves has=false; otherwise the whole cell must be a finite number.
bool cell(const CsvTable& t, std::size_t r, const char* column, const std::string& where, double& value, bool& has,
          std::string& error) {
    // A blank cell is not an error; it only sets has to false and leaves value untouched.
    const std::string s = t.get(r, column);
    has = !s.empty();
    if (!has) return true;
    char* end = nullptr;
    errno = 0;
    value = std::strtod(s.c_str(), &end);
    // Rejects empty parses, trailing characters, range errors, infinities and NaN, so '12abc' and
    // '1e999' both fail.
    if (end == s.c_str() || *end != '\0' || errno != 0 || !std::isfinite(value)) {
        error = where + ": column " + column + " is not a number: '" + s + "'";
        return false;
    }
    return true;
}

// Half a unit of the last printed digit of a cell, relative to its value:
// the rounding of a published number.
double rounding_of(const std::string& text, double value) {
    // Counts the digits after the point: "12.345" has three, giving 0.0005 / 12.345 ≈ 4.05e-5. A
    // cell with no point counts as half a unit.
    const std::size_t dot = text.find('.');
    const int decimals = dot == std::string::npos ? 0 : static_cast<int>(text.size() - dot - 1);
    return 0.5 * std::pow(10.0, -decimals) / std::fabs(value);
}

std::string fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

}  // namespace

bool apply_satellite_secular_terms(const std::string& data_dir, int planet_number,
                                   std::vector<SatelliteElements>& moons, std::vector<std::string>& notes,
                                   std::string& error) {
    const std::string terms_path = data_dir + "/satellite_secular_terms.csv";
    const std::string zonal_path = data_dir + "/zonal_harmonics.csv";
    CsvTable terms, zonal;
    // Both tables must exist and carry every column below, even when this planet has no row in
    // them.
    if (!read_csv_table(terms_path, terms, error) || !read_csv_table(zonal_path, zonal, error)) return false;
    for (const char* c : {"naif_id", "Pw_years", "Pnode_years", "periapsis_longitude_rate_deg_per_year",
                          "laplace_ra_deg", "laplace_dec_deg", "libration_deg", "libration_rate_deg_per_century",
                          "libration_phase_deg", "libration_uncertainty_deg"})
        if (terms.column(c) < 0) {
            error = terms_path + ": no column " + c;
            return false;
        }
    for (const char* c : {"naif_id", "ref_radius_km", "j2", "j4"})
        if (zonal.column(c) < 0) {
            error = zonal_path + ": no column " + c;
            return false;
        }

    // The planet's zonal harmonics, when listed.
    bool have_zonal = false;
    double radius = 0, j2 = 0, j4 = 0;
    // The planet's own row is 100 × planet + 99, for example 599 for Jupiter. Without it
    // have_zonal stays false and nothing is computed from harmonics.
    const int zrow = zonal.find("naif_id", std::to_string(100 * planet_number + 99));
    if (zrow >= 0) {
        const std::size_t r = static_cast<std::size_t>(zrow);
        const std::string where = zonal_path + ": planet " + std::to_string(100 * planet_number + 99);
        bool h1 = false, h2 = false, h3 = false;
        if (!cell(zonal, r, "ref_radius_km", where, radius, h1, error) || !cell(zonal, r, "j2", where, j2, h2, error) ||
            !cell(zonal, r, "j4", where, j4, h3, error))
            return false;
        // Once the row exists, all three harmonic cells must be present; a partial row is an
        // error, unlike a missing one.
        if (!h1 || !h2 || !h3 || radius <= 0 || j2 <= 0 || j2 > 0.1 || std::fabs(j4) > 0.1) {
            error = where + ": reference radius, J2 and J4 must be given (radius > 0, 0 < J2 < 0.1, |J4| < 0.1)";
            return false;
        }
        have_zonal = true;
    }

    // First pass: the published periods beside the computed ones, for the
    // spread that sets the computed rates' uncertainty.
    double largest_spread = 0;
    // Pairs each moon with its terms row so the second pass need not search again. moons is not
    // resized here, so the pointers stay valid, and moons without a row are left untouched by both
    // passes.
    struct Row {
        SatelliteElements* moon;
        std::size_t r;
    };
    std::vector<Row> rows;
    for (SatelliteElements& s : moons) {
        const int found = terms.find("naif_id", std::to_string(s.identifier));
        if (found < 0) continue;
        const std::size_t r = static_cast<std::size_t>(found);
        rows.push_back({&s, r});
        if (!have_zonal || s.a_km <= 0) continue;
        const std::string where = terms_path + ": " + s.name;
        double pw = 0, pn = 0;
        bool has_w = false, has_n = false;
        if (!cell(terms, r, "Pw_years", where, pw, has_w, error) || !cell(terms, r, "Pnode_years", where, pn, has_n, error))
            return false;
        const ZonalRates z = zonal_secular_rates(s.n_deg_per_day, s.a_km, radius, j2, j4);
        // The argument of periapsis turns at the periapsis-longitude rate less the node rate, that
        // is 2w: w = 0.09 deg/day gives 65.7 deg/yr, a period of about 5.48 years.
        const double w_rate = (z.periapsis_deg_per_day - z.node_deg_per_day) * 365.25;  // argument of periapsis, deg/yr
        // The spread is the published rate over the computed one, less one: a published Pw of 5.0
        // years against a computed 5.48 gives 72 / 65.7 − 1 ≈ 0.095. It uses the table cells
        // rather than the moons' current periods, and it must be complete before the second pass
        // reads it.
        if (has_w && pw != 0) largest_spread = std::fmax(largest_spread, std::fabs(360.0 / pw / w_rate - 1));
        if (has_n && pn != 0)
            largest_spread = std::fmax(largest_spread, std::fabs(360.0 / pn / (-z.node_deg_per_day * 365.25) - 1));
    }

    for (const Row& row : rows) {
        SatelliteElements& s = *row.moon;
        const std::size_t r = row.r;
        const std::string where = terms_path + ": " + s.name;
        double pw = 0, pn = 0, pl = 0, ra = 0, dec = 0, amp = 0, rate = 0, phase = 0, amp_error = 0;
        bool has_w = false, has_n = false, has_pl = false, has_ra = false, has_dec = false, has_amp = false,
             has_rate = false, has_phase = false, has_amp_error = false;
        if (!cell(terms, r, "Pw_years", where, pw, has_w, error) || !cell(terms, r, "Pnode_years", where, pn, has_n, error) ||
            !cell(terms, r, "periapsis_longitude_rate_deg_per_year", where, pl, has_pl, error) ||
            !cell(terms, r, "laplace_ra_deg", where, ra, has_ra, error) ||
            !cell(terms, r, "laplace_dec_deg", where, dec, has_dec, error) ||
            !cell(terms, r, "libration_deg", where, amp, has_amp, error) ||
            !cell(terms, r, "libration_rate_deg_per_century", where, rate, has_rate, error) ||
            !cell(terms, r, "libration_phase_deg", where, phase, has_phase, error) ||
            !cell(terms, r, "libration_uncertainty_deg", where, amp_error, has_amp_error, error))
            return false;
        // A negative Pw is allowed (a regressing periapsis), but a node period must be positive.
        if ((has_w && pw == 0) || (has_n && pn <= 0)) {
            error = where + ": a precession period must not be zero (Pnode_years positive)";
            return false;
        }
        if (has_w && has_pl) {
            error = where + ": give Pw_years or periapsis_longitude_rate_deg_per_year, not both";
            return false;
        }
        if (has_ra != has_dec || (has_dec && std::fabs(dec) > 90)) {
            error = where + ": the Laplace pole needs both laplace_ra_deg and laplace_dec_deg (|dec| <= 90)";
            return false;
        }
        if (has_amp != has_rate || has_amp != has_phase || has_amp != has_amp_error || std::fabs(amp) > 180 ||
            (has_amp && (rate == 0 || amp_error < 0))) {
            error = where + ": a libration needs libration_deg (|value| <= 180), a non-zero rate, its phase and "
                            "its uncertainty (not negative)";
            return false;
        }
        // The node period must come from the terms cell, from the harmonics, or from the moon's
        // existing elements.
        if (!has_n && !have_zonal && !(s.Pnode_years != 0)) {
            error = where + ": no node period and no zonal harmonics of the planet in " + zonal_path;
            return false;
        }
        const ZonalRates z = have_zonal ? zonal_secular_rates(s.n_deg_per_day, s.a_km, radius, j2, j4) : ZonalRates{};
        // When the moon already has both periods, nothing is filled and no precession note is
        // written. Otherwise only the zero periods are set, each from its table cell first, then
        // from a periapsis-longitude rate, then from the harmonics.
        const bool published = s.Pw_years != 0 && s.Pnode_years != 0;
        if (!published) {
            std::string source;
            if (s.Pnode_years == 0) s.Pnode_years = has_n ? pn : 360.0 / (-z.node_deg_per_day * 365.25);
            const double node_rate = -360.0 / s.Pnode_years;  // deg/yr, prograde moons
            if (s.Pw_years == 0) {
                if (has_w) {
                    s.Pw_years = pw;
                } else if (has_pl) {
                    // The cell gives the longitude-of-periapsis rate, and the node rate is taken
                    // off to get the argument's: 30 deg/yr with a 10-year node (−36 deg/yr) gives
                    // 66 deg/yr, so Pw ≈ 5.45 years.
                    s.Pw_years = 360.0 / (pl - node_rate);
                } else {
                    s.Pw_years = 360.0 / ((z.periapsis_deg_per_day - z.node_deg_per_day) * 365.25);
                }
            }
            if (has_w && has_n) {
                s.precession_source = "published periods (JPL mean elements)";
                // Published periods are uncertain by their printed rounding, taking the larger of
                // the two relative values.
                s.rate_uncertainty = std::fmax(rounding_of(terms.get(r, "Pw_years"), pw),
                                               rounding_of(terms.get(r, "Pnode_years"), pn));
            } else {
                s.precession_source = has_pl ? "periapsis from the resonance's mean rate, node from J2 and J4"
                                             : "periods computed from J2 and J4";
                // The computed rates leave out the other moons' pull and the
                // Sun's: twice the largest gap between the published and the
                // computed rates of the planet's moons that have both.
                s.rate_uncertainty = 2 * largest_spread;
            }
            notes.push_back(s.name + ": precession periods " + fixed(s.Pw_years, 3) + " (periapsis) and " +
                            fixed(s.Pnode_years, 3) + " (node) years: " + s.precession_source);
        }
        // A tabulated Laplace pole replaces whatever plane the mean-element load chose, even a
        // Laplace pole it already had.
        if (has_ra) {
            s.plane_pole_j2000 = radec_to_unit(ra * deg, dec * deg);
            s.laplace_pole_known = true;
            notes.push_back(s.name + ": Laplace pole RA " + fixed(ra, 3) + ", Dec " + fixed(dec, 3) +
                            " deg (JPL mean elements)");
        }
        if (has_amp) {
            s.libration_deg = amp;
            s.libration_rate_deg_per_century = rate;
            s.libration_phase_deg = phase;
            s.libration_uncertainty_deg = amp_error;
            // The rate is in degrees per century, so the period is 36000 / |rate| years: 720
            // deg/century gives 50 years.
            notes.push_back(s.name + ": mean longitude librates " + fixed(amp, 2) + " deg x sin(" + fixed(phase, 2) +
                            " + " + fixed(rate, 1) + " T) (period " + fixed(36000.0 / std::fabs(rate), 1) +
                            " years; IAU rotation model)");
        }
    }
    return true;
}

}  // namespace skelmar::builder
