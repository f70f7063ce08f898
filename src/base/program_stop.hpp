// Ending the program from deep inside a stage.
//
// A missing or damaged data file and the fatal scene limits end the run with
// one or a few console lines. The stage that finds the problem throws
// ProgramStop; only the program's top level catches it, returns the screen to
// text, writes the lines on the console (and on standard error) and exits
// with the status. Tests catch it to check the message. It never crosses
// into the hosts: the top level is the only place that catches it.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace skelmar {

struct ProgramStop {
    std::vector<std::string> lines;  // console lines, each as written (leading blank included)
    int exit_status = 1;             // 0 for the user's own stop command
};

// One line naming the file and what is wrong with it.
[[noreturn]] inline void stop_on_bad_file(const std::string& file_name, const std::string& problem) {
    throw ProgramStop{{" " + file_name + ": " + problem}, 1};
}

[[noreturn]] inline void stop_program(std::vector<std::string> lines, int exit_status = 1) {
    throw ProgramStop{std::move(lines), exit_status};
}

}  // namespace skelmar
