// The events of a mission over a window of time: closest approaches, discs
// entering and leaving the field and filling the camera frames, satellite
// occultations, transits and eclipses, ring-plane crossings, Sun and Earth
// occultations of the spacecraft, and the sub-spacecraft point crossing the
// terminator.
//
// Each event is the zero (or the minimum) of a continuous function of time
// built from the positions of snapshot_at: the function is sampled on a
// grid of the step asked, each sign change (each turn from falling to
// rising) brackets one event, and the bracket is refined with Brent's
// methods to a hundredth of a second. An event whose whole duration falls
// between two grid samples can be missed, so each kind has a largest step
// (max_step_s) short enough for the events of the shipped missions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "event_mission.hpp"

namespace skelmar::events {

enum class EventKind : int32_t {
    closest,      // closest approach to each body
    field,        // a disc entering or leaving the field window
    frame,        // a disc growing to (or shrinking from) a camera frame's width
    occultation,  // a satellite behind the central body, seen from the spacecraft
    transit,      // a satellite in front of the central body's disc
    eclipse,      // a satellite in the central body's shadow
    ring,         // the spacecraft crossing the central body's equator (ring) plane
    sun,          // the Sun hidden from the spacecraft by the central body
    earth,        // the Earth hidden from the spacecraft by the central body
    terminator,   // the sub-spacecraft point crossing the terminator
};
inline constexpr int32_t event_kind_count = 10;

// The kind's name on the command line and in the CSV ("closest", ...).
std::string_view kind_name(EventKind kind);
std::optional<EventKind> kind_from_name(std::string_view name);
// Largest grid step (s) that still brackets every event of the kind in the
// shipped missions: 120 s where an event can be as short as a small moon's
// disc crossing the field or a grazing limb, 600 s for ranges, planes and
// the terminator, which turn slowly.
double max_step_s(EventKind kind);

struct SearchRequest {
    double start_s = 0, end_s = 0;        // window, ephemeris seconds from 1950
    double step_s = 60;                   // grid step, s
    std::vector<EventKind> kinds;         // what to look for
    int32_t body_slot = 0;                // 0 every body, else only events of this slot
    int32_t target_slot = 0;              // boresight for the field events; 0 the central body
};

struct Event {
    double time_s = 0;            // ephemeris seconds from 1950
    EventKind kind = EventKind::closest;
    std::string what;             // "occultation begins", "fills inner frame", ...
    int32_t slot = 0;             // the body it concerns (n + 1 for the central body)
    int32_t target_slot = 0;      // the body to aim at to see it
    double range_km = 0;          // spacecraft to that body
    double value = 0;             // the quantity that defines the event
    std::string unit;             // its unit: "km", "deg", "R" (central body radii)
    std::string quantity;         // what it is: "range", "apparent diameter", ...
};

// All events of the request, in time order (ties in the order of kinds,
// then slots). The request must be valid (check_request).
std::vector<Event> search_events(EventMission& mission, const SearchRequest& request);

// One line saying why the request cannot be searched (a window outside the
// mission span or empty, a step below 1 s or above a kind's max_step_s, a
// body or target slot not of the mission), or nothing.
std::optional<std::string> check_request(const EventMission& mission, const SearchRequest& request);

}  // namespace skelmar::events
