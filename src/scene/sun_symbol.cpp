/*
 * Draws the Sun as three clipped strokes through the disc centre and returns where its label goes.
 * Each stroke is two add_clipped_point calls that share one started flag.
 */
#include "scene/sun_symbol.hpp"

namespace skelmar {

std::optional<std::pair<float, float>> draw_sun_symbol(ScenePen& pen, const SunDisc& disc,
                                                       const std::array<std::array<float, 2>, 3>& directions) {
    std::optional<std::pair<float, float>> label_at;
    for (const auto& d : directions) {
        const float dx = d[0] * disc.radius;
        const float dy = d[1] * disc.radius;
        bool started = false;
        add_clipped_point(pen, started, disc.x + dx, disc.y + dy, sun_colour);
        const ClippedPoints far_end = add_clipped_point(pen, started, disc.x - dx, disc.y - dy, sun_colour);
        // Only the first stroke whose far end yields a point sets the label place; later strokes
        // leave it unchanged.
        if (!label_at && far_end.n > 0) label_at = std::make_pair(far_end.x[0], far_end.y[0]);
    }
    return label_at;
}

}  // namespace skelmar
