// The shipped missions: one is regenerated from its recipe and must come
// out byte for byte as shipped; every shipped mission is read back with the
// viewer's own readers (span, identifiers, record coverage of the span,
// satellite positions against the mean-element model).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/program_stop.hpp"
#include "ephemeris/body_ephemeris_list.hpp"
#include "ephemeris/body_position.hpp"
#include "ephemeris/time_scales.hpp"
#include "files/free_format_input.hpp"
#include "kernels/leap_seconds.hpp"
#include "kernels/spk_kernel_set.hpp"
#include "kernels/text_kernel.hpp"
#include "ephemeris/spacecraft_ephemeris.hpp"
#include "mission_builder.hpp"
#include "mission_context.hpp"
#include "mission_report.hpp"

namespace skelmar::builder {
namespace {

const std::string shipped = SKELMAR_SOURCE_DIR "/missions";
const std::string unpacked = SKELMAR_BINARY_DIR "/missions";  // shipped files with the star file unpacked

std::vector<uint8_t> bytes_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A scratch directory of this process's own (test runs may overlap).
std::string fresh_directory(const std::string& name) {
    const std::filesystem::path p = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p.string();
}

// The missions whose recipes are shipped.
std::vector<std::string> shipped_missions() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(shipped + "/recipes"))
        if (e.path().extension() == ".recipe") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ShippedMissions, V2nRegeneratesByteForByte) {
    const std::string out = fresh_directory("skelmar_regenerate_v2n");
    MissionContext m;
    BuiltMission built;
    MissionReport report;
    std::string error;
    ASSERT_TRUE(load_mission_context(shipped + "/recipes/v2n.recipe", SKELMAR_SOURCE_DIR "/tools/data",
                                     "/usr/share/kstars", out, m, error))
        << error;
    ASSERT_TRUE(build_mission_files(m, built, error)) << error;
    ASSERT_TRUE(make_mission_report(m, built, report, error)) << error;
    std::ofstream(out + "/" + mission_file_names("v2n").report, std::ios::binary) << report.text;
    std::vector<std::string> notes;
    ASSERT_TRUE(build_shared_files(SKELMAR_SOURCE_DIR "/tools/data", "/usr/share/kstars/stars.dat", out, notes, error))
        << error;
    const MissionFileNames n = mission_file_names("v2n");
    for (const std::string& f : {n.control, n.list, n.earth, n.planet, n.satellites, n.spacecraft, n.constants,
                                 n.report, std::string(landmark_file_name), std::string(large_star_file_name)}) {
        EXPECT_EQ(bytes_of(out + "/" + f), bytes_of(shipped + "/" + f)) << f << " differs from the shipped file";
    }
    EXPECT_EQ(bytes_of(out + "/" + cell_star_file_name), bytes_of(unpacked + "/" + cell_star_file_name))
        << "the cell star file differs from the one unpacked from missions/stars5.tar.gz";
    std::filesystem::remove_all(out);
}

