// The command line of the executable.
#pragma once

#include <string>
#include <vector>

#include "host/key_script.hpp"
#include "host/monitor_colours.hpp"

namespace skelmar {

// An adapter as --adapter names it (1 CGA, 2 EGA, 3 Hercules, the numbering
// of display_adapter): the viewer's answer to its adapter question, or the
// demonstration's first adapter.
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
    bool square_pixels = false;  // --square-pixels: {shot} pictures at the monitor's 4:3 shape
    int frame_delay_ms = 0;      // --frame-delay: movie frames' delay when the script gives none (0 default)
    MonitorColour monitor = MonitorColour::white;
    DemoAdapter adapter = DemoAdapter::ega;
    bool adapter_given = false;  // --adapter was on the command line
    bool demo = false;           // --demo: the screen and keyboard demonstration instead of the viewer
    std::string mission;         // --mission: the control file that answers the start-up question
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

// The keys (key-script text) that answer the viewer's start-up questions
// as the options say: with --mission or --adapter, a key for the title
// screen and the adapter's digit (EGA unless --adapter says otherwise); with
// --mission also the control file name and Enter. Empty when neither is given.
std::string startup_answer_keys(const HostOptions& options);

// Applies --square-pixels and --frame-delay to the script's shots and movies.
void apply_picture_options(const HostOptions& options, std::vector<ScriptItem>& script);

// The text of --help.
std::string usage_text();

}  // namespace skelmar
