/*
 * Propagates near-Earth satellites from mean element sets and turns their positions into the B1950
 * frame. read_mean_element_sets parses a fact table and trial-initialises a NearEarthPropagator on
 * each set, so any set it returns will initialise again. initialise precomputes every epoch-only
 * coefficient into members, and teme_position then evaluates one time from them without changing
 * state. ElementSetOrbit holds one propagator per set and, for each time, uses the set with the
 * nearest epoch, then applies teme_to_j2000 followed by j2000_to_b1950.
 */
#include "earth_satellite_orbit.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "csv_table.hpp"
#include "frame_conversion.hpp"
#include "utc_time.hpp"

extern "C" {
#include <erfa.h>
}

namespace skelmar::builder {

namespace {

// WGS-72, the constants the published element sets are fitted with.
constexpr double earth_radius_km = 6378.135;
constexpr double mu_km3_s2 = 398600.8;
constexpr double j2 = 0.001082616;
constexpr double j3 = -0.00000253881;
constexpr double j4 = -0.00000165597;
constexpr double j3oj2 = j3 / j2;
constexpr double two_pi = 2 * pi;
constexpr double x2o3 = 2.0 / 3.0;
// Gravitational parameter in Earth radii and minutes, so semi-major axes below come out in Earth
// radii.
const double xke = 60.0 / std::sqrt(earth_radius_km * earth_radius_km * earth_radius_km / mu_km3_s2);

// Leading whitespace is accepted by strtod; trailing spaces, tabs and CR are allowed, but any
// other trailing text, an empty string, overflow, NaN or infinity is rejected.
bool parse_number(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(text.c_str(), &end);
    while (end && (*end == ' ' || *end == '\t' || *end == '\r')) ++end;
    return errno == 0 && end && *end == '\0' && std::isfinite(out);
}

}  // namespace

bool read_mean_element_sets(const std::string& path, std::vector<MeanElementSet>& out, std::string& error) {
    out.clear();
    CsvTable t;
    if (!read_csv_table(path, t, error)) return false;
    // columns[0] is the epoch, parsed separately; columns[1..] must stay in the same order as
    // fields below, which is read as fields[i - 1].
    static const char* const columns[] = {"epoch_utc",       "inclination_deg",   "raan_deg",
                                          "eccentricity",    "arg_perigee_deg",   "mean_anomaly_deg",
                                          "mean_motion_rev_per_day", "bstar"};
    for (const char* c : columns)
        if (t.column(c) < 0) {
            error = path + ": no column " + c;
            return false;
        }
    if (t.rows.empty()) {
        error = path + ": no element set";
        return false;
    }
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        const std::string where = path + ": element set " + std::to_string(r + 1);
        MeanElementSet e;
        UtcFields f;
        if (!parse_utc(t.get(r, "epoch_utc"), f)) {
            error = where + ": epoch is not YYYY-MM-DD hh:mm:ss";
            return false;
        }
        e.epoch_et = et_from_utc(f);
        double* fields[] = {&e.inclination_deg, &e.node_deg,          &e.eccentricity, &e.perigee_deg,
                            &e.mean_anomaly_deg, &e.mean_motion_rev_per_day, &e.bstar};
        for (std::size_t i = 1; i < std::size(columns); ++i)
            if (!parse_number(t.get(r, columns[i]), *fields[i - 1])) {
                error = where + ": " + columns[i] + " is not a number";
                return false;
            }
        // Epochs must strictly increase, so a repeated epoch is refused.
        if (!out.empty() && !(e.epoch_et > out.back().epoch_et)) {
            error = where + ": epochs are not in increasing order";
            return false;
        }
        // A trial run of the propagator rejects impossible sets here, at read time, instead of
        // later during propagation.
        NearEarthPropagator check;
        std::string why;
        if (!check.initialise(e, why)) {
            error = where + ": " + why;
            return false;
        }
        out.push_back(e);
    }
    return true;
}

