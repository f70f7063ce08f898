/*
 * Builds the text of the body constants file from three fact tables in data_dir and the comet
 * constants passed in by the caller. make_constants_text reads body_physical.csv, ring_radii.csv
 * and satellite_mean_elements.csv, then writes entries 1 to 16 in order. Planets and the Sun take
 * their poles, radii, spin and rings from the tables, entries 15 and 16 take the comet's values,
 * and entries 11 to 14 keep fixed defaults. period_seconds chooses each rotation period and
 * records every fallback it takes in notes. A table that cannot be read, or a missing planet row,
 * stops the build with error set.
 */
#include "constants_file_writer.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "builder_math.hpp"
#include "csv_table.hpp"
#include "frame_conversion.hpp"
#include "utc_time.hpp"

namespace skelmar::builder {

namespace {
// Indexed by entry number: slot 0 is never read, and 10 is the Sun, so only entries 1 to 10 are
// looked up by name.
const char* body_names[11] = {"", "Mercury", "Venus", "Earth", "Mars", "Jupiter",
                              "Saturn", "Uranus", "Neptune", "Pluto", "Sun"};

// Ring radii (planet radii) drawn for each ringed planet: the edges that
// outline the main ring regions (ring_radii.csv; feature and edge named).
struct RingPick {
    int body;
    const char* feature;
    const char* edge;
};
// Within each body, the ring radii come out in the order of these picks.
constexpr RingPick ring_picks[] = {
    {5, "Halo ring", "inner edge"},        {5, "Halo ring / Main ring boundary", "boundary"},
    {5, "Main ring", "outer edge"},        {5, "Amalthea gossamer ring", "outer edge"},
    {5, "Thebe gossamer ring", "outer edge"},
    {6, "D ring", "inner edge"},           {6, "C ring", "inner edge"},
    {6, "B ring", "inner edge"},           {6, "B ring", "outer edge"},
    {6, "Cassini Division", "outer edge / A ring inner edge"},
    {6, "Encke Gap", "inner edge"},        {6, "A ring", "outer edge"},
    {6, "F ring", "inner limit"},          {6, "G ring", "inner edge"},
    {7, "Ring 6", "mean radius"},          {7, "Ring 5", "mean radius"},
    {7, "Ring 4", "mean radius"},          {7, "Alpha ring", "mean radius"},
    {7, "Beta ring", "mean radius"},       {7, "Eta ring", "mean radius"},
    {7, "Gamma ring", "mean radius"},      {7, "Delta ring", "mean radius"},
    {7, "Lambda ring", "mean radius"},     {7, "Epsilon ring", "mean radius"},
    {8, "Galle ring", "inner edge"},       {8, "Galle ring", "outer edge"},
    {8, "Le Verrier ring", "mean radius"}, {8, "Arago ring", "mean radius"},
    {8, "Adams ring", "inner edge"},
};

// strtod with no end check, so an empty or non-numeric field reads as 0.
double num(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

// Output longer than 63 characters is cut off by snprintf.
void append(std::string& out, const char* format, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, v);
    out += buf;
}

// Rotation period in seconds from the IAU spin rate (deg/day): negative for
// retrograde spin; the orbital period (from the mean motion) where no spin
// model exists; 0 when neither is known.
double period_seconds(const CsvTable& phys, int row, const CsvTable& elements, const std::string& naif,
                      const std::string& name, std::vector<std::string>& notes) {
    const std::string w = phys.get(static_cast<std::size_t>(row), "w_dot_deg_per_day");
    // A negative spin rate gives a negative period; for example, 360.98 deg/day gives 360 / 360.98
    // * 86400 ≈ 86165 s.
    if (!w.empty()) return 360.0 / num(w) * 86400.0;
    // The mean-motion fallback is looked up by NAIF id in the satellite elements table, so it only
    // applies to bodies listed there.
    const int e = elements.find("naif_id", naif);
    if (e >= 0) {
        const std::string n = elements.get(static_cast<std::size_t>(e), "n_deg_per_day");
        if (!n.empty()) {
            notes.push_back(name + ": no spin model; its orbital period is used as its rotation period");
            return 360.0 / num(n) * 86400.0;
        }
    }
    // 864000 s is 10 days, as the note says.
    notes.push_back(name + ": no spin model and no mean motion; a rotation period of 10 days is used");
    return 864000.0;
}
}  // namespace

bool make_constants_text(const std::string& data_dir, double epoch_et, const int satellite_counts[17],
                         const CometConstants& comet, std::string& out, std::vector<std::string>& notes,
                         std::string& error) {
    CsvTable phys, rings, elements;
    if (!read_csv_table(data_dir + "/body_physical.csv", phys, error)) return false;
    if (!read_csv_table(data_dir + "/ring_radii.csv", rings, error)) return false;
    if (!read_csv_table(data_dir + "/satellite_mean_elements.csv", elements, error)) return false;
    // Julian centuries from J2000 to the epoch, the time argument of the pole rates; for example,
    // JD 2446470.5 gives (2446470.5 - 2451545) / 36525 ≈ -0.1389.
    const double centuries = (jd_from_seconds(epoch_et) - jd_j2000) / 36525.0;
    out.clear();
    for (int n = 1; n <= 16; ++n) {
        // Defaults that stay in place for entries 11 to 14: pole at declination 90, unit radii, a
        // one-day period and no rings.
        double pole_ra = 0, pole_dec = 90, radii[3] = {1, 1, 1}, period = 86400;
        std::vector<double> ring_radii;
        if (n <= 10) {
            const int row = phys.find("body", body_names[n]);
            if (row < 0) {
                error = std::string("body_physical.csv: no row for ") + body_names[n];
                return false;
            }
            const std::size_t r = static_cast<std::size_t>(row);
            // IAU pole at J2000 with its secular rates, turned to B1950.
            const double ra = num(phys.get(r, "pole_ra_deg")) + num(phys.get(r, "pole_ra_rate")) * centuries;
            const double dec = num(phys.get(r, "pole_dec_deg")) + num(phys.get(r, "pole_dec_rate")) * centuries;
            double ra_b = 0, dec_b = 0;
            j2000_radec_to_b1950(ra * deg, dec * deg, ra_b, dec_b);
            pole_ra = ra_b / deg;
            pole_dec = dec_b / deg;
            radii[0] = num(phys.get(r, "a_km"));
            radii[1] = num(phys.get(r, "b_km"));
            radii[2] = num(phys.get(r, "c_km"));
            // The planet's own NAIF id is passed, so the mean-motion fallback only applies when
            // the planet appears in the satellite elements table.
            period = period_seconds(phys, row, elements, phys.get(r, "naif_id"), body_names[n], notes);
            for (const RingPick& p : ring_picks) {
                if (p.body != n) continue;
                // Rows are matched on feature and edge alone. A pick that matches several rows
                // adds a radius for each, and a pick that matches none adds nothing.
                for (std::size_t i = 0; i < rings.rows.size(); ++i)
                    if (rings.get(i, "feature") == p.feature && rings.get(i, "edge") == p.edge)
                        ring_radii.push_back(num(rings.get(i, "r_planet_radii")));
            }
        } else if (n >= 15) {
            pole_ra = comet.pole_ra_deg;
            pole_dec = comet.pole_dec_deg;
            for (int i = 0; i < 3; ++i) radii[i] = comet.radii_km[i];
            period = comet.period_s;
        }
        append(out, "%.6f", pole_ra);
        append(out, " %.6f", pole_dec);
        for (double r : radii) append(out, " %.4f", r);
        append(out, " %.3f", period);
        out += ' ';
        // The count written is every radius found, even where only 15 slots follow.
        out += std::to_string(ring_radii.size());
        out += '\n';
        // Exactly 15 slots per entry: missing radii are written as 0, and any radius past the 15th
        // is left out.
        for (int i = 0; i < 15; ++i) append(out, i ? " %.4f" : "%.4f", i < static_cast<int>(ring_radii.size()) ? ring_radii[static_cast<std::size_t>(i)] : 0.0);
        out += "\n";
        const int nsat = satellite_counts[n];
        out += std::to_string(nsat) + "\n";
        // Periods stay 0 unless they are filled below, so satellites past the count, and entries
        // with no satellites, write zeros.
        double periods[20] = {0};
        for (int k = 1; k <= 20; ++k) {
            double sr[3] = {0, 0, 0};
            if (n >= 15 && k == 1) {
                // A comet's satellite 1 is its nucleus.
                for (int i = 0; i < 3; ++i) sr[i] = comet.radii_km[i];
                periods[0] = comet.period_s;
            } else if (n <= 9) {
                // Satellite k of planet n has NAIF id 100n + k; for example, Mars (4) with k = 2
                // gives 402.
                const std::string naif = std::to_string(100 * n + k);
                const int row = phys.find("naif_id", naif);
                if (row >= 0) {
                    const std::size_t r = static_cast<std::size_t>(row);
                    sr[0] = num(phys.get(r, "a_km"));
                    sr[1] = num(phys.get(r, "b_km"));
                    sr[2] = num(phys.get(r, "c_km"));
                    // Radii are written for any satellite found in the table, but periods only for
                    // those within the mission's count.
                    if (k <= nsat) periods[k - 1] = period_seconds(phys, row, elements, naif, phys.get(r, "body"), notes);
                }
            }
            append(out, "%.4f", sr[0]);
            append(out, " %.4f", sr[1]);
            append(out, " %.4f\n", sr[2]);
        }
        // 20 periods at five per line, so four lines.
        for (int k = 0; k < 20; ++k) append(out, (k % 5 == 4) ? "%.3f\n" : "%.3f ", periods[k]);
        if (n >= 15) {
            // Both comet entries write the same epoch, as year minus 1900 followed by month, day,
            // hour, minute and whole seconds (any fraction is dropped).
            const UtcFields f = utc_from_et(comet.epoch_et);
            char buf[160];
            std::snprintf(buf, sizeof buf, "%.3f %.3f %d %d %d %d %d %d\n", comet.spread_km, comet.tail_km,
                          f.year - 1900, f.month, f.day, f.hour, f.minute, static_cast<int>(f.second));
            out += buf;
        }
    }
    return true;
}

}  // namespace skelmar::builder
