/*
 * Reads text kernel files into a map from variable name to a list of numbers or texts. parse
 * refuses contents holding a zero byte, then walks the text with one Cursor: skip_to_token hides
 * commentary outside data sections, read_word cuts out names and bare values, and read_value turns
 * a quoted text, an @ date or a number into a TextKernelValue. Each assignment replaces its
 * variable, or with += appends to it, and no variable ends up holding both numbers and texts.
 * Every fault stops through stop_on_bad_file with the file name and the cursor's current line.
 */
#include "kernels/text_kernel.hpp"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "base/program_stop.hpp"
#include "files/open_existing_file.hpp"
#include "kernels/kernel_time.hpp"

namespace skelmar {
namespace {

// Parse position shared by all the helpers; name and text are references, so a Cursor must not
// outlive the strings it was built from, and in_data is true after a \begindata line until the
// next \begintext line.
struct Cursor {
    const std::string& name;
    const std::string& text;
    std::size_t at = 0;
    int line = 1;
    bool in_data = false;

    // Never returns; the message carries the line the cursor has reached, counted from 1.
    [[noreturn]] void fail(const std::string& problem) const {
        stop_on_bad_file(name, "line " + std::to_string(line) + ": " + problem);
    }
    bool done() const { return at >= text.size(); }
    // Does not check bounds; callers first test done() or get true from skip_to_token.
    char peek() const { return text[at]; }
};

// Returns the whole line holding position at, with blanks trimmed at both ends, so a marker line
// still matches when indented or ended by CR. For "ab\n  cd \n" and at = 3 the result is "cd".
std::string line_at(const std::string& text, std::size_t at) {
    // The search starts one before at, so when at sits just after a newline that newline is found
    // and the line begins at at itself.
    std::size_t start = text.rfind('\n', at == 0 ? 0 : at - 1);
    start = (start == std::string::npos || at == 0) ? 0 : start + 1;
    std::size_t end = text.find('\n', at);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    std::size_t first = line.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : line.substr(first);
}

// Skips blanks, line ends and commentary; false at the end of the text.
bool skip_to_token(Cursor& c) {
    while (!c.done()) {
        // Marker and commentary checks run only when the cursor stands at the start of a line, so
        // a marker counts only when it is the whole line.
        const std::size_t line_start = c.at == 0 || c.text[c.at - 1] == '\n' ? c.at : std::string::npos;
        if (line_start != std::string::npos) {
            const std::string l = line_at(c.text, c.at);
            if (l == "\\begindata") c.in_data = true;
            if (l == "\\begintext") c.in_data = false;
            // Marker lines and every line outside a data section are skipped whole, without
            // looking at their characters.
            if (l == "\\begindata" || l == "\\begintext" || !c.in_data) {
                const std::size_t end = c.text.find('\n', c.at);
                // A last line without a newline ends the text here.
                if (end == std::string::npos) {
                    c.at = c.text.size();
                    return false;
                }
                c.at = end + 1;
                ++c.line;
                continue;
            }
        }
        // Inside data, newlines advance the line count and blanks and commas only separate tokens.
        const char ch = c.peek();
        if (ch == '\n') {
            ++c.line;
            ++c.at;
        } else if (ch == ' ' || ch == '\t' || ch == '\r' || ch == ',') {
            ++c.at;
        } else {
            return true;
        }
    }
    return false;
}

// Cuts a name or bare value at blanks, '=', parentheses, comma or quote. A '+' followed by '='
// ends the word only after its first character, so "A+=" yields "A" and leaves "+=" for parse.
std::string read_word(Cursor& c) {
    const std::size_t start = c.at;
    while (!c.done() && !std::isspace(static_cast<unsigned char>(c.peek())) && c.peek() != '=' && c.peek() != '(' &&
           c.peek() != ')' && c.peek() != ',' && c.peek() != '\'' && !(c.peek() == '+' && c.at + 1 < c.text.size() && c.text[c.at + 1] == '=' && c.at > start))
        ++c.at;
    return c.text.substr(start, c.at - start);
}

TextKernelValue read_value(Cursor& c) {
    TextKernelValue v;
    if (c.peek() == '\'') {
        v.is_text = true;
        ++c.at;
        while (true) {
            // A text must close on its own line; reaching a newline or the end stops.
            if (c.done() || c.peek() == '\n') c.fail("text value not closed on its line");
            if (c.peek() == '\'') {
                // Two quotes in a row stand for one: 'it''s' gives it's.
                if (c.at + 1 < c.text.size() && c.text[c.at + 1] == '\'') {
                    v.text += '\'';
                    c.at += 2;
                    continue;
                }
                ++c.at;
                break;
            }
            v.text += c.peek();
            ++c.at;
        }
        return v;
    }
    if (c.peek() == '@') {
        ++c.at;
        const std::string word = read_word(c);
        // An empty result from parse_calendar means the word is not a readable date.
        const std::optional<double> t = parse_calendar(word);
        if (!t) c.fail("date '@" + word + "' cannot be read");
        v.number = *t;
        return v;
    }
    std::string word = read_word(c);
    if (word.empty()) c.fail("a value was expected");
    // Exponents written with D become E before strtod: "1.5D3" reads as 1500.
    for (char& ch : word)
        if (ch == 'D' || ch == 'd') ch = 'E';
    char* end = nullptr;
    v.number = std::strtod(word.c_str(), &end);
    // The whole word must be consumed and finite; words holding x, n or i are refused, so strtod's
    // hexadecimal, nan and inf forms such as "0x10" do not pass.
    if (end != word.c_str() + word.size() || !std::isfinite(v.number) || word.find_first_of("xXnNiI") != std::string::npos)
        c.fail("value '" + word + "' is not a number");
    return v;
}

}  // namespace

// Reads every byte of the file into memory and parses it with the path as the kernel's name.
TextKernel TextKernel::read(const std::string& path) {
    ExistingFile file = open_existing_file(path, "f");
    std::string contents((std::istreambuf_iterator<char>(file.stream)), std::istreambuf_iterator<char>());
    return parse(path, contents);
}

TextKernel TextKernel::parse(const std::string& name, const std::string& contents) {
    TextKernel k;
    k.name_ = name;
    // A zero byte anywhere rejects the whole file before parsing starts.
    if (contents.find('\0') != std::string::npos) stop_on_bad_file(name, "not a text kernel (it holds binary bytes)");
    Cursor c{name, contents};
    while (skip_to_token(c)) {
        const std::string variable = read_word(c);
        // When no word could be read, the message quotes the single character the cursor stopped
        // on.
        if (variable.empty() || !(std::isalpha(static_cast<unsigned char>(variable[0])) || variable[0] == '_'))
            c.fail("a variable name was expected, not '" + (variable.empty() ? std::string(1, c.peek()) : variable) + "'");
        // Names of more than 32 characters stop, quoting their first 32.
        if (variable.size() > 32) c.fail("variable name '" + variable.substr(0, 32) + "...' is longer than 32 characters");
        if (!skip_to_token(c)) c.fail("'=' was expected after " + variable);
        bool append = false;
        // read_word stopped before "+=", so the cursor stands on the '+' here.
        if (c.peek() == '+' && c.at + 1 < contents.size() && contents[c.at + 1] == '=') {
            append = true;
            c.at += 2;
        } else if (c.peek() == '=') {
            ++c.at;
        } else {
            c.fail("'=' was expected after " + variable);
        }
        std::vector<TextKernelValue> values;
        if (!skip_to_token(c)) c.fail("no value for " + variable);
        // A parenthesised list may be empty: "X = ( )" leaves X assigned with no values.
        if (c.peek() == '(') {
            ++c.at;
            while (true) {
                if (!skip_to_token(c)) c.fail("list of " + variable + " not closed");
                if (c.peek() == ')') {
                    ++c.at;
                    break;
                }
                values.push_back(read_value(c));
                // Each list is capped at 100000 values.
                if (values.size() > 100000) c.fail("list of " + variable + " is too long");
            }
        } else {
            values.push_back(read_value(c));
        }
        // Every value of one assignment must be of the same kind as the first.
        if (!values.empty()) {
            for (const TextKernelValue& v : values)
                if (v.is_text != values.front().is_text) c.fail(variable + " mixes numbers and texts");
        }
        // operator[] creates the entry, so even an empty assignment makes has() true.
        std::vector<TextKernelValue>& slot = k.variables_[variable];
        // A plain '=' drops earlier values; '+=' keeps them.
        if (!append) slot.clear();
        // Appending must also match the kind already stored.
        if (append && !slot.empty() && !values.empty() && slot.front().is_text != values.front().is_text)
            c.fail(variable + " mixes numbers and texts");
        slot.insert(slot.end(), values.begin(), values.end());
    }
    return k;
}

std::vector<double> TextKernel::numbers(const std::string& variable, std::size_t at_least) const {
    const auto it = variables_.find(variable);
    if (it == variables_.end()) stop_on_bad_file(name_, variable + " is not assigned");
    std::vector<double> out;
    for (const TextKernelValue& v : it->second) {
        if (v.is_text) stop_on_bad_file(name_, variable + " holds a text, not numbers");
        out.push_back(v.number);
    }
    // With the default at_least of 1, an assigned but empty variable stops here.
    if (out.size() < at_least)
        stop_on_bad_file(name_, variable + " has " + std::to_string(out.size()) + " values, at least " +
                                    std::to_string(at_least) + " are needed");
    return out;
}

// Each variable of the later kernel replaces the whole list here, never appending; variables only
// this kernel holds are kept.
void TextKernel::merge(const TextKernel& later) {
    for (const auto& [key, values] : later.variables_) variables_[key] = values;
}

}  // namespace skelmar
