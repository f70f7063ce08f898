/*
 * Loads the key scripts, builds the window or headless host, runs the program and turns each way
 * it can end into a process exit status. Before the program starts, run_session returns status 2
 * for a bad script and status 1 for a window that cannot open. run_program catches ProgramStop
 * inside a HostQuit handler, so a quit raised while the stop lines are shown or waited on is still
 * caught and reported.
 */
#include "host/session.hpp"

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "base/program_stop.hpp"
#include "device/console.hpp"
#include "host/headless_host.hpp"
#include "host/window_host.hpp"
#include "platform/machine.hpp"

namespace skelmar {

namespace {

bool is_text_mode(int mode) { return mode <= 3 || mode == 7; }

// Video function 0Fh reports the current mode in AL; mode 3 is set only when that mode is a
// graphics one, so a text screen is left as it is.
void default_leave_graphics(Machine& machine) {
    Registers regs;
    regs.set_ah(0x0F);
    machine.interrupt(video_interrupt, regs);
    if (is_text_mode(regs.al())) return;
    // Fresh registers keep the query's results out of the set-mode call.
    regs = Registers{};
    regs.set_ah(0x00);
    regs.set_al(0x03);
    machine.interrupt(video_interrupt, regs);
}

}  // namespace

// Sources are read in order and their items joined; the first unreadable file or bad token stops
// the load. Inline text is named --keys in the problem, and a file is named by its path.
std::vector<ScriptItem> load_key_script(const std::vector<KeySource>& sources, std::string& problem) {
    std::vector<ScriptItem> items;
    for (const KeySource& source : sources) {
        std::string text = source.text;
        std::string name = "--keys";
        if (source.is_file) {
            name = source.text;
            std::ifstream file(source.text, std::ios::binary);
            if (!file) {
                problem = source.text + ": cannot open the key script";
                return {};
            }
            std::ostringstream contents;
            contents << file.rdbuf();
            text = contents.str();
        }
        ScriptParse parse = parse_key_script(text);
        if (!parse.ok()) {
            problem = name + ": " + parse.error;
            return {};
        }
        items.insert(items.end(), parse.items.begin(), parse.items.end());
    }
    return items;
}

int run_program(Machine& machine, Console& console, const HostedProgram& program, std::ostream& err,
                bool wait_after_stop) {
    int status = 0;
    try {
        // The inner try lets the outer one also catch a HostQuit thrown by leave_graphics or by
        // the key wait below.
        try {
            status = program.run(machine, console);
        } catch (const ProgramStop& stop) {
            if (program.leave_graphics) program.leave_graphics(machine);
            else default_leave_graphics(machine);
            for (const std::string& line : stop.lines) {
                console.write_line(line);
                err << line << '\n';
            }
            err.flush();
            status = stop.exit_status;
            if (wait_after_stop && !stop.lines.empty()) {
                // The lines stay readable until the person presses a key or closes the window.
                // The user's own stop has nothing to read and closes at once.
                console.write_line(" (press a key to close the window)");
                Registers regs;
                regs.set_ah(0x00);
                machine.interrupt(keyboard_interrupt, regs);
            }
        }
    } catch (const HostQuit& quit) {
        if (!quit.reason.empty()) err << "skelmar: " << quit.reason << '\n';
        // A nonzero quit status wins; a zero one keeps the earlier status. A stop with status 3
        // followed by a quit with status 0 ends with 3.
        if (quit.status != 0 || status == 0) status = quit.status;
    }
    console.finish();
    return status;
}

int run_session(const HostOptions& options, const HostedProgram& program, std::ostream& out, std::ostream& err) {
    if (options.help) {
        out << usage_text();
        return 0;
    }
    std::string problem;
    std::vector<ScriptItem> script = load_key_script(options.key_sources, problem);
    if (!problem.empty()) {
        err << "skelmar: " << problem << '\n';
        return 2;
    }
    // Picture options are applied before the script is moved into the host.
    apply_picture_options(options, script);
    Machine machine(true);
    std::unique_ptr<HostPort> host;
    if (options.headless) {
        // The headless host gets a scale of at least 1; the window host gets the option unchanged.
        host = std::make_unique<HeadlessHost>(std::move(script), options.monitor, options.scale < 1 ? 1 : options.scale,
                                              err);
    } else {
        WindowSettings settings;
        settings.title = program.title;
        settings.monitor = options.monitor;
        settings.scale = options.scale;
        settings.script = std::move(script);
        host = WindowHost::open(settings, problem);
        if (!host) {
            err << "skelmar: " << problem << " (try --headless)\n";
            return 1;
        }
    }
    machine.set_host(host.get());
    Console console(machine, options.transcript ? &out : nullptr);
    const int status = run_program(machine, console, program, err, !options.headless);
    // Detaching before the return keeps the machine from pointing at the host, which is destroyed
    // before the machine as the locals unwind.
    machine.set_host(nullptr);
    return status;
}

}  // namespace skelmar
