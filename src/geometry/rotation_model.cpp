// Evaluation of the built-in rotation models.
#include "geometry/rotation_model.hpp"

#include <cmath>

#include "base/angles.hpp"

namespace skelmar {

namespace {

// Periodic arguments: value = constant + rate x d (per day) or
// constant + rate x T (per Julian century), degrees. 32-bit coefficients.
// Source: the same rotation-element tables as the models themselves.
struct ArgumentCoefficients {
    float constant_deg;
    float rate_deg;
    bool per_century;
};

constexpr std::array<ArgumentCoefficients, 12> argument_table{{
    {0.0f, 0.0f, false},             // none
    {12.112f, -0.052992f, false},    // E  (Moon)
    {207.34f, -0.435764f, false},    // M1 (Phobos)
    {24.63f, -0.018151f, false},     // M2 (Deimos)
    {68.6f, -36505.5f, true},        // S3 (Mimas)
    {314.5f, -7225.9f, true},        // S4 (Tethys)
    {277.4f, 20528.5f, true},        // S5 (Hyperion)
    {22.6f, -239.2f, true},          // S6 (Hyperion)
    {134.9f, -1016.3f, true},        // S7 (Rhea)
    {57.4f, -52.1f, true},           // S8 (Titan, Hyperion)
    {64.9f, 506.2f, true},           // S9 (Mimas, Tethys)
    {158.34f, 62.0f, true},          // N  (Triton)
}};

constexpr double days_per_century = 36525.0;

double sine_term_deg(const PeriodicTerm& term, double days) {
    if (term.argument == PeriodicArgument::none) return 0.0;
    return static_cast<double>(term.coefficient_deg) *
           std::sin(periodic_argument_deg(term.argument, days) * deg_to_rad);
}

double cosine_term_deg(const PeriodicTerm& term, double days) {
    if (term.argument == PeriodicArgument::none) return 0.0;
    return static_cast<double>(term.coefficient_deg) *
           std::cos(periodic_argument_deg(term.argument, days) * deg_to_rad);
}

}  // namespace

// Lookup by body identifier; the table is short, a linear search suffices.
const RotationModel* find_rotation_model(int32_t id) {
    for (const RotationModel& model : rotation_models()) {
        if (model.id == id) return &model;
    }
    return nullptr;
}

// Value of one periodic argument in degrees (not reduced), from days since
// 1950 January 1, 0 h (ephemeris time). 64-bit arithmetic.
double periodic_argument_deg(PeriodicArgument argument, double days) {
    const ArgumentCoefficients& c = argument_table[static_cast<std::size_t>(argument)];
    const double variable = c.per_century ? days / days_per_century : days;
    return static_cast<double>(c.constant_deg) + static_cast<double>(c.rate_deg) * variable;
}

// Pole right ascension and declination and prime meridian angle W (degrees,
// B1950) of body `id` at `days` days from 1950 January 1, 0 h; W is not
// reduced. Empty when the table has no model for the body.
std::optional<RotationAngles> rotation_model_angles(int32_t id, double days) {
    const RotationModel* model = find_rotation_model(id);
    if (model == nullptr) return std::nullopt;

    RotationAngles angles;
    angles.alpha0_deg = static_cast<double>(model->alpha0_deg);
    for (const PeriodicTerm& term : model->alpha0_terms) angles.alpha0_deg += sine_term_deg(term, days);
    angles.delta0_deg = static_cast<double>(model->delta0_deg) + cosine_term_deg(model->delta0_term, days);
    angles.w_deg = model->w_deg + model->w_rate_deg_per_day * days +
                   static_cast<double>(model->w_quadratic_deg_per_day2) * days * days;
    for (const PeriodicTerm& term : model->w_terms) angles.w_deg += sine_term_deg(term, days);
    return angles;
}

}  // namespace skelmar
