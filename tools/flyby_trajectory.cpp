#include "flyby_trajectory.hpp"

#include <cmath>

#include "two_body.hpp"

namespace skelmar::builder {

namespace {
void b_plane_axes(const V3& s, const V3& pole_hint, V3& t, V3& r) {
    V3 c = cross(s, pole_hint);
    if (norm(c) < 1e-9) c = cross(s, V3{1, 0, 0});
    t = unit(c);
    r = cross(s, t);
}
}  // namespace

Flyby make_flyby(const V3& v_inf, bool incoming, double mu, double periapsis_km, double periapsis_time,
                 double psi_rad, const V3& pole_hint) {
    Flyby f;
    f.mu_km3_s2 = mu;
    f.periapsis_km = periapsis_km;
    f.periapsis_time = periapsis_time;
    const double v2 = dot(v_inf, v_inf);
    f.a_km = mu / v2;
    f.e = 1 + periapsis_km * v2 / mu;
    const double k = std::sqrt(f.e * f.e - 1);
    const V3 s = unit(v_inf);
    V3 t, r;
    b_plane_axes(s, pole_hint, t, r);
    const V3 b = std::cos(psi_rad) * t + std::sin(psi_rad) * r;
    // Incoming asymptote S = (p + k q) / e with B = (k p - q) / e; outgoing
    // S = (-p + k q) / e with B = (k p + q) / e.
    if (incoming) {
        f.p = (1.0 / f.e) * (s + k * b);
        f.q = (1.0 / f.e) * (k * s - b);
    } else {
        f.p = (1.0 / f.e) * ((-1.0) * s + k * b);
        f.q = (1.0 / f.e) * (k * s + b);
    }
    return f;
}

double psi_towards(const V3& v_inf, bool incoming, const V3& other_direction, const V3& pole_hint) {
    const V3 s = unit(v_inf);
    V3 t, r;
    b_plane_axes(s, pole_hint, t, r);
    // The velocity bends towards the planet, away from B on the way in;
    // seen from the outgoing asymptote, the incoming one lies on the B side.
    const V3 perp = other_direction - dot(other_direction, s) * s;
    const V3 b = incoming ? (-1.0) * perp : perp;
    return std::atan2(dot(b, r), dot(b, t));
}

V3 flyby_position(const Flyby& f, double t) {
    const double n = std::sqrt(f.mu_km3_s2 / (f.a_km * f.a_km * f.a_km));
    const double H = solve_kepler_hyperbola(n * (t - f.periapsis_time), f.e);
    const double k = std::sqrt(f.e * f.e - 1);
    return (f.a_km * (f.e - std::cosh(H))) * f.p + (f.a_km * k * std::sinh(H)) * f.q;
}

V3 flyby_velocity(const Flyby& f, double t) {
    const double n = std::sqrt(f.mu_km3_s2 / (f.a_km * f.a_km * f.a_km));
    const double H = solve_kepler_hyperbola(n * (t - f.periapsis_time), f.e);
    const double k = std::sqrt(f.e * f.e - 1);
    const double r = f.a_km * (f.e * std::cosh(H) - 1);
    return (std::sqrt(f.mu_km3_s2 * f.a_km) / r) * ((-std::sinh(H)) * f.p + (k * std::cosh(H)) * f.q);
}

V3 tilt_direction(const V3& s, double tilt1_rad, double tilt2_rad, const V3& pole_hint) {
    const V3 u = unit(s);
    V3 t, r;
    b_plane_axes(u, pole_hint, t, r);
    return unit(u + std::tan(tilt1_rad) * t + std::tan(tilt2_rad) * r);
}

}  // namespace skelmar::builder
