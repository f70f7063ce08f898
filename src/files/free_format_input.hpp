// Free-format reading of the program's text files (control file, body
// constants, body ephemeris list, landmark file, star files).
//
// Values are separated by blanks, commas or line ends (a run of separators
// counts as one; tabs and carriage returns are blanks). Text values are bare
// (up to the next separator) or quoted with '...' or "..."; inside quotes a
// doubled quote stands for one, and a quoted value may run on over line ends
// (the line end is not part of the value). Integers are an optional sign and
// digits; reals also accept a decimal point and an exponent with E or D
// ("1.5E8", "1.5D8", ".5", "7").
//
// Reading never stops the program by itself: each read returns a status
// (end of file, wrong kind), so the caller can stop with one line naming the
// file and the value. The require_* forms do exactly that.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace skelmar {

enum class ReadStatus { ok, end_of_file, wrong_kind };

template <typename T>
struct ReadResult {
    ReadStatus status = ReadStatus::ok;
    T value{};
    bool ok() const { return status == ReadStatus::ok; }
};

class FreeFormatInput {
public:
    // file_name is used only in messages; text is the whole file.
    FreeFormatInput(std::string file_name, std::string text);

    // Opens an existing text file (mode "f"); a missing file stops the program
    // with the "File not found" lines.
    static FreeFormatInput open(const std::string& file_name);

    ReadResult<std::string> read_text();
    ReadResult<int32_t> read_integer();   // wrong_kind also for values beyond 32 bits
    ReadResult<double> read_real();       // wrong_kind also for values beyond the f64 range

    // Stop the program with one line when the value is missing or of the
    // wrong kind, e.g. " v1j.ctr: value 3 (frame width) is not a number".
    // `what` names the value for the user. A text longer than max_chars is
    // cut to max_chars (as fixed-length text fields hold it).
    std::string require_text(std::string_view what, std::size_t max_chars = 80);
    int32_t require_integer(std::string_view what);
    double require_real(std::string_view what);

    // Moves to the start of the line after the one where the last value
    // ended (nothing happens before the first value or at a line start), so
    // the next value is read from a new line.
    void start_next_line();

    const std::string& file_name() const { return file_name_; }
    int32_t values_read() const { return values_read_; }  // values returned with status ok

private:
    enum class Token { value, quoted_value, unclosed_quote, end_of_file };

    // Finds the next value. Its characters (quotes removed, doubled quotes
    // undone) are left in `token`.
    Token next_token(std::string& token);

    std::string file_name_;
    std::string text_;
    std::size_t position_ = 0;
    int32_t values_read_ = 0;
};

// The one line for a value that is missing or of the wrong kind:
// " <file>: value <number> (<what>) is not a number" and so on.
[[noreturn]] void stop_on_bad_value(const std::string& file_name, int32_t value_number, std::string_view what,
                                    ReadStatus status, std::string_view expected_kind);

}  // namespace skelmar
