/*
 * Loads one mission's recipe into a MissionContext and supplies the position functions the file
 * writers sample. load_mission_context reads names, the central body (VSOP series and GM, or comet
 * elements), the span, satellites and moon facts. It calls load_kernel_sources last, because that
 * step checks kernel moons against the loaded satellites and offsets the planet at closest
 * approach. Moon positions come from kernel_or_model. It uses a kernel while the kernel covers the
 * time, propagates beyond its coverage, and otherwise falls back to the element model. Times t are
 * seconds on the scale of et_from_utc, and kernels are read at TDB seconds past J2000.
 */
#include "mission_context.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "base/program_stop.hpp"
#include "kernels/leap_seconds.hpp"
#include "kernels/spk_kernel_set.hpp"
#include "kernels/text_kernel.hpp"

#include "csv_table.hpp"
#include "frame_conversion.hpp"
#include "galilean_resonance.hpp"
#include "two_body.hpp"

namespace skelmar::builder {

// Evaluates the VSOP series at the Julian date of t, then rotates the result from the VSOP
// ecliptic into B1950.
V3 vsop_b1950(const VsopPlanet& p, double t) {
    return mul(vsop_ecliptic_to_b1950(), vsop_position_km(p, jd_from_seconds(t)));
}

namespace {
constexpr double gm_sun = 1.32712440018e11;  // gm.csv (Sun)
}  // namespace

// Heliocentric position of an elliptic comet. The semi-major axis comes from the perihelion
// distance as a = q / (1 - e), so q = 0.5 AU with e = 0.75 gives a = 2 AU. Kepler's equation is
// solved for the mean anomaly since perihelion. The perifocal vector is rotated by the perihelion
// argument, the inclination and the node into the ecliptic, then into B1950. e must be below 1, as
// load_mission_context checks.
V3 comet_heliocentric(const CometElements& c, double t) {
    const double a = c.q_au / (1 - c.e) * au_km;
    const double n = std::sqrt(gm_sun / (a * a * a));
    const double M = n * (jd_from_seconds(t) - c.perihelion_jd) * seconds_per_day;
    const double E = solve_kepler_ellipse(M, c.e);
    const V3 perifocal{a * (std::cos(E) - c.e), a * std::sqrt(1 - c.e * c.e) * std::sin(E), 0};
    const M3 to_ecliptic = mul(rot3(-c.node_deg * deg), mul(rot1(-c.i_deg * deg), rot3(-c.peri_deg * deg)));
    return mul(vsop_ecliptic_to_b1950(), mul(to_ecliptic, perifocal));
}

namespace {
// Indexed by body_number, so entry 0 is empty and 3 is Earth.
const char* planet_names[10] = {"", "Mercury", "Venus", "Earth", "Mars", "Jupiter",
                                 "Saturn", "Uranus", "Neptune", "Pluto"};

// Integers of a recipe line from value i on.
bool recipe_integers(const Recipe& r, const RecipeLine& l, std::size_t i, std::vector<int>& out, std::string& error) {
    for (; i < l.values.size(); ++i) {
        double v = 0;
        if (!recipe_number(r, l, i, v, error)) return false;
        // Each value is truncated toward zero, so 599.9 becomes 599.
        out.push_back(static_cast<int>(v));
    }
    return true;
}

// Latest coverage end of the segments of one body (TDB past J2000).
double covered_until(const SpkKernelSet& set, int body) {
    // A body with no segment returns -1e300. The min taken in load_kernel_sources then makes every
    // time fall beyond coverage.
    double end = -1e300;
    for (const SpkSegment& s : set.segments())
        if (s.target == body) end = std::max(end, s.last_tdb);
    return end;
}

// Reads the recipe's kernel lines (see KernelSources).
bool load_kernel_sources(MissionContext& m, std::string& error);
}  // namespace

bool KernelSources::holds_moon(int identifier) const {
    return std::find(moons.begin(), moons.end(), identifier) != moons.end();
}

// t counts from an epoch 18262.5 days before J2000, so t = 18262.5 × 86400 s maps to 0. With a
// leap-second kernel, t is converted to UTC past J2000 and then to TDB. Without one, the shifted t
// is taken as TDB directly.
double KernelSources::tdb_of(double t) const {
    constexpr double j2000_from_1950 = 18262.5 * seconds_per_day;
    const double utc = t - et_minus_utc_s(t) - j2000_from_1950;
    return leaps ? leaps->tdb_from_utc(utc) : t - j2000_from_1950;
}

V3 KernelSources::position(int target, int centre, double t) const {
    // Only the position is kept; the velocity in the state is dropped.
    const SpkState s = set->state_b1950(target, centre, tdb_of(t));
    return {s.position_km[0], s.position_km[1], s.position_km[2]};
}

V3 MissionContext::body_heliocentric(double t) const {
    if (is_comet) return comet_heliocentric(comet, t);
    // planet_offset is the fixed kernel-minus-VSOP difference that kernel_planet sets at closest
    // approach.
    return vsop_b1950(planet, t) + kernels.planet_offset;
}

V3 MissionContext::earth_heliocentric(double t) const { return vsop_b1950(earth, t); }

namespace {
// Chooses a moon's source in three steps. A moon not named by kernel_moons uses the element model.
// Up to the end of its coverage it uses the kernel relative to moon_centre. Beyond that it
// propagates from the last kernel state. Adding 18262.5 days converts the TDB end back to the
// model's epoch.
V3 kernel_or_model(const KernelSources& k, double mu, const SatelliteElements& s, double t) {
    const auto it = std::find(k.moons.begin(), k.moons.end(), s.identifier);
    if (it == k.moons.end()) return satellite_position_b1950(s, t);
    const double end = k.moon_covered_until[static_cast<std::size_t>(it - k.moons.begin())];
    const double tdb = k.tdb_of(t);
    if (tdb <= end) return k.position(s.identifier, k.moon_centre, t);
    const SpkState last = k.set->state_b1950(s.identifier, k.moon_centre, end);
    return moon_beyond_kernel(s, mu, {last.position_km[0], last.position_km[1], last.position_km[2]},
                              {last.velocity_km_s[0], last.velocity_km_s[1], last.velocity_km_s[2]},
                              end + 18262.5 * seconds_per_day, tdb - end);  // the model's time taken as TDB
}
}  // namespace

// Propagates the last kernel state as a two-body orbit over dt. For moons that pass
// galilean_model_check, it adds the model's own departure from two-body motion over the same dt,
// which carries the model's perturbations past the kernel's end. The model's velocity is a central
// difference over ±1 s.
V3 moon_beyond_kernel(const SatelliteElements& s, double mu, const V3& r_km, const V3& v_km_s, double t_end,
                      double dt) {
    V3 r{}, v{}, model_kepler{}, ignored{};
    propagate_two_body(r_km, v_km_s, mu, dt, r, v);
    if (!galilean_model_check(s.identifier)) return r;
    const V3 model_end = satellite_position_b1950(s, t_end);
    const V3 model_velocity =
        0.5 * (satellite_position_b1950(s, t_end + 1) - satellite_position_b1950(s, t_end - 1));  // km/s
    propagate_two_body(model_end, model_velocity, mu, dt, model_kepler, ignored);
    return r + (satellite_position_b1950(s, t_end + dt) - model_kepler);
}

V3 MissionContext::moon_position(const SatelliteElements& s, double t) const {
    return kernel_or_model(kernels, mu_planet, s, t);
}

PositionFn MissionContext::moon_function(const SatelliteElements& s) const {
    // The lambda captures a copy of the kernel sources. Because set and leaps are shared pointers,
    // the loaded kernels are shared rather than reloaded.
    return [k = kernels, mu = mu_planet, s](double t) { return kernel_or_model(k, mu, s, t); };
}

namespace {
// Kernel paths are resolved relative to the recipe's folder. Without any kernel line, the other
// kernel keys are errors, and an absent key leaves the matching defaults untouched. A ProgramStop
// raised while a file is read becomes the error text, falling back to a generic message when it
// carries no lines.
bool load_kernel_sources(MissionContext& m, std::string& error) {
    const Recipe& r = m.recipe;
    KernelSources& k = m.kernels;
    const std::vector<const RecipeLine*> files = r.all("kernel");
    if (files.empty()) {
        for (const char* key : {"kernel_spacecraft", "kernel_planet", "kernel_moons", "leap_seconds"})
            if (r.first(key)) {
                error = r.path + ": " + key + " needs a kernel line";
                return false;
            }
        return true;
    }
    const std::filesystem::path folder = std::filesystem::path(r.path).parent_path();
    try {
        auto set = std::make_shared<SpkKernelSet>();
        for (const RecipeLine* l : files)
            for (const std::string& f : l->values) {
                set->load((folder / f).string());
                k.files.push_back(f);
            }
        k.set = set;
        if (const RecipeLine* l = r.first("leap_seconds")) {
            if (l->values.size() != 1) {
                error = r.path + " line " + std::to_string(l->line_number) + ": leap_seconds needs one file";
                return false;
            }
            k.leaps = std::make_shared<LeapSeconds>(LeapSeconds::from(TextKernel::read((folder / l->values[0]).string())));
        }
        std::vector<int> v;
        if (const RecipeLine* l = r.first("kernel_spacecraft")) {
            if (!recipe_integers(r, *l, 0, v, error)) return false;
            if (v.size() != 2) {
                error = r.path + ": kernel_spacecraft needs a target and an origin";
                return false;
            }
            k.craft_target = v[0];
            k.craft_origin = v[1];
        }
        if (const RecipeLine* l = r.first("barycentre_moons")) {
            std::vector<double> pairs;
            for (std::size_t i = 0; i < l->values.size(); ++i) {
                double x = 0;
                if (!recipe_number(r, *l, i, x, error)) return false;
                pairs.push_back(x);
            }
            // An odd count, such as a moon without its GM, is rejected, and so is an empty line.
            if (pairs.size() % 2 != 0 || pairs.empty()) {
                error = r.path + ": barycentre_moons needs pairs of a moon and its GM";
                return false;
            }
            for (std::size_t i = 0; i < pairs.size(); i += 2) {
                const int id = static_cast<int>(pairs[i]);
                if (std::none_of(m.moons.begin(), m.moons.end(),
                                 [&](const SatelliteElements& e) { return e.identifier == id; })) {
                    error = r.path + ": barycentre moon " + std::to_string(id) + " is not among the satellites";
                    return false;
                }
                k.barycentre_moons.push_back({id, pairs[i + 1]});
            }
        }
        v.clear();
        if (const RecipeLine* l = r.first("kernel_planet")) {
            if (!recipe_integers(r, *l, 0, v, error)) return false;
            if (v.size() != 2) {
                error = r.path + ": kernel_planet needs the planet and the Sun";
                return false;
            }
            k.planet_body = v[0];
            k.planet_sun = v[1];
            // The offset is measured once at closest approach and is added at every time by
            // body_heliocentric.
            k.planet_offset = k.position(k.planet_body, k.planet_sun, m.ca_time) - vsop_b1950(m.planet, m.ca_time);
        }
        v.clear();
        if (const RecipeLine* l = r.first("kernel_moons")) {
            if (!recipe_integers(r, *l, 0, v, error)) return false;
            if (v.size() < 2) {
                error = r.path + ": kernel_moons needs a centre and moons";
                return false;
            }
            k.moon_centre = v[0];
            for (std::size_t i = 1; i < v.size(); ++i) {
                const bool known = std::any_of(m.moons.begin(), m.moons.end(),
                                               [&](const SatelliteElements& e) { return e.identifier == v[i]; });
                if (!known) {
                    error = r.path + ": kernel moon " + std::to_string(v[i]) + " is not among the satellites";
                    return false;
                }
                k.moons.push_back(v[i]);
                k.moon_covered_until.push_back(
                    std::min(covered_until(*set, v[i]), covered_until(*set, k.moon_centre)));
            }
        }
    } catch (const ProgramStop& stop) {
        error = stop.lines.empty() ? r.path + ": a kernel cannot be read" : stop.lines.front();
        return false;
    }
    return true;
}
}  // namespace

bool load_mission_context(const std::string& recipe_path, const std::string& data_dir, const std::string& vsop_dir,
                          const std::string& out_dir, MissionContext& m, std::string& error) {
    // Resets the context first, so nothing from a previous recipe survives a failed load.
    m = MissionContext{};
    if (!read_recipe(recipe_path, m.recipe, error)) return false;
    const Recipe& r = m.recipe;
    m.data_dir = data_dir;
    m.vsop_dir = vsop_dir;
    m.out_dir = out_dir;
    m.name = r.text("name");
    m.mission_code = r.text("mission_code");
    if (m.name.empty() || m.mission_code.empty()) {
        error = recipe_path + ": name and mission_code are required";
        return false;
    }
    // A missing body_number reads as 0.
    m.body_number = std::atoi(r.text("body_number", "0").c_str());
    m.is_telescope = m.mission_code == "st";
    m.planet_series = r.text("planet_series");
    // Body numbers 15 and above are comets; they load no planet series or GM.
    m.is_comet = m.body_number > 14;
    if (!load_vsop_planet(vsop_dir, "earth", m.earth, error)) return false;
    if (!m.is_comet) {
        if (!load_vsop_planet(vsop_dir, m.planet_series, m.planet, error)) return false;
        CsvTable gm;
        if (!read_csv_table(data_dir + "/gm.csv", gm, error)) return false;
        const int row = gm.find("body", planet_names[m.body_number]);
        if (row < 0) {
            error = "gm.csv: no row for the central body";
            return false;
        }
        m.mu_planet = std::strtod(gm.get(static_cast<std::size_t>(row), "gm_planet_km3_s2").c_str(), nullptr);
    } else if (const RecipeLine* l = r.first("comet_elements")) {
        double v[6];
        for (std::size_t i = 0; i < 6; ++i)
            if (!recipe_number(r, *l, i, v[i], error)) return false;
        m.comet = {v[0], v[1], v[2], v[3], v[4], v[5]};
        // The negated tests also reject NaN values.
        if (!(v[0] > 0) || !(v[1] >= 0 && v[1] < 1)) {
            error = recipe_path + ": line " + std::to_string(l->line_number) +
                    ": comet_elements needs q > 0 and 0 <= e < 1";
            return false;
        }
        for (const RecipeLine* c : r.all("comet_check_elements")) {
            for (std::size_t i = 0; i < 6; ++i)
                if (!recipe_number(r, *c, i, v[i], error)) return false;
            if (!(v[0] > 0) || !(v[1] >= 0 && v[1] < 1)) {
                error = recipe_path + ": line " + std::to_string(c->line_number) +
                        ": comet_check_elements needs q > 0 and 0 <= e < 1";
                return false;
            }
            m.comet_checks.push_back({v[0], v[1], v[2], v[3], v[4], v[5]});
        }
    } else {
        error = recipe_path + ": a comet mission needs comet_elements";
        return false;
    }
    UtcFields f;
    const RecipeLine* start = r.first("span_start");
    const RecipeLine* end = r.first("span_end");
    const RecipeLine* ca = r.first("closest_approach");
    if (!start || !end || !ca) {
        error = recipe_path + ": span_start, span_end and closest_approach are required";
        return false;
    }
    if (!recipe_time(r, *start, 0, f, error)) return false;
    m.span_start = et_from_utc(f);
    if (!recipe_time(r, *end, 0, f, error)) return false;
    m.span_end = et_from_utc(f);
    if (!recipe_time(r, *ca, 0, f, error)) return false;
    m.ca_time = et_from_utc(f);
    // The distance is value 2 of the closest_approach line, after the time read from value 0 on.
    if (!recipe_number(r, *ca, 2, m.ca_distance_km, error)) return false;
    const int satellites = std::atoi(r.text("satellites", "0").c_str());
    if (satellites > 0 && !load_planet_satellites(data_dir, m.body_number, satellites, m.moons, m.notes, error))
        return false;
    for (const RecipeLine* l : r.all("moon")) {
        MoonFact mf;
        double id = 0;
        if (!recipe_number(r, *l, 0, id, error)) return false;
        mf.identifier = static_cast<int>(id);
        // A moon line with four or more values holds an identifier, a time from value 1 and a
        // distance at value 3. A shorter line holds only the identifier and the distance.
        if (l->values.size() >= 4) {
            if (!recipe_time(r, *l, 1, f, error)) return false;
            mf.has_time = true;
            mf.time_et = et_from_utc(f);
            if (!recipe_number(r, *l, 3, mf.distance_km, error)) return false;
        } else if (!recipe_number(r, *l, 1, mf.distance_km, error)) {
            return false;
        }
        m.moon_facts.push_back(mf);
    }
    // This runs last because it needs m.moons, m.planet and ca_time to be set already.
    return load_kernel_sources(m, error);
}

}  // namespace skelmar::builder
