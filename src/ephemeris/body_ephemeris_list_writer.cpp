/*
 * Writes the three ephemeris file names, each quoted with inner quotes doubled, one per line,
 * refusing the whole list if any name exceeds 80 characters.
 */
#include "ephemeris/body_ephemeris_list_writer.hpp"

#include <vector>

namespace skelmar {

namespace {

std::string quoted(const std::string& name) {
    std::string out = "'";
    for (char c : name) {
        out += c;
        // Doubling: the name it's becomes 'it''s'.
        if (c == '\'') out += '\'';
    }
    return out + "'";
}

}  // namespace

WriteResult write_body_ephemeris_list(const std::string& path, const std::string& earth_file,
                                      const std::string& planet_file, const std::string& satellite_file) {
    std::string text;
    for (const std::string* name : {&earth_file, &planet_file, &satellite_file}) {
        // Length is checked before quoting, so doubled quotes do not count toward the 80.
        if (name->size() > 80) return write_failed(path, "a file name is longer than 80 characters: " + *name);
        text += quoted(*name) + "\n";
    }
    return write_file_bytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace skelmar
