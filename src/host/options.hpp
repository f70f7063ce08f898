// The command line of the executable.
#pragma once

#include <string>
#include <vector>

#include "host/frame_colours.hpp"

namespace skelmar {

// The adapter the demonstration draws on (1 CGA, 2 EGA, 3 Hercules, the
// numbering of display_adapter).
enum class DemoAdapter { cga = 1, ega = 2, hercules = 3 };

struct KeySource {
    bool is_file = false;  // --script FILE, else --keys TEXT
    std::string text;      // the keys, or the file name
};

struct HostOptions {
    bool help = false;
    bool headless = false;
    bool transcript = false;
    int scale = 0;  // whole factor: 0 = the host chooses (window), 1 (headless)
    MonitorColour monitor = MonitorColour::white;
    DemoAdapter adapter = DemoAdapter::ega;
    std::vector<KeySource> key_sources;  // played in the order given
    std::vector<std::string> arguments;  // words that are no option (e.g. a control file)
};

struct OptionsParse {
    HostOptions options;
    std::string error;  // empty when the command line was understood
    bool ok() const { return error.empty(); }
};

// Reads argv[1..argc-1]. Options take their value as the next word or after
// "=" (--scale=2). Unknown options and bad values give an error line.
OptionsParse parse_options(int argc, const char* const* argv);

// The text of --help.
std::string usage_text();

}  // namespace skelmar
