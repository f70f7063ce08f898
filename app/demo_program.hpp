// The demonstration of the emulated screen and keyboard (skelmar --demo).
//
// It shows a test picture on each adapter so the screen, keyboard and hosts
// can be seen and checked: on the EGA the sixteen colours of the scene
// palette as bars, a frame, fans of lines and text; on the CGA and the
// Hercules card a frame, fans of lines, a checkerboard and text. Keys (read
// as command keys: the buffer is emptied before every wait):
//   1 CGA, 2 EGA, 3 Hercules picture (through the graphics device layer);
//   t the text screen with this menu;
//   p a prompt that reads a typed line; x a fatal stop (status 3), to show
//   how the program ends on a fatal error; q or Esc ends (status 0).
// Without a help panel owner the pictures have no panel.
#pragma once

#include "host/options.hpp"
#include "host/session.hpp"

namespace skelmar {

HostedProgram demo_program(DemoAdapter first_adapter);

// What the demonstration's fatal stop (key x) writes.
inline constexpr const char* demo_stop_line = " Demonstration stopped on request -- program terminated";
inline constexpr int demo_stop_status = 3;

}  // namespace skelmar
