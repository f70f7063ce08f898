// Point spacing along drawn circles.
#include <array>
#include <cmath>
#include <cstdint>

#include "geometry/toolkit.hpp"

namespace skelmar {
namespace {

// Candidate spacings in degrees; each divides 360.
constexpr std::array<int32_t, 18> candidate_deg = {1, 2, 3, 4, 5, 6, 8, 9, 10, 12, 15, 18, 20, 30, 36, 45, 60, 90};

// The candidates in radians (32-bit), converted once.
struct CandidateTable {
    std::array<float, 18> rad{};
    CandidateTable() {
        const float deg_to_rad_f = static_cast<float>(3.14159265358979323846 / 180.0);
        for (std::size_t i = 0; i < rad.size(); ++i) rad[i] = static_cast<float>(candidate_deg[i]) * deg_to_rad_f;
    }
};

const CandidateTable& candidates() {
    static const CandidateTable table;  // immutable after construction
    return table;
}

}  // namespace

// circle_step: spacing (whole degrees) so that the sagitta of a chord of a
// circle of radius radius_units (field units) stays within tolerance_units.
// The arc whose chord has sagitta t is A = 2 arccos(1 - t / r); the answer is
// the largest candidate not above A (at least 1, at most 60 on this path).
// Radii below 2 units get 90. Needs t / r <= 2, which holds for r >= 2 and
// the resolution steps in use.
int32_t circle_step(float tolerance_units, float radius_units) {
    if (radius_units < 2.0f) return 90;
    const float arc_rad = 2.0f * std::acos(1.0f - tolerance_units / radius_units);
    const auto& rad = candidates().rad;
    for (std::size_t i = 0; i < rad.size(); ++i) {
        if (rad[i] > arc_rad) return i == 0 ? 1 : candidate_deg[i - 1];
    }
    return candidate_deg[16];  // 60: never 90 on this path
}

}  // namespace skelmar
