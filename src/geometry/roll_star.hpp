// The roll reference star in effect at a time.
#pragma once

#include "base/fixed_text.hpp"
#include "geometry/mission_frame.hpp"
#include "base/vectors.hpp"

namespace skelmar {

// Unit vector (inertial, B1950) of the roll reference star in effect at
// time_s (ephemeris seconds from 1950) for the mission: the "vgr1" schedule
// (16 entries), the "vgr2" schedule (30 entries), or the single entry of
// every other code. Each entry holds from its time until the next entry's;
// the first entry also holds before its own time and the last after.
// The search walks from the index remembered in state (shared by all
// schedules), so at a time equal to an entry's time the earlier entry is
// returned when the search comes from below and the entry itself when it
// comes from above. A remembered index beyond the schedule is first brought
// back inside it.
Vec3d roll_star_at(MissionFrameState& state, const FixedText<4>& mission_code, double time_s);

}  // namespace skelmar