// The control file names the files the mission ships, in the viewer's own
// free-format reading.
TEST(ShippedMissions, ControlFilesNameShippedFiles) {
    for (const std::string& name : shipped_missions()) {
        SCOPED_TRACE(name);
        const std::string path = unpacked + "/" + name + ".ctr";
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << path;
        FreeFormatInput input(path, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        const std::string code = input.require_text("mission code", 4);
        EXPECT_TRUE(code == "vgr1" || code == "vgr2" || code == "gll" || code == "st" || code == "gio") << code;
        const int32_t body = input.require_integer("body number");
        EXPECT_TRUE((body >= 5 && body <= 8) || body == 15) << body;
        for (int i = 0; i < 3; ++i) EXPECT_GT(input.require_real("frame width"), 0.0);
        for (const char* what : {"star file", "large star file", "list", "spacecraft", "constants", "landmarks"}) {
            const std::string file = input.require_text(what);
            if (file != "none") {
                EXPECT_TRUE(std::filesystem::exists(unpacked + "/" + file)) << what << " " << file;
            }
        }
    }
}

// Read back through the viewer's evaluation: the span message, the
// satellite identifiers, every table answering across the whole span (a
// request outside an Earth or planet record would stop the program), and the
// satellites within 1 km of the model at pseudo-random times (the far moons,
// stored as 32-bit numbers beyond 4 million km, within 3 units in the last
// place of their distance).
TEST(ShippedMissions, FilesReadBackOverTheWholeSpan) {
    for (const std::string& name : shipped_missions()) {
        SCOPED_TRACE(name);
        MissionContext m;
        std::string error;
        ASSERT_TRUE(load_mission_context(shipped + "/recipes/" + name + ".recipe", SKELMAR_SOURCE_DIR "/tools/data",
                                         "/usr/share/kstars", unpacked, m, error))
            << error;
        // Moons whose phases were fitted to the spacecraft's path need that
        // path (the other missions' fits do not touch the moons).
        SpacecraftTrajectory trajectory;
        if (m.recipe.first("fit_phase")) {
            ASSERT_TRUE(prepare_mission_models(m, trajectory, error)) << error;
        }
        const MissionFileNames n = mission_file_names(name);
        const std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(unpacked);
        try {
            EphemerisState s;
            open_body_ephemerides(s, n.list);
            double now = 0;
            const SpacecraftSpan span = open_spacecraft_ephemeris(s, n.spacecraft, now);
            EXPECT_NEAR(span.span_start, m.span_start, 1e-6);
            EXPECT_NEAR(span.span_end, m.span_end, 0.05);  // f32 seconds after the start
            EXPECT_EQ(now, span.span_start);
            EXPECT_LE(s.spacecraft.count, 500);
            if (!m.moons.empty() && !m.is_comet) {
                const SatelliteList list = open_satellite_ephemeris(s);
                ASSERT_EQ(list.count, static_cast<int32_t>(m.moons.size()));
                for (int32_t j = 0; j < list.count; ++j)
                    EXPECT_EQ(list.identifiers[static_cast<std::size_t>(j)], 100 * m.body_number + j + 1);
            }
            uint64_t state = 99;
            double worst_near = 0, worst_far = 0;
            for (int i = 0; i <= 3000; ++i) {
                // The whole span in even steps, then pseudo-random times.
                double t = span.span_start + (span.span_end - span.span_start) * (i / 1000.0);
                if (i > 1000) {
                    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
                    t = span.span_start + (span.span_end - span.span_start) * ((state >> 11) / 9007199254740992.0);
                }
                if (i == 1000) t = span.span_end;
                Vec3d earth{}, body{}, craft{};
                get_body_position(s, earth_id, t, earth);
                get_body_position(s, m.body_number, t, body);
                get_body_position(s, spacecraft_id, t, craft);
                EXPECT_GT(std::sqrt(earth[0] * earth[0] + earth[1] * earth[1] + earth[2] * earth[2]), 1.4e8);
                if (m.is_comet) continue;
                for (const SatelliteElements& e : m.moons) {
                    Vec3d p{9e9, 9e9, 9e9};
                    get_body_position(s, e.identifier, t, p);
                    const V3 model = m.moon_position(e, t);
                    const double d = std::sqrt((p[0] - model[0]) * (p[0] - model[0]) +
                                               (p[1] - model[1]) * (p[1] - model[1]) +
                                               (p[2] - model[2]) * (p[2] - model[2]));
                    if (e.a_km * (1 + e.e) < 4.2e6)
                        worst_near = std::fmax(worst_near, d);
                    else
                        worst_far = std::fmax(worst_far, d / (4 * e.a_km * (1 + e.e) * std::ldexp(1.0, -24)));
                }
            }
            EXPECT_LT(worst_near, 1.0) << "km";
            EXPECT_LT(worst_far, 1.0) << "in units of 4 ulp";
        } catch (const ProgramStop& stop) {
            ADD_FAILURE() << (stop.lines.empty() ? std::string("stopped") : stop.lines.front());
        }
        std::filesystem::current_path(previous);
    }
}

// Missions built from navigation kernels, read back with the viewer's own
// evaluation against the committed kernels themselves (loaded here, not
// through the builder): the spacecraft at many times across the span within
// the sampling tolerance (0.75 km, growing with the distance beyond
// 200,000 km, plus the 32-bit rounding), the kernel moons within 1 km, and
// the closest approaches to the planet and to each kernel moon the
// kernels' own (distance within the tolerance, time within 60 s for the
// planet).
TEST(ShippedMissions, FlightMissionsFollowTheirKernels) {
    int flight_missions = 0;
    for (const std::string& name : shipped_missions()) {
        MissionContext m;
        std::string error;
        ASSERT_TRUE(load_mission_context(shipped + "/recipes/" + name + ".recipe", SKELMAR_SOURCE_DIR "/tools/data",
                                         "/usr/share/kstars", unpacked, m, error))
            << error;
        if (m.kernels.craft_target == 0 && m.kernels.moons.empty()) continue;
        SCOPED_TRACE(name);
        ++flight_missions;
        SpkKernelSet kernels;
        for (const std::string& f : m.kernels.files) kernels.load(shipped + "/recipes/" + f);
        const LeapSeconds leaps = LeapSeconds::from(TextKernel::read(shipped + "/kernels/naif0012.tls"));
        // Mission time (ET on the viewer's table) to TDB past J2000 through UTC.
        auto tdb = [&](double t) { return leaps.tdb_from_utc(t - et_minus_utc(t) - 18262.5 * 86400.0); };
        auto kernel_at = [&](int target, int centre, double t) {
            const SpkState st = kernels.state_b1950(target, centre, tdb(t));
            return V3{st.position_km[0], st.position_km[1], st.position_km[2]};
        };
        SpacecraftTrajectory trajectory;
        ASSERT_TRUE(prepare_mission_models(m, trajectory, error)) << error;
        const MissionFileNames n = mission_file_names(name);
        const std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(unpacked);
        try {
            EphemerisState s;
            open_body_ephemerides(s, n.list);
            double now = 0;
            const SpacecraftSpan span = open_spacecraft_ephemeris(s, n.spacecraft, now);
            open_satellite_ephemeris(s);
            auto file_at = [&](int32_t body, double t) {
                Vec3d p{};
                get_body_position(s, body, t, p);
                return V3{p[0], p[1], p[2]};
            };
            // The kernel path: straight from the kernel when it is
            // planet-centred; from a barycentre, the builder's centre offset
            // (checked by its size alone: under 400 km).
            auto craft_kernel = [&](double t) {
                const V3 k = kernel_at(m.kernels.craft_target, m.kernels.craft_origin, t);
                if (m.kernels.craft_origin > 10) return k;
                const V3 built = trajectory.position(t);
                EXPECT_LT(norm(built - k), 400.0);
                return built;
            };
            for (int i = 0; i <= 1500; ++i) {
                const double t = span.span_start + (span.span_end - span.span_start) * (i / 1500.0);
                if (m.kernels.craft_target != 0) {
                    const V3 k = craft_kernel(t);
                    const double allowed = 1.25 * spacecraft_tolerance_km * std::fmax(1.0, norm(k) / 200000.0) + 0.1;
                    EXPECT_LT(norm(file_at(spacecraft_id, t) - k), allowed) << "at " << t;
                }
                for (std::size_t j = 0; j < m.kernels.moons.size(); ++j) {
                    if (tdb(t) > m.kernels.moon_covered_until[j]) continue;
                    EXPECT_LT(norm(file_at(m.kernels.moons[j], t) -
                                   kernel_at(m.kernels.moons[j], m.kernels.moon_centre, t)),
                              1.0)
                        << m.kernels.moons[j] << " at " << t;
                }
            }
            if (m.kernels.craft_target != 0) {
                std::vector<int32_t> targets{m.body_number};
                for (int id : m.kernels.moons) targets.push_back(id);
                for (int32_t target : targets) {
                    SCOPED_TRACE(target);
                    const bool planet = target == m.body_number;
                    const PositionFn moon = [&](double t) {
                        return planet ? V3{0, 0, 0}
                                      : kernel_at(target, m.kernels.moon_centre, t);
                    };
                    const Approach want = closest_approach(craft_kernel, moon, span.span_start, span.span_end);
                    const Approach got = closest_approach([&](double t) { return file_at(spacecraft_id, t); },
                                                          [&](double t) { return planet ? V3{0, 0, 0} : file_at(target, t); },
                                                          span.span_start, span.span_end);
                    EXPECT_NEAR(got.distance_km, want.distance_km,
                                spacecraft_tolerance_km * std::fmax(1.0, norm(craft_kernel(want.time)) / 200000.0) + 0.7);
                    if (planet) {
                        EXPECT_NEAR(got.time, want.time, 60.0);
                    }
                }
            }
        } catch (const ProgramStop& stop) {
            ADD_FAILURE() << (stop.lines.empty() ? std::string("stopped") : stop.lines.front());
        }
        std::filesystem::current_path(previous);
    }
    EXPECT_GE(flight_missions, 1);
}

// Moons whose phases were fitted to their published passes (the recipe's
// fit_phase line): read back with the viewer's own evaluation, the
// spacecraft passes each at the published distance within 0.1 % (the fit
// meets it exactly; the files add their sampling, about a km) or, where the
// report says no phase of the model comes as close, beyond it by under 1 %;
// and the report names the fit as the moon's source.
TEST(ShippedMissions, FittedMoonsPassAtThePublishedDistance) {
    int fitted = 0;
    for (const std::string& name : shipped_missions()) {
        MissionContext m;
        std::string error;
        ASSERT_TRUE(load_mission_context(shipped + "/recipes/" + name + ".recipe", SKELMAR_SOURCE_DIR "/tools/data",
                                         "/usr/share/kstars", unpacked, m, error))
            << error;
        const RecipeLine* fit = m.recipe.first("fit_phase");
        if (!fit) continue;
        SCOPED_TRACE(name);
        const std::vector<uint8_t> b = bytes_of(shipped + "/" + name + "_report.txt");
        const std::string report(b.begin(), b.end());
        const MissionFileNames n = mission_file_names(name);
        const std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(unpacked);
        try {
            EphemerisState s;
            open_body_ephemerides(s, n.list);
            double now = 0;
            const SpacecraftSpan span = open_spacecraft_ephemeris(s, n.spacecraft, now);
            open_satellite_ephemeris(s);
            for (const std::string& v : fit->values) {
                const int32_t id = std::stoi(v);
                SCOPED_TRACE(id);
                const MoonFact* fact = nullptr;
                for (const MoonFact& f : m.moon_facts)
                    if (f.identifier == id) fact = &f;
                ASSERT_NE(fact, nullptr);
                auto distance = [&](double t) {
                    Vec3d craft{}, moon{};
                    get_body_position(s, spacecraft_id, t, craft);
                    get_body_position(s, id, t, moon);
                    return std::sqrt((craft[0] - moon[0]) * (craft[0] - moon[0]) +
                                     (craft[1] - moon[1]) * (craft[1] - moon[1]) +
                                     (craft[2] - moon[2]) * (craft[2] - moon[2]));
                };
                double best_t = span.span_start, best = distance(best_t);
                for (double t = span.span_start; t <= span.span_end; t += 30)
                    if (distance(t) < best) best = distance(best_t = t);
                double lo = std::fmax(span.span_start, best_t - 30), hi = std::fmin(span.span_end, best_t + 30);
                for (int i = 0; i < 60; ++i) {
                    const double a = lo + (hi - lo) / 3, c = hi - (hi - lo) / 3;
                    if (distance(a) < distance(c))
                        hi = c;
                    else
                        lo = a;
                }
                const double pass = distance(0.5 * (lo + hi));
                const std::string name = std::find_if(m.moons.begin(), m.moons.end(), [&](const SatelliteElements& e) {
                                             return e.identifier == id;
                                         })->name;
                const std::size_t source = report.find("  " + name + ": mean-element model, phase fitted");
                const std::string unmet_line = "    no phase of the model passes as close as published";
                const bool unmet = source != std::string::npos &&
                                   report.compare(report.find('\n', source) + 1, unmet_line.size(), unmet_line) == 0;
                if (unmet) {
                    // The model's orbit stays farther from the path than
                    // published: the pass lies beyond it, within the 1 % the
                    // fit weighs as 15 minutes.
                    EXPECT_GT(pass, fact->distance_km);
                    EXPECT_LT(pass, 1.01 * fact->distance_km);
                } else {
                    EXPECT_NEAR(pass, fact->distance_km, 0.001 * fact->distance_km);
                }
                ++fitted;
            }
        } catch (const ProgramStop& stop) {
            ADD_FAILURE() << (stop.lines.empty() ? std::string("stopped") : stop.lines.front());
        }
        std::filesystem::current_path(previous);
        for (const std::string& v : fit->values)
            for (const SatelliteElements& e : m.moons)
                if (std::to_string(e.identifier) == v) {
                    EXPECT_NE(report.find("  " + e.name + ": mean-element model, phase fitted to the published pass of "),
                              std::string::npos)
                        << e.name;
                }
    }
    EXPECT_GE(fitted, 3);
}

// Every report says its checks are within the limits (closest approach to
// the planet within 60 s and 1 %, moon passes within 5 %).
TEST(ShippedMissions, ReportsShowEveryCheckWithinItsLimits) {
    for (const std::string& name : shipped_missions()) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> b = bytes_of(shipped + "/" + name + "_report.txt");
        const std::string text(b.begin(), b.end());
        EXPECT_NE(text.find("Result: every check within its limit"), std::string::npos);
        EXPECT_EQ(text.find("OUTSIDE"), std::string::npos);
    }
}

}  // namespace
}  // namespace skelmar::builder
