// The table of built-in rotation models: pole right ascension alpha0, pole
// declination delta0 and prime meridian W, degrees, referred to the B1950
// mean equator and equinox, with d days and T centuries from 1950 January 1,
// 0 h. Source: the rotation elements of the planets and satellites adopted by
// the working group on cartographic coordinates and rotational elements of
// the International Astronomical Union, as used for encounter planning.
//
// Each row: id, alpha0 constant, alpha0 sine terms, delta0 constant, delta0
// cosine term, W constant, W daily rate, W coefficient of d^2, W sine terms.
#include "geometry/rotation_model.hpp"

namespace skelmar {

namespace {

using A = PeriodicArgument;
constexpr PeriodicTerm none{};

constexpr std::array<RotationModel, 31> models{{
    // Mercury
    {1, 280.9f, {none, none}, 61.4f, none, 184.74, 6.1385025, 0.0f, {none, none, none}},
    // Venus
    {2, 272.8f, {none, none}, 67.2f, none, 213.63, -1.481420517, 0.0f, {none, none, none}},
    // Earth
    {3, 0.0f, {none, none}, 90.0f, none, 99.87, 360.9856123, 0.0f, {none, none, none}},
    // Moon
    {301, 270.0f, {{{A::E, -3.878f}, none}}, 66.534f, {A::E, 1.543f}, 244.375, 13.1763581, 0.0f,
     {{{A::E, 3.558f}, none, none}}},
    // Mars
    {4, 317.342f, {none, none}, 52.711f, none, 11.504, 350.891983, 0.0f, {none, none, none}},
    // Phobos
    {401, 317.31f, {{{A::M1, 1.79f}, none}}, 52.70f, {A::M1, -1.08f}, 270.23, 1128.844479, 6.6e-9f,
     {{{A::M1, -1.42f}, none, none}}},
    // Deimos
    {402, 316.29f, {{{A::M2, 2.98f}, none}}, 53.33f, {A::M2, -1.78f}, 69.97, 285.161903, -4e-10f,
     {{{A::M2, -2.39f}, none, none}}},
    // Jupiter
    {5, 268.0f, {none, none}, 64.5f, none, 80.6, 870.536, 0.0f, {none, none, none}},
    // Io
    {501, 268.0f, {none, none}, 64.5f, none, 262.72, 203.4889538, 0.0f, {none, none, none}},
    // Europa
    {502, 268.03f, {none, none}, 64.52f, none, 158.44, 101.3747235, 0.0f, {none, none, none}},
    // Ganymede
    {503, 268.15f, {none, none}, 64.57f, none, 196.82, 50.3176081, 0.0f, {none, none, none}},
    // Callisto
    {504, 268.68f, {none, none}, 64.83f, none, 157.55, 21.5710715, 0.0f, {none, none, none}},
    // Amalthea
    {505, 268.0f, {none, none}, 64.5f, none, 50.2, 722.6303746, 0.0f, {none, none, none}},
    // Saturn
    {6, 38.5f, {none, none}, 83.31f, none, 76.81, 810.7939024, 0.0f, {none, none, none}},
    // Mimas
    {601, 38.5f, {{{A::S3, 13.13f}, none}}, 83.31f, {A::S3, -1.53f}, 246.8, 381.994555, 0.0f,
     {{{A::S9, -43.41f}, {A::S3, -13.04f}, none}}},
    // Enceladus
    {602, 38.5f, {none, none}, 83.31f, none, 301.41, 262.7318996, 0.0f, {none, none, none}},
    // Tethys
    {603, 38.5f, {{{A::S4, 9.36f}, none}}, 83.31f, {A::S4, -1.09f}, 31.76, 190.6979085, 0.0f,
     {{{A::S9, 2.16f}, {A::S4, -9.29f}, none}}},
    // Dione
    {604, 38.5f, {none, none}, 83.31f, none, 121.54, 131.5349316, 0.0f, {none, none, none}},
    // Rhea
    {605, 38.22f, {{{A::S7, 3.0f}, none}}, 83.34f, none, 14.52, 79.6900478, 0.0f,
     {{{A::S7, -2.98f}, none, none}}},
    // Titan
    {606, 34.30f, {{{A::S8, 2.58f}, none}}, 83.71f, none, 79.10, 22.5769768, 0.0f,
     {{{A::S8, -2.56f}, none, none}}},
    // Hyperion
    {607, 33.42f, {{{A::S6, 4.89f}, {A::S8, 2.75f}}}, 83.80f, none, 344.75, 16.9199514, 0.0f,
     {{{A::S6, -4.86f}, {A::S8, -2.73f}, {A::S5, 9.09f}}}},
    // Iapetus
    {608, 289.26f, {none, none}, 78.73f, none, 275.36, 4.5379571, 0.0f, {none, none, none}},
    // Uranus
    {7, 76.761f, {none, none}, 14.92f, none, 360.0, 554.913, 0.0f, {none, none, none}},
    // Ariel
    {701, 76.761f, {none, none}, 14.92f, none, 47.3, 142.8356047, 0.0f, {none, none, none}},
    // Umbriel
    {702, 76.761f, {none, none}, 14.92f, none, 146.4, 86.8688136, 0.0f, {none, none, none}},
    // Titania
    {703, 76.761f, {none, none}, 14.92f, none, 202.0, 41.3513623, 0.0f, {none, none, none}},
    // Oberon
    {704, 76.761f, {none, none}, 14.92f, none, 3.2, 26.7394375, 0.0f, {none, none, none}},
    // Miranda
    {705, 76.761f, {none, none}, 14.92f, none, 59.2, 254.5968883, 0.0f, {none, none, none}},
    // Neptune
    {8, 294.91f, {none, none}, 40.53f, none, 360.0, 468.75, 0.0f, {none, none, none}},
    // Triton
    {801, 294.89f, {{{A::N, -20.09f}, none}}, 36.93f, {A::N, 15.26f}, 132.30, -61.2575147, 0.0f,
     {{{A::N, 10.52f}, none, none}}},
    // Pluto
    {9, 311.0f, {none, none}, 4.0f, none, 360.0, -56.364, 0.0f, {none, none, none}},
}};

}  // namespace

std::span<const RotationModel> rotation_models() { return models; }

}  // namespace skelmar
