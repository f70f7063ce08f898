// Everything one run of the viewer keeps: the shared records and every
// table that a stage owns, in one object.
//
// The program makes one Program when it starts (on the heap: the display
// list and the ephemeris tables are large) and passes it, or the parts a
// stage needs, by reference. Nothing else holds state between calls, so a
// fresh Program is the state at program start and a test can make as many
// as it likes.
//
// Members are declared in the order they must be built: the device layer
// refers to the machine and to the display record inside `state`, and the
// picture screen refers to the device layer.
#pragma once

#include "viewer/main_cycle.hpp"
#include "geometry/mission_frame.hpp"
#include "state/program_state.hpp"
#include "device/console.hpp"
#include "device/device_state.hpp"
#include "ephemeris/ephemeris_state.hpp"
#include "scene/body_figures.hpp"
#include "geometry/body_placement.hpp"
#include "geometry/clipper.hpp"
#include "platform/machine.hpp"
#include "scene/display_list.hpp"
#include "scene/picture_device.hpp"
#include "scene/scene_drawing.hpp"
#include "scene/star_field.hpp"
#include "scene/stroke_font.hpp"
#include "ui/dispatch.hpp"
#include "ui/help_panel.hpp"

namespace skelmar {

struct Program {
    Program(Machine& machine_in, Console& console_in)
        : machine(machine_in), console(console_in), device(machine_in, state.display), screen(device) {
        display_list.screen = &screen;
        install_help_panel(device, help_panel);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The shared records (mission, constants, settings, time, scene,
    // display, change copies).
    ProgramState state;

    // Tables of the stages.
    EphemerisState ephemeris;        // list names, open ephemeris files, current records
    MissionFrameState frames;        // platform offset, roll star schedule index
    BodyPlacementState placement;    // drawn-body table, target body matrix, rotation constants
    BodyFiguresState figures;        // circle tables, landmarks, comet factors
    ClipperState clipper;            // previous point of the polyline being clipped
    DisplayList display_list;        // the picture on its way to the screen, and the previous one
    StrokeFont font;                 // glyph tables as adjusted for the adapter
    StarField stars;                 // star file, catalogue, cell caches, last selection
    SceneDrawingState scene_drawing; // outline circle, Sun symbol, apertures, status line colour
    DispatcherState dispatcher;      // settings of the command keys, graphics_lost
    HelpPanelState help_panel;       // the panel's colour
    CycleStageCounts cycle_counts;   // what the main cycle has run

    // The PC the program runs on, its console and the device layer over it.
    Machine& machine;
    Console& console;
    DeviceState device;              // refers to machine and state.display
    DevicePictureScreen screen;      // the display list draws through the device layer
};

// The whole run on the program's machine: the start-up screen, the mission,
// then the main cycle. Ends only by ProgramStop (the stop command with
// status 0, a bad file or a fatal limit) or by the host.
[[noreturn]] void run_viewer(Program& program);

// Returns the screen to 80 x 25 text before the stop lines are written:
// leaves graphics (and the monochrome card's graphics service) when a
// picture is up; the text screen of the start-up stays as it is.
void leave_viewer_graphics(Program& program);

}  // namespace skelmar
