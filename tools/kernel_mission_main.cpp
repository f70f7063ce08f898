// skelmar-mission: writes a ready-to-run mission folder from navigation
// kernels (see kernel_mission.hpp and --help).
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

#include "base/program_stop.hpp"
#include "kernel_mission.hpp"

using namespace skelmar::builder;

namespace {

// Printed as is by --help; its defaults (0.75 km, 0.6 km, 200000 km, the VSOP87 folder) have to be
// kept in step with the initialisers of KernelMissionRequest by hand.
const char* const help_text =
    "usage: skelmar-mission --out FOLDER --spacecraft CODE --body N --from UTC --to UTC\n"
    "                       --frame CODE --widths NARROW MIDDLE WIDE [options] KERNEL...\n"
    "\n"
    "Writes a ready-to-run mission folder for the viewer from navigation kernels: the\n"
    "control file, the body ephemeris list, the Earth, planet, satellite and spacecraft\n"
    "files, the body constants, a landmark list and a report (coverage, each body's\n"
    "source, sampling errors). Bodies the kernels do not hold over the window come from\n"
    "the built-in models (planets: VSOP87 series; moons: mean orbital elements), and the\n"
    "report says so. Nothing is written when the kernels cover the window only in part.\n"
    "\n"
    "KERNEL files: position kernels (binary), one leap-seconds kernel and one or more\n"
    "planetary constants kernels (text); each is recognised by its contents.\n"
    "\n"
    "  --out FOLDER        the mission folder to create (it must not exist, see --replace)\n"
    "  --spacecraft CODE   the spacecraft's NAIF code (Voyager 2 is -32)\n"
    "  --body N            central body: planet number 1..9 (or its code, 899 for Neptune)\n"
    "  --from UTC, --to UTC  the window, \"YYYY-MM-DD hh:mm:ss\" (universal time)\n"
    "  --frame CODE        mission frame: vgr1, vgr2, gll or st\n"
    "  --widths A B C      the three camera frame widths, degrees\n"
    "  --name NAME         file stem of the mission's files (default: mission)\n"
    "  --satellites N      moons 1..N of the central body (default: as many, from 1 on,\n"
    "                      as the kernels or the built-in models hold)\n"
    "  --tolerance KM      the spacecraft file's tolerance (default 0.75 km)\n"
    "  --body-tolerance KM the other files' tolerance (default 0.6 km)\n"
    "  --reference KM      beyond this distance from the planet the spacecraft's\n"
    "                      tolerance grows with the distance (default 200000; 0: off)\n"
    "  --stars FILE        a 5 x 5 degree star file to copy in (default: none, the\n"
    "                      viewer's built-in catalogue)\n"
    "  --landmarks FILE    a landmark file to copy in (default: an empty list)\n"
    "  --data DIR          the builder's fact tables (moon elements)\n"
    "  --vsop DIR          the VSOP87 series (default /usr/share/kstars)\n"
    "  --replace           replace an existing mission folder\n"
    "  --quiet             no progress lines on standard error\n"
    "  --help              this text\n";

// Kernels are sorted by their contents, not by their file names, so they can be given in any order
// on the command line.
enum class KernelKind { position, leap_seconds, constants, unreadable };

// Reads the first 8 bytes for a binary DAF signature, then reads text lines looking for the
// leap-seconds key; any readable file that is neither becomes a constants kernel, even an empty
// one.
KernelKind kind_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return KernelKind::unreadable;
    std::string head(8, '\0');
    in.read(head.data(), 8);
    // Shrinks the buffer to what was read, so files shorter than 8 bytes neither match a signature
    // nor carry zero bytes into the text search.
    head.resize(static_cast<std::size_t>(in.gcount()));
    if (head.rfind("DAF/", 0) == 0 || head.rfind("NAIF/DAF", 0) == 0) return KernelKind::position;
    std::string text = head;
    std::string line;
    while (std::getline(in, line)) {
        text += line;
        text += '\n';
        // Searches all the text gathered so far, so the key is still found when it starts inside
        // the first 8 bytes and ends on the rest of that line.
        if (text.find("DELTET/DELTA_AT") != std::string::npos) return KernelKind::leap_seconds;
    }
    return KernelKind::constants;
}

// Exit status 2 marks a command-line mistake, while 1 is used below for a missing kernel file or a
// failed build.
int usage_error(const std::string& line) {
    std::fprintf(stderr, " %s (skelmar-mission --help lists the options)\n", line.c_str());
    return 2;
}

