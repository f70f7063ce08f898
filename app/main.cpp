// skelmar: the executable. Everything but the command line lives in the
// libraries (src/host for the hosts and the top level).
#include <iostream>

#include "host/demo_program.hpp"
#include "host/options.hpp"
#include "host/session.hpp"

int main(int argc, char** argv) {
    const skelmar::OptionsParse parse = skelmar::parse_options(argc, argv);
    if (!parse.ok()) {
        std::cerr << "skelmar: " << parse.error << '\n';
        return 2;
    }
    return skelmar::run_session(parse.options, skelmar::demo_program(parse.options.adapter), std::cout, std::cerr);
}
