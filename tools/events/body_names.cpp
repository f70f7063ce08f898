/*
 * Maps the mission's body slots to identifiers and display names from a fixed table, and maps
 * typed text back to a slot. slot_identifier underlies the rest: slot_name looks its result up in
 * the table, while find_slot and list_of_bodies walk slots 1 to n + 1 through both.
 */
#include "body_names.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

namespace skelmar::events {
namespace {

struct NamedBody {
    int32_t identifier;
    std::string_view name;
};

// Planets by number, comets 15 and 16, satellites by 100 x planet + number
// (the numbering of the mission files).
constexpr NamedBody names[] = {
    {1, "Mercury"},   {2, "Venus"},     {3, "Earth"},     {4, "Mars"},      {5, "Jupiter"},
    {6, "Saturn"},    {7, "Uranus"},    {8, "Neptune"},   {9, "Pluto"},     {15, "Halley"},
    {16, "comet"},    {301, "Moon"},    {401, "Phobos"},  {402, "Deimos"},  {501, "Io"},
    {502, "Europa"},  {503, "Ganymede"}, {504, "Callisto"}, {505, "Amalthea"}, {601, "Mimas"},
    {602, "Enceladus"}, {603, "Tethys"}, {604, "Dione"},  {605, "Rhea"},    {606, "Titan"},
    {607, "Hyperion"}, {608, "Iapetus"}, {609, "Phoebe"}, {701, "Ariel"},   {702, "Umbriel"},
    {703, "Titania"}, {704, "Oberon"},  {705, "Miranda"}, {801, "Triton"},  {802, "Nereid"},
    {1501, "nucleus"}, {1601, "nucleus"}, {901, "Charon"},
};

std::string lower(std::string_view s) {
    std::string out(s);
    // The byte goes through unsigned char because std::tolower is undefined for negative values
    // other than EOF.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

int32_t slot_identifier(const EventMission& m, int32_t slot) {
    // Any slot outside 1..n, including n + 1 and values such as 0, yields the central body's
    // number.
    if (slot >= 1 && slot <= m.satellite_count()) return m.state.constants.sat_id[static_cast<std::size_t>(slot)];
    return m.state.mission.body_number;
}

std::string slot_name(const EventMission& m, int32_t slot) {
    const int32_t id = slot_identifier(m, slot);
    for (const NamedBody& b : names) {
        // The first match wins; identifiers 1501 and 1601 both read "nucleus".
        if (b.identifier == id) return std::string(b.name);
    }
    return "body " + std::to_string(id);
}

std::optional<int32_t> find_slot(const EventMission& m, const std::string& text) {
    const int32_t n = m.satellite_count();
    int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Text counts as a number only when from_chars used all of it, so "801" is a number while
    // "801a" or " 801" is compared as a name.
    const bool is_number = !text.empty() && error == std::errc() && end == text.data() + text.size();
    // Slots are searched in order and the first match returns; the central body's other identifier
    // is tried only at the last slot.
    for (int32_t slot = 1; slot <= n + 1; ++slot) {
        if (is_number) {
            if (number == slot_identifier(m, slot)) return slot;
            if (slot == n + 1 && number == m.state.mission.central_body_id()) return slot;
        } else if (lower(text) == lower(slot_name(m, slot))) {
            return slot;
        }
    }
    return std::nullopt;
}

std::string list_of_bodies(const EventMission& m) {
    std::string out;
    for (int32_t slot = 1; slot <= m.satellite_count() + 1; ++slot) {
        if (!out.empty()) out += ", ";
        out += slot_name(m, slot) + " (" + std::to_string(slot_identifier(m, slot)) + ")";
    }
    return out;
}

}  // namespace skelmar::events
