// A mission recipe: a small text file (missions/recipes/<name>.recipe) of
// "key value..." lines; '#' starts a comment. Keys may repeat (moon facts).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "utc_time.hpp"

namespace skelmar::builder {

struct RecipeLine {
    std::string key;
    std::vector<std::string> values;  // blank-separated tokens after the key
    int line_number = 0;
};

struct Recipe {
    std::string path;
    std::vector<RecipeLine> lines;

    const RecipeLine* first(const std::string& key) const;
    std::vector<const RecipeLine*> all(const std::string& key) const;
    // Whole value text of a key (tokens joined by one blank), or fallback.
    std::string text(const std::string& key, const std::string& fallback = "") const;
};

bool read_recipe(const std::string& path, Recipe& out, std::string& error);

// Helpers on the tokens of a line: a number, or a UTC time made of the two
// tokens "YYYY-MM-DD" "hh:mm:ss" starting at index i. They set error (naming
// the recipe line) and return false on a bad value.
bool recipe_number(const Recipe& r, const RecipeLine& line, std::size_t i, double& out, std::string& error);
bool recipe_time(const Recipe& r, const RecipeLine& line, std::size_t i, UtcFields& out, std::string& error);

}  // namespace skelmar::builder
