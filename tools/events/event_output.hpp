// The events as a table, as CSV, and as a key script for the viewer; and
// writing a text file so that a failure leaves nothing half-written.
#pragma once

#include <string>
#include <vector>

#include "event_mission.hpp"
#include "event_search.hpp"
#include "files/write_result.hpp"

namespace skelmar::events {

// A fixed-width table: a heading naming the mission and the window, then
// one line per event: UT as the viewer shows it, the event, the body, the
// range from the spacecraft (km) and the value that defines the event with
// its unit and what it is.
std::string format_table(const EventMission& mission, const SearchRequest& request, const std::vector<Event>& events);

// Comma-separated values with a heading line: ut_viewer, ut, et_seconds,
// kind, event, body, identifier, range_km, value, unit, quantity. Texts
// that hold a comma are quoted.
std::string format_csv(const EventMission& mission, const std::vector<Event>& events);

// A key script for the viewer, started on the same mission, that goes to
// each event in turn: "." and the event's UT typed as the date prompt wants
// it, "t" as often as it takes to aim at the event's body (the viewer starts
// on the central body and "t" steps to the next slot, after the central body
// back to the first satellite), then {shot PREFIX-NNN.png}; "ys" and Enter
// at the end stop the viewer. Comment-free: one event per line.
std::string format_key_script(const EventMission& mission, const std::vector<Event>& events,
                              const std::string& shot_prefix);

// Writes text to path through a temporary file in the same folder renamed
// over it, so that on any failure path is untouched and no temporary file
// stays behind.
WriteResult write_text_atomically(const std::string& path, const std::string& text);

}  // namespace skelmar::events
