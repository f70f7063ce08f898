/*
 * Tokenizes a whole text file held in memory. next_token skips separators and yields a bare or
 * quoted token; the read_* methods turn a token into a typed result and count only successful
 * values; the require_* methods turn a failed read into a program stop that gives the value's
 * ordinal. position_ is the one cursor shared by every read and by start_next_line, so values are
 * consumed strictly in file order.
 */
#include "files/free_format_input.hpp"

#include <iterator>
#include <limits>
#include <utility>

#include "base/program_stop.hpp"
#include "files/open_existing_file.hpp"
#include "files/real_number.hpp"

namespace skelmar {

namespace {

bool is_separator(char c) { return c == ' ' || c == ',' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\v'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

FreeFormatInput::FreeFormatInput(std::string file_name, std::string text)
    : file_name_(std::move(file_name)), text_(std::move(text)) {}

FreeFormatInput FreeFormatInput::open(const std::string& file_name) {
    ExistingFile file = open_existing_file(file_name, "f");
    std::string text((std::istreambuf_iterator<char>(file.stream)), std::istreambuf_iterator<char>());
    return FreeFormatInput(file_name, std::move(text));
}

FreeFormatInput::Token FreeFormatInput::next_token(std::string& token) {
    token.clear();
    while (position_ < text_.size() && is_separator(text_[position_])) ++position_;
    if (position_ >= text_.size()) return Token::end_of_file;
    const char first = text_[position_];
    if (first == '\'' || first == '"') {
        ++position_;
        while (position_ < text_.size()) {
            const char c = text_[position_];
            if (c == first) {
                if (position_ + 1 < text_.size() && text_[position_ + 1] == first) {
                    token += first;  // a doubled quote stands for one
                    position_ += 2;
                    continue;
                }
                ++position_;
                return Token::quoted_value;
            }
            // A quoted value runs on over a line end, which is not part of it.
            if (c != '\n' && !(c == '\r' && position_ + 1 < text_.size() && text_[position_ + 1] == '\n'))
                token += c;
            ++position_;
        }
        // The rest of the file has been consumed, so later reads reach end of file.
        return Token::unclosed_quote;
    }
    while (position_ < text_.size() && !is_separator(text_[position_])) token += text_[position_++];
    return Token::value;
}

ReadResult<std::string> FreeFormatInput::read_text() {
    std::string token;
    switch (next_token(token)) {
    case Token::end_of_file: return {ReadStatus::end_of_file, {}};
    case Token::unclosed_quote: return {ReadStatus::wrong_kind, {}};
    case Token::value:
    case Token::quoted_value: break;
    }
    // Counted only on success; the value numbers in stop messages depend on this.
    ++values_read_;
    return {ReadStatus::ok, std::move(token)};
}

ReadResult<int32_t> FreeFormatInput::read_integer() {
    std::string token;
    const Token kind = next_token(token);
    if (kind == Token::end_of_file) return {ReadStatus::end_of_file, 0};
    // A quoted token is never an integer, even '12'.
    if (kind != Token::value) return {ReadStatus::wrong_kind, 0};
    std::size_t i = 0;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
    if (i == token.size()) return {ReadStatus::wrong_kind, 0};
    int64_t magnitude = 0;
    for (; i < token.size(); ++i) {
        if (!is_digit(token[i])) return {ReadStatus::wrong_kind, 0};
        magnitude = magnitude * 10 + (token[i] - '0');
        // The bound 2^31 lets -2147483648 through and ends the loop long before int64 could
        // overflow; 2147483648 itself passes here and is refused below.
        if (magnitude > int64_t{std::numeric_limits<int32_t>::max()} + 1) return {ReadStatus::wrong_kind, 0};
    }
    const int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int32_t>::max()) return {ReadStatus::wrong_kind, 0};
    ++values_read_;
    return {ReadStatus::ok, static_cast<int32_t>(value)};
}

ReadResult<double> FreeFormatInput::read_real() {
    std::string token;
    const Token kind = next_token(token);
    if (kind == Token::end_of_file) return {ReadStatus::end_of_file, 0.0};
    if (kind != Token::value) return {ReadStatus::wrong_kind, 0.0};
    const std::optional<double> value = parse_real(token);
    if (!value) return {ReadStatus::wrong_kind, 0.0};
    ++values_read_;
    return {ReadStatus::ok, *value};
}

void FreeFormatInput::start_next_line() {
    // Nothing has been read at position 0, and a preceding '\n' means the cursor is already at a
    // line start. After a bare value the cursor sits on the separator that ended it, so a value
    // that ends a line, with position_ on that '\n', still steps past it.
    if (position_ == 0 || position_ > text_.size() || text_[position_ - 1] == '\n') return;
    while (position_ < text_.size() && text_[position_] != '\n') ++position_;
    if (position_ < text_.size()) ++position_;
}

std::string FreeFormatInput::require_text(std::string_view what, std::size_t max_chars) {
    // Failed reads are not counted, so the failing value is number values_read_ + 1.
    const int32_t number = values_read_ + 1;
    ReadResult<std::string> r = read_text();
    if (!r.ok()) stop_on_bad_value(file_name_, number, what, r.status, "text");
    // Cut after reading, so the whole of a long quoted text is still consumed.
    if (r.value.size() > max_chars) r.value.resize(max_chars);
    return std::move(r.value);
}

int32_t FreeFormatInput::require_integer(std::string_view what) {
    const int32_t number = values_read_ + 1;
    const ReadResult<int32_t> r = read_integer();
    if (!r.ok()) stop_on_bad_value(file_name_, number, what, r.status, "whole number");
    return r.value;
}

double FreeFormatInput::require_real(std::string_view what) {
    const int32_t number = values_read_ + 1;
    const ReadResult<double> r = read_real();
    if (!r.ok()) stop_on_bad_value(file_name_, number, what, r.status, "number");
    return r.value;
}

void stop_on_bad_value(const std::string& file_name, int32_t value_number, std::string_view what,
                       ReadStatus status, std::string_view expected_kind) {
    std::string problem = "value " + std::to_string(value_number);
    if (!what.empty()) problem += " (" + std::string(what) + ")";
    // wrong_kind on a text read can only come from an unclosed quote, because bare values and
    // closed quoted values are always accepted.
    if (status == ReadStatus::end_of_file)
        problem += " is missing: the file ends too early";
    else if (expected_kind == "text")
        problem += " is a quoted text that is never closed";
    else
        problem += " is not a " + std::string(expected_kind);
    stop_on_bad_file(file_name, problem);
}

}  // namespace skelmar