bool NearEarthPropagator::initialise(const MeanElementSet& e, std::string& error) {
    if (!(e.eccentricity >= 0 && e.eccentricity < 1)) {
        error = "eccentricity outside 0 to 1";
        return false;
    }
    if (!(e.mean_motion_rev_per_day > 0) || !(e.inclination_deg >= 0 && e.inclination_deg <= 180) ||
        !(std::fabs(e.bstar) < 1)) {
        error = "mean motion, inclination or bstar impossible";
        return false;
    }
    // Period in minutes; for example, 6.4 rev/day gives exactly 225 minutes, which is refused.
    if (1440.0 / e.mean_motion_rev_per_day >= 225.0) {
        error = "period of 225 minutes or more (a deep-space orbit): not handled";
        return false;
    }
    epoch_ = e.epoch_et;
    ecco_ = e.eccentricity;
    inclo_ = e.inclination_deg * deg;
    nodeo_ = e.node_deg * deg;
    argpo_ = e.perigee_deg * deg;
    mo_ = e.mean_anomaly_deg * deg;
    bstar_ = e.bstar;
    const double no_kozai = e.mean_motion_rev_per_day * two_pi / 1440.0;  // rad/min

    // Brouwer mean motion and semi-major axis from the Kozai mean motion.
    const double eccsq = ecco_ * ecco_, omeosq = 1 - eccsq, rteosq = std::sqrt(omeosq);
    const double cosio = std::cos(inclo_), cosio2 = cosio * cosio, sinio = std::sin(inclo_);
    // The Kozai semi-major axis, in Earth radii, is corrected twice by del before the Brouwer mean
    // motion is taken.
    const double ak = std::pow(xke / no_kozai, x2o3);
    const double d1 = 0.75 * j2 * (3 * cosio2 - 1) / (rteosq * omeosq);
    double del = d1 / (ak * ak);
    const double adel = ak * (1 - del * del - del * (1.0 / 3.0 + 134 * del * del / 81));
    del = d1 / (adel * adel);
    no_ = no_kozai / (1 + del);
    const double ao = std::pow(xke / no_, x2o3);
    const double po = ao * omeosq, posq = po * po;
    const double con42 = 1 - 5 * cosio2;
    con41_ = -con42 - cosio2 - cosio2;
    const double rp = ao * (1 - ecco_);
    // rp is in Earth radii, so subtracting one radius and scaling gives the perigee height in km.
    const double perigee_km = (rp - 1) * earth_radius_km;
    if (!(perigee_km > 0)) {
        error = "perigee below the Earth's surface";
        return false;
    }
    // Perigees under 220 km use the simple drag model: the d2..d4 and t3..t5 terms are never
    // computed, and teme_position skips them.
    simple_ = rp < 220.0 / earth_radius_km + 1;

    // Atmosphere parameters, lowered for low perigees.
    double sfour = 78.0 / earth_radius_km + 1;
    double qzms24 = std::pow((120.0 - 78.0) / earth_radius_km, 4);
    // Atmosphere parameter: below 98 km it is 20 km; between 98 and 156 km it is perigee - 78. For
    // example, a 120 km perigee gives 42 km, and qzms24 becomes ((120 - 42) / R)^4.
    if (perigee_km < 156) {
        sfour = perigee_km < 98 ? 20 : perigee_km - 78;
        qzms24 = std::pow((120 - sfour) / earth_radius_km, 4);
        sfour = sfour / earth_radius_km + 1;
    }
    const double pinvsq = 1 / posq;
    const double tsi = 1 / (ao - sfour);
    eta_ = ao * ecco_ * tsi;
    const double etasq = eta_ * eta_, eeta = ecco_ * eta_;
    // fabs keeps the power below real when eta exceeds 1.
    const double psisq = std::fabs(1 - etasq);
    const double coef = qzms24 * std::pow(tsi, 4);
    const double coef1 = coef / std::pow(psisq, 3.5);
    const double cc2 = coef1 * no_ *
                       (ao * (1 + 1.5 * etasq + eeta * (4 + etasq)) +
                        0.375 * j2 * tsi / psisq * con41_ * (8 + 3 * etasq * (8 + etasq)));
    cc1_ = bstar_ * cc2;
    // Zeroed for nearly circular orbits, because the term divides by the eccentricity.
    const double cc3 = ecco_ > 1e-4 ? -2 * coef * tsi * j3oj2 * no_ * sinio / ecco_ : 0;
    x1mth2_ = 1 - cosio2;
    cc4_ = 2 * no_ * coef1 * ao * omeosq *
           (eta_ * (2 + 0.5 * etasq) + ecco_ * (0.5 + 2 * etasq) -
            j2 * tsi / (ao * psisq) *
                (-3 * con41_ * (1 - 2 * eeta + etasq * (1.5 - 0.5 * eeta)) +
                 0.75 * x1mth2_ * (2 * etasq - eeta * (1 + etasq)) * std::cos(2 * argpo_)));
    cc5_ = 2 * coef1 * ao * omeosq * (1 + 2.75 * (etasq + eeta) + eeta * etasq);

    // Secular rates of the mean anomaly, perigee and node (J2 to second order, J4).
    const double cosio4 = cosio2 * cosio2;
    const double temp1 = 1.5 * j2 * pinvsq * no_;
    const double temp2 = 0.5 * temp1 * j2 * pinvsq;
    const double temp3 = -0.46875 * j4 * pinvsq * pinvsq * no_;
    mdot_ = no_ + 0.5 * temp1 * rteosq * con41_ + 0.0625 * temp2 * rteosq * (13 - 78 * cosio2 + 137 * cosio4);
    argpdot_ = -0.5 * temp1 * con42 + 0.0625 * temp2 * (7 - 114 * cosio2 + 395 * cosio4) +
               temp3 * (3 - 36 * cosio2 + 49 * cosio4);
    const double xhdot1 = -temp1 * cosio;
    nodedot_ = xhdot1 + (0.5 * temp2 * (4 - 19 * cosio2) + 2 * temp3 * (3 - 7 * cosio2)) * cosio;
    omgcof_ = bstar_ * cc3 * std::cos(argpo_);
    // Also zeroed below e = 1e-4, where eeta would make the division blow up.
    xmcof_ = ecco_ > 1e-4 ? -x2o3 * coef * bstar_ / eeta : 0;
    nodecf_ = 3.5 * omeosq * xhdot1 * cc1_;
    t2cof_ = 1.5 * cc1_;
    // Guards the division for inclinations near 180 degrees, where 1 + cos i tends to 0.
    const double denominator = std::fabs(cosio + 1) > 1.5e-12 ? 1 + cosio : 1.5e-12;
    xlcof_ = -0.25 * j3oj2 * sinio * (3 + 5 * cosio) / denominator;
    aycof_ = -0.5 * j3oj2 * sinio;
    delmo_ = std::pow(1 + eta_ * std::cos(mo_), 3);
    sinmao_ = std::sin(mo_);
    x7thm1_ = 7 * cosio2 - 1;
    if (!simple_) {
        const double cc1sq = cc1_ * cc1_;
        d2_ = 4 * ao * tsi * cc1sq;
        const double temp = d2_ * tsi * cc1_ / 3;
        d3_ = (17 * ao + sfour) * temp;
        d4_ = 0.5 * temp * ao * tsi * (221 * ao + 31 * sfour) * cc1_;
        t3cof_ = d2_ + 2 * cc1sq;
        t4cof_ = 0.25 * (3 * d3_ + cc1_ * (12 * d2_ + 10 * cc1sq));
        t5cof_ = 0.2 * (3 * d4_ + 12 * cc1_ * d3_ + 6 * d2_ * d2_ + 15 * cc1sq * (2 * d2_ + cc1sq));
    }
    return true;
}

