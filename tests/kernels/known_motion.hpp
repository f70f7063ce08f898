// Known motions the kernel tests write into kernels and expect back.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "kernels/spk_segment.hpp"

namespace skelmar::testing {

constexpr double day_s = 86400.0;

// A polynomial motion in days from t0: each coordinate sum c_k u^k, u = (t - t0) / day.
struct PolynomialMotion {
    double t0 = 0;
    std::vector<double> coefficients[3];  // km, per power of days

    SpkState operator()(double t) const {
        const double u = (t - t0) / day_s;
        SpkState s;
        for (std::size_t c = 0; c < 3; ++c) {
            double p = 0, dp = 0;
            for (std::size_t k = coefficients[c].size(); k-- > 0;) {
                dp = dp * u + p;
                p = p * u + coefficients[c][k];
            }
            s.position_km[c] = p;
            s.velocity_km_s[c] = dp / day_s;
        }
        return s;
    }
    Vec3d acceleration(double t) const {
        const double u = (t - t0) / day_s;
        Vec3d a{};
        for (std::size_t c = 0; c < 3; ++c) {
            double sum = 0;
            for (std::size_t k = 2; k < coefficients[c].size(); ++k)
                sum += coefficients[c][k] * static_cast<double>(k * (k - 1)) * std::pow(u, static_cast<double>(k - 2));
            a[c] = sum / (day_s * day_s);
        }
        return a;
    }
};

// Degree `degree` with coefficients of a few hundred thousand km, unequal per coordinate.
inline PolynomialMotion polynomial_motion(double t0, int degree, double scale = 1.0) {
    PolynomialMotion m;
    m.t0 = t0;
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k <= degree; ++k)
            m.coefficients[c].push_back(scale * (k == 0 ? 4.0e5 * (c + 1) : (k % 2 ? 1 : -1) * 3.0e5 / (k * k + c + 1)));
    return m;
}

// A circular orbit of radius r_km and period period_s, tilted, about the centre.
struct CircularMotion {
    double r_km = 4.0e5, period_s = 3.5 * day_s, t0 = 0, phase = 0.3;
    SpkState operator()(double t) const {
        const double w = 2 * std::acos(-1.0) / period_s, a = phase + w * (t - t0);
        const double ci = std::cos(0.4), si = std::sin(0.4);
        SpkState s;
        s.position_km = {r_km * std::cos(a), r_km * std::sin(a) * ci, r_km * std::sin(a) * si};
        s.velocity_km_s = {-r_km * w * std::sin(a), r_km * w * std::cos(a) * ci, r_km * w * std::cos(a) * si};
        return s;
    }
};

inline double distance(const Vec3d& a, const Vec3d& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

inline double length(const Vec3d& a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }

}  // namespace skelmar::testing
