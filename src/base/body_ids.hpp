// Body identifiers that do not depend on the mission: the Earth-Moon system,
// the Moon, the Sun and the spacecraft. A mission's central body is
// 100 x body number + 99 and its satellites 100 x body number + k.
#pragma once

#include <cstdint>

namespace skelmar {

inline constexpr int32_t earth_id = 3;  // the Earth-Moon system
inline constexpr int32_t moon_id = 301;
inline constexpr int32_t sun_id = 10;
inline constexpr int32_t spacecraft_id = 1000;

}  // namespace skelmar