// t is in minutes after the epoch; the result is km, scaled from Earth radii at the end.
V3 NearEarthPropagator::teme_position(double t) const {
    // Secular gravity and drag.
    const double xmdf = mo_ + mdot_ * t;
    const double argpdf = argpo_ + argpdot_ * t;
    const double nodedf = nodeo_ + nodedot_ * t;
    double argpm = argpdf, mm = xmdf;
    const double t2 = t * t;
    double nodem = nodedf + nodecf_ * t2;
    double tempa = 1 - cc1_ * t;
    double tempe = bstar_ * cc4_ * t;
    double templ = t2cof_ * t2;
    if (!simple_) {
        const double delomg = omgcof_ * t;
        const double delm = xmcof_ * (std::pow(1 + eta_ * std::cos(xmdf), 3) - delmo_);
        mm = xmdf + delomg + delm;
        argpm = argpdf - delomg - delm;
        const double t3 = t2 * t, t4 = t3 * t;
        tempa = tempa - d2_ * t2 - d3_ * t3 - d4_ * t4;
        tempe = tempe + bstar_ * cc5_ * (std::sin(mm) - sinmao_);
        templ = templ + t3cof_ * t3 + t4 * (t4cof_ + t * t5cof_);
    }
    // Drag shrinks the semi-major axis through tempa squared.
    const double am = std::pow(xke / no_, x2o3) * tempa * tempa;
    double em = ecco_ - tempe;
    // The drag-reduced eccentricity is floored at 1e-6 so later terms stay defined.
    if (em < 1e-6) em = 1e-6;
    mm = mm + no_ * templ;
    double xlm = mm + argpm + nodem;
    nodem = std::fmod(nodem, two_pi);
    argpm = std::fmod(argpm, two_pi);
    xlm = std::fmod(xlm, two_pi);
    // Angles are reduced modulo 2π, and the mean anomaly is rebuilt from the reduced sum so all
    // three stay consistent.
    mm = std::fmod(xlm - argpm - nodem, two_pi);
    const double sinip = std::sin(inclo_), cosip = std::cos(inclo_);

    // Long-period J3 terms.
    const double axnl = em * std::cos(argpm);
    double temp = 1 / (am * (1 - em * em));
    const double aynl = em * std::sin(argpm) + temp * aycof_;
    const double xl = mm + argpm + nodem + temp * xlcof_ * axnl;

    // Kepler's equation in the equinoctial form.
    const double u = std::fmod(xl - nodem, two_pi);
    double eo1 = u, tem5 = 9999.9, sineo1 = 0, coseo1 = 0;
    // At most 10 Newton steps, stopping once a step is under 1e-12. Each step is clamped to ±0.95
    // rad so a poor start cannot overshoot.
    for (int k = 0; k < 10 && std::fabs(tem5) >= 1e-12; ++k) {
        sineo1 = std::sin(eo1);
        coseo1 = std::cos(eo1);
        tem5 = (u - aynl * coseo1 + axnl * sineo1 - eo1) / (1 - coseo1 * axnl - sineo1 * aynl);
        if (std::fabs(tem5) >= 0.95) tem5 = tem5 > 0 ? 0.95 : -0.95;
        eo1 += tem5;
    }
    sineo1 = std::sin(eo1);
    coseo1 = std::cos(eo1);

    // Short-period J2 terms.
    const double ecose = axnl * coseo1 + aynl * sineo1;
    const double esine = axnl * sineo1 - aynl * coseo1;
    const double el2 = axnl * axnl + aynl * aynl;
    const double pl = am * (1 - el2);
    const double rl = am * (1 - ecose);
    const double betal = std::sqrt(1 - el2);
    temp = esine / (1 + betal);
    const double sinu = am / rl * (sineo1 - aynl - axnl * temp);
    const double cosu = am / rl * (coseo1 - axnl + aynl * temp);
    double su = std::atan2(sinu, cosu);
    const double sin2u = (cosu + cosu) * sinu;
    const double cos2u = 1 - 2 * sinu * sinu;
    temp = 1 / pl;
    const double temp1 = 0.5 * j2 * temp;
    const double temp2 = temp1 * temp;
    // mrt is the radius in Earth radii after the short-period J2 corrections.
    const double mrt = rl * (1 - 1.5 * temp2 * betal * con41_) + 0.5 * temp1 * x1mth2_ * cos2u;
    su = su - 0.25 * temp2 * x7thm1_ * sin2u;
    const double xnode = nodem + 1.5 * temp2 * cosip * sin2u;
    const double xinc = inclo_ + 1.5 * temp2 * cosip * sinip * cos2u;

    const double sinsu = std::sin(su), cossu = std::cos(su), snod = std::sin(xnode), cnod = std::cos(xnode),
                 sini = std::sin(xinc), cosi = std::cos(xinc);
    const double xmx = -snod * cosi, xmy = cnod * cosi;
    // Unit vector from the corrected node, inclination and argument of latitude.
    const V3 direction{xmx * sinsu + cnod * cossu, xmy * sinsu + snod * cossu, sini * sinsu};
    return (mrt * earth_radius_km) * direction;
}

