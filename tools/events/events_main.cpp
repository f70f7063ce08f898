// skelmar-events: the events of a mission, when they happen.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "base/program_stop.hpp"
#include "body_names.hpp"
#include "event_mission.hpp"
#include "event_options.hpp"
#include "event_output.hpp"
#include "event_search.hpp"
#include "event_time.hpp"
#include "files/open_existing_file.hpp"

namespace {

namespace ev = skelmar::events;
namespace fs = std::filesystem;

// Every failure here is reported on one prefixed line and exits with status 2.
int fail(const std::string& line) {
    std::cerr << "skelmar-events: " << line << '\n';
    return 2;
}

int run(const ev::EventOptions& o) {
    // Output names are taken from where the command was started; the
    // mission's own files from the control file's folder, as the viewer,
    // started in that folder, takes them.
    const std::string output = o.output_file.empty() ? std::string() : fs::absolute(o.output_file).string();
    const std::string script = o.script_file.empty() ? std::string() : fs::absolute(o.script_file).string();
    const fs::path control(o.control_file);
    std::unique_ptr<ev::EventMission> mission;
    try {
        if (control.has_parent_path()) {
            std::error_code error;
            // This changes the whole process's working folder, so only the file name is passed on
            // when loading.
            fs::current_path(control.parent_path(), error);
            if (error) skelmar::stop_file_not_found(o.control_file);
        }
        mission = ev::load_event_mission(control.filename().string());
    } catch (const skelmar::ProgramStop& stop) {
        for (const std::string& line : stop.lines) std::cerr << line << '\n';
        // A stop reporting status 0 is still turned into 1, so this path always signals failure.
        return stop.exit_status == 0 ? 1 : stop.exit_status;
    }
    ev::EventMission& m = *mission;
    const std::string name = control.filename().string();

    ev::SearchRequest r;
    // Without --from or --to the window is the whole mission span.
    r.start_s = m.span_start();
    r.end_s = m.span_end();
    if (o.from) {
        const auto t = ev::parse_ut(*o.from);
        if (!t) return fail("--from " + *o.from + ": not a date and time such as 1989-08-25T03:56:00");
        r.start_s = *t;
    }
    if (o.to) {
        const auto t = ev::parse_ut(*o.to);
        if (!t) return fail("--to " + *o.to + ": not a date and time such as 1989-08-25T03:56:00");
        r.end_s = *t;
    }
    r.step_s = o.step_s;
    // With no --events given, every kind is searched, in enum order.
    if (o.kinds.empty()) {
        for (int32_t k = 0; k < ev::event_kind_count; ++k) r.kinds.push_back(static_cast<ev::EventKind>(k));
    }
    for (const std::string& k : o.kinds) {
        const auto kind = ev::kind_from_name(k);
        if (!kind)
            return fail("--events: unknown event kind '" + k +
                        "' (closest, field, frame, occultation, transit, eclipse, ring, sun, earth, terminator)");
        r.kinds.push_back(*kind);
    }
    if (!o.body.empty()) {
        const auto slot = ev::find_slot(m, o.body);
        if (!slot) return fail(name + ": no body '" + o.body + "' in this mission: " + ev::list_of_bodies(m));
        r.body_slot = *slot;
    }
    if (!o.target.empty()) {
        const auto slot = ev::find_slot(m, o.target);
        if (!slot) return fail(name + ": no body '" + o.target + "' in this mission: " + ev::list_of_bodies(m));
        r.target_slot = *slot;
    }
    // search_events needs a valid request, so it runs only after this check passes.
    if (const auto problem = ev::check_request(m, r)) return fail(name + ": " + *problem);

    const std::vector<ev::Event> events = ev::search_events(m, r);
    const std::string text = o.csv ? ev::format_csv(m, events) : ev::format_table(m, r, events);
    if (!script.empty()) {
        // The script's stem names the screenshots: "flyby.keys" gives "flyby".
        const std::string prefix = fs::path(script).stem().string();
        // The script is written first; if that fails, the table or CSV is neither written nor
        // printed.
        if (auto w = ev::write_text_atomically(script, ev::format_key_script(m, events, prefix)); !w)
            return fail(w.error);
    }
    if (output.empty()) {
        std::cout << text;
    } else if (auto w = ev::write_text_atomically(output, text); !w) {
        return fail(w.error);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The program name in argv[0] is left out.
    const ev::OptionsParse parse = ev::parse_event_options(std::vector<std::string>(argv + 1, argv + argc));
    if (!parse.ok()) return fail(parse.error);
    if (parse.options.help) {
        std::cout << ev::event_usage();
        return 0;
    }
    return run(parse.options);
}
