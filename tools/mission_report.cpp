/*
 * Writes the text report of a built mission by reading its ephemeris files back and comparing them
 * with the models in MissionContext and with published facts. make_mission_report switches the
 * working directory to out_dir and opens the files. It then checks closest approaches, or for a
 * telescope the orbit's radius and each element set's period and inclination, and samples the
 * files against the models at fixed pseudo-random times. Last it appends per-body source and error
 * notes from sources_text, the trajectory description and the assumptions. Each check's result is
 * ANDed into all_within_limits.
 */
#include "mission_report.hpp"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "base/program_stop.hpp"
#include "ephemeris/body_position.hpp"
#include "ephemeris/spacecraft_ephemeris.hpp"
#include "kernels/spk_kernel_set.hpp"
#include "earth_satellite_orbit.hpp"
#include "galilean_resonance.hpp"
#include "mission_context.hpp"
#include "utc_time.hpp"

namespace skelmar::builder {

namespace {
// Every argument is passed as a double, so counts and indices are printed with %.0f. Text longer
// than 319 characters is cut off by snprintf before the newline is added.
std::string line(const char* format, double a = 0, double b = 0, double c = 0, double d = 0, double e = 0) {
    char buf[320];
    std::snprintf(buf, sizeof buf, format, a, b, c, d, e);
    return std::string(buf) + "\n";
}

V3 from(const Vec3d& v) { return {v[0], v[1], v[2]}; }

// Closest approach on the files: 10 s scan, then golden section (60 steps).
Approach file_approach(EphemerisState& s, int32_t target, double t0, double t1) {
    // For targets numbered 100 or below, body stays zero, so the distance is the length of the
    // spacecraft's own file position.
    auto distance = [&](double t) {
        Vec3d craft{}, body{};
        get_body_position(s, spacecraft_id, t, craft);
        if (target > 100) get_body_position(s, target, t, body);
        return norm(from(craft) - from(body));
    };
    // Start from t0 and keep the closest of samples taken every 10 s; the refinement below only
    // searches around that sample.
    Approach best{t0, distance(t0)};
    for (double t = t0; t <= t1; t += 10) {
        const double d = distance(t);
        if (d < best.distance_km) best = {t, d};
    }
    // The bracket is ±10 s around the best sample, clipped to the span. Each golden-section step
    // keeps the side with the smaller distance, so 60 steps shrink 20 s by 0.618^60, about 3e-13,
    // to roughly 6e-12 s.
    double lo = std::fmax(t0, best.time - 10), hi = std::fmin(t1, best.time + 10);
    const double g = (std::sqrt(5.0) - 1) / 2;
    for (int i = 0; i < 60; ++i) {
        const double a = hi - g * (hi - lo), b = lo + g * (hi - lo);
        if (distance(a) < distance(b))
            hi = b;
        else
            lo = a;
    }
    const double t = 0.5 * (lo + hi);
    const double d = distance(t);
    // The refined point replaces the scan's sample only if it is closer, so a bracket holding more
    // than one minimum cannot make the answer worse.
    if (d < best.distance_km) best = {t, d};
    return best;
}

// Deterministic pseudo-random fractions in [0, 1) (a fixed linear
// congruential sequence, so the report is the same on every run).
struct Fractions {
    uint64_t state = 12345;
    double next() {
        // Arithmetic wraps modulo 2^64, so the same seed always gives the same sequence.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The top 53 bits divided by 2^53 give a fraction in [0, 1) that uses a double's full
        // precision.
        return static_cast<double>(state >> 11) / 9007199254740992.0;
    }
};
// Expected error of a model moon from its secular terms, largest over the
// span (sampled every 10 minutes): the rates changed by their uncertainty,
// and the libration's estimated error as a mean-longitude offset; "" when the
// moon has neither.
std::string secular_error_text(const MissionContext& m, const SatelliteElements& e) {
    // With no precession source and zero libration, the moon has no secular terms, so nothing is
    // added.
    if (e.precession_source.empty() && e.libration_deg == 0) return "";
    std::string r;
    // The largest distance between e and a changed copy, sampled every 600 s across the span; it
    // is 0 when the span is empty.
    auto largest = [&](const SatelliteElements& other) {
        double worst = 0;
        for (double t = m.span_start; t <= m.span_end; t += 600)
            worst = std::fmax(worst, norm(satellite_position_b1950(e, t) - satellite_position_b1950(other, t)));
        return worst;
    };
    if (!e.precession_source.empty()) {
        SatelliteElements faster = e;
        // Dividing a period by 1 + u raises its rate by the fraction u: with u = 0.01, a 100-year
        // period becomes about 99.01 years.
        faster.Pw_years /= 1 + e.rate_uncertainty;
        faster.Pnode_years /= 1 + e.rate_uncertainty;
        r += "    precession: " + e.precession_source +
             line(" (periapsis %.3f, node %.3f years); rates off by %.2f %% move it up to %.0f km in the span", e.Pw_years,
                  e.Pnode_years, 100 * e.rate_uncertainty, largest(faster));
    }
    if (e.libration_deg != 0) {
        SatelliteElements none = e, off = e;
        // The libration's own effect is measured by removing it; its error by moving the mean
        // anomaly by its uncertainty.
        none.libration_deg = 0;
        off.M_deg += e.libration_uncertainty_deg;
        // 36000 / rate turns degrees per century into years per turn: a rate of 3600 deg per
        // century gives 10 years.
        r += line("    libration: %+.2f deg, period %.1f years (IAU rotation model), moves it up to %.0f km in the span; "
                  "its estimated error %.2f deg, up to %.0f km",
                  e.libration_deg, 36000.0 / std::fabs(e.libration_rate_deg_per_century), largest(none),
                  e.libration_uncertainty_deg, largest(off));
    }
    return r;
}

// Per body: where it comes from, and how far the files may be from the truth.
std::string sources_text(const MissionContext& m, const BuiltMission& built, double worst_craft,
                         const std::vector<double>& worst_each) {
    std::string r;
    const KernelSources& k = m.kernels;
    // There are three spacecraft sources: a navigation kernel, which has a measured sampling
    // error; propagated element sets for a telescope; and a reconstruction, whose error between
    // the facts is not known.
    if (k.craft_target != 0)
        r += line("  spacecraft: navigation kernel; the file within %.2f km of it (sampling)", worst_craft);
    else
        r += m.is_telescope
                 ? "  spacecraft: published mean element sets, propagated (see Trajectory); expected error a few km "
                   "(the sets' own accuracy: see the check there), the file within the sampling tolerance\n"
                 : "  spacecraft: reconstruction (see Trajectory); between the published facts its error is unknown\n";
    if (m.is_comet) {
        r += "  comet: published element set (see the recipe)\n";
        // Each check set is placed at the closest approach and its distance from body_heliocentric
        // is reported, as a spread between the published orbits.
        for (std::size_t i = 0; i < m.comet_checks.size(); ++i)
            r += line("    check set %.0f of the recipe puts the comet %.0f km from it at the closest approach "
                      "(heliocentric place; the spacecraft follows the nucleus)",
                      static_cast<double>(i + 1),
                      norm(comet_heliocentric(m.comet_checks[i], m.ca_time) - m.body_heliocentric(m.ca_time)));
    } else if (k.planet_body != 0) {
        double drift = 0;
        // Hourly scan from a day before to a day after the span. Times the kernel does not cover
        // are skipped, so drift stays 0 if none is covered.
        for (double t = m.span_start - 86400; t <= m.span_end + 86400; t += 3600) {
            const std::optional<SpkState> st = k.set->find_state_b1950(k.planet_body, k.planet_sun, k.tdb_of(t));
            if (!st) continue;  // beyond the kernel
            const V3 p{st->position_km[0], st->position_km[1], st->position_km[2]};
            drift = std::fmax(drift, norm(m.body_heliocentric(t) - p));
        }
        r += line("  central body (its system barycentre, as in the planetary series): the series (VSOP87) moved by "
                  "the kernel's offset at the closest approach (%.1f km); within %.3f km of the kernel from a day "
                  "before to a day after the span, where the kernel covers it",
                  norm(k.planet_offset), drift);
    } else {
        r += "  central body: planetary series (VSOP87), about 1 arcsecond or better as seen from the Sun\n";
    }
    for (std::size_t i = 0; i < m.moons.size(); ++i) {
        const SatelliteElements& e = m.moons[i];
        if (k.holds_moon(e.identifier)) {
            r += "  " + e.name + line(": navigation kernel; the file within %.3f km of it (sampling)", worst_each[i]);
            const double end = k.moon_covered_until[i];
            // The continuation is reported only when the kernel ends before the span does,
            // compared in TDB.
            if (k.tdb_of(m.span_end) > end) {
                // The kernel ends inside the span: the continuation beyond it
                // (moon_beyond_kernel), checked by starting it as long before
                // the end as the span runs past it.
                const double gap = k.tdb_of(m.span_end) - end;
                // gap is the span's overrun past the kernel. t_end estimates the kernel's end in
                // mission time, and t0 is one gap earlier. Running the continuation from t0 for
                // one gap lands at t_end, still inside the kernel, where its drift can be
                // measured. For example, with a 3600 s overrun it starts 7200 s before the span's
                // end and is compared 3600 s later.
                const double t_end = m.span_end - gap;  // mission time of the kernel's end, near enough
                const double t0 = t_end - gap;
                const SpkState st = k.set->state_b1950(e.identifier, k.moon_centre, k.tdb_of(t0));
                const V3 rp = moon_beyond_kernel(e, m.mu_planet, {st.position_km[0], st.position_km[1], st.position_km[2]},
                                                 {st.velocity_km_s[0], st.velocity_km_s[1], st.velocity_km_s[2]}, t0,
                                                 k.tdb_of(t_end) - k.tdb_of(t0));
                r += "    the kernel ends at " + format_utc(utc_from_et(t_end)) +
                     (galilean_model_check(e.identifier)
                          ? line(" UTC: after it a two-body orbit from its last state plus the mean-element model's "
                                 "departure from its own two-body orbit (its precessions); over the same %.0f s "
                                 "inside the kernel this continuation drifts %.1f km",
                                 gap, norm(rp - k.position(e.identifier, k.moon_centre, t_end)))
                          : line(" UTC: after it a two-body orbit from its last state; over the same %.0f s inside "
                                 "the kernel such an orbit drifts %.1f km",
                                 gap, norm(rp - k.position(e.identifier, k.moon_centre, t_end))));
            }
        } else {
            // Neither loop breaks, so if an identifier repeats, the last match wins.
            const MoonPhaseFit* fit = nullptr;
            for (const MoonPhaseFit& f : m.phase_fits)
                if (f.identifier == e.identifier) fit = &f;
            const MoonFact* fact = nullptr;
            for (const MoonFact& f : m.moon_facts)
                if (f.identifier == e.identifier) fact = &f;
            std::string note;  // said after the source line
            if (fit && fact) {
                std::string head = line(": mean-element model, phase fitted to the published pass of %.0f km",
                                        fact->distance_km);
                // Drops line()'s newline so the pass time and the phase shift follow on the same
                // line.
                head.pop_back();
                r += "  " + e.name + head +
                     (fact->has_time ? " at " + format_utc(utc_from_et(fact->time_et)) + " UTC"
                                     : std::string(" (time not published)")) +
                     line(": mean longitude at epoch changed by %+.3f deg", fit->shift_deg);
                if (!fit->distance_met)
                    note = "    no phase of the model passes as close as published: the fit takes the nearest compromise "
                           "of distance and time (1 % of the distance weighs as 15 minutes)\n";
            } else if (!e.theory.empty()) {
                r += "  " + e.name + ": " + e.theory + "\n";
            } else {
                r += "  " + e.name + ": mean-element model (see Assumptions)\n";
            }
            // Removes the newline that ends each branch's line, so the expected-error clause
            // continues it after a semicolon.
            r.pop_back();
            if (const GalileanModelCheck* c = galilean_model_check(e.identifier)) {
                // The check's middle, 1995 October 20 (TT).
                const double years = std::fabs(m.span_start - seconds_from_jd(2450010.5)) / (365.25 * seconds_per_day);
                r += line(";\n    expected error: within %.0f km of the orbiter project's satellite kernel (OD124) "
                          "from September to December 1995 (rms %.0f km, in-track %.3f deg); %.1f years from that "
                          "check here, where no kernel checks it",
                          c->max_km, c->rms_km, c->in_track_deg, years);
            } else {
                r += "; not checked against a kernel\n";
            }
            // The phase-fit note and the secular-error lines come after the expected-error clause.
            r += note;
            r += secular_error_text(m, e);
        }
    }
    (void)built;
    return r;
}
}  // namespace

bool make_mission_report(const MissionContext& m, const BuiltMission& built, MissionReport& out, std::string& error) {
    // Starts from a fresh report, so checks from an earlier call are not carried over.
    out = MissionReport{};
    const MissionFileNames names = mission_file_names(m.name);
    // The files are opened by names relative to out_dir; the previous directory is saved so it can
    // be restored afterwards.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::string& r = out.text;
    try {
        std::filesystem::current_path(m.out_dir);
        EphemerisState s;
        open_body_ephemerides(s, names.list);
        double now = 0;
        const SpacecraftSpan span = open_spacecraft_ephemeris(s, names.spacecraft, now);
        // The satellite file is opened only for a planet that has moons.
        if (!m.moons.empty() && !m.is_comet) open_satellite_ephemeris(s);
        r += "Mission " + m.name + ": " + m.recipe.text("title") + "\n";
        r += "Control file " + names.control + ", mission code " + m.mission_code + ", central body " +
             std::to_string(m.body_number) + "\n\n";
        const UtcFields a = utc_from_et(span.span_start), b = utc_from_et(span.span_end);
        r += "Span (UTC): " + format_utc(a) + " to " + format_utc(b) + "\n";
        r += line("Spacecraft file: %.0f samples, largest difference from the model under linear interpolation "
                  "%.3f km",
                  built.spacecraft_samples, built.spacecraft_max_error_km);
        r += "\n";

        r += m.is_telescope ? "The orbit, read back from the file:\n"
                            : "Closest approaches, read back from the files (UTC; distances from the centre):\n";
        // When the spacecraft comes from a kernel, the files are judged against the kernel-based
        // trajectory; otherwise they are judged against the published figures.
        const bool flight = m.kernels.craft_target != 0;
        auto report = [&](const std::string& what, int32_t target, bool has_time, double t_pub, double d_pub,
                          bool planet, const SatelliteElements* moon) {
            const Approach ap = file_approach(s, target, span.span_start, span.span_end);
            ReportCheck c;
            c.what = what;
            c.model_time = ap.time;
            c.model_distance_km = ap.distance_km;
            c.published_time = t_pub;
            c.published_distance_km = d_pub;
            c.has_time = has_time;
            r += "  " + what + ": " + format_utc(utc_from_et(ap.time)) + line(", %.1f km", ap.distance_km);
            if (flight) {
                // Flight data: the files must give the sources' own pass; the
                // published figure is shown beside it, and the kernel wins.
                const PositionFn target_fn =
                    moon ? m.moon_function(*moon) : PositionFn([](double) { return V3{0, 0, 0}; });
                const Approach src = closest_approach(built.trajectory.position, target_fn, span.span_start,
                                                      span.span_end);
                const double craft_r = norm(built.trajectory.position(src.time));
                // The spacecraft tolerance grows with distance beyond 200000 km: at 400000 km it
                // doubles. A moon adds the body tolerance, and 0.05 km is added on top. Time is
                // checked only for the planet, within 60 s.
                const double allowance = spacecraft_tolerance_km * std::fmax(1.0, craft_r / 200000.0) +
                                         (moon ? body_tolerance_km : 0.0) + 0.05;
                const bool dist_ok = std::fabs(ap.distance_km - src.distance_km) <= allowance;
                const bool time_ok = !planet || std::fabs(ap.time - src.time) <= 60.0;
                c.within_limits = dist_ok && time_ok;
                r += std::string("    ") + (moon && !m.kernels.holds_moon(moon->identifier) ? "kernel path, model moon"
                                                                                          : "kernels") +
                     ": " + format_utc(utc_from_et(src.time)) + line(", %.1f km", src.distance_km);
                char buf[200];
                std::snprintf(buf, sizeof buf, "    file minus source: %.1f s, %.2f km: %s the limit (%.2f km%s)\n",
                              ap.time - src.time, ap.distance_km - src.distance_km,
                              c.within_limits ? "within" : "OUTSIDE", allowance, planet ? ", 60 s" : "");
                r += buf;
                r += "    published: " +
                     (has_time ? format_utc(utc_from_et(t_pub)) : std::string("time not published")) +
                     line(", %.1f km", d_pub);
                if (has_time)
                    r += line("    source minus published: %.1f s, %.3f %% of the distance (the kernel wins)",
                              src.time - t_pub, 100 * (src.distance_km - d_pub) / d_pub);
                else
                    r += line("    source minus published: %.3f %% of the distance (the kernel wins)",
                              100 * (src.distance_km - d_pub) / d_pub);
            } else {
                // Relative to the published distance: the planet must be within 1 %, and within 60
                // s when a time is published; moons must be within 5 % of the distance, and their
                // time is never checked.
                const double rel = (ap.distance_km - d_pub) / d_pub;
                const bool time_ok = !has_time || !planet || std::fabs(ap.time - t_pub) <= 60.0;
                const bool dist_ok = std::fabs(rel) <= (planet ? 0.01 : 0.05);
                c.within_limits = time_ok && dist_ok;
                r += "    published: " +
                     (has_time ? format_utc(utc_from_et(t_pub)) : std::string("time not published")) +
                     line(", %.1f km", d_pub);
                if (has_time)
                    r += line("    difference: %.1f s, %.3f %% of the distance", ap.time - t_pub, 100 * rel);
                else
                    r += line("    difference: %.3f %% of the distance", 100 * rel);
                r += std::string("    ") + (c.within_limits ? "within" : "OUTSIDE") +
                     (planet ? " the limits (60 s, 1 %)\n" : " the limit (5 %)\n");
            }
            // One failing check is enough to make the whole result fail.
            out.all_within_limits = out.all_within_limits && c.within_limits;
            out.checks.push_back(c);
        };
        if (m.is_telescope) {
            // A geocentric orbit: its radius read back from the file and its
            // period against the published one.
            double low = 1e300, high = 0;
            // 2001 evenly spaced samples, both ends included; the radius range they span must stay
            // under 100 km.
            for (int i = 0; i <= 2000; ++i) {
                Vec3d craft{};
                get_body_position(s, spacecraft_id,
                                  span.span_start + (span.span_end - span.span_start) * i / 2000.0, craft);
                low = std::fmin(low, norm(from(craft)));
                high = std::fmax(high, norm(from(craft)));
            }
            // Period and inclination of the element sets against the
            // published ones.
            double published = 0, published_inclination = 0;
            const RecipeLine* elements = m.recipe.first("earth_orbit_elements");
            const RecipeLine* period = m.recipe.first("published_period_min");
            const RecipeLine* inclination = m.recipe.first("published_inclination_deg");
            // recipe_number writes its own message on a bad value; when a line is simply missing,
            // error is still empty and the generic message is set.
            if (!elements || elements->values.size() != 1 || !period || !inclination ||
                !recipe_number(m.recipe, *period, 0, published, error) ||
                !recipe_number(m.recipe, *inclination, 0, published_inclination, error)) {
                if (error.empty())
                    error = m.recipe.path + ": the telescope needs earth_orbit_elements, published_period_min "
                                            "and published_inclination_deg";
                return false;
            }
            std::vector<MeanElementSet> sets;
            if (!read_mean_element_sets(m.data_dir + "/" + elements->values[0], sets, error)) return false;
            bool ok = high - low < 100.0;
            r += line("  geocentric orbit read back: radius %.3f to %.3f km", low, high);
            for (const MeanElementSet& e : sets) {
                // Minutes per revolution: 15 revolutions per day gives 1440 / 15 = 96 min.
                const double model_period = 1440.0 / e.mean_motion_rev_per_day;
                const double rel = (model_period - published) / published;
                // Every element set must be within 1 % in period and 0.1 deg in inclination.
                const bool set_ok =
                    std::fabs(rel) <= 0.01 && std::fabs(e.inclination_deg - published_inclination) <= 0.1;
                ok = ok && set_ok;
                r += "  element set of " + format_utc(utc_from_et(e.epoch_et)) +
                     line(": period %.2f min, published %.2f min: %.2f %%; inclination %.4f deg, published %.2f deg",
                          model_period, published, 100 * rel, e.inclination_deg, published_inclination);
            }
            out.all_within_limits = out.all_within_limits && ok;
            r += std::string("    ") + (ok ? "within" : "OUTSIDE") +
                 " the limits (1 % in period, 0.1 deg in inclination, radius range under 100 km)\n";
        } else {
            // The closest approach to the central body or comet nucleus is checked as the planet
            // case, with the 60 s and 1 % limits.
            report(m.is_comet ? "comet nucleus" : "central body", m.body_number, true, m.ca_time, m.ca_distance_km,
                   true, nullptr);
        }
        // A fact is labelled "Name (id)" when a modelled moon has its identifier; otherwise it
        // shows the bare identifier and moon stays null, which in flight data compares it with the
        // origin and adds no body tolerance.
        for (const MoonFact& mf : m.moon_facts) {
            std::string name = std::to_string(mf.identifier);
            const SatelliteElements* moon = nullptr;
            for (const SatelliteElements& e : m.moons)
                if (e.identifier == mf.identifier) {
                    name = e.name + " (" + name + ")";
                    moon = &e;
                }
            report(name, mf.identifier, mf.has_time, mf.time_et, mf.distance_km, false, moon);
        }
        if (const RecipeLine* speed = m.recipe.first("published_speed")) {
            // Speed at closest approach from the file's own samples (the slope
            // of the interval holding it) against the published one.
            double published = 0;
            if (!recipe_number(m.recipe, *speed, 0, published, error)) return false;
            Vec3d before{}, after{};
            // Two file positions 1 s apart, centred on the closest approach: their distance in km
            // is the speed in km/s.
            get_body_position(s, spacecraft_id, m.ca_time - 0.5, before);
            get_body_position(s, spacecraft_id, m.ca_time + 0.5, after);
            const double v = norm(from(after) - from(before));
            r += line("  speed at closest approach %.3f km/s, published %.3f km/s: %.2f %%", v, published,
                      100 * (v - published) / published);
        }
        if (!m.is_comet && !m.moons.empty()) {
            r += "Closest approach to every moon in the span (files):\n";
            for (const SatelliteElements& e : m.moons) {
                // Every moon's approach is listed for information; it does not count toward the
                // limits.
                const Approach ap = file_approach(s, e.identifier, span.span_start, span.span_end);
                r += "  " + e.name + ": " + format_utc(utc_from_et(ap.time)) + line(", %.0f km", ap.distance_km);
            }
        }

        // Files against the models at fixed pseudo-random times in the span.
        Fractions f;
        double worst_craft = 0, worst_sat = 0, worst_planet_arcsec = 0;
        std::vector<double> worst_each(m.moons.size(), 0.0);
        // The samples are drawn from a freshly seeded Fractions, so these 2000 times are the same
        // on every run.
        for (int i = 0; i < 2000; ++i) {
            const double t = span.span_start + f.next() * (span.span_end - span.span_start);
            Vec3d craft{};
            get_body_position(s, spacecraft_id, t, craft);
            worst_craft = std::fmax(worst_craft, norm(from(craft) - built.trajectory.position(t)));
            for (std::size_t k = 0; k < m.moons.size(); ++k) {
                Vec3d p{};
                get_body_position(s, m.moons[k].identifier, t, p);
                const double d = norm(from(p) - m.moon_position(m.moons[k], t));
                worst_each[k] = std::fmax(worst_each[k], d);
                worst_sat = std::fmax(worst_sat, d);
            }
            Vec3d earth{}, body{};
            get_body_position(s, earth_id, t, earth);
            get_body_position(s, m.body_number, t, body);
            const V3 seen_file = from(body) - from(earth);
            const V3 seen_model = m.body_heliocentric(t) - m.earth_heliocentric(t);
            const double c = dot(unit(seen_file), unit(seen_model));
            // atan2 of the cross product's length and the dot product keeps precision for tiny
            // angles, where acos of the dot product would lose it.
            const double angle = std::atan2(norm(cross(unit(seen_file), unit(seen_model))), c);
            worst_planet_arcsec = std::fmax(worst_planet_arcsec, angle / arcsec);
        }
        r += "\nFiles against the models (2000 fixed pseudo-random times in the span):\n";
        r += line("  spacecraft: largest difference %.3f km", worst_craft);
        if (!m.moons.empty()) r += line("  satellites: largest difference %.3f km", worst_sat);
        r += line("  central body seen from the Earth: largest direction difference %.4f arcsec",
                  worst_planet_arcsec);
        r += line("  sample steps: Earth %.0f s, central body %.0f s", built.earth_step_s, built.planet_step_s);
        for (std::size_t i = 0; i < m.moons.size(); ++i)
            r += "  " + m.moons[i].name + line(": sample step %.1f s, largest difference from the model %.3f km",
                                                built.satellite_steps_s[i], worst_each[i]);

        r += "\nSources and expected errors:\n";
        r += sources_text(m, built, worst_craft, worst_each);
        r += "\nTrajectory:\n";
        for (const std::string& d : built.trajectory.description) r += "  " + d + "\n";
        if (!m.notes.empty()) {
            r += "\nAssumptions:\n";
            for (const std::string& n : m.notes) r += "  " + n + "\n";
        }
        // The closing line gives the result of all the checks together.
        r += std::string("\nResult: ") + (out.all_within_limits ? "every check within its limit\n"
                                                                  : "SOME CHECKS OUTSIDE THEIR LIMITS\n");
    } catch (const ProgramStop& stop) {
        // Restores the directory before returning; the stop's lines are appended one after another
        // after the prefix, with no separators.
        std::filesystem::current_path(previous);
        error = "reading back " + m.name + ":";
        for (const std::string& l : stop.lines) error += l;
        return false;
    }
    std::filesystem::current_path(previous);
    return true;
}

}  // namespace skelmar::builder
