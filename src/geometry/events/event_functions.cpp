/*
 * Evaluates the event functions with local 64-bit vector helpers; limb_margin_rad builds on
 * separation_rad, the others stand alone, and none keeps state between calls.
 */
#include "geometry/events/event_functions.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace skelmar::events {
namespace {

Vec3d minus(const Vec3d& a, const Vec3d& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double dot(const Vec3d& a, const Vec3d& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double length(const Vec3d& a) { return std::sqrt(dot(a, a)); }
Vec3d cross(const Vec3d& a, const Vec3d& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

}  // namespace

double separation_rad(const Vec3d& observer, const Vec3d& a, const Vec3d& b) {
    const Vec3d u = minus(a, observer), v = minus(b, observer);
    const double s = length(cross(u, v)), c = dot(u, v);
    // A zero u or v makes both parts 0; that case returns 0 directly instead of relying on
    // atan2(0, 0).
    if (s == 0.0 && c == 0.0) return 0.0;
    return std::atan2(s, c);
}

double limb_margin_rad(const Vec3d& observer, const Vec3d& sphere_centre, double sphere_radius_km,
                       const Vec3d& target) {
    const double d = length(minus(sphere_centre, observer));
    // d <= R covers an observer at the centre or inside, where R / d would leave asin's domain;
    // e.g. R = 1000, d = 2000 gives pi / 6.
    const double angular_radius = d <= sphere_radius_km ? std::numbers::pi / 2 : std::asin(sphere_radius_km / d);
    return separation_rad(observer, target, sphere_centre) - angular_radius;
}

double height_above_plane_km(const Vec3d& position, const Vec3d& pole_unit) { return dot(position, pole_unit); }

double sub_point_sun_sine(const Vec3d& observer, const Vec3d& sun) {
    const double n = length(observer) * length(sun);
    return n == 0.0 ? 0.0 : dot(observer, sun) / n;
}

double frame_fill_margin(double radius_km, double range_km, double frame_width_rad, double field_of_view_rad) {
    // There is no guard: a zero range or field of view divides by zero.
    return radius_km / range_km - std::tan(0.5 * field_of_view_rad) * frame_width_rad / field_of_view_rad;
}

double field_margin_units(const Vec3d& body_camera_km, double range_km, double radius_km, double half_fov_tan) {
    const double s = 350.0 / (range_km * half_fov_tan);
    const double across = std::max(std::fabs(s * body_camera_km[0]), std::fabs(s * body_camera_km[1]));
    const double window = across - s * radius_km - 350.0;
    // Example: s = 1, R = 10, centre (360, 0, 100) gives window 0 and depth -90, so the margin is
    // 0 with the disc touching the window edge.
    const double depth = s * (radius_km - body_camera_km[2]);
    return std::max(window, depth);
}

}  // namespace skelmar::events