// The whole argument must parse: "", "3km" and "3 " fail because strtod stops before the end.
bool number(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end != text && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
    KernelMissionRequest q;
#ifdef SKELMAR_TOOLS_DATA_DIR
    // A compiled-in default for the fact tables; --data overrides it because the options are read
    // afterwards.
    q.data_dir = SKELMAR_TOOLS_DATA_DIR;
#endif
    bool quiet = false;
    std::vector<std::string> kernels;
    bool has_spacecraft = false, has_body = false, has_widths = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // True when at least count more arguments follow the current one.
        auto value = [&](int count = 1) -> bool { return i + count < argc; };
        double v = 0;
        if (a == "--help") {
            std::fputs(help_text, stdout);
            return 0;
        } else if (a == "--replace") {
            q.replace = true;
        } else if (a == "--quiet") {
            quiet = true;
        } else if (a.rfind("--", 0) == 0 && !value()) {
            return usage_error(a + " needs a value");
        } else if (a == "--out") {
            q.out_dir = argv[++i];
        } else if (a == "--name") {
            q.name = argv[++i];
        } else if (a == "--from") {
            q.first_utc = argv[++i];
        } else if (a == "--to") {
            q.last_utc = argv[++i];
        } else if (a == "--frame") {
            q.mission_code = argv[++i];
        } else if (a == "--stars") {
            q.star_file = argv[++i];
        } else if (a == "--landmarks") {
            q.landmark_file = argv[++i];
        } else if (a == "--data") {
            q.data_dir = argv[++i];
        } else if (a == "--vsop") {
            q.vsop_dir = argv[++i];
        } else if (a == "--spacecraft" || a == "--body" || a == "--satellites") {
            // Rejects fractions, since 2.5 != 2, while "8.0" is accepted as 8.
            if (!number(argv[++i], v) || v != static_cast<int>(v)) return usage_error(a + " needs a whole number");
            if (a == "--spacecraft") {
                q.spacecraft = static_cast<int32_t>(v);
                has_spacecraft = true;
            } else if (a == "--body") {
                int b = static_cast<int>(v);
                // Turns a planet's body code into its number, so 899 becomes 8 and 399 becomes 3,
                // while 1..9 passes through unchanged.
                if (b >= 199 && b <= 999 && b % 100 == 99) b /= 100;
                q.body_number = b;
                has_body = true;
            } else {
                // When --satellites is not given the request keeps -1, which means as many moons
                // as the kernels or models hold.
                if (v < 0 || v > 20) return usage_error("--satellites must be 0 to 20");
                q.satellites = static_cast<int>(v);
            }
        } else if (a == "--tolerance" || a == "--body-tolerance" || a == "--reference") {
            // The test !(v >= 0) also rejects NaN. --reference may be 0 to turn it off, but the
            // two tolerances must be above 0.
            if (!number(argv[++i], v) || !(v >= 0) || (a != "--reference" && v == 0))
                return usage_error(a + " needs a positive number");
            (a == "--tolerance" ? q.spacecraft_tolerance_km
                                : a == "--body-tolerance" ? q.body_tolerance_km : q.reference_km) = v;
        } else if (a == "--widths") {
            // Checks that three arguments follow before reading any of them, so a short list never
            // reads past argv.
            if (!value(3)) return usage_error("--widths needs three numbers");
            for (int k = 0; k < 3; ++k)
                if (!number(argv[++i], q.frame_widths_deg[k])) return usage_error("--widths needs three numbers");
            has_widths = true;
        } else if (a.rfind("--", 0) == 0) {
            return usage_error("unknown option " + a);
        } else {
            // Arguments that are not options are kept as kernels and sorted only after all options
            // have been checked.
            kernels.push_back(a);
        }
    }
    if (q.out_dir.empty()) return usage_error("--out is required");
    if (!has_spacecraft) return usage_error("--spacecraft is required");
    if (!has_body) return usage_error("--body is required");
    if (q.first_utc.empty() || q.last_utc.empty()) return usage_error("--from and --to are required");
    if (q.mission_code.empty()) return usage_error("--frame is required");
    if (!has_widths) return usage_error("--widths is required");
    // Kernels of each kind keep their command-line order, which matters for constants kernels
    // because later ones win.
    for (const std::string& k : kernels) {
        switch (kind_of(k)) {
        case KernelKind::position: q.position_kernels.push_back(k); break;
        case KernelKind::leap_seconds:
            // Only one leap-seconds kernel is accepted, because the request holds a single path.
            if (!q.leap_seconds_kernel.empty()) return usage_error(k + ": a second leap-seconds kernel");
            q.leap_seconds_kernel = k;
            break;
        case KernelKind::constants: q.constants_kernels.push_back(k); break;
        // A file that cannot be opened stops the run with status 1 before any building starts.
        case KernelKind::unreadable:
            std::fprintf(stderr, " %s: File not found\n", k.c_str());
            return 1;
        }
    }
    // Progress goes to standard error so that standard output carries only the report.
    if (!quiet) q.progress = [](const std::string& line) { std::fprintf(stderr, "skelmar-mission: %s\n", line.c_str()); };
    try {
        const KernelMissionResult r = build_kernel_mission(q);
        std::fputs(r.report.c_str(), stdout);
    } catch (const skelmar::ProgramStop& stop) {
        for (const std::string& line : stop.lines) std::fprintf(stderr, "%s\n", line.c_str());
        // A stop that carries status 0 is still turned into 1, so a build that was stopped never
        // reports success.
        return stop.exit_status == 0 ? 1 : stop.exit_status;
    } catch (const std::exception& e) {
        // Out of memory, a folder that vanished under us: still one line, and
        // the folder being written has been removed on the way out.
        std::fprintf(stderr, " %s: %s\n", q.out_dir.c_str(), e.what());
        return 1;
    }
    return 0;
}
