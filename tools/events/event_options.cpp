/*
 * Parses the events tool's arguments into EventOptions and holds its help text. Arguments are read
 * left to right: an option that takes a value consumes the next argument, and the one bare
 * argument becomes the control file. The first problem ends parsing with a message in
 * OptionsParse::error, leaving the options filled only up to that point.
 */
#include "event_options.hpp"

#include <cmath>
#include <cstdlib>

namespace skelmar::events {

OptionsParse parse_event_options(const std::vector<std::string>& args) {
    OptionsParse p;
    EventOptions& o = p.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves i past it, so the loop does not read the value again
        // as an option; at the end of the list it records an error instead.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                p.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--csv") {
            o.csv = true;
        } else if (a == "--from" || a == "--to") {
            // A repeated --from or --to keeps the last value given.
            if (!value(v)) return p;
            (a == "--from" ? o.from : o.to) = v;
        } else if (a == "--step") {
            if (!value(v)) return p;
            char* end = nullptr;
            const double s = std::strtod(v.c_str(), &end);
            // strtod must use the whole text and give a finite value, so "60s" and "inf" are
            // refused while "1e2" is taken as 100.
            if (v.empty() || end != v.c_str() + v.size() || !std::isfinite(s)) {
                p.error = "--step " + v + ": not a number of seconds";
                return p;
            }
            o.step_s = s;
        } else if (a == "--events") {
            if (!value(v)) return p;
            std::size_t start = 0;
            // Splits on commas and keeps empty pieces: "closest,ring" gives "closest" and "ring",
            // while "ring," adds an empty kind after "ring"; kinds from repeated --events
            // accumulate.
            for (;;) {
                const std::size_t comma = v.find(',', start);
                // When no comma remains, the length npos - start is clamped by substr to the rest
                // of the string.
                o.kinds.push_back(v.substr(start, comma - start));
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        } else if (a == "--body") {
            if (!value(o.body)) return p;
        } else if (a == "--target") {
            if (!value(o.target)) return p;
        } else if (a == "--output" || a == "-o") {
            if (!value(o.output_file)) return p;
        } else if (a == "--script") {
            if (!value(o.script_file)) return p;
        } else if (!a.empty() && a[0] == '-') {
            p.error = "unknown option " + a + " (see --help)";
            return p;
        } else if (o.control_file.empty()) {
            o.control_file = a;
        } else {
            p.error = "one control file only (" + o.control_file + " and " + a + ")";
            return p;
        }
    }
    // The control file is checked only after every argument has been read, and --help excuses its
    // absence.
    if (!o.help && o.control_file.empty()) p.error = "no control file named (see --help)";
    return p;
}

std::string event_usage() {
    return R"(Usage: skelmar-events CONTROL_FILE [options]

Lists the events of a mission over its span or a window of it, from the same
files and the same geometry as the viewer's picture: closest approaches, a
disc entering and leaving the field and filling each camera frame,
occultations, transits and eclipses of the satellites, ring-plane crossings,
Sun and Earth occultations of the spacecraft, and the sub-spacecraft point
crossing the terminator. Data files are looked for beside the control file.

Options:
  --from UT, --to UT   window (UT as 1989-08-25 or 1989-08-25T03:56:00); the
                       mission span by default
  --step SECONDS       search step, 60 by default; an event shorter than the
                       step may be missed (at most 120 s for field, occultation,
                       transit, eclipse, sun and earth, 600 s for the others)
  --events LIST        kinds, comma-separated: closest, field, frame,
                       occultation, transit, eclipse, ring, sun, earth,
                       terminator (all by default)
  --body BODY          only the events of this body (name or identifier)
  --target BODY        aim the boresight here for the field events (the
                       central body by default, as the viewer starts)
  --csv                comma-separated values instead of the table
  --output FILE, -o    write the table or CSV to FILE instead of the screen
  --script FILE        also write a key script (skelmar --script FILE) that
                       takes the viewer to each event with a picture of each
  --help               this text
)";
}

}  // namespace skelmar::events
