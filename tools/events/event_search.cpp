/*
 * Finds a mission's events by turning each wanted kind and body into a channel, a function from a
 * snapshot to a number whose zero crossings (or, for closest approach, minima) are the events.
 * search_events samples every channel on one time grid, sharing a single snapshot_at call per grid
 * time, then hands each channel's samples to find_minima or find_crossings together with a
 * function that takes a fresh snapshot for each refinement step. describe turns every refined time
 * into an Event, and the result is sorted by time. check_request holds the limits search_events
 * relies on, and the kind names and largest steps are kept here too.
 */
#include "event_search.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>

#include "base/angles.hpp"
#include "geometry/events/event_functions.hpp"
#include "geometry/events/root_finding.hpp"
#include "geometry/toolkit.hpp"
#include "body_names.hpp"
#include "event_time.hpp"

namespace skelmar::events {
namespace {

// Events are refined to this, s.
constexpr double refine_tolerance_s = 0.01;
constexpr double min_step_s = 1.0;

// Indexed by the numeric value of EventKind, so the order must follow the enum; kind_from_name
// turns an index back into a kind.
constexpr std::array<std::string_view, event_kind_count> kind_names = {
    "closest", "field", "frame", "occultation", "transit", "eclipse", "ring", "sun", "earth", "terminator"};
// Indexed by a frame channel's frame number, which is also the index into the mission's
// frame_width.
constexpr std::array<std::string_view, 3> frame_names = {"inner", "reference", "outer"};

Vec3d minus(const Vec3d& a, const Vec3d& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double length(const Vec3d& a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }

// One function of time that the search follows: a kind, the body slot it
// concerns and (for frames) which frame.
struct Channel {
    EventKind kind;
    int32_t slot;
    int32_t frame;
    std::function<double(const Snapshot&)> value;
};

// Linear scan, so a kind listed twice in the request still yields one channel per body.
bool wanted(const SearchRequest& r, EventKind kind) {
    return std::find(r.kinds.begin(), r.kinds.end(), kind) != r.kinds.end();
}

// Channels are built slot by slot, satellites first and the central body last, and in kind order
// within a slot; the central body then gets its ring, sun, earth and terminator channels. Because
// those are filed under the central slot, a body filter naming a satellite drops them. This order
// sets how events at equal times come out.
std::vector<Channel> build_channels(const EventMission& m, const SearchRequest& r, int32_t target) {
    const int32_t n = m.satellite_count();
    const int32_t centre = n + 1;
    const bool comet = m.state.constants.is_comet != 0;
    const double planet_radius = static_cast<double>(m.state.constants.radius_a);
    const double fov = static_cast<double>(m.state.view.field_of_view);
    const double half_fov_tan = static_cast<double>(std::tan(0.5f * m.state.view.field_of_view));
    const Vec3d pole = pole_unit(m);
    // A body_slot of 0 keeps every body.
    auto body_wanted = [&](int32_t slot) { return r.body_slot == 0 || r.body_slot == slot; };
    // A comet's nucleus is its centre: its satellites are never evaluated.
    const int32_t first_slot = comet ? centre : 1;

    std::vector<Channel> ch;
    auto add = [&](EventKind k, int32_t slot, int32_t frame, std::function<double(const Snapshot&)> f) {
        if (wanted(r, k) && body_wanted(slot)) ch.push_back({k, slot, frame, std::move(f)});
    };
    for (int32_t k = first_slot; k <= centre; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const double radius = slot_radius_km(m, k);
        add(EventKind::closest, k, 0, [i](const Snapshot& s) { return length(minus(s.slot[i], s.craft)); });
        // The boresight body sits at the field's centre, so it gets no field channel; with the
        // default target the central body has none.
        if (k != target) {
            add(EventKind::field, k, 0, [i, radius, half_fov_tan](const Snapshot& s) {
                const Vec3d offset = minus(s.slot[i], s.craft);
                return field_margin_units(mat_vec(s.camera_matrix, offset), length(offset), radius, half_fov_tan);
            });
        }
        // One channel per frame: 0 inner, 1 reference, 2 outer.
        for (int32_t b = 0; b < 3; ++b) {
            const double width = static_cast<double>(m.state.mission.frame_width[static_cast<std::size_t>(b)]);
            add(EventKind::frame, k, b, [i, radius, width, fov](const Snapshot& s) {
                return frame_fill_margin(radius, length(minus(s.slot[i], s.craft)), width, fov);
            });
        }
        // The central body cannot be occulted, transited or eclipsed by itself, so only satellites
        // go on past this point.
        if (k == centre) continue;
        // Occultations and transits share one function: the satellite's
        // centre against the central body's limb; the ranges tell which.
        const auto limb = [i, planet_radius](const Snapshot& s) {
            return limb_margin_rad(s.craft, Vec3d{}, planet_radius, s.slot[i]);
        };
        // When both occultation and transit are asked, only one channel is pushed, so each limb
        // crossing is found once; describe then sorts it into occultation or transit by range.
        if (wanted(r, EventKind::occultation) && body_wanted(k)) ch.push_back({EventKind::occultation, k, 0, limb});
        else if (wanted(r, EventKind::transit) && body_wanted(k)) ch.push_back({EventKind::transit, k, 0, limb});
        // Seen from the satellite, the Sun's direction against the central body's limb, so a zero
        // crossing is the satellite entering or leaving the shadow.
        add(EventKind::eclipse, k, 0, [i, planet_radius](const Snapshot& s) {
            return limb_margin_rad(s.slot[i], Vec3d{}, planet_radius, s.sun);
        });
    }
    // A ring plane is searched only when the mission has rings.
    if (m.state.constants.ring_count > 0)
        add(EventKind::ring, centre, 0, [pole](const Snapshot& s) { return height_above_plane_km(s.craft, pole); });
    add(EventKind::sun, centre, 0,
        [planet_radius](const Snapshot& s) { return limb_margin_rad(s.craft, Vec3d{}, planet_radius, s.sun); });
    add(EventKind::earth, centre, 0,
        [planet_radius](const Snapshot& s) { return limb_margin_rad(s.craft, Vec3d{}, planet_radius, s.earth); });
    // The sine of the Sun's elevation at the sub-spacecraft point; it crosses zero at the
    // terminator.
    add(EventKind::terminator, centre, 0, [](const Snapshot& s) { return sub_point_sun_sine(s.craft, s.sun); });
    return ch;
}

// The event of a channel at time t (a crossing in `direction`, or 0 for a
// minimum), described from a snapshot at that time. Nothing when the
// crossing is not of the kinds asked (an occultation channel crossing in
// front of the body when only transits were asked, and so on).
std::optional<Event> describe(EventMission& m, const SearchRequest& r, const Channel& c, double t, int direction,
                              int32_t target) {
    // Pointing 0 is enough here because no case below reads the camera matrix.
    const Snapshot s = snapshot_at(m, t, 0);
    const auto i = static_cast<std::size_t>(c.slot);
    const int32_t centre = m.satellite_count() + 1;
    const double planet_radius = static_cast<double>(m.state.constants.radius_a);
    Event e;
    e.time_s = t;
    e.kind = c.kind;
    e.slot = c.slot;
    // By default one aims at the event's own body; field events replace it with the boresight
    // target.
    e.target_slot = c.slot;
    e.range_km = length(minus(s.slot[i], s.craft));
    // A crossing with negative direction is taken as the start of the event (entering, beginning);
    // the frame and ring cases read direction > 0 instead.
    const bool begins = direction < 0;
    switch (c.kind) {
    case EventKind::closest:
        e.what = "closest approach";
        e.value = e.range_km;
        e.unit = "km";
        e.quantity = "range";
        break;
    case EventKind::field:
        e.what = begins ? "enters field" : "leaves field";
        e.target_slot = target;
        e.value = separation_rad(s.craft, s.slot[i], s.slot[static_cast<std::size_t>(target)]) * rad_to_deg;
        e.unit = "deg";
        e.quantity = "from boresight";
        break;
    case EventKind::frame: {
        const std::string frame(frame_names[static_cast<std::size_t>(c.frame)]);
        e.what = direction > 0 ? "fills " + frame + " frame" : "no longer fills " + frame + " frame";
        // Apparent diameter is 2·asin(R/range), clamped so that a range inside the radius gives
        // 180°; for example R = 1000 km and range = 2000 km give 2·30° = 60°.
        e.value = 2.0 * std::asin(std::fmin(1.0, slot_radius_km(m, c.slot) / e.range_km)) * rad_to_deg;
        e.unit = "deg";
        e.quantity = "apparent diameter";
        break;
    }
    case EventKind::occultation:
    case EventKind::transit: {
        // The central body's centre is the origin, so the satellite is behind it when farther from
        // the spacecraft than the centre is; for example a range of 500 000 km against 400 000 km
        // to the centre means occultation.
        const bool behind = e.range_km > length(s.craft);
        e.kind = behind ? EventKind::occultation : EventKind::transit;
        // The shared limb channel can cross the limb on either side; a crossing of the side that
        // was not asked is dropped.
        if (!wanted(r, e.kind)) return std::nullopt;
        e.what = std::string(behind ? "occultation" : "transit") + (begins ? " begins" : " ends");
        e.value = separation_rad(s.craft, s.slot[i], Vec3d{}) * rad_to_deg;
        e.unit = "deg";
        e.quantity = "from centre of " + slot_name(m, centre);
        break;
    }
    case EventKind::eclipse:
        e.what = begins ? "eclipse begins" : "eclipse ends";
        e.value = separation_rad(s.slot[i], s.sun, Vec3d{}) * rad_to_deg;
        e.unit = "deg";
        e.quantity = "Sun from centre of " + slot_name(m, centre);
        break;
    case EventKind::ring:
        e.what = direction > 0 ? "ring plane crossed northward" : "ring plane crossed southward";
        // Distance from the centre in central-body radii: 2.0 means two radii out.
        e.value = length(s.craft) / planet_radius;
        e.unit = "R";
        e.quantity = "distance from centre";
        break;
    case EventKind::sun:
    case EventKind::earth:
        e.what = std::string(c.kind == EventKind::sun ? "Sun" : "Earth") + " occultation" +
                 (begins ? " begins" : " ends");
        e.value = separation_rad(s.craft, c.kind == EventKind::sun ? s.sun : s.earth, Vec3d{}) * rad_to_deg;
        e.unit = "deg";
        e.quantity = "from centre";
        break;
    case EventKind::terminator:
        e.what = begins ? "sub-spacecraft point enters night" : "sub-spacecraft point enters day";
        // At a crossing the sine is near zero, so this elevation is close to 0°.
        e.value = std::asin(sub_point_sun_sine(s.craft, s.sun)) * rad_to_deg;
        e.unit = "deg";
        e.quantity = "Sun elevation";
        break;
    }
    return e;
}

}  // namespace

// kind must lie in 0 to event_kind_count − 1, since it indexes the name table directly.
std::string_view kind_name(EventKind kind) { return kind_names[static_cast<std::size_t>(kind)]; }

// Exact, case-sensitive match against the names kind_name gives; unknown text yields nothing.
std::optional<EventKind> kind_from_name(std::string_view name) {
    for (std::size_t k = 0; k < kind_names.size(); ++k) {
        if (kind_names[k] == name) return static_cast<EventKind>(k);
    }
    return std::nullopt;
}

double max_step_s(EventKind kind) {
    switch (kind) {
    case EventKind::closest:
    case EventKind::frame:
    case EventKind::ring:
    case EventKind::terminator:
        return 600.0;
    default:
        return 120.0;
    }
}

// Checks run in order, and the first failure is the only line returned.
std::optional<std::string> check_request(const EventMission& m, const SearchRequest& r) {
    const int32_t n = m.satellite_count();
    const auto in_span = [&m](double t) { return t >= m.span_start() && t <= m.span_end(); };
    if (!in_span(r.start_s) || !in_span(r.end_s))
        return "the window " + iso_ut(r.start_s) + " to " + iso_ut(r.end_s) + " reaches outside the mission span " +
               iso_ut(m.span_start()) + " to " + iso_ut(m.span_end());
    // Written as a negated comparison so that a NaN bound also fails.
    if (!(r.start_s < r.end_s))
        return "the window is empty: " + iso_ut(r.end_s) + " is not after " + iso_ut(r.start_s);
    // A NaN step fails this test as well.
    if (!(r.step_s >= min_step_s)) return std::string("the step must be at least 1 s");
    for (EventKind k : r.kinds) {
        if (r.step_s > max_step_s(k)) {
            // Longer messages are cut to fit the buffer.
            char text[160];
            std::snprintf(text, sizeof text, "a step of %g s is too coarse for %s events (at most %g s)", r.step_s,
                          std::string(kind_name(k)).c_str(), max_step_s(k));
            return std::string(text);
        }
    }
    // 0 means every body, 1 to n the satellites, n + 1 the central body.
    if (r.body_slot < 0 || r.body_slot > n + 1) return "no such body in this mission: " + list_of_bodies(m);
    if (r.target_slot < 0 || r.target_slot > n + 1) return "no such target in this mission: " + list_of_bodies(m);
    return std::nullopt;
}

std::vector<Event> search_events(EventMission& m, const SearchRequest& r) {
    const int32_t target = r.target_slot == 0 ? m.central_slot() : r.target_slot;
    // Only field events read the camera matrix, so the spacecraft is aimed only when they are
    // asked.
    const int32_t pointing = wanted(r, EventKind::field) ? target : 0;
    const std::vector<Channel> channels = build_channels(m, r, target);
    if (channels.empty()) return {};

    // The grid: the window's start, every step after it, and its end.
    std::vector<double> times;
    // The last interval may be shorter: a 1000 s window at 300 s gives 0, 300, 600, 900, then
    // 1000. A window of exactly 900 s gives 0, 300, 600, 900 with no repeated end.
    const auto steps = static_cast<std::size_t>(std::ceil((r.end_s - r.start_s) / r.step_s));
    times.reserve(steps + 1);
    for (std::size_t k = 0; k < steps; ++k) times.push_back(r.start_s + static_cast<double>(k) * r.step_s);
    times.push_back(r.end_s);

    // values[c][k] is channel c at grid time k.
    std::vector<std::vector<double>> values(channels.size(), std::vector<double>(times.size()));
    for (std::size_t k = 0; k < times.size(); ++k) {
        const Snapshot s = snapshot_at(m, times[k], pointing);
        for (std::size_t c = 0; c < channels.size(); ++c) values[c][k] = channels[c].value(s);
    }

    std::vector<Event> events;
    for (std::size_t c = 0; c < channels.size(); ++c) {
        const Channel& ch = channels[c];
        // Captures the mission and the channel by reference, so it is valid only within this loop;
        // each refinement step costs one snapshot.
        const TimeFunction f = [&m, &ch, pointing](double t) { return ch.value(snapshot_at(m, t, pointing)); };
        if (ch.kind == EventKind::closest) {
            for (const Minimum& min : find_minima(times, values[c], f, refine_tolerance_s)) {
                if (auto e = describe(m, r, ch, min.time_s, 0, target)) events.push_back(*e);
            }
        } else {
            for (const Crossing& x : find_crossings(times, values[c], f, refine_tolerance_s)) {
                if (auto e = describe(m, r, ch, x.time_s, x.direction, target)) events.push_back(*e);
            }
        }
    }
    // A stable sort keeps events at equal times in the order their channels were built.
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.time_s < b.time_s; });
    return events;
}

}  // namespace skelmar::events
