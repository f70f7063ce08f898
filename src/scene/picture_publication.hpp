// Handing each finished picture to a host that keeps pictures.
#pragma once

#include <cstdint>

#include "platform/host_port.hpp"
#include "scene/display_list.hpp"

namespace skelmar {

class Machine;

// Whether the picture about to replace the previous one will be drawn over
// it (the page then shows both): trace on (view.erase_previous 0), a picture
// already shown and the graphics screen kept (graphics_lost not 1). Call
// before replace_picture, which updates the list's remembered state.
bool drawn_over_previous(const DisplayList& list, const ViewSettings& view, int32_t graphics_lost);

// The list as the screen draws it: each polyline's points in pixels and its
// colour as the device sets it for `display_adapter` (2 EGA: the scene
// colour; a colour outside 0..15 draws nothing and is left out; otherwise
// 0 or 1).
PublishedPicture published_picture(const DisplayList& list, int32_t display_adapter, bool over_previous);

// When the machine's host has a picture listener, gives it the picture just
// drawn; otherwise does nothing (one check per picture).
void publish_picture(const Machine& machine, const DisplayList& list, int32_t display_adapter,
                     bool over_previous);

}  // namespace skelmar
