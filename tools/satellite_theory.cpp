/*
 * Turns a published orbit theory of one moon into the mean-element model's elements.
 * apply_satellite_theory opens the theory table, finds the moon's row by naif_id and parses its
 * twelve numeric columns through field_number into a SatelliteTheory. It then hands that theory to
 * theory_elements, which checks that the model can follow it and converts the plane, node and
 * rates. On success the moon's whole element record is replaced, keeping only its name, and one
 * note is added.
 */
#include "satellite_theory.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "csv_table.hpp"
#include "frame_conversion.hpp"
#include "vsop87_series.hpp"

namespace skelmar::builder {

bool theory_elements(const SatelliteTheory& th, SatelliteElements& out, std::string& error) {
    const std::string who = "satellite " + std::to_string(th.identifier) + ": ";
    // Each test is written as a negated comparison so that a NaN field fails it too, since any
    // comparison with NaN is false.
    if (!(th.a_au > 0) || !(th.e >= 0 && th.e < 1) || !(th.i_deg >= 0 && th.i_deg < 90) ||
        !(th.plane_i_deg >= 0 && th.plane_i_deg <= 180) || !(th.lambda_rate_deg_per_day > 0)) {
        error = who + "the theory is not a prograde ellipse (a > 0, 0 <= e < 1, i below 90 deg, mean motion > 0)";
        return false;
    }
    // The model regresses the node and advances the argument of pericentre.
    const double w_rate = th.varpi_rate_deg_per_century - th.node_rate_deg_per_century;
    if (!(th.node_rate_deg_per_century < 0) || !(w_rate > 0)) {
        error = who + "the model needs a regressing node and an advancing argument of pericentre";
        return false;
    }
    out.identifier = th.identifier;
    out.epoch_jd = th.epoch_jd;
    out.a_km = th.a_au * au_km;
    out.e = th.e;
    out.i_deg = th.i_deg;
    // Adding 720 keeps fmod's argument positive for any difference down to -720. For example,
    // varpi 10 and node 350 give -340 + 720 = 380, which becomes 20 deg.
    out.w_deg = std::fmod(th.varpi_deg - th.node_deg + 720.0, 360.0);
    out.M_deg = std::fmod(th.lambda_deg - th.varpi_deg + 720.0, 360.0);
    out.n_deg_per_day = th.lambda_rate_deg_per_day;
    // 36000 is 360 deg times 100 years per century, so the period comes out in years: 50
    // deg/century gives 720 years.
    out.Pw_years = 36000.0 / w_rate;
    // The node rate was checked to be negative, so it is negated to give a positive period.
    out.Pnode_years = 36000.0 / -th.node_rate_deg_per_century;
    // The plane's pole and its ascending node on the B1950 equator, in J2000.
    const M3 to_j2000 = transpose(j2000_to_b1950());
    const double J = th.plane_i_deg * deg, N = th.plane_node_deg * deg;
    // This is the pole of a plane inclined J to the B1950 equator with its ascending node at
    // longitude N. It is written in B1950 and then rotated to J2000.
    const V3 pole = unit(mul(to_j2000, V3{std::sin(J) * std::sin(N), -std::sin(J) * std::cos(N), std::cos(J)}));
    const V3 node_b1950 = mul(to_j2000, V3{std::cos(N), std::sin(N), 0});
    // The model counts the node from the plane's ascending node on the J2000
    // equator: add the arc from there to the B1950 one.
    const V3 node_j2000 = unit(cross(V3{0, 0, 1}, pole));
    // This is the signed angle, measured about the plane's pole, from the J2000 node to the B1950
    // node, in (-pi, pi].
    const double arc = std::atan2(dot(cross(node_j2000, node_b1950), pole), dot(node_j2000, node_b1950));
    out.node_deg = std::fmod(th.node_deg + arc / deg + 720.0, 360.0);
    out.plane_pole_j2000 = pole;
    return true;
}

namespace {
// The field is accepted only if strtod consumes the whole text and the value is finite and in
// range. Empty text, trailing characters, overflow, "inf" and "nan" are all rejected. Rows are
// reported 1-based.
bool field_number(const CsvTable& t, std::size_t row, const char* column, double& out, const std::string& path,
                  std::string& error) {
    const std::string text = t.get(row, column);
    // errno is cleared first so that ERANGE reflects this call alone.
    errno = 0;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(out)) {
        error = path + ": row " + std::to_string(row + 1) + ", column " + column + ": not a number";
        return false;
    }
    return true;
}
}  // namespace

bool apply_satellite_theory(const std::string& path, SatelliteElements& s, bool& found,
                            std::vector<std::string>& notes, std::string& error) {
    found = false;
    // A file that cannot be opened counts as holding no theories: this returns success with found
    // false and s untouched.
    if (!std::ifstream(path)) return true;
    CsvTable t;
    if (!read_csv_table(path, t, error)) return false;
    const int r = t.find("naif_id", std::to_string(s.identifier));
    // When no row matches, s stays unchanged and found stays false.
    if (r < 0) return true;
    const std::size_t row = static_cast<std::size_t>(r);
    SatelliteTheory th;
    th.identifier = s.identifier;
    struct Column {
        const char* name;
        double* value;
    };
    // Each entry points into th, so the single loop below fills all twelve numbers; the first bad
    // field stops the read.
    const Column columns[] = {{"epoch_jd", &th.epoch_jd},
                              {"a_au", &th.a_au},
                              {"e", &th.e},
                              {"i_deg", &th.i_deg},
                              {"node_deg", &th.node_deg},
                              {"node_rate_deg_per_century", &th.node_rate_deg_per_century},
                              {"varpi_deg", &th.varpi_deg},
                              {"varpi_rate_deg_per_century", &th.varpi_rate_deg_per_century},
                              {"lambda_deg", &th.lambda_deg},
                              {"lambda_rate_deg_per_day", &th.lambda_rate_deg_per_day},
                              {"plane_i_deg", &th.plane_i_deg},
                              {"plane_node_deg", &th.plane_node_deg}};
    for (const Column& c : columns)
        if (!field_number(t, row, c.name, *c.value, path, error)) return false;
    // theory_elements assumes that the plane is given against B1950, so any other equator tag is
    // refused.
    if (t.get(row, "plane_equator") != "B1950") {
        error = path + ": row " + std::to_string(row + 1) + ": plane_equator must be B1950";
        return false;
    }
    th.source = t.get(row, "source");
    th.expected_error = t.get(row, "expected_error");
    SatelliteElements e;
    if (!theory_elements(th, e, error)) {
        error = path + ": " + error;
        return false;
    }
    e.name = s.name;
    e.theory = "published orbit theory, " + th.source + "; expected error " + th.expected_error;
    // e started out default-constructed, so any field that theory_elements does not set takes its
    // default, not the old value from s.
    s = e;
    found = true;
    notes.push_back(s.name + ": published orbit theory, " + th.source +
                    " (satellite_theories.csv): a precessing ellipse on a plane fixed against the B1950 "
                    "equator; expected error " +
                    th.expected_error);
    return true;
}

}  // namespace skelmar::builder
