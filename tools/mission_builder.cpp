#include "mission_builder.hpp"

#include <cmath>
#include <cstdio>
#include <fstream>

#include "constants_file_writer.hpp"
#include "ephemeris/block_format_writer.hpp"
#include "ephemeris/body_ephemeris_list_writer.hpp"
#include "ephemeris/spacecraft_ephemeris_writer.hpp"
#include "landmark_file_writer.hpp"
#include "moon_phase_fit.hpp"
#include "star_files.hpp"

namespace skelmar::builder {

namespace {
bool write_text(const std::string& path, const std::string& text, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        error = path + ": cannot write";
        return false;
    }
    return true;
}

std::string quoted(const std::string& s) { return "'" + s + "'"; }
}  // namespace

bool prepare_mission_models(MissionContext& m, SpacecraftTrajectory& trajectory, std::string& error) {
    if (!build_spacecraft_trajectory(m, trajectory, error)) return false;
    if (m.kernels.barycentre_moons.empty()) return fit_moon_phases(m, trajectory.position, m.notes, error);
    // A kernel path from the system barycentre is moved to the planet's
    // centre by the moons' pull, so it moves with the fitted phases: fit,
    // rebuild the path, refine; a fixed three rounds (the second and third
    // change the phases by little, the last path by well under a km).
    for (int round = 0; round < 3; ++round) {
        if (!fit_moon_phases(m, trajectory.position, m.notes, error)) return false;
        if (!build_spacecraft_trajectory(m, trajectory, error)) return false;
    }
    return true;
}

MissionFileNames mission_file_names(const std::string& name) {
    return {name + ".ctr",       name + ".lst",       name + "_earth.eph", name + "_planet.eph",
            name + "_sats.eph",  name + "_craft.eph", name + ".con",       name + "_report.txt"};
}

