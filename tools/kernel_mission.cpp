/*
 * Builds a complete viewer mission folder from position, leap-seconds and planetary constants
 * kernels, then reads it back to write a report. build_kernel_mission checks the request, loads
 * the kernels, and picks a source for Earth, the central body, each moon and the spacecraft:
 * kernels first, VSOP87 or mean-element models as fallback. It samples each body into the viewer's
 * file formats within its tolerance and writes the constants file. Everything goes into a scratch
 * folder beside the target, is read back with the viewer's own readers, and only then is renamed
 * into place.
 */
#include "kernel_mission.hpp"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <system_error>

#include "base/program_stop.hpp"
#include "ephemeris/body_ephemeris_list_writer.hpp"
#include "ephemeris/body_position.hpp"
#include "ephemeris/planet_ephemeris_writer.hpp"
#include "ephemeris/satellite_ephemeris_writer.hpp"
#include "ephemeris/spacecraft_ephemeris.hpp"
#include "ephemeris/spacecraft_ephemeris_writer.hpp"
#include "ephemeris/time_scales.hpp"
#include "ephemeris_sampling.hpp"
#include "kernel_constants.hpp"
#include "kernel_positions.hpp"
#include "kernels/kernel_time.hpp"
#include "kernels/leap_seconds.hpp"
#include "kernels/planetary_constants.hpp"
#include "kernels/text_kernel.hpp"
#include "satellite_model.hpp"
#include "vsop87_series.hpp"
#include "mission_context.hpp"

namespace skelmar::builder {

namespace fs = std::filesystem;

namespace {

// Ends the program with one indented line; the callers rely on it not returning.
[[noreturn]] void stop(const std::string& line) { stop_program({" " + line}); }

const char* planet_names[10] = {"", "Mercury", "Venus", "Earth", "Mars", "Jupiter",
                                "Saturn", "Uranus", "Neptune", "Pluto"};
const char* series_names[10] = {"", "mercury", "venus", "earth", "mars", "jupiter",
                                "saturn", "uranus", "neptune", "pluto"};

// Always passes four doubles, whatever the format asks for, so every conversion in f must take a
// double; integers such as sample counts arrive converted.
std::string format(const char* f, double a = 0, double b = 0, double c = 0, double d = 0) {
    char buf[400];
    std::snprintf(buf, sizeof buf, f, a, b, c, d);
    return buf;
}

V3 from(const Vec3d& v) { return {v[0], v[1], v[2]}; }

// The folder being written: removed again unless it was moved into place.
class ScratchFolder {
public:
    // Clears anything left at the path before creating it; a failure to create the folder stops
    // the program.
    explicit ScratchFolder(fs::path p) : path_(std::move(p)) {
        std::error_code ec;
        fs::remove_all(path_, ec);
        if (!fs::create_directories(path_, ec) || ec) stop(path_.string() + ": cannot create the folder");
    }
    // Unless keep() was called, the folder and all its contents are removed; errors are ignored so
    // the destructor never throws.
    ~ScratchFolder() {
        if (!kept_) {
            std::error_code ec;
            fs::remove_all(path_, ec);
        }
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& path() const { return path_; }
    void keep() { kept_ = true; }

private:
    fs::path path_;
    bool kept_ = false;
};

// Runs the viewer's readers in the folder (they resolve the list's names
// there) and comes back.
class InFolder {
public:
    // Changes the process's current directory, so relative paths used while an InFolder lives
    // resolve inside the mission folder; the destructor returns to the previous one.
    explicit InFolder(const fs::path& p) : previous_(fs::current_path()) { fs::current_path(p); }
    ~InFolder() {
        std::error_code ec;
        fs::current_path(previous_, ec);
    }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    fs::path previous_;
};

// Binary mode keeps the newlines as written. The stream state is checked after close, so a failed
// flush also stops.
void write_text(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) stop(path.string() + ": cannot write");
}

void check(const WriteResult& w) {
    if (!w) stop(w.error);
}

// Deterministic fractions in [0, 1), so that the report is the same on every run.
struct Fractions {
    uint64_t state = 12345;
    double next() {
        // One 64-bit linear congruential step; the top 53 bits divided by 2^53 give a double in
        // [0, 1).
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) / 9007199254740992.0;
    }
};

struct Approach {
    double time = 0, distance_km = 0;
};

// Closest approach of a distance function over [t0, t1]: a scan at 1/2000
// of the span (at most 60 s), then golden sections.
Approach closest(const std::function<double(double)>& distance, double t0, double t1) {
    // The scan step is the span over 2000, capped at 60 s: a one-day span gives 86400 / 2000 =
    // 43.2 s.
    const double step = std::min(60.0, (t1 - t0) / 2000.0);
    Approach best{t0, distance(t0)};
    for (double t = t0; t <= t1; t += step) {
        const double d = distance(t);
        if (d < best.distance_km) best = {t, d};
    }
    // A golden-section search runs within one scan step either side of the best sample, clipped to
    // the span. Eighty shrinks by 0.618 narrow the bracket far below a second, assuming a single
    // minimum inside it.
    double lo = std::fmax(t0, best.time - step), hi = std::fmin(t1, best.time + step);
    const double g = (std::sqrt(5.0) - 1) / 2;
    for (int i = 0; i < 80; ++i) {
        const double a = hi - g * (hi - lo), b = lo + g * (hi - lo);
        (distance(a) < distance(b) ? hi : lo) = distance(a) < distance(b) ? b : a;
    }
    const double t = 0.5 * (lo + hi);
    // The refined point replaces the scan's best only if it is closer.
    if (distance(t) < best.distance_km) best = {t, distance(t)};
    return best;
}

// Largest speed along a position function over [a, b], km/s (2000 chords,
// with a tenth more for what falls between them).
double largest_speed(const PositionFn& fn, double a, double b) {
    double v = 0;
    const double h = (b - a) / 2000;
    V3 previous = fn(a);
    for (int i = 1; i <= 2000; ++i) {
        const V3 p = fn(a + i * h);
        v = std::fmax(v, norm(p - previous) / h);
        previous = p;
    }
    // Chords cut across curves and miss the peak between samples, hence the ten percent margin on
    // the fastest chord.
    return 1.1 * v;
}

// The viewer holds a time within a record (or after the spacecraft file's
// start) as a 32-bit number of seconds: up to half a unit in its last place
// off, which moves a body by that much time at its speed.
double time_rounding_km(double speed_km_s, double longest_s) {
    // ilogb gives the power of two at or below longest_s, and the result is 2^-24 of that power.
    // For 3000 s, ilogb is 11 and 2^-13 s is 0.000122 s, which at 20 km/s is 0.0024 km.
    return speed_km_s * std::ldexp(1.0, std::ilogb(longest_s) - 24);
}

struct BodyPlan {
    KernelMissionBody info;
    int32_t identifier = 0;  // the viewer's: 3, the body number, 100 n + k, 1000
    PositionFn position;
};

}  // namespace

