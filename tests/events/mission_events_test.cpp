// Events of the shipped missions against events found another way: the
// closest approaches the mission builder read back from the files (the
// reports), the published closest approaches of encounters.csv, and
// occultations, transits and eclipses found here by a one-second scan of the
// same files with a line-of-sight test of its own.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "body_names.hpp"
#include "ephemeris/body_position.hpp"
#include "events_rig.hpp"

namespace skelmar::events::test {
namespace {

const Event* nearest(const std::vector<Event>& events, EventKind kind, int32_t slot, double t) {
    const Event* best = nullptr;
    for (const Event& e : events) {
        if (e.kind != kind || e.slot != slot) continue;
        if (!best || std::fabs(e.time_s - t) < std::fabs(best->time_s - t)) best = &e;
    }
    return best;
}

// The reports list each closest approach the builder found in the files
// ("  Triton (801): 1989-08-25 09:09:35.5, 39790.5 km", "  Nereid: ...,
// 4666867 km"); those at a span end are no minimum and are left out. The
// time of a minimum is only as sharp as the range's curvature allows at the
// 32-bit positions' resolution: a few seconds near the planet (a range of
// 350,000 km at 26 km/s changes by 1 m in the first second), minutes for a
// moon millions of km away, whose range hardly changes for an hour.
TEST_F(ShippedMissions, ClosestApproachesMatchTheReports) {
    const std::regex line(
        R"(^  (central body|comet nucleus|[A-Z][a-z]+)(?: \(\d+\))?: (\d{4}-\d\d-\d\d \d\d:\d\d:[\d.]+), ([\d.]+) km)");
    for (const std::string name : {"v1j", "v2j", "v1s", "v2s", "v2u", "v2n", "gll", "gio"}) {
        auto m = load_shipped(name + ".ctr");
        const std::vector<Event> events = search_events(*m, whole_span(*m, {EventKind::closest}));
        std::ifstream report(missions_dir() / (name + "_report.txt"));
        ASSERT_TRUE(report) << name;
        std::string text;
        int checked = 0;
        while (std::getline(report, text)) {
            std::smatch match;
            if (!std::regex_search(text, match, line)) continue;
            const double t = ephemeris_time_of(match[2]);
            const double d = std::stod(match[3]);
            if (t < m->span_start() + 1 || t > m->span_end() - 1) continue;
            const bool centre_line = match[1] == "central body" || match[1] == "comet nucleus";
            const auto slot = centre_line ? std::optional<int32_t>(m->central_slot()) : find_slot(*m, match[1]);
            ASSERT_TRUE(slot) << name << ": " << text;
            const Event* e = nearest(events, EventKind::closest, *slot, t);
            ASSERT_NE(e, nullptr) << name << ": " << text;
            // The central body's figures are given to 0.1 s and 0.1 km, the
            // moons' to 20 s and 1 km (half a unit of rounding and 0.1 km).
            const bool centre = *slot == m->central_slot();
            const double time_tolerance = centre ? 5.0 : d < 1.0e6 ? 15.0 : 300.0;
            const double distance_tolerance = centre ? 0.1 : std::max(0.6, 2.0e-7 * d);
            EXPECT_NEAR(e->time_s, t, time_tolerance) << name << ": " << text;
            EXPECT_NEAR(e->range_km, d, distance_tolerance) << name << ": " << text;
            ++checked;
        }
        EXPECT_GT(checked, 0) << name;
    }
}

// Published closest approaches (encounters.csv) against the events: the
// missions are built to pass the planet within 60 s and 1 % of these and
// the moons within 5 % (times of moon passes are published to the minute
// and the reconstructions put some several minutes off, hence 15 minutes).
TEST_F(ShippedMissions, ClosestApproachesMatchThePublishedEncounters) {
    std::ifstream csv(fs::path(SKELMAR_SOURCE_DIR) / "tools/data/encounters.csv");
    ASSERT_TRUE(csv);
    std::map<std::string, std::string> facts;  // "encounter|quantity" -> value (the last row wins)
    std::string row;
    while (std::getline(csv, row)) {
        if (row.empty() || row[0] == '#') continue;
        std::vector<std::string> cells;
        std::stringstream in(row);
        std::string cell;
        while (cells.size() < 3 && std::getline(in, cell, ',')) cells.push_back(cell);
        if (cells.size() == 3 && !cells[2].empty()) facts[cells[0] + "|" + cells[1]] = cells[2];
    }
    struct Case {
        std::string mission, encounter, body, time_key, date_prefix, distance_key;
        double time_tolerance_s, distance_fraction;
    };
    const Case cases[] = {
        {"v1j", "Voyager 1 at Jupiter (1979)", "", "closest_approach_time", "1979-03-05 ",
         "closest_approach_distance_from_centre", 60, 0.01},
        {"v1j", "Voyager 1 at Jupiter (1979)", "Io", "moon_flyby_Io_time", "", "moon_flyby_Io_distance", 900, 0.05},
        {"v1j", "Voyager 1 at Jupiter (1979)", "Ganymede", "moon_flyby_Ganymede_time", "",
         "moon_flyby_Ganymede_distance", 900, 0.05},
        {"v1j", "Voyager 1 at Jupiter (1979)", "Callisto", "moon_flyby_Callisto_time", "",
         "moon_flyby_Callisto_distance", 900, 0.05},
        {"v2s", "Voyager 2 at Saturn (1981)", "", "closest_approach_time", "", "", 60, 0},
        {"v2n", "Voyager 2 at Neptune (1989)", "", "closest_approach_time", "", "", 60, 0},
        {"v2n", "Voyager 2 at Neptune (1989)", "Triton", "moon_flyby_Triton_time", "", "moon_flyby_Triton_distance",
         60, 0.05},
        {"gio", "Giotto at 1P/Halley (1986)", "", "closest_approach_time", "", "closest_approach_distance_from_nucleus",
         60, 0.01},
    };
    for (const Case& c : cases) {
        auto m = load_shipped(c.mission + ".ctr");
        const std::vector<Event> events = search_events(*m, whole_span(*m, {EventKind::closest}));
        const int32_t slot = c.body.empty() ? m->central_slot() : find_slot(*m, c.body).value_or(-1);
        ASSERT_NE(slot, -1) << c.body;
        const std::string time = facts[c.encounter + "|" + c.time_key];
        ASSERT_FALSE(time.empty()) << c.encounter << " " << c.time_key;
        const double t = ephemeris_time_of(c.date_prefix + time);
        const Event* e = nearest(events, EventKind::closest, slot, t);
        ASSERT_NE(e, nullptr) << c.mission << " " << c.body;
        EXPECT_NEAR(e->time_s, t, c.time_tolerance_s) << c.mission << " " << c.time_key;
        if (!c.distance_key.empty()) {
            const double d = std::stod(facts[c.encounter + "|" + c.distance_key]);
            EXPECT_NEAR(e->range_km, d, c.distance_fraction * d) << c.mission << " " << c.distance_key;
        }
    }
}

// Whether `target` is hidden from `observer` by the sphere of radius R at
// the origin, and whether it lies beyond the sphere's centre: the line of
// sight passes within R of the centre (the perpendicular from the centre
// meets it at distance s along it). Written apart from the tool's angles.
struct LineOfSight {
    bool on_disc;
    bool beyond;
};
LineOfSight line_of_sight(const Vec3d& observer, const Vec3d& target, double radius) {
    Vec3d u{target[0] - observer[0], target[1] - observer[1], target[2] - observer[2]};
    const double length = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    for (double& x : u) x /= length;
    const double s = -(observer[0] * u[0] + observer[1] * u[1] + observer[2] * u[2]);
    const Vec3d foot{observer[0] + s * u[0], observer[1] + s * u[1], observer[2] + s * u[2]};
    const double miss = std::sqrt(foot[0] * foot[0] + foot[1] * foot[1] + foot[2] * foot[2]);
    return {s > 0 && miss < radius, length > s};
}

// Every occultation, transit and eclipse of the satellites and every Sun
// and Earth occultation of the spacecraft in the Neptune and Uranus
// missions: a one-second scan of the same ephemeris files, five minutes
// either side of the event, finds the state changing exactly once, within
// a second of the event, in the event's direction.
TEST_F(ShippedMissions, OccultationsMatchAOneSecondScan) {
    for (const std::string name : {"v2n", "v2u"}) {
        auto m = load_shipped(name + ".ctr");
        const std::vector<Event> events = search_events(
            *m, whole_span(*m, {EventKind::occultation, EventKind::transit, EventKind::eclipse, EventKind::sun,
                                EventKind::earth}));
        ASSERT_GE(events.size(), 4u) << name;
        const double radius = static_cast<double>(m->state.constants.radius_a);
        const int32_t body = m->state.mission.body_number;
        for (const Event& e : events) {
            auto hidden = [&](double t) {
                Vec3d craft{}, planet{}, earth{}, sat{};
                get_body_position(m->ephemeris, spacecraft_id, t, craft);
                get_body_position(m->ephemeris, body, t, planet);
                get_body_position(m->ephemeris, earth_id, t, earth);
                const Vec3d sun{-planet[0], -planet[1], -planet[2]};
                if (e.kind == EventKind::sun) return line_of_sight(craft, sun, radius).on_disc;
                if (e.kind == EventKind::earth)
                    return line_of_sight(craft, {earth[0] - planet[0], earth[1] - planet[1], earth[2] - planet[2]},
                                         radius).on_disc;
                get_body_position(m->ephemeris, m->state.constants.sat_file_id[static_cast<std::size_t>(e.slot)],
                                  t, sat);
                if (e.kind == EventKind::eclipse) return line_of_sight(sat, sun, radius).on_disc;
                const LineOfSight l = line_of_sight(craft, sat, radius);
                return l.on_disc && l.beyond == (e.kind == EventKind::occultation);
            };
            const double start = std::floor(e.time_s) - 300;
            int changes = 0;
            double changed_at = 0;
            bool before = hidden(start);
            const bool begins = e.what.find("begins") != std::string::npos;
            for (double t = start + 1; t <= start + 600; t += 1) {
                const bool now = hidden(t);
                if (now != before) {
                    ++changes;
                    changed_at = t;
                    EXPECT_EQ(now, begins) << name << " " << e.what << " " << slot_name(*m, e.slot);
                }
                before = now;
            }
            EXPECT_EQ(changes, 1) << name << " " << e.what << " " << slot_name(*m, e.slot);
            EXPECT_NEAR(e.time_s, changed_at - 0.5, 0.5 + 0.02) << name << " " << e.what;
        }
    }
}

// The search finds the same events with any step down to a few seconds:
// a coarser step brackets them less tightly but refines to the same times.
TEST_F(ShippedMissions, StepChangesNoEventTime) {
    auto m = load_shipped("v1s.ctr");
    std::vector<EventKind> all;
    for (int32_t k = 0; k < event_kind_count; ++k) all.push_back(static_cast<EventKind>(k));
    SearchRequest fine = whole_span(*m, all, 7);
    SearchRequest coarse = whole_span(*m, all, 120);
    coarse.kinds.erase(coarse.kinds.begin());  // closest approaches of the far moons are flat, left out
    fine.kinds = coarse.kinds;
    const std::vector<Event> a = search_events(*m, fine), b = search_events(*m, coarse);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t k = 0; k < a.size(); ++k) {
        EXPECT_EQ(a[k].what, b[k].what);
        EXPECT_EQ(a[k].slot, b[k].slot);
        EXPECT_NEAR(a[k].time_s, b[k].time_s, 0.05) << a[k].what;
    }
}

}  // namespace
}  // namespace skelmar::events::test
