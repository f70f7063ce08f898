/*
 * Sets the periapsis precession of Io and Europa from their 2:1 resonance and holds the bounds the
 * Galilean moon models are checked against. lock_galilean_periapses finds moons 501 and 502 and
 * takes the periapsis rate 2 n_Europa - n_Io from their mean motions. It turns that rate into each
 * moon's period of the argument of periapsis against its own node, and notes the resonant argument
 * at epoch.
 */
#include "galilean_resonance.hpp"

#include <cmath>
#include <cstdio>

namespace skelmar::builder {

double resonance_periapsis_rate_deg_per_day(double n_io_deg_per_day, double n_europa_deg_per_day) {
    return 2 * n_europa_deg_per_day - n_io_deg_per_day;
}

double argument_period_for_periapsis_rate_years(double varpi_rate_deg_per_day, double node_period_years) {
    // A node period in years becomes a regression rate in deg/day. With the rate -0.7396 and no
    // node motion, the argument period is 360 / (-0.7396 x 365.25) = -1.333 years.
    const double node_rate = node_period_years > 0 ? -360.0 / (node_period_years * 365.25) : 0.0;  // deg per day
    const double w_rate = varpi_rate_deg_per_day - node_rate;
    if (w_rate == 0) return 0;
    return 360.0 / (w_rate * 365.25);
}

namespace {
double wrap_deg(double a) {
    // Maps any angle to [-180, 180): 190 gives fmod(370, 360) = 10, then -170; -190 gives -10,
    // lifted to 350, then 170.
    a = std::fmod(a + 180.0, 360.0);
    if (a < 0) a += 360.0;
    return a - 180.0;
}
double mean_longitude_deg(const SatelliteElements& s) { return s.node_deg + s.w_deg + s.M_deg; }
}  // namespace

double resonant_argument_deg(const SatelliteElements& io, const SatelliteElements& europa,
                             const SatelliteElements& moon) {
    return wrap_deg(mean_longitude_deg(io) - 2 * mean_longitude_deg(europa) + moon.node_deg + moon.w_deg);
}

void lock_galilean_periapses(std::vector<SatelliteElements>& moons, std::vector<std::string>& notes) {
    SatelliteElements* io = nullptr;
    SatelliteElements* europa = nullptr;
    for (SatelliteElements& s : moons) {
        if (s.identifier == 501) io = &s;
        if (s.identifier == 502) europa = &s;
    }
    if (!io || !europa) return;
    const double rate = resonance_periapsis_rate_deg_per_day(io->n_deg_per_day, europa->n_deg_per_day);
    // Copies taken at epoch; the resonant argument reads only node, argument and mean anomaly,
    // which the loop leaves unchanged.
    const SatelliteElements io_at_epoch = *io, europa_at_epoch = *europa;
    for (SatelliteElements* s : {io, europa}) {
        s->Pw_years = argument_period_for_periapsis_rate_years(rate, s->Pnode_years);
        char text[240];
        std::snprintf(text, sizeof text,
                      "%s: periapsis held by the resonance with %s (lambda_Io - 2 lambda_Europa + varpi = %+.3f deg "
                      "at epoch), turning at %+.4f deg/day (argument of periapsis period %+.3f years)",
                      s->name.c_str(), s == io ? "Europa" : "Io",
                      resonant_argument_deg(io_at_epoch, europa_at_epoch, *s), rate, s->Pw_years);
        notes.push_back(text);
    }
}

// The table is static, so the returned pointer stays valid for the whole run; each bound sits a
// little above the measured value in the comment.
const GalileanModelCheck* galilean_model_check(int identifier) {
    // Measured: Io 135 km, 89 km, 0.0139 deg; Europa 948, 472, 0.0780;
    // Ganymede 2,109, 1,050, 0.1125; Callisto 1,518, 1,198, 0.0454.
    static constexpr GalileanModelCheck checks[4] = {
        {501, 145, 95, 0.015}, {502, 1000, 500, 0.082}, {503, 2200, 1100, 0.118}, {504, 1600, 1260, 0.048}};
    for (const GalileanModelCheck& c : checks)
        if (c.identifier == identifier) return &c;
    return nullptr;
}

}  // namespace skelmar::builder
