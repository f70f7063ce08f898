// Comet nucleus and tail factors.
#include "geometry/comet_factors.hpp"

#include <cmath>

namespace skelmar {

namespace {
constexpr double km_per_au = 149600000.0;  // astronomical unit, km (rounded IAU 1976 value)
constexpr double seconds_per_day = 86400.0;
}  // namespace

CometFactors comet_factors(double body_sun_distance_km, double current_time, const std::array<float, 2>& comet_scale,
                           double comet_epoch) {
    CometFactors f;
    // Example: 299200000 km gives r = 2 au and a size factor of 0.5.
    const float r_au = static_cast<float>(body_sun_distance_km / km_per_au);
    f.comet_size_factor = 1.0f / r_au;
    const float t_days = static_cast<float>((current_time - comet_epoch) / seconds_per_day);
    float a = 0, c = 0;
    if (t_days < -3.0f) {
        a = 0.1f;
        c = 0.9f;
    } else if (t_days > 3.0f) {
        a = 1.0f;
        c = 1.1f;
    } else {
        // At t = 0 this gives a = 0.55, c = 1.0; at t = ±3 it meets the held values, so a and c
        // change continuously.
        a = 0.15f * t_days + 0.55f;
        c = t_days / 30.0f + 1.0f;
    }
    const float w = 2.5f * (c - r_au);
    const float g = a * std::exp(-(w * w));
    // A first scale of 1 leaves the spread at the size factor whatever g is.
    f.tail_spread = ((comet_scale[0] - 1.0f) * g + 1.0f) * f.comet_size_factor;
    f.tail_length = comet_scale[1] * g;
    return f;
}

}  // namespace skelmar
