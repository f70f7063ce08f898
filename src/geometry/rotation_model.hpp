// Built-in rotation models of the planets and their major satellites: the
// right ascension alpha0 and declination delta0 of the north pole and the
// angle W of the prime meridian, each a constant, a rate and periodic terms.
//
// Angles in degrees, referred to the B1950 mean equator and equinox.
// d = days and T = Julian centuries of 36525 days, both counted from the
// origin of ephemeris time, 1950 January 1, 0 h.
//
// The coefficients are held as 32-bit reals, except the constant term and the
// daily rate of W, which are 64-bit: W grows by up to 1129 degrees a day, and
// a 32-bit rate would put the prime meridian degrees off within a few years.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace skelmar {

// Arguments of the periodic terms. Each is a0 + a1 d (E, M1, M2) or a0 + a1 T
// (S3..S9, N), degrees.
enum class PeriodicArgument : int8_t { none, E, M1, M2, S3, S4, S5, S6, S7, S8, S9, N };

// coefficient x sin(argument) in alpha0 and W, coefficient x cos(argument) in
// delta0; degrees.
struct PeriodicTerm {
    PeriodicArgument argument = PeriodicArgument::none;
    float coefficient_deg = 0;
};

struct RotationModel {
    int32_t id;                                  // body identifier
    float alpha0_deg;                            // constant of alpha0
    std::array<PeriodicTerm, 2> alpha0_terms;    // sine terms
    float delta0_deg;                            // constant of delta0
    PeriodicTerm delta0_term;                    // cosine term
    double w_deg;                                // constant of W (64-bit)
    double w_rate_deg_per_day;                   // daily rate of W (64-bit)
    float w_quadratic_deg_per_day2;              // coefficient of d^2 in W
    std::array<PeriodicTerm, 3> w_terms;         // sine terms
};

// The pole and prime meridian of one body at one time, degrees. w_deg is not
// reduced into 0..360.
struct RotationAngles {
    double alpha0_deg = 0;
    double delta0_deg = 0;
    double w_deg = 0;
};

// The whole table of built-in models, one row per body.
std::span<const RotationModel> rotation_models();

// The model of body `id`, or null when the table has none.
const RotationModel* find_rotation_model(int32_t id);

// Value of a periodic argument, degrees, at `days` days from 1950.0.
double periodic_argument_deg(PeriodicArgument argument, double days);

// alpha0, delta0 and W of body `id` at `days` days from 1950 January 1, 0 h
// (ephemeris time); nothing when the table has no model for `id`.
// Evaluated in 64-bit arithmetic from the stored coefficients.
std::optional<RotationAngles> rotation_model_angles(int32_t id, double days);

}  // namespace skelmar
