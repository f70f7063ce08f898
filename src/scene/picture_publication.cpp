/*
 * Converts the display list into a PublishedPicture for an optional host listener, and tells
 * whether the new picture lands on top of the previous one. drawn_over_previous must run before
 * replace_picture, because replace_picture changes the list's remembered state that the test
 * reads.
 */
#include "scene/picture_publication.hpp"

#include "platform/machine.hpp"

namespace skelmar {

bool drawn_over_previous(const DisplayList& list, const ViewSettings& view, int32_t graphics_lost) {
    return list.picture_shown && graphics_lost != 1 && view.erase_previous == 0;
}

PublishedPicture published_picture(const DisplayList& list, int32_t display_adapter, bool over_previous) {
    PublishedPicture picture;
    picture.over_previous = over_previous;
    picture.points.reserve(static_cast<std::size_t>(list.point_count));
    picture.polylines.reserve(static_cast<std::size_t>(list.polyline_count));
    // Polylines are numbered from 1. Each kept polyline's points are appended to one flat array,
    // and line.first records where they start in it.
    for (int32_t i = 1; i <= list.polyline_count; ++i) {
        const auto ui = static_cast<std::size_t>(i);
        const PolylineRecord& rec = list.polylines[ui];
        int32_t colour = list.polyline_colour[ui];
        // Adapters other than EGA fold colours to two: scene colour 5 becomes 1 and 0 stays 0. On
        // EGA, 5 stays 5, while 20 is dropped by the next test.
        if (display_adapter != 2) colour = colour != 0 ? 1 : 0;
        if (colour < 0 || colour > 15 || rec.length < 1) continue;
        PicturePolyline line;
        line.first = static_cast<uint32_t>(picture.points.size());
        line.count = static_cast<uint32_t>(rec.length);
        line.colour = static_cast<uint8_t>(colour);
        for (int32_t k = 0; k < rec.length; ++k) {
            const PixelPoint& p = list.points[static_cast<std::size_t>(rec.first + k)];
            picture.points.push_back({p.x, p.y});
        }
        picture.polylines.push_back(line);
    }
    return picture;
}

void publish_picture(const Machine& machine, const DisplayList& list, int32_t display_adapter,
                     bool over_previous) {
    const HostPort* host = machine.host();
    // With no host or no listener this returns before the copy of the list is built.
    if (host == nullptr || host->picture_listener() == nullptr) return;
    host->picture_listener()->on_picture(machine, published_picture(list, display_adapter, over_previous));
}

}  // namespace skelmar
