// The roll reference star in effect at a time.
#include "geometry/roll_star.hpp"

#include <span>

#include "geometry/roll_star_tables.hpp"

namespace skelmar {
namespace {

std::span<const RollStarEntry> schedule_for(const FixedText<4>& mission_code) {
    if (mission_code == "vgr1") return voyager1_roll_stars();
    if (mission_code == "vgr2") return voyager2_roll_stars();
    return default_roll_stars();
}

Vec3d widened(const Vec3f& v) { return {v[0], v[1], v[2]}; }

}  // namespace

Vec3d roll_star_at(MissionFrameState& state, const FixedText<4>& mission_code, double time_s) {
    const std::span<const RollStarEntry> table = schedule_for(mission_code);
    const auto n = static_cast<int32_t>(table.size());
    // 1-based access as the schedule is numbered.
    auto t = [&](int32_t k) { return table[static_cast<std::size_t>(k - 1)].time; };
    auto v = [&](int32_t k) { return widened(table[static_cast<std::size_t>(k - 1)].direction); };

    int32_t& k = state.roll_star_index;
    if (n == 1) return v(1);
    // The index is shared by every schedule and the walk below never leaves
    // it above n - 1; one left by a longer schedule is brought back here.
    if (k < 1) k = 1;
    if (k > n - 1) k = n - 1;

    if (t(k) > time_s) {
        while (k > 1) {
            --k;
            if (t(k) <= time_s) break;
        }
        return v(k);
    }
    if (t(k + 1) >= time_s) return v(k);
    while (k < n - 1) {
        ++k;
        if (t(k + 1) >= time_s) return v(k);
    }
    return v(n);
}

}  // namespace skelmar
