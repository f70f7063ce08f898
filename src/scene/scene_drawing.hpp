// The last stage of every pass: the stars, the Sun, the limb outlines of the
// bodies, the centre cross, the camera frames (or the Space Telescope
// apertures) and the labels on objects go into the display list after the
// body figures, and the picture replaces the previous one on the screen
// with its two status lines.
#pragma once

#include <array>
#include <cstdint>

#include "state/program_state.hpp"
#include "device/device_state.hpp"
#include "scene/body_figures.hpp"
#include "geometry/body_placement.hpp"
#include "geometry/circle_tables.hpp"
#include "geometry/clipper.hpp"
#include "geometry/frame_boxes.hpp"
#include "scene/aperture.hpp"
#include "scene/display_list.hpp"
#include "scene/picture_screen.hpp"
#include "scene/status_line.hpp"
#include "scene/stroke_font.hpp"

namespace skelmar {

struct StarField;

// An inner frame narrower than this (rad) shows the telescope's apertures
// instead of the three frames, for mission "st".
inline constexpr float aperture_frame_limit_rad = 0.00018f;

// Kept by draw_scene from call to call.
struct SceneDrawingState {
    bool first_call_done = false;
    bool mission_is_st = false;  // noted on the first call
    // Unit circle at 1-degree steps for the limb outlines, and the Sun
    // symbol's stroke directions; built on the first call.
    CircleTables circles{};
    std::array<std::array<float, 2>, 3> sun_directions{};
    ApertureState apertures{};       // prepared when first drawn
    StatusLineState status_lines{};  // text colour chosen on the first write
};

// What draw_scene reads and draws into. All references must outlive the call.
struct SceneContext {
    const ProgramState& state;         // mission, constants, view, scene.sun_disc, display
    const DrawnBodyTable& drawn;       // bodies in view with centres, limb matrices, ranks
    const BodyFiguresState& figures;   // comet.comet_size_factor of the current pass
    const FrameBoxes& frame_boxes;     // the three camera frame squares
    const StarField& stars;            // star plot list and sky projection of the last selection
    DisplayList& list;
    ClipperState& clipper;
    StrokeFont& font;
    PictureScreen& screen;             // what the display list draws through
    DeviceState& device;               // the status lines are written here
    float vertical_adjustment = 0;     // last vertical screen factor entered (0 none)
    int32_t graphics_lost = 0;         // 1 when the last command used the text screen
};

// Adds, in this order: the star symbols; the Sun symbol (three clipped
// strokes in colour 6) when scene.sun_disc is drawn, with "SUN" at label
// level 2 where the first stroke end shows; the limb outline of
// every drawn body (clipped, colour = body slot, a comet's nucleus scaled by
// the comet size factor; an outline clipped to one point gets a second one
// so it shows as a dot); the centre cross; the apertures for "st" with
// frame_width[0] below 0.00018 rad, else the camera frames whose corner X is
// not 0 (colour 2, not clipped); at label level 2 the star labels and the
// body labels. Then replace_picture, which writes the status lines with
// `values` when the label level is not 0.
void draw_scene(SceneDrawingState& scene_state, SceneContext& context, const StatusValues& values);

}  // namespace skelmar
