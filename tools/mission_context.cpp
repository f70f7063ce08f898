#include "mission_context.hpp"

#include <cmath>
#include <cstdlib>

#include "csv_table.hpp"
#include "frame_conversion.hpp"
#include "two_body.hpp"

namespace skelmar::builder {

V3 vsop_b1950(const VsopPlanet& p, double t) {
    return mul(vsop_ecliptic_to_b1950(), vsop_position_km(p, jd_from_seconds(t)));
}

namespace {
constexpr double gm_sun = 1.32712440018e11;  // gm.csv (Sun)

V3 comet_heliocentric(const CometElements& c, double t) {
    const double a = c.q_au / (1 - c.e) * au_km;
    const double n = std::sqrt(gm_sun / (a * a * a));
    const double M = n * (jd_from_seconds(t) - c.perihelion_jd) * seconds_per_day;
    const double E = solve_kepler_ellipse(M, c.e);
    const V3 perifocal{a * (std::cos(E) - c.e), a * std::sqrt(1 - c.e * c.e) * std::sin(E), 0};
    const M3 to_ecliptic = mul(rot3(-c.node_deg * deg), mul(rot1(-c.i_deg * deg), rot3(-c.peri_deg * deg)));
    return mul(vsop_ecliptic_to_b1950(), mul(to_ecliptic, perifocal));
}

const char* planet_names[10] = {"", "Mercury", "Venus", "Earth", "Mars", "Jupiter",
                                 "Saturn", "Uranus", "Neptune", "Pluto"};
}  // namespace

V3 MissionContext::body_heliocentric(double t) const {
    if (is_comet) return comet_heliocentric(comet, t);
    return vsop_b1950(planet, t);
}

V3 MissionContext::earth_heliocentric(double t) const { return vsop_b1950(earth, t); }

bool load_mission_context(const std::string& recipe_path, const std::string& data_dir, const std::string& vsop_dir,
                          const std::string& out_dir, MissionContext& m, std::string& error) {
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
    m.body_number = std::atoi(r.text("body_number", "0").c_str());
    m.is_telescope = m.mission_code == "st";
    m.planet_series = r.text("planet_series");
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
    if (!recipe_number(r, *ca, 2, m.ca_distance_km, error)) return false;
    const int satellites = std::atoi(r.text("satellites", "0").c_str());
    if (satellites > 0 && !load_planet_satellites(data_dir, m.body_number, satellites, m.moons, m.notes, error))
        return false;
    for (const RecipeLine* l : r.all("moon")) {
        MoonFact mf;
        double id = 0;
        if (!recipe_number(r, *l, 0, id, error)) return false;
        mf.identifier = static_cast<int>(id);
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
    return true;
}

}  // namespace skelmar::builder