bool build_mission_files(MissionContext& m, BuiltMission& built, std::string& error) {
    built = BuiltMission{};
    const MissionFileNames names = mission_file_names(m.name);
    const std::string dir = m.out_dir + "/";

    // Control file: the eleven values, one per line.
    const RecipeLine* widths = m.recipe.first("frame_widths");
    if (!widths || widths->values.size() != 3) {
        error = m.recipe.path + ": frame_widths needs three values";
        return false;
    }
    std::string control = quoted(m.mission_code) + "\n" + std::to_string(m.body_number) + "\n";
    for (const std::string& w : widths->values) control += w + " ";
    control.back() = '\n';
    control += quoted(m.recipe.text("star_file", cell_star_file_name)) + "\n";
    control += quoted(m.recipe.text("large_star_file", "none")) + "\n";
    control += quoted(names.list) + "\n" + quoted(names.spacecraft) + "\n" + quoted(names.constants) + "\n" +
               quoted(landmark_file_name) + "\n";
    if (!write_text(dir + names.control, control, error)) return false;
    if (WriteResult w = write_body_ephemeris_list(dir + names.list, names.earth, names.planet, names.satellites); !w) {
        error = w.error;
        return false;
    }

    // Earth and central body, heliocentric, two days beyond the span.
    const double E0 = m.span_start - 2 * 86400.0, E1 = m.span_end + 2 * 86400.0;
    const PlanetTableChoice earth = build_planet_table([&](double t) { return m.earth_heliocentric(t); }, E0, E1,
                                                       body_tolerance_km);
    const PlanetTableChoice planet = build_planet_table([&](double t) { return m.body_heliocentric(t); }, E0, E1,
                                                        body_tolerance_km);
    built.earth_step_s = earth.step_s;
    built.planet_step_s = planet.step_s;
    if (WriteResult w = write_planet_ephemeris(dir + names.earth, earth.E0, earth.records_per_second, earth.records); !w) {
        error = w.error;
        return false;
    }
    if (WriteResult w = write_planet_ephemeris(dir + names.planet, planet.E0, planet.records_per_second, planet.records);
        !w) {
        error = w.error;
        return false;
    }

    // The spacecraft's path first: the phases of moons with unpublished
    // mean motions are fitted to it before their files are written.
    if (!prepare_mission_models(m, built.trajectory, error)) return false;

    // Satellites, one day beyond the span (the telescope looks at them a
    // light time earlier).
    std::vector<SatelliteSeries> series;
    for (const SatelliteElements& s : m.moons) {
        // Beyond 4.2 million km a 32-bit position is only good to 0.25 km per
        // component and beyond 8.4 million km to 0.5 km: the far moons get a
        // tolerance of 4 units in the last place of their largest distance.
        const double apoapsis = s.a_km * (1 + s.e);
        const double tolerance = std::fmax(body_tolerance_km, 4 * apoapsis * std::ldexp(1.0, -24));
        const SatelliteTableChoice c = build_satellite_table(
            m.moon_function(s), s.identifier, m.span_start - 86400.0,
            m.span_end + 86400.0, tolerance);
        if (c.max_error_km >= tolerance) {
            error = m.name + ": satellite " + std::to_string(s.identifier) + " cannot be sampled within tolerance";
            return false;
        }
        built.satellite_steps_s.push_back(c.step_s);
        built.satellite_errors_km.push_back(c.max_error_km);
        series.push_back(c.series);
    }
    if (WriteResult w = write_satellite_ephemeris(dir + names.satellites, m.span_start - 86400.0,
                                                  m.span_end + 86400.0, series);
        !w) {
        error = w.error;
        return false;
    }

    // Spacecraft.
    double reference_km = 0;
    if (const RecipeLine* l = m.recipe.first("tolerance_reference_km"))
        if (!recipe_number(m.recipe, *l, 0, reference_km, error)) return false;
    const SpacecraftSamples samples = build_spacecraft_samples(built.trajectory.position, m.span_start, m.span_end,
                                                               spacecraft_tolerance_km, reference_km, 500);
    if (!samples.ok) {
        error = m.name + ": the spacecraft needs more than 500 samples; shorten the span";
        return false;
    }
    built.spacecraft_max_error_km = samples.max_error_km;
    built.spacecraft_samples = static_cast<int>(samples.times_s.size());
    if (WriteResult w = write_spacecraft_ephemeris(dir + names.spacecraft, m.span_start, samples.times_s,
                                                   samples.positions_km);
        !w) {
        error = w.error;
        return false;
    }

    // Body constants, poles at the closest approach.
    int counts[17] = {0};
    if (m.body_number <= 16) counts[m.body_number] = static_cast<int>(m.moons.size());
    counts[15] = counts[16] = 1;  // a comet's nucleus
    CometConstants comet;
    if (const RecipeLine* l = m.recipe.first("comet_constants")) {
        double v[6] = {0};
        for (std::size_t i = 0; i < 6; ++i)
            if (!recipe_number(m.recipe, *l, i, v[i], error)) return false;
        comet.spread_km = v[0];
        comet.tail_km = v[1];
        comet.radii_km[0] = v[2];
        comet.radii_km[1] = v[3];
        comet.radii_km[2] = v[4];
        comet.period_s = v[5];
        UtcFields f;
        const RecipeLine* e = m.recipe.first("comet_epoch");
        if (!e || !recipe_time(m.recipe, *e, 0, f, error)) {
            if (error.empty()) error = m.recipe.path + ": comet_epoch is required with comet_constants";
            return false;
        }
        comet.epoch_et = et_from_utc(f);
    } else {
        // Missions without a comet still need entries 15 and 16 to be
        // readable: Halley's nucleus radii with its perihelion of 1986.
        comet.spread_km = 40;
        comet.tail_km = 2000;
        comet.radii_km[0] = 8;
        comet.radii_km[1] = 4;
        comet.radii_km[2] = 4;
        comet.period_s = 190080;
        UtcFields f{1986, 2, 9, 11, 0, 0};
        comet.epoch_et = et_from_utc(f);
    }
    std::string constants;
    std::vector<std::string> notes;
    if (!make_constants_text(m.data_dir, m.ca_time, counts, comet, constants, notes, error)) return false;
    return write_text(dir + names.constants, constants, error);
}

bool build_shared_files(const std::string& data_dir, const std::string& star_catalogue, const std::string& out_dir,
                        std::vector<std::string>& notes, std::string& error) {
    std::vector<LandmarkEntry> landmarks;
    if (!load_landmarks(data_dir, 20.0, landmarks, notes, error)) return false;
    if (!write_text(out_dir + "/" + landmark_file_name, make_landmark_text(landmarks), error)) return false;
    std::vector<CatalogueStar> stars;
    if (!load_star_catalogue(star_catalogue, stars, error)) return false;
    if (WriteResult w = write_file_bytes(out_dir + "/" + cell_star_file_name, encode_cell_star_file(stars)); !w) {
        error = w.error;
        return false;
    }
    if (WriteResult w = write_block_file(out_dir + "/" + large_star_file_name, {encode_large_star_record(stars)});
        !w) {
        error = w.error;
        return false;
    }
    return true;
}

}  // namespace skelmar::builder
