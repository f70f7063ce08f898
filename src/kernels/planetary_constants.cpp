#include "kernels/planetary_constants.hpp"

#include <cmath>
#include <string>

#include "base/program_stop.hpp"

namespace skelmar {
namespace {

// For example, key(499, "RADII") gives "BODY499_RADII".
std::string key(int32_t body, const char* what) { return "BODY" + std::to_string(body) + "_" + what; }

double polynomial(const std::vector<double>& c, double x) {
    double sum = 0;
    // Horner's rule from the highest power, with the constant stored first: {1, 2, 3} at x = 2
    // gives 17.
    for (std::size_t i = c.size(); i-- > 0;) sum = sum * x + c[i];
    return sum;
}

}  // namespace

bool PlanetaryConstants::has_radii(int32_t body) const { return kernel_.has(key(body, "RADII")); }

Vec3d PlanetaryConstants::radii_km(int32_t body) const {
    const std::vector<double> r = kernel_.numbers(key(body, "RADII"), 3);
    return {r[0], r[1], r[2]};
}

bool PlanetaryConstants::has_rotation(int32_t body) const {
    return kernel_.has(key(body, "POLE_RA")) && kernel_.has(key(body, "POLE_DEC")) && kernel_.has(key(body, "PM"));
}

BodyOrientation PlanetaryConstants::orientation(int32_t body, double tdb) const {
    // The pole angles are polynomials in Julian centuries and the prime meridian in days, both
    // counted from J2000 TDB.
    const double days = tdb / 86400.0, centuries = days / 36525.0;
    BodyOrientation o;
    o.pole_ra_deg = polynomial(kernel_.numbers(key(body, "POLE_RA")), centuries);
    o.pole_dec_deg = polynomial(kernel_.numbers(key(body, "POLE_DEC")), centuries);
    o.prime_meridian_deg = polynomial(kernel_.numbers(key(body, "PM")), days);
    const bool periodic = kernel_.has(key(body, "NUT_PREC_RA")) || kernel_.has(key(body, "NUT_PREC_DEC")) ||
                          kernel_.has(key(body, "NUT_PREC_PM"));
    if (!periodic) return o;
    // Bodies 100 to 999 use their system's angles: body 501 reads BODY5_NUT_PREC_ANGLES. Any other
    // body reads its own number.
    const int32_t system = body >= 100 && body < 1000 ? body / 100 : body;
    const std::string angles_key = "BODY" + std::to_string(system) + "_NUT_PREC_ANGLES";
    const std::vector<double> angles = kernel_.numbers(angles_key);
    std::size_t degree = 1;
    const std::string degree_key = "BODY" + std::to_string(system) + "_MAX_PHASE_DEGREE";
    if (kernel_.has(degree_key)) {
        const double d = kernel_.numbers(degree_key).front();
        if (!(d >= 1 && d <= 3 && d == std::floor(d))) stop_on_bad_file(kernel_.name(), degree_key + " is not 1, 2 or 3");
        degree = static_cast<std::size_t>(d);
    }
    const std::size_t per = degree + 1;
    // Each angle takes degree + 1 coefficients, so with degree 2, twelve numbers make four angles.
    if (angles.size() % per != 0) stop_on_bad_file(kernel_.name(), angles_key + " does not hold whole angles");
    const std::size_t count = angles.size() / per;
    const double deg = std::acos(-1.0) / 180.0;
    auto add_terms = [&](const char* what, double& target, bool use_cos) {
        if (!kernel_.has(key(body, what))) return;
        const std::vector<double> c = kernel_.numbers(key(body, what));
        // Term i pairs with angle i. A body may list fewer terms than its system has angles, but
        // not more.
        if (c.size() > count)
            stop_on_bad_file(kernel_.name(), key(body, what) + " has " + std::to_string(c.size()) +
                                                 " terms but " + angles_key + " only " + std::to_string(count) + " angles");
        for (std::size_t i = 0; i < c.size(); ++i) {
            const std::vector<double> poly(angles.begin() + static_cast<std::ptrdiff_t>(i * per),
                                           angles.begin() + static_cast<std::ptrdiff_t>((i + 1) * per));
            // The angle polynomial is in degrees and is turned into radians for the trigonometry,
            // while the coefficients add to the target in degrees.
            const double a = polynomial(poly, centuries) * deg;
            target += c[i] * (use_cos ? std::cos(a) : std::sin(a));
        }
    };
    add_terms("NUT_PREC_RA", o.pole_ra_deg, false);
    // Declination terms use cosines, while right ascension and prime meridian terms use sines.
    add_terms("NUT_PREC_DEC", o.pole_dec_deg, true);
    add_terms("NUT_PREC_PM", o.prime_meridian_deg, false);
    return o;
}

}  // namespace skelmar
