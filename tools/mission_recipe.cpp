/*
 * Reads a recipe file into key-and-token lines and answers lookups on them: read_recipe fills
 * Recipe.lines in file order, first, all and text search those lines linearly by key, and
 * recipe_number and recipe_time turn tokens into values, naming the file and line in the error
 * when they cannot.
 */
#include "mission_recipe.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace skelmar::builder {

// When a key repeats, the earliest line in the file wins; the pointer points into lines and stays
// valid only while that vector is unchanged.
const RecipeLine* Recipe::first(const std::string& key) const {
    for (const RecipeLine& l : lines)
        if (l.key == key) return &l;
    return nullptr;
}

std::vector<const RecipeLine*> Recipe::all(const std::string& key) const {
    std::vector<const RecipeLine*> out;
    for (const RecipeLine& l : lines)
        if (l.key == key) out.push_back(&l);
    return out;
}

std::string Recipe::text(const std::string& key, const std::string& fallback) const {
    const RecipeLine* l = first(key);
    if (!l) return fallback;
    std::string s;
    // A key present with no values gives an empty string, not the fallback.
    for (const std::string& v : l->values) s += (s.empty() ? "" : " ") + v;
    return s;
}

bool read_recipe(const std::string& path, Recipe& out, std::string& error) {
    // Reset first, so a file that cannot be opened leaves an empty recipe that still carries its
    // path.
    out = Recipe{};
    out.path = path;
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot open";
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // A '#' anywhere cuts the rest of the line, even in the middle of a token.
        const std::size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream fields(line);
        RecipeLine l;
        l.line_number = number;
        // Blank and comment-only lines have no key and are dropped, but number still counts them,
        // so line_number matches the file's own line.
        if (!(fields >> l.key)) continue;
        std::string v;
        while (fields >> v) l.values.push_back(v);
        out.lines.push_back(std::move(l));
    }
    return true;
}

bool recipe_number(const Recipe& r, const RecipeLine& line, std::size_t i, double& out, std::string& error) {
    if (i < line.values.size()) {
        char* end = nullptr;
        const double v = std::strtod(line.values[i].c_str(), &end);
        // The whole token must be consumed and be non-empty: "12km" and "" both fail, while "1e3"
        // gives 1000.
        if (end && *end == '\0' && end != line.values[i].c_str()) {
            out = v;
            return true;
        }
    }
    error = r.path + " line " + std::to_string(line.line_number) + ": value " + std::to_string(i + 1) + " of " +
            line.key + " is not a number";
    return false;
}

bool recipe_time(const Recipe& r, const RecipeLine& line, std::size_t i, UtcFields& out, std::string& error) {
    // A time takes two tokens, the date at i and the clock at i+1, so both must be present.
    if (i + 1 < line.values.size() && parse_utc(line.values[i] + " " + line.values[i + 1], out)) return true;
    error = r.path + " line " + std::to_string(line.line_number) + ": " + line.key +
            " needs a time YYYY-MM-DD hh:mm:ss at value " + std::to_string(i + 1);
    return false;
}

}  // namespace skelmar::builder
