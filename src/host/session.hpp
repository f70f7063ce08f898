// One run of a program on the emulated PC under a host: the top level.
//
// The session reads the options and key scripts, builds the machine and the
// host (window or headless), runs the program, and ends it the one way a
// program ends: normally with its status, by ProgramStop (fatal limits and
// bad files: the screen returns to text, the lines go to the console and to
// standard error) or by HostQuit (window closed, script over).
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "host/key_script.hpp"
#include "host/options.hpp"

namespace skelmar {

class Machine;
class Console;

struct HostedProgram {
    // Runs the program; returns its exit status.
    std::function<int(Machine&, Console&)> run;
    // Brings the screen back to 80 x 25 text before the stop lines are
    // written (the program knows its adapter). When empty, a graphics mode is
    // replaced by colour text mode 3 through the video service.
    std::function<void(Machine&)> leave_graphics;
    // Window title.
    std::string title = "Skelmar";
};

// Reads every --keys text and --script file in order into one script. On a
// file that cannot be read or a token that cannot be understood, `problem`
// names it and the result is empty.
std::vector<ScriptItem> load_key_script(const std::vector<KeySource>& sources, std::string& problem);

// Runs the program as the options say; returns the process exit status.
// Writes --help, the transcript (--transcript) to `out`, and messages to `err`.
int run_session(const HostOptions& options, const HostedProgram& program, std::ostream& out, std::ostream& err);

// The same with the machine and host made by the caller (tests): the host is
// already attached to the machine. `wait_after_stop` makes the program wait
// for one key after writing the stop lines, so a person can read them; a
// stop without lines (the user's own stop command) does not wait.
int run_program(Machine& machine, Console& console, const HostedProgram& program, std::ostream& err,
                bool wait_after_stop);

}  // namespace skelmar
