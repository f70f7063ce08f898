#include "viewer_program.hpp"

#include <memory>

#include "viewer/program.hpp"

namespace skelmar {

HostedProgram viewer_program() {
    // The Program lives from the start of the run until the session ends, so
    // that the stop can still return its screen to text.
    auto holder = std::make_shared<std::unique_ptr<Program>>();
    HostedProgram hosted;
    hosted.title = "Skelmar";
    hosted.run = [holder](Machine& machine, Console& console) -> int {
        *holder = std::make_unique<Program>(machine, console);
        run_viewer(**holder);
    };
    hosted.leave_graphics = [holder](Machine&) {
        if (*holder) leave_viewer_graphics(**holder);
    };
    return hosted;
}

}  // namespace skelmar
