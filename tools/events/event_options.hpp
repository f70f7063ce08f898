// The command line of skelmar-events.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace skelmar::events {

struct EventOptions {
    std::string control_file;
    std::optional<std::string> from, to;   // UT as typed
    double step_s = 60;
    std::vector<std::string> kinds;        // as typed; empty: every kind
    std::string body, target;              // as typed; empty: every body, the central body
    bool csv = false;
    std::string output_file;               // empty: standard output
    std::string script_file;               // empty: no key script
    bool help = false;
};

struct OptionsParse {
    EventOptions options;
    std::string error;                     // empty when the line was understood
    bool ok() const { return error.empty(); }
};

OptionsParse parse_event_options(const std::vector<std::string>& arguments);

// The text of --help.
std::string event_usage();

}  // namespace skelmar::events
