#include "scene/centre_cross.hpp"

#include "scene/stroke_font.hpp"

namespace skelmar {

void draw_centre_cross(DisplayList& list, const ScreenTransform& transform) {
    // Five field units each side of the centre (512, 384).
    add_point(list, transform, 507.0f, 384.0f, label_colour, true);
    add_point(list, transform, 517.0f, 384.0f, 0, false);
    add_point(list, transform, 512.0f, 379.0f, label_colour, true);
    add_point(list, transform, 512.0f, 389.0f, 0, false);
}

}  // namespace skelmar
