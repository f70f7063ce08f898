/*
 * Solves two-body problems for the builder. propagate_two_body rebuilds the conic from a state
 * vector: the eccentricity vector, the energy, the semi-major axis and the periapsis frame p, q.
 * It then advances the mean anomaly by n dt, solves Kepler's equation with solve_kepler_ellipse or
 * solve_kepler_hyperbola, and turns the anomaly back into position and velocity. solve_lambert
 * finds the universal variable z by bisection on the Stumpff functions and takes both velocities
 * from the Lagrange coefficients.
 */
#include "two_body.hpp"

#include <cmath>

namespace skelmar::builder {

double solve_kepler_ellipse(double M, double e) {
    // remainder maps M into [-pi, pi], so the returned E lies near that range and not on M's own
    // revolution.
    M = std::remainder(M, 2 * pi);
    double E = e > 0.8 ? (M < 0 ? -pi : pi) : M;
    for (int i = 0; i < 50; ++i) {
        const double f = E - e * std::sin(E) - M;
        const double d = 1 - e * std::cos(E);
        E -= f / d;
        // The test uses the residual from before the correction just applied, so one more Newton
        // step follows the one that met the tolerance.
        if (std::fabs(f) < 1e-15) break;
    }
    return E;
}

double solve_kepler_hyperbola(double M, double e) {
    double H = std::asinh(M / e);
    for (int i = 0; i < 60; ++i) {
        const double f = e * std::sinh(H) - H - M;
        const double d = e * std::cosh(H) - 1;
        H -= f / d;
        // The tolerance grows with |M| because at large H the term e sinh H is large and absolute
        // rounding grows with it.
        if (std::fabs(f) < 1e-13 * (1 + std::fabs(M))) break;
    }
    return H;
}

void propagate_two_body(const V3& r0, const V3& v0, double mu, double dt, V3& r, V3& v) {
    const V3 h = cross(r0, v0);
    const double rn = norm(r0), vn2 = dot(v0, v0);
    // The eccentricity vector points to periapsis and has length e.
    const V3 evec = (1.0 / mu) * ((vn2 - mu / rn) * r0 - dot(r0, v0) * v0);
    const double e = norm(evec);
    const double energy = vn2 / 2 - mu / rn;
    // a is negative when the energy is positive (a hyperbola), and the hyperbolic branch negates
    // it.
    const double a = -mu / (2 * energy);
    const V3 p = unit(evec);
    // p points to periapsis and q lies 90 degrees ahead in the direction of motion; the result is
    // built in this plane.
    const V3 q = unit(cross(h, p));
    // True anomaly now.
    const double nu0 = std::atan2(dot(r0, q), dot(r0, p));
    if (e < 1) {
        // Uses the half-angle relation tan(E/2) = sqrt((1-e)/(1+e)) tan(nu/2). At periapsis nu0 =
        // 0 gives E0 = 0, so M = n dt.
        const double E0 = 2 * std::atan(std::sqrt((1 - e) / (1 + e)) * std::tan(nu0 / 2));
        const double n = std::sqrt(mu / (a * a * a));
        const double M = E0 - e * std::sin(E0) + n * dt;
        const double E = solve_kepler_ellipse(M, e);
        const double b = a * std::sqrt(1 - e * e);
        r = (a * (std::cos(E) - e)) * p + (b * std::sin(E)) * q;
        const double rr = a * (1 - e * std::cos(E));
        v = (std::sqrt(mu * a) / rr) * ((-std::sin(E)) * p + (std::sqrt(1 - e * e) * std::cos(E)) * q);
    } else {
        const double aa = -a;  // positive semi-axis of the hyperbola
        const double H0 = 2 * std::atanh(std::sqrt((e - 1) / (e + 1)) * std::tan(nu0 / 2));
        const double n = std::sqrt(mu / (aa * aa * aa));
        const double M = e * std::sinh(H0) - H0 + n * dt;
        const double H = solve_kepler_hyperbola(M, e);
        const double k = std::sqrt(e * e - 1);
        r = (aa * (e - std::cosh(H))) * p + (aa * k * std::sinh(H)) * q;
        const double rr = aa * (e * std::cosh(H) - 1);
        v = (std::sqrt(mu * aa) / rr) * ((-std::sinh(H)) * p + (k * std::cosh(H)) * q);
    }
}

namespace {
double stumpff_c(double z) {
    // Near z = 0 the closed forms become 0/0, so the first two series terms are used there: C =
    // 1/2 - z/24 and S = 1/6 - z/120.
    if (z > 1e-8) return (1 - std::cos(std::sqrt(z))) / z;
    if (z < -1e-8) return (std::cosh(std::sqrt(-z)) - 1) / (-z);
    return 0.5 - z / 24;
}
double stumpff_s(double z) {
    if (z > 1e-8) {
        const double s = std::sqrt(z);
        return (s - std::sin(s)) / (s * s * s);
    }
    if (z < -1e-8) {
        const double s = std::sqrt(-z);
        return (std::sinh(s) - s) / (s * s * s);
    }
    return 1.0 / 6 - z / 120;
}
}  // namespace

LambertSolution solve_lambert(const V3& r1, const V3& r2, double dt, double mu, bool prograde) {
    LambertSolution out;
    const double n1 = norm(r1), n2 = norm(r2);
    double dtheta = std::acos(std::fmax(-1.0, std::fmin(1.0, dot(r1, r2) / (n1 * n2))));
    const double cz = cross(r1, r2)[2];
    // acos gives the short angle in [0, pi]. When the sign of the z component of r1 x r2 disagrees
    // with the wanted direction, the arc goes the long way round.
    if ((prograde && cz < 0) || (!prograde && cz >= 0)) dtheta = 2 * pi - dtheta;
    const double A = std::sin(dtheta) * std::sqrt(n1 * n2 / (1 - std::cos(dtheta)));
    auto y_of = [&](double z) { return n1 + n2 + A * (z * stumpff_s(z) - 1) / std::sqrt(stumpff_c(z)); };
    auto f_of = [&](double z, bool& valid) {
        const double y = y_of(z);
        // No arc exists for y <= 0. Such z lie on the low side, so the bisection raises lo.
        valid = y > 0;
        if (!valid) return 0.0;
        return std::pow(y / stumpff_c(z), 1.5) * stumpff_s(z) + A * std::sqrt(y) - std::sqrt(mu) * dt;
    };
    // Time of flight grows with z on the zero-revolution branch; z < 4 pi^2.
    double lo = -400.0, hi = 4 * pi * pi - 1e-9;
    // 300 halvings of an interval about 440 wide go far below double resolution, so lo and hi end
    // on neighbouring doubles and the result is repeatable.
    for (int i = 0; i < 300; ++i) {
        const double mid = 0.5 * (lo + hi);
        bool valid = false;
        const double f = f_of(mid, valid);
        // f < 0 means the flight time at mid is shorter than dt, so z must grow.
        if (!valid || f < 0)
            lo = mid;
        else
            hi = mid;
    }
    const double z = 0.5 * (lo + hi);
    const double y = y_of(z);
    if (!(y > 0)) return out;
    // These are the Lagrange coefficients f, g and gdot, computed from y.
    const double f = 1 - y / n1, g = A * std::sqrt(y / mu), gdot = 1 - y / n2;
    out.v1 = (1.0 / g) * (r2 - f * r1);
    out.v2 = (1.0 / g) * (gdot * r2 - r1);
    // ok stays false when y <= 0 at the end, or when the x components come out non-finite, for
    // example when g is zero.
    out.ok = std::isfinite(out.v1[0]) && std::isfinite(out.v2[0]);
    return out;
}

}  // namespace skelmar::builder
