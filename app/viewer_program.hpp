// The viewer as a program the hosts can run.
#pragma once

#include "host/session.hpp"

namespace skelmar {

// Makes the run's Program on the host's machine and console, then the
// start-up and the main cycle; on a stop the screen returns to text first.
HostedProgram viewer_program();

}  // namespace skelmar
