// skelmar: the executable. Everything but the command line and the two programs it runs lives in the
// libraries (src/host for the hosts and the top level, src/viewer for the
// viewer).
#include <iostream>

#include "demo_program.hpp"
#include "host/options.hpp"
#include "host/session.hpp"
#include "viewer_program.hpp"

int main(int argc, char** argv) {
    skelmar::OptionsParse parse = skelmar::parse_options(argc, argv);
    if (!parse.ok()) {
        std::cerr << "skelmar: " << parse.error << '\n';
        return 2;
    }
    skelmar::HostOptions& options = parse.options;
    if (options.demo) {
        return skelmar::run_session(options, skelmar::demo_program(options.adapter), std::cout, std::cerr);
    }
    // --mission and --adapter answer the start-up questions as typed keys,
    // before any script of the user's.
    if (const std::string answers = skelmar::startup_answer_keys(options); !answers.empty())
        options.key_sources.insert(options.key_sources.begin(), skelmar::KeySource{false, answers});
    return skelmar::run_session(options, skelmar::viewer_program(), std::cout, std::cerr);
}
