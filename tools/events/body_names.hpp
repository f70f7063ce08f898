// Names of the bodies the shipped missions use, for tables and for finding
// a body named on the command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "event_mission.hpp"

namespace skelmar::events {

// The name of slot k of the mission: a satellite (by its identifier
// 100 x body number + k), or the central body for slot n + 1. A body
// without a known name is called by its identifier ("body 612").
std::string slot_name(const EventMission& mission, int32_t slot);

// The identifier shown beside a slot's name: the satellite's identifier,
// or the central body's number.
int32_t slot_identifier(const EventMission& mission, int32_t slot);

// The slot named by text: a name (any case), a satellite identifier, the
// central body's number or its identifier 100 x body number + 99.
// Nothing when the mission has no such body.
std::optional<int32_t> find_slot(const EventMission& mission, const std::string& text);

// "Triton (801), Nereid (802), Neptune (8)": every body of the mission.
std::string list_of_bodies(const EventMission& mission);

}  // namespace skelmar::events
