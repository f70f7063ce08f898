// Ranking of the drawn bodies by their distance from the observer.
#include "geometry/body_placement.hpp"

namespace skelmar {

// Ranks 1..count in order of increasing range (km), nearest first. Each round
// takes the smallest range among the entries not yet ranked; on equal ranges
// the entry later in the table wins, so it is ranked nearer.
void range_rank(DrawnBodyTable& table) {
    const int count = table.count;
    std::array<bool, max_drawn_bodies + 1> ranked{};
    for (int rank = 1; rank <= count; ++rank) {
        int nearest = 0;
        double nearest_range = 0.0;
        for (int n = 1; n <= count; ++n) {
            const auto i = static_cast<std::size_t>(n);
            if (ranked[i]) continue;
            if (nearest == 0 || table.body[i].range <= nearest_range) {
                nearest = n;
                nearest_range = table.body[i].range;
            }
        }
        ranked[static_cast<std::size_t>(nearest)] = true;
        table.body[static_cast<std::size_t>(nearest)].range_rank = rank;
    }
}

}  // namespace skelmar