M3 teme_to_j2000(double t) {
    // TT Julian date of the time (ephemeris seconds are TT to the files' precision).
    const double d1 = jd_of_second_zero, d2 = t / seconds_per_day;
    // TEME -> true equator and equinox of date: turn by the equation of the
    // equinoxes (the mean equinox lies that far west of the true one).
    const double eqeq = eraEqeq94(d1, d2);
    double to_true[3][3];
    eraIr(to_true);
    // eraRz rotates the identity about z by -eqeq.
    eraRz(-eqeq, to_true);
    // True of date -> J2000: the transpose of the precession-nutation matrix.
    double rnpb[3][3];
    eraPnm80(d1, d2, rnpb);
    double out[3][3];
    double back[3][3];
    eraTr(rnpb, back);
    // back times to_true: a TEME vector is first turned to the true equator of date, then to
    // J2000. The ERFA result is copied into the same row-major layout as M3.
    eraRxr(back, to_true, out);
    M3 m{};
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j) m[i][j] = out[i][j];
    return m;
}

// sets_ is cleared first, so a failure leaves it holding only the sets that initialised before the
// bad one.
bool ElementSetOrbit::initialise(const std::vector<MeanElementSet>& sets, std::string& error) {
    sets_.clear();
    if (sets.empty()) {
        error = "no element set";
        return false;
    }
    for (const MeanElementSet& e : sets) {
        NearEarthPropagator p;
        if (!p.initialise(e, error)) return false;
        sets_.push_back(p);
    }
    return true;
}

