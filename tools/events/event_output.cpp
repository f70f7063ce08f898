/*
 * Turns a list of found events into text: a fixed-width table, CSV, or a key script for the
 * viewer, and writes text to a file through a temporary. The table and CSV get body names and
 * identifiers by slot from body_names and times from event_time. The key script tracks which slot
 * the viewer is aimed at from one event to the next.
 */
#include "event_output.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "body_names.hpp"
#include "event_time.hpp"

namespace skelmar::events {
namespace {

std::string printed(const char* format, double a) {
    char text[64];
    // Output longer than 63 characters is cut off by snprintf.
    std::snprintf(text, sizeof text, format, a);
    return text;
}

// Range and value with a sensible number of decimals for their size.
std::string value_text(double value, const std::string& unit) {
    if (unit == "km") return printed("%.1f", value);
    if (unit == "R") return printed("%.3f", value);
    return printed("%.4f", value);
}

std::string padded(std::string s, std::size_t width) {
    // Longer strings are left whole, which shifts the columns that follow.
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
}

std::string csv_field(const std::string& s) {
    // Quotes a field only when it holds a comma or a double quote, doubling each quote inside: a"b
    // becomes "a""b".
    if (s.find_first_of(",\"") == std::string::npos) return s;
    std::string out = "\"";
    for (char c : s) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

}  // namespace

std::string format_table(const EventMission& m, const SearchRequest& r, const std::vector<Event>& events) {
    std::string out;
    out += "Events of " + m.state.mission.mission_code.trimmed() + " at " +
           slot_name(m, m.central_slot()) + ", " + iso_ut(r.start_s) + " to " + iso_ut(r.end_s) + " UT, step " +
           printed("%g", r.step_s) + " s: " + std::to_string(events.size()) + " events\n";
    out += padded("UT (yy mm dd hh mm ss)", 23) + padded("event", 36) + padded("body", 11) +
           padded("      range km", 15) + "  value\n";
    for (const Event& e : events) {
        std::string line = padded(viewer_ut(e.time_s), 23) + padded(e.what, 36) + padded(slot_name(m, e.slot), 11);
        // The %14.1f range fills 14 characters and is padded to 15, so one space separates it from
        // the value.
        const std::string range = printed("%14.1f", e.range_km);
        line += padded(range, 15) + "  " + value_text(e.value, e.unit) + " " + e.unit + " " + e.quantity;
        out += line + "\n";
    }
    return out;
}

std::string format_csv(const EventMission& m, const std::vector<Event>& events) {
    std::string out = "ut_viewer,ut,et_seconds,kind,event,body,identifier,range_km,value,unit,quantity\n";
    for (const Event& e : events) {
        out += viewer_ut(e.time_s) + "," + iso_ut(e.time_s) + "," + printed("%.3f", e.time_s) + "," +
               std::string(kind_name(e.kind)) + "," + csv_field(e.what) + "," + csv_field(slot_name(m, e.slot)) +
               "," + std::to_string(slot_identifier(m, e.slot)) + "," + printed("%.3f", e.range_km) + "," +
               printed("%.6f", e.value) + "," + e.unit + "," + csv_field(e.quantity) + "\n";
    }
    return out;
}

std::string format_key_script(const EventMission& m, const std::vector<Event>& events,
                              const std::string& shot_prefix) {
    const int32_t slots = m.satellite_count() + 1;
    int32_t aimed = m.central_slot();  // the viewer starts aimed at the central body
    std::string out;
    int number = 0;
    for (const Event& e : events) {
        ++number;
        std::string line(1, '.');
        line += typed_ut(e.time_s);
        line += "{Enter}";
        // "t" steps slot k to k + 1, and the central body (the last slot) to slot 1.
        const int32_t presses = ((e.target_slot - aimed) % slots + slots) % slots;
        line.append(static_cast<std::size_t>(presses), 't');
        aimed = e.target_slot;
        char shot[32];
        // Pictures are numbered from 001 in event order; past 999 the number grows wider.
        std::snprintf(shot, sizeof shot, "-%03d.png", number);
        out += line + "{shot " + shot_prefix + shot + "}\n";
    }
    out += "ys{Enter}\n";
    return out;
}

WriteResult write_text_atomically(const std::string& path, const std::string& text) {
    namespace fs = std::filesystem;
    // Writes to path + ".partial" first and renames it over the target only after a complete
    // write, so this function never leaves the target half written.
    const fs::path target(path);
    fs::path temporary = target;
    temporary += ".partial";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return write_failed(path, "cannot be written (the folder is missing or not writable)");
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();
        // close() sets failbit when the final flush fails, so a short write is caught here and the
        // partial file removed.
        if (!out) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return write_failed(path, "could not be written in full");
        }
    }
    std::error_code error;
    fs::rename(temporary, target, error);
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return write_failed(path, "cannot be replaced: " + error.message());
    }
    return {};
}

}  // namespace skelmar::events
