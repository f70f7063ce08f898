/*
 * Turns key-script text into a list of ScriptItems in one left-to-right pass. Plain characters
 * become keys through key_for_character, "{{" becomes a literal brace, and each braced token goes
 * to read_token. read_token splits the token into a lower-cased first word and a trimmed argument.
 * Parsing stops at the first problem, with a message that ends in the 1-based character position.
 */
#include "host/key_script.hpp"

#include <cctype>

namespace skelmar {

namespace {

std::string lower_case(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// A frame delay written "200ms": 1 to 655350 ms (a GIF counts hundredths of a
// second in 16 bits). 0 when the word is not one.
int read_delay_ms(std::string_view word) {
    // The suffix's case is ignored, and at least one character must come before it: "200ms" and
    // "200MS" give 200, while "ms" gives 0.
    if (word.size() < 3 || lower_case(word.substr(word.size() - 2)) != "ms") return 0;
    const std::string_view digits = word.substr(0, word.size() - 2);
    // Six digits at most keep the sum within int before the range check; "0ms" yields 0 and so
    // counts as no delay.
    if (digits.size() > 6) return 0;
    int ms = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
        ms = ms * 10 + (c - '0');
    }
    return ms <= 655350 ? ms : 0;
}

// One braced token's contents (without the braces) as an item, or an error text.
std::string read_token(std::string_view body, ScriptItem& item) {
    const std::string_view trimmed = trim(body);
    // Only spaces and tabs separate the name from its argument.
    const std::size_t blank = trimmed.find_first_of(" \t");
    const std::string word = lower_case(trimmed.substr(0, blank));
    const std::string_view argument =
        blank == std::string_view::npos ? std::string_view{} : trim(trimmed.substr(blank));
    if (word == "shot" || word == "text" || word == "svg" || word == "pdf" || word == "movie") {
        std::string_view path = argument;
        // An option as the last word: "square" after a shot, a delay after a movie.
        const std::size_t last_blank = path.find_last_of(" \t");
        // A single word has no last word, so "{movie 200ms}" names a file 200ms and "{shot
        // square}" names a file square.
        const std::string_view last = last_blank == std::string_view::npos ? std::string_view{} : path.substr(last_blank + 1);
        if (word == "shot" && lower_case(last) == "square") {
            item.square = true;
            path = trim(path.substr(0, last_blank));
        }
        if (word == "movie" && !last.empty()) {
            // A last word that is not a valid delay stays part of the file name.
            if (const int delay_ms = read_delay_ms(last); delay_ms > 0) {
                item.frame_delay_ms = delay_ms;
                path = trim(path.substr(0, last_blank));
            }
        }
        if (word == "movie") {
            item.action = path.empty() ? ScriptAction::movie_end : ScriptAction::movie_start;
            item.path = std::string(path);
            if (path.empty() && item.frame_delay_ms != 0) return "{movie} that ends a recording takes no delay";
            return {};
        }
        if (path.empty()) return "{" + word + "} needs a file name";
        item.action = word == "shot"  ? ScriptAction::shot
                      : word == "text" ? ScriptAction::text
                      : word == "svg"  ? ScriptAction::svg
                                       : ScriptAction::pdf;
        item.path = std::string(path);
        return {};
    }
    // The remaining tokens take no argument, so "{F1 x}" is rejected whole.
    if (!argument.empty()) return "unknown token {" + std::string(body) + "}";
    if (word == "wait") {
        item.action = ScriptAction::wait;
        return {};
    }
    // key_for_name receives the lower-cased word; this is how key names ignore case.
    if (auto key = key_for_name(word)) {
        item.action = ScriptAction::key;
        item.key = *key;
        return {};
    }
    return "unknown token {" + std::string(body) + "}";
}

}  // namespace

ScriptParse parse_key_script(std::string_view text) {
    ScriptParse result;
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Built before each step so that any error can give the position of the character being
        // read.
        const std::string where = " at character " + std::to_string(i + 1);
        if (c == '\n' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '{') {
            // A doubled brace is checked before looking for "}", so "{{" never opens a token.
            if (i + 1 < text.size() && text[i + 1] == '{') {
                result.items.push_back({ScriptAction::key, *key_for_character('{'), {}});
                i += 2;
                continue;
            }
            const std::size_t close = text.find('}', i + 1);
            const std::size_t next_open = text.find('{', i + 1);
            // A "{" before the closing "}" means the first brace was never closed, as in
            // "{F1{Enter}".
            if (close == std::string_view::npos || (next_open != std::string_view::npos && next_open < close)) {
                result.error = "unclosed \"{\"" + where + " (write {{ for the character itself)";
                return result;
            }
            ScriptItem item;
            if (std::string problem = read_token(text.substr(i + 1, close - i - 1), item); !problem.empty()) {
                result.error = problem + where;
                return result;
            }
            result.items.push_back(std::move(item));
            i = close + 1;
            continue;
        }
        auto key = key_for_character(c);
        // Control characters, tab among them, are refused even when they map to a key; only line
        // breaks are skipped above.
        if (!key || c < ' ') {
            result.error = "character code " + std::to_string(c) + where +
                           " cannot be typed as it is; use a {token}";
            return result;
        }
        result.items.push_back({ScriptAction::key, *key, {}});
        ++i;
    }
    return result;
}

}  // namespace skelmar