const NearEarthPropagator& ElementSetOrbit::nearest(double t) const {
    // Assumes sets_ is non-empty, which a successful initialise ensures. The strict < means a tie
    // keeps the earlier set.
    const NearEarthPropagator* best = &sets_.front();
    for (const NearEarthPropagator& p : sets_)
        if (std::fabs(t - p.epoch_et()) < std::fabs(t - best->epoch_et())) best = &p;
    return *best;
}

V3 ElementSetOrbit::position_b1950(double t) const {
    const NearEarthPropagator& p = nearest(t);
    // teme_position takes minutes, so the seconds from the chosen epoch are divided by 60.
    const V3 teme = p.teme_position((t - p.epoch_et()) / 60.0);
    return mul(j2000_to_b1950(), mul(teme_to_j2000(t), teme));
}

// Returns one value per consecutive pair, so fewer than two sets gives an empty vector.
std::vector<double> consecutive_set_differences_km(const std::vector<NearEarthPropagator>& sets) {
    std::vector<double> out;
    for (std::size_t i = 1; i < sets.size(); ++i)
        out.push_back(norm(sets[i - 1].teme_position((sets[i].epoch_et() - sets[i - 1].epoch_et()) / 60.0) -
                           sets[i].teme_position(0)));
    return out;
}

}  // namespace skelmar::builder