KernelMissionFiles kernel_mission_files(const std::string& name) {
    // The values are assigned by field order, so their order must follow the declaration of
    // KernelMissionFiles.
    return {name + ".ctr",       name + ".lst", name + "_earth.eph", name + "_planet.eph", name + "_sats.eph",
            name + "_craft.eph", name + ".con", "landmarks.txt",     "stars.dat",          name + "_report.txt"};
}

// The checks below stop the program rather than return; a returned result means the new folder is
// in place.
KernelMissionResult build_kernel_mission(const KernelMissionRequest& q) {
    auto progress = [&](const std::string& line) {
        if (q.progress) q.progress(line);
    };
    // The request.
    const std::string& code = q.mission_code;
    // st is the only code treated as a telescope. Its spacecraft is tracked relative to the Earth
    // (399), and the other bodies' files are padded by the light time.
    if (code != "vgr1" && code != "vgr2" && code != "gll" && code != "st")
        stop("mission frame code '" + code + "': it must be vgr1, vgr2, gll or st");
    if (q.body_number < 1 || q.body_number > 9) stop("central body " + std::to_string(q.body_number) + ": it must be 1 to 9");
    for (double w : q.frame_widths_deg)
        if (!(w > 0 && w < 180)) stop("camera frame widths: each must be above 0 and below 180 degrees");
    if (q.position_kernels.empty()) stop("no position kernel given");
    if (q.leap_seconds_kernel.empty()) stop("no leap-seconds kernel given");
    if (q.constants_kernels.empty()) stop("no planetary constants kernel given");
    // The name becomes part of file names and is written between quotes in the control file, so
    // blanks, quotes and slashes are refused.
    if (q.name.empty() || q.name.size() > 60 || q.name.find_first_of("/' ") != std::string::npos)
        stop("mission name '" + q.name + "': 1 to 60 characters without blanks, quotes or slashes");
    if (q.satellites > 20) stop("at most 20 satellites");
    if (q.out_dir.empty()) stop("no mission folder given");
    // A trailing slash leaves an empty file name: /data/io/ gives /data/io as the folder.
    const fs::path target = fs::absolute(fs::path(q.out_dir)).lexically_normal();
    const fs::path target_dir = target.filename().empty() ? target.parent_path() : target;
    if (fs::exists(target_dir) && !q.replace)
        stop(target_dir.string() + ": already exists (choose a new folder, or replace it)");
    for (const std::string* f : {&q.star_file, &q.landmark_file})
        if (!f->empty() && !fs::is_regular_file(*f)) stop(*f + ": File not found");

    // The kernels.
    const LeapSeconds leap = LeapSeconds::from(TextKernel::read(q.leap_seconds_kernel));
    SpkKernelSet kernels;
    for (const std::string& k : q.position_kernels) kernels.load(k);
    // Later constants kernels are merged into the first one, which is the name used in stops and
    // notes.
    TextKernel pck_text = TextKernel::read(q.constants_kernels.front());
    for (std::size_t i = 1; i < q.constants_kernels.size(); ++i) pck_text.merge(TextKernel::read(q.constants_kernels[i]));
    const std::string pck_name = q.constants_kernels.front();
    const PlanetaryConstants pck(std::move(pck_text));

    // The window.
    const std::optional<double> first_utc = parse_calendar(q.first_utc), last_utc = parse_calendar(q.last_utc);
    if (!first_utc) stop("window start '" + q.first_utc + "': not a date (YYYY-MM-DD hh:mm:ss)");
    if (!last_utc) stop("window end '" + q.last_utc + "': not a date (YYYY-MM-DD hh:mm:ss)");
    if (!(*last_utc > *first_utc)) stop("window: the end must come after the start");
    // Both ends go from UTC to TDB through the leap-seconds kernel, then to the viewer's ephemeris
    // seconds.
    const double T0 = et_from_tdb(leap.tdb_from_utc(*first_utc)), T1 = et_from_tdb(leap.tdb_from_utc(*last_utc));
    auto utc_text = [&](double et) { return calendar_text(leap.utc_from_tdb(tdb_from_et(et))) + " UTC"; };

    const int n = q.body_number;
    const bool telescope = code == "st";
    const int32_t planet_centre = 100 * n + 99;
    std::vector<std::string> notes;

    // The models, loaded when a body needs one.
    std::unique_ptr<VsopPlanet> vsop_earth, vsop_planet;
    auto vsop = [&](const char* name) {
        auto p = std::make_unique<VsopPlanet>();
        std::string error;
        if (!load_vsop_planet(q.vsop_dir, name, *p, error)) stop(error);
        return p;
    };

    // The spacecraft and the origin of the planet-centred files.
    const double step = std::clamp((T1 - T0) / 200.0, 1.0, 600.0);
    int32_t origin = planet_centre;
    const int32_t craft_centre_wanted = telescope ? 399 : planet_centre;
    int32_t craft_centre = craft_centre_wanted;
    auto covered = [&](int32_t target, int32_t observer, double a_et, double b_et) {
        return pair_coverage(kernels, target, observer, tdb_from_et(a_et), tdb_from_et(b_et), step);
    };
    PairCoverage craft = covered(q.spacecraft, craft_centre, T0, T1);
    // When the kernels lack the spacecraft relative to the planet's centre, its system barycentre
    // n serves instead. It also becomes the origin for the planet and its moons, so all
    // planet-centred files share one origin.
    if (!craft.held && !telescope) {
        const PairCoverage bary = covered(q.spacecraft, n, T0, T1);
        if (bary.held) {
            craft = bary;
            origin = craft_centre = n;
            notes.push_back(std::string(planet_names[n]) + ": the kernels do not hold its centre (" +
                            std::to_string(planet_centre) + "); positions are taken from its system barycentre (" +
                            std::to_string(n) + ")");
        }
    }
    const std::string craft_name = "spacecraft " + std::to_string(q.spacecraft);
    // A gap anywhere in the window stops the build, naming its first uncovered instant in UTC.
    if (craft.first_uncovered)
        stop(craft_name + ": the kernels do not cover " + utc_text(et_from_tdb(*craft.first_uncovered)) +
             " (relative to " + std::to_string(craft_centre) + ")");

    // The other bodies' files reach beyond the span: by ten minutes, and for
    // the telescope by the light time to the planet, at which its moons and
    // the planet are looked up.
    double pad = 600;
    // The pad is the light time from the planet to the Earth at the start, with a fifth more and
    // an hour added. At 6e8 km this is 1.2 x 6e8 / 299792.458 + 3600, about 6002 s.
    if (telescope) {
        vsop_earth = vsop("earth");
        vsop_planet = vsop(series_names[n]);
        const double d = norm(vsop_b1950(*vsop_planet, T0) - vsop_b1950(*vsop_earth, T0));
        pad = 1.2 * d / 299792.458 + 3600;
    }
    // E0 and E1 bound every file but the spacecraft's, which keeps T0 and T1.
    const double E0 = T0 - pad, E1 = T1 + pad;

    // Returns false when the kernels do not hold the pair at all, which lets the caller fall back
    // to a model. A pair held only in part stops the build instead. The source names the segment
    // in use at mid-span.
    auto from_kernels = [&](BodyPlan& b, int32_t target, int32_t observer, double a, double z) {
        const PairCoverage c = covered(target, observer, a, z);
        if (!c.held) return false;
        if (c.first_uncovered)
            stop(b.info.what + ": the kernels do not cover " + utc_text(et_from_tdb(*c.first_uncovered)) +
                 " (relative to " + std::to_string(observer) + ")");
        b.position = kernel_position_fn(kernels, target, observer, a, z);
        b.info.from_kernels = true;
        b.info.source = "kernels: " + segment_source(kernels, target, tdb_from_et(0.5 * (a + z))) + ", " +
                        std::to_string(target) + " relative to " + std::to_string(observer);
        return true;
    };

    // Earth (its centre) and the central body, heliocentric.
    BodyPlan earth;
    earth.info.what = "Earth";
    earth.identifier = earth_id;
    // Earth is NAIF 399 relative to the Sun (10). When the kernels lack it, Earth comes from the
    // VSOP87 series, loaded once and shared with the telescope pad.
    if (!from_kernels(earth, 399, 10, E0, E1)) {
        if (!vsop_earth) vsop_earth = vsop("earth");
        const VsopPlanet* p = vsop_earth.get();
        earth.position = [p](double t) { return vsop_b1950(*p, t); };
        earth.info.source = "model: VSOP87 series (the kernels do not hold 399 relative to the Sun)";
    }
    BodyPlan planet;
    planet.info.what = planet_names[n];
    planet.identifier = n;
    if (!from_kernels(planet, origin, 10, E0, E1)) {
        if (!vsop_planet) vsop_planet = vsop(series_names[n]);
        // The lambda holds a raw pointer. The unique_ptr lives to the end of the function, so the
        // pointer stays valid while positions are sampled and read back.
        const VsopPlanet* p = vsop_planet.get();
        planet.position = [p](double t) { return vsop_b1950(*p, t); };
        planet.info.source = "model: VSOP87 series (the kernels do not hold " + std::to_string(origin) +
                             " relative to the Sun)";
    }

    // The moons 1, 2, ...: from the kernels where they hold them, else
    // from the mean-element models.
    std::vector<SatelliteElements> models;
    int model_count = 0;
    // Loads model sets for k = 1, 2, ... until one fails. models keeps the last set that loaded
    // and model_count its k; models[k - 1] is then read as moon k for k up to model_count.
    if (!q.data_dir.empty()) {
        std::vector<std::string> ignored;
        std::string error;
        for (int k = 1; k <= 20; ++k) {
            std::vector<SatelliteElements> m;
            if (!load_planet_satellites(q.data_dir, n, k, m, ignored, error)) break;
            models = m;
            model_count = k;
        }
    }
    std::vector<BodyPlan> moons;
    // A negative count asks for every moon found, up to 20, and stops quietly at the first one
    // with no source. A given count stops the build when any of its moons has none.
    const int wanted = q.satellites < 0 ? 20 : q.satellites;
    for (int k = 1; k <= wanted; ++k) {
        const int32_t id = 100 * n + k;
        BodyPlan b;
        b.identifier = id;
        const std::string model_name = k <= model_count ? models[static_cast<std::size_t>(k - 1)].name : "";
        b.info.what = (model_name.empty() ? "satellite" : model_name) + " (" + std::to_string(id) + ")";
        if (from_kernels(b, id, origin, E0, E1)) {
            moons.push_back(std::move(b));
            continue;
        }
        if (k <= model_count) {
            const SatelliteElements e = models[static_cast<std::size_t>(k - 1)];
            b.position = [e](double t) { return satellite_position_b1950(e, t); };
            b.info.source = "model: mean orbital elements (the kernels do not hold " + std::to_string(id) + ")";
            moons.push_back(std::move(b));
            continue;
        }
        if (q.satellites >= 0)
            stop("satellite " + std::to_string(id) + ": neither the kernels nor the built-in models hold it");
        break;
    }
    if (!models.empty()) {
        // The models' own assumptions, for the moons that use them.
        std::vector<SatelliteElements> m;
        std::vector<std::string> model_notes;
        std::string error;
        // The last set is loaded again only to collect its notes. A note is kept when it starts
        // with the name of a model-based moon followed by a colon.
        load_planet_satellites(q.data_dir, n, model_count, m, model_notes, error);
        for (const std::string& note : model_notes)
            for (const BodyPlan& b : moons)
                if (!b.info.from_kernels && note.rfind(b.info.what.substr(0, b.info.what.find(" (")) + ":", 0) == 0)
                    notes.push_back(note);
    }

    BodyPlan spacecraft;
    spacecraft.info.what = craft_name;
    spacecraft.identifier = spacecraft_id;
    // The spacecraft comes only from the kernels, and only over the window, not the padded span.
    spacecraft.position = kernel_position_fn(kernels, q.spacecraft, craft_centre, T0, T1);
    spacecraft.info.from_kernels = true;
    spacecraft.info.source = "kernels: " + segment_source(kernels, q.spacecraft, tdb_from_et(0.5 * (T0 + T1))) +
                             ", " + std::to_string(q.spacecraft) + " relative to " + std::to_string(craft_centre);

    // The files, in a folder beside the target.
    const fs::path parent = target_dir.parent_path();
    if (!fs::is_directory(parent)) stop(parent.string() + ": the folder for the mission does not exist");
    // The scratch folder sits in the target's parent under a hidden name carrying the process id.
    // The final rename therefore stays within one folder, and concurrent runs do not share it.
    ScratchFolder scratch(parent / ("." + target_dir.filename().string() + ".part" + std::to_string(getpid())));
    const fs::path& dir = scratch.path();
    const KernelMissionFiles names = kernel_mission_files(q.name);

    auto quoted = [](const std::string& s) { return "'" + s + "'"; };
    // Control file lines in order: the quoted frame code, the body number and the three frame
    // widths. Then come the star file or none, a quoted none, and the list, spacecraft, constants
    // and landmark files.
    std::string control = quoted(code) + "\n" + std::to_string(n) + "\n" +
                          format("%.6g %.6g %.6g\n", q.frame_widths_deg[0], q.frame_widths_deg[1], q.frame_widths_deg[2]) +
                          quoted(q.star_file.empty() ? "none" : names.stars) + "\n" + quoted("none") + "\n" +
                          quoted(names.list) + "\n" + quoted(names.spacecraft) + "\n" + quoted(names.constants) +
                          "\n" + quoted(names.landmarks) + "\n";
    write_text(dir / names.control, control);
    check(write_body_ephemeris_list((dir / names.list).string(), names.earth, names.planet, names.satellites));
    if (q.star_file.empty()) {
        notes.push_back("stars: none named; the viewer's built-in catalogue is used");
    } else {
        std::error_code ec;
        fs::copy_file(q.star_file, dir / names.stars, ec);
        if (ec) stop(q.star_file + ": cannot copy it into the mission folder");
    }
    if (q.landmark_file.empty()) {
        // An empty landmark list is the single count 0.
        write_text(dir / names.landmarks, "0\n");
        notes.push_back("landmarks: none (an empty landmark list)");
    } else {
        std::error_code ec;
        fs::copy_file(q.landmark_file, dir / names.landmarks, ec);
        if (ec) stop(q.landmark_file + ": cannot copy it into the mission folder");
    }

    for (BodyPlan* b : {&earth, &planet}) {
        progress(b->info.what + ": " + b->info.source);
        // Earth and the planet share the padded span and one body tolerance. A table whose worst
        // error reaches the tolerance stops the build.
        const PlanetTableChoice c = build_planet_table(b->position, E0, E1, q.body_tolerance_km);
        if (c.max_error_km >= q.body_tolerance_km)
            stop(b->info.what + ": cannot be sampled within " + format("%g km", q.body_tolerance_km));
        b->info.step_s = c.step_s;
        b->info.samples = static_cast<int>(c.records.size()) * 127;
        b->info.tolerance_km = q.body_tolerance_km;
        b->info.sampling_error_km = c.max_error_km;
        check(write_planet_ephemeris((dir / (b == &earth ? names.earth : names.planet)).string(), c.E0,
                                     c.records_per_second, c.records));
    }
    std::vector<SatelliteSeries> series;
    for (BodyPlan& b : moons) {
        progress(b.info.what + ": " + b.info.source);
        // A 32-bit position far out is only good to a fraction of a km: the
        // allowance is at least 4 units in the last place of the largest distance.
        double farthest = 0;
        // The largest distance from the origin over 65 evenly spaced times.
        for (int i = 0; i <= 64; ++i) farthest = std::fmax(farthest, norm(b.position(E0 + (E1 - E0) * i / 64.0)));
        // The tolerance is at least four units in the last place of a 24-bit mantissa at that
        // distance: at 1.9e6 km, 4 x 1.9e6 x 2^-24 is about 0.45 km.
        const double tolerance = std::fmax(q.body_tolerance_km, 4 * farthest * std::ldexp(1.0, -24));
        const double speed = largest_speed(b.position, E0, E1);
        SatelliteTableChoice c = build_satellite_table(b.position, b.identifier, E0, E1, tolerance);
        // The 32-bit time rounding is judged over 126 steps, the longest time held within a
        // record. If it and the sampling error together reach the tolerance, the table is rebuilt
        // with the rounding taken out of its allowance. A second failure stops the build.
        if (c.max_error_km + time_rounding_km(speed, 126 * c.step_s) >= tolerance)
            c = build_satellite_table(b.position, b.identifier, E0, E1,
                                      tolerance - time_rounding_km(speed, 126 * c.step_s));
        if (c.max_error_km + time_rounding_km(speed, 126 * c.step_s) >= tolerance)
            stop(b.info.what + ": cannot be sampled within " + format("%.3g km", tolerance));
        b.info.step_s = c.step_s;
        b.info.samples = static_cast<int>(c.series.records.size()) * 127;
        b.info.tolerance_km = tolerance;
        b.info.sampling_error_km = c.max_error_km;
        series.push_back(c.series);
    }
    check(write_satellite_ephemeris((dir / names.satellites).string(), E0, E1, series));

    progress(spacecraft.info.what + ": " + spacecraft.info.source);
    // The spacecraft file counts time from its start, so its rounding grows with the whole window.
    // The rounding may take at most half the tolerance, and the sampler gets what is left.
    const double craft_rounding = time_rounding_km(largest_speed(spacecraft.position, T0, T1), T1 - T0);
    if (craft_rounding >= 0.5 * q.spacecraft_tolerance_km)
        stop(craft_name + ": too fast for a 32-bit time over so long a window; shorten the window");
    // Samples are placed by the sampler up to a limit of 500. reference_km feeds the
    // distance-scaled tolerance described in the report.
    const SpacecraftSamples samples = build_spacecraft_samples(
        spacecraft.position, T0, T1, q.spacecraft_tolerance_km - craft_rounding, q.reference_km, 500);
    if (!samples.ok)
        stop(craft_name + ": more than 500 samples would be needed within " +
             format("%g km; shorten the window or allow more", q.spacecraft_tolerance_km));
    spacecraft.info.samples = static_cast<int>(samples.times_s.size());
    spacecraft.info.tolerance_km = q.spacecraft_tolerance_km;
    spacecraft.info.sampling_error_km = samples.max_error_km;
    // The report gives the shortest gap between samples as the spacecraft's step; with a single
    // sample it stays the window length.
    double shortest = T1 - T0;
    for (std::size_t i = 1; i < samples.times_s.size(); ++i)
        shortest = std::fmin(shortest, static_cast<double>(samples.times_s[i] - samples.times_s[i - 1]));
    spacecraft.info.step_s = shortest;
    check(write_spacecraft_ephemeris((dir / names.spacecraft).string(), T0, samples.times_s, samples.positions_km));

    progress("constants: " + pck_name);
    // Poles and spin periods are evaluated at mid-window; the satellite count is the number of
    // moons actually written.
    const KernelConstants constants =
        make_kernel_constants(pck, pck_name, n, 0.5 * (T0 + T1), static_cast<int>(moons.size()));
    write_text(dir / names.constants, constants.text);

    // Read everything back with the viewer's own readers.
    progress("report: reading the files back");
    KernelMissionResult result;
    std::string& r = result.report;
    {
        // The readers resolve the list's names in the current directory. The block ends before the
        // report is written, so the directory is restored first; dir stays usable because target
        // was made absolute.
        InFolder in(dir);
        EphemerisState s;
        open_body_ephemerides(s, names.list);
        double now = 0;
        const SpacecraftSpan span = open_spacecraft_ephemeris(s, names.spacecraft, now);
        if (!moons.empty()) open_satellite_ephemeris(s);
        result.span_start_et = span.span_start;
        result.span_end_et = span.span_end;
        auto file_position = [&](int32_t id, double t) {
            Vec3d p{};
            get_body_position(s, id, t, p);
            return from(p);
        };
        Fractions f;
        std::vector<BodyPlan*> all{&earth, &planet};
        for (BodyPlan& b : moons) all.push_back(&b);
        all.push_back(&spacecraft);
        // Draws 2000 times from the same sequence on every run. At each, every body as read from
        // the files is compared with its source, and the worst difference becomes the read-back
        // error.
        for (int i = 0; i < 2000; ++i) {
            const double t = span.span_start + f.next() * (span.span_end - span.span_start);
            for (BodyPlan* b : all)
                b->info.readback_error_km =
                    std::fmax(b->info.readback_error_km, norm(file_position(b->identifier, t) - b->position(t)));
        }

        r += "Mission " + q.name + ": spacecraft " + std::to_string(q.spacecraft) + " at " + planet_names[n] + "\n";
        r += "Control file " + names.control + ", mission frame " + code + ", central body " + std::to_string(n) +
             format(", camera frames %g %g %g deg\n\n", q.frame_widths_deg[0], q.frame_widths_deg[1],
                    q.frame_widths_deg[2]);
        r += "Window: " + utc_text(T0) + " to " + utc_text(T1) + "\n";
        r += format("  ephemeris time (TDB, seconds from 1950): %.3f to %.3f\n", T0, T1);
        // Shows the start as the viewer would display it, through its own ET - UTC table and with
        // a two-digit year. The report sets that table's value beside the one from the
        // leap-seconds kernel.
        const CalendarFields shown = seconds_to_calendar(T0 - et_minus_utc(T0));
        char shown_text[96];
        std::snprintf(shown_text, sizeof shown_text, "%02d-%02d-%02d %02d:%02d:%02d", shown[0] % 100, shown[1],
                      shown[2], shown[3], shown[4], shown[5]);
        r += std::string("  the viewer shows the start as ") + shown_text +
             format(" UT (its own table puts ET - UTC at %.3f s there, the leap-seconds kernel at %.3f s)\n",
                    et_minus_utc(T0), T0 - (*first_utc + j2000_from_1950_s));
        r += "  the other bodies' files reach " + format("%.0f s", pad) + " beyond both ends\n\n";

        r += "Kernels:\n";
        for (const std::string& k : q.position_kernels) r += "  position: " + k + "\n";
        r += "  leap seconds: " + q.leap_seconds_kernel + "\n";
        for (const std::string& k : q.constants_kernels) r += "  planetary constants: " + k + "\n";
        r += "Coverage of the loaded segments (UTC):\n";
        for (const SpkSegment& seg : kernels.segments()) {
            // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, keeping the whole
            // name.
            std::string file = seg.file_name.substr(seg.file_name.find_last_of('/') + 1);
            r += "  " + file + " " + seg.label() + format(", frame %.0f, type %.0f: ", seg.frame, seg.type) +
                 calendar_text(leap.utc_from_tdb(seg.first_tdb)) + " to " +
                 calendar_text(leap.utc_from_tdb(seg.last_tdb)) + "\n";
        }

        r += "\nBodies (source; samples; tolerance; largest difference of the viewer's interpolation from the "
             "source, the sampler's check and the files read back at 2000 times):\n";
        r += "  (each tolerance counts the 32-bit rounding of the viewer's times and positions";
        r += q.reference_km > 0 ? format("; the spacecraft's grows in proportion to its distance from the planet "
                                         "beyond %.0f km)\n",
                                         q.reference_km)
                                : std::string(")\n");
        for (BodyPlan* b : all) {
            const KernelMissionBody& i = b->info;
            r += "  " + i.what + ": " + i.source + "\n";
            // Sample counts are ints passed to format's double parameters, so %.0f prints them.
            r += format(b == &spacecraft ? "    %.0f samples, shortest interval %.3f s" : "    %.0f samples, step %.3f s",
                        i.samples, i.step_s);
            r += format("; tolerance %.3f km; sampling %.4f km, read back %.4f km\n", i.tolerance_km,
                        i.sampling_error_km, i.readback_error_km);
        }
        // The closest approach to the planet centre is found twice. The search over the files'
        // span goes into the result; the search over the kernels' window is for comparison.
        const Approach ca = closest([&](double t) { return norm(file_position(spacecraft_id, t)); },
                                    span.span_start, span.span_end);
        const Approach ca_k = closest([&](double t) { return norm(spacecraft.position(t)); }, T0, T1);
        result.closest_time_et = ca.time;
        result.closest_distance_km = ca.distance_km;
        r += "\nClosest approaches (distance from the centre; files, then kernels):\n";
        r += "  " + std::string(planet_names[n]) + ": " + utc_text(ca.time) + format(", %.1f km", ca.distance_km) +
             "; kernels " + utc_text(ca_k.time) + format(", %.1f km\n", ca_k.distance_km);
        // Moon encounters are left out for the telescope.
        if (!telescope)
            for (const BodyPlan& b : moons) {
                const Approach a = closest(
                    [&](double t) { return norm(file_position(spacecraft_id, t) - file_position(b.identifier, t)); },
                    span.span_start, span.span_end);
                r += "  " + b.info.what + ": " + utc_text(a.time) + format(", %.1f km\n", a.distance_km);
            }
        r += "\nConstants (" + names.constants + "):\n";
        for (const std::string& note : constants.notes) r += "  " + note + "\n";
        if (!notes.empty()) {
            r += "\nNotes:\n";
            for (const std::string& note : notes) r += "  " + note + "\n";
        }
    }
    // The result lists bodies in the report's order: Earth, planet, moons, spacecraft.
    for (const BodyPlan* b : std::initializer_list<const BodyPlan*>{&earth, &planet}) result.bodies.push_back(b->info);
    for (const BodyPlan& b : moons) result.bodies.push_back(b.info);
    result.bodies.push_back(spacecraft.info);
    write_text(dir / names.report, r);

    // Into place.
    std::error_code ec;
    fs::path old;
    // An existing target is renamed aside first. If the new folder then cannot take its place, the
    // old one is renamed back before the build stops.
    if (fs::exists(target_dir)) {
        old = parent / ("." + target_dir.filename().string() + ".old" + std::to_string(getpid()));
        fs::rename(target_dir, old, ec);
        if (ec) stop(target_dir.string() + ": cannot move the old folder aside");
    }
    fs::rename(dir, target_dir, ec);
    if (ec) {
        if (!old.empty()) fs::rename(old, target_dir, ec);
        stop(target_dir.string() + ": cannot move the new folder into place");
    }
    // The scratch folder is kept only after the rename succeeds, so its destructor does not remove
    // the mission; the old copy is removed last.
    scratch.keep();
    if (!old.empty()) fs::remove_all(old, ec);
    return result;
}

}  // namespace skelmar::builder
