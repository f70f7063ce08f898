/*
 * Reads a DAF file whole into memory. In parse it checks the file record, settles the byte order
 * once and walks the chain of summary records from the forward pointer, collecting each summary
 * with its name. Words and integers are decoded on demand from the kept bytes in that byte order,
 * so words() relies on parse having run. Any fault goes to fail, declared not to return, so
 * parsing never continues past it.
 */
#include "kernels/daf_file.hpp"

#include <bit>
#include <cmath>
#include <iterator>
#include <set>

#include "base/program_stop.hpp"
#include "files/open_existing_file.hpp"

namespace skelmar {
namespace {

// One record is 1024 bytes, which is 128 eight-byte words.
constexpr std::size_t record_bytes = 1024;
constexpr int32_t record_words = 128;

// Assembles four bytes into an unsigned value, with the most significant byte first when big is
// set.
uint32_t load_u32(const uint8_t* p, bool big) {
    return big ? (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]}
               : uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

// In little-endian order the first four bytes are the low half, so either way the result equals
// reading all eight bytes in the chosen order.
uint64_t load_u64(const uint8_t* p, bool big) {
    const uint64_t a = load_u32(p, big), b = load_u32(p + 4, big);
    return big ? (a << 32) | b : (b << 32) | a;
}

// Drops trailing blanks and NUL bytes, the padding of fixed-width text fields; a field of only
// padding becomes empty.
std::string trimmed(std::string_view text) {
    std::size_t n = text.size();
    while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\0')) --n;
    return std::string(text.substr(0, n));
}

// Summary sizes a DAF can have: ND doubles and NI integers fit a summary
// record of 125 words after its three control words.
bool sizes_possible(int32_t nd, int32_t ni) {
    // Example: ND 2 and NI 6 take 2 + 3 = 5 of the 125 words; ND 124 with NI 3 would take 126 and
    // fails.
    return nd >= 0 && nd <= 124 && ni >= 2 && ni <= 250 && nd + (ni + 1) / 2 <= 125;
}

// Printable form of an identification or format word for a stop line.
std::string shown(std::string_view word) {
    std::string out;
    // Unprintable bytes become '?', so a bad word cannot put control characters into the stop
    // line.
    for (char c : word) out += (c >= 32 && c < 127) ? c : '?';
    return trimmed(out);
}

}  // namespace

void DafFile::fail(const std::string& problem) const { stop_on_bad_file(name_, problem); }

double DafFile::word_at_byte(std::size_t offset) const {
    return std::bit_cast<double>(load_u64(bytes_.data() + offset, big_endian_));
}

int32_t DafFile::int_at_byte(std::size_t offset) const {
    return std::bit_cast<int32_t>(load_u32(bytes_.data() + offset, big_endian_));
}

DafFile DafFile::read(const std::string& path) {
    ExistingFile file = open_existing_file(path, "s");
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file.stream)), std::istreambuf_iterator<char>());
    return parse(path, std::move(bytes));
}

DafFile DafFile::parse(const std::string& name, std::vector<uint8_t> bytes) {
    DafFile f;
    f.name_ = name;
    f.bytes_ = std::move(bytes);
    // A whole record must be present before any header offset below is read.
    if (f.bytes_.size() < record_bytes) f.fail("too short for a kernel's file record (" + std::to_string(f.bytes_.size()) + " bytes)");

    const std::string_view head(reinterpret_cast<const char*>(f.bytes_.data()), record_bytes);
    f.id_word_ = trimmed(head.substr(0, 8));
    if (f.id_word_ != "DAF/SPK" && f.id_word_ != "NAIF/DAF")
        f.fail("identification word '" + shown(head.substr(0, 8)) + "' is not a position kernel's (DAF/SPK or NAIF/DAF)");

    // The format word sits at bytes 88 to 95 of the file record.
    const std::string format = trimmed(head.substr(88, 8));
    const uint8_t* p = f.bytes_.data();
    if (format == "LTL-IEEE") {
        f.big_endian_ = false;
    } else if (format == "BIG-IEEE") {
        f.big_endian_ = true;
    } else if (format.empty() || shown(head.substr(88, 8)).find_first_not_of('?') == std::string::npos) {
        // Written before the format word: the byte order is the one in which
        // the summary sizes make sense.
        const bool little_ok = sizes_possible(static_cast<int32_t>(load_u32(p + 8, false)), static_cast<int32_t>(load_u32(p + 12, false)));
        const bool big_ok = sizes_possible(static_cast<int32_t>(load_u32(p + 8, true)), static_cast<int32_t>(load_u32(p + 12, true)));
        // A word of only unprintable bytes counts as blank. The sizes at bytes 8 and 12 are tried
        // in both orders; if both orders or neither give possible sizes, the file is refused.
        if (little_ok == big_ok) f.fail("no binary format word, and the byte order cannot be told from the summary sizes");
        f.big_endian_ = big_ok;
    } else {
        f.fail("binary format '" + shown(head.substr(88, 8)) + "' is not IEEE (LTL-IEEE or BIG-IEEE)");
    }

    // ND and NI are read only now, in the settled order.
    f.nd_ = f.int_at_byte(8);
    f.ni_ = f.int_at_byte(12);
    if (!sizes_possible(f.nd_, f.ni_))
        f.fail("summary sizes ND " + std::to_string(f.nd_) + " and NI " + std::to_string(f.ni_) + " are impossible");
    const int32_t forward = f.int_at_byte(76);

    // Only whole records count; a trailing partial record is ignored.
    const int64_t records = static_cast<int64_t>(f.bytes_.size() / record_bytes);
    const int32_t summary_words = f.nd_ + (f.ni_ + 1) / 2;
    // Example: with 5-word summaries, one record holds (128 - 3) / 5 = 25 summaries.
    const int32_t per_record = (record_words - 3) / summary_words;
    std::set<int64_t> visited;
    // A forward pointer of 0 means there are no summaries; the loop follows next pointers until
    // one is 0.
    int64_t record = forward;
    while (record != 0) {
        // Record 1 is the file record, so a summary record is at least 2, and its name record,
        // record + 1, must also lie in the file.
        if (record < 2 || record + 1 > records)
            f.fail("summary record " + std::to_string(record) + " (or its name record) lies outside the file's " +
                   std::to_string(records) + " records");
        // Each visited record is remembered, so a chain that loops stops the program instead of
        // running forever.
        if (!visited.insert(record).second) f.fail("summary records loop back to record " + std::to_string(record));
        const std::size_t base = static_cast<std::size_t>(record - 1) * record_bytes;
        // The control words are doubles: word 1 is the next record and word 3 is the count of
        // summaries.
        const double next = f.word_at_byte(base), count = f.word_at_byte(base + 16);
        if (!(count >= 0 && count <= per_record && count == std::floor(count)))
            f.fail("summary record " + std::to_string(record) + " holds an impossible count of summaries");
        // Both checks are negated so that NaN fails too; the bound keeps the cast to an integer at
        // the end of the loop in range.
        if (!(next >= 0 && next < 2.0e9 && next == std::floor(next)))
            f.fail("summary record " + std::to_string(record) + " names an impossible next record");
        const std::size_t name_base = base + record_bytes;
        // Each name takes 8 bytes per summary word, so 5-word summaries have 40-character names.
        const std::size_t name_chars = 8 * static_cast<std::size_t>(summary_words);
        for (int32_t k = 0; k < static_cast<int32_t>(count); ++k) {
            // Summaries start after the three control words (24 bytes), and each one is
            // summary_words words long.
            const std::size_t at = base + 24 + 8 * static_cast<std::size_t>(k * summary_words);
            DafSummary s;
            for (int32_t i = 0; i < f.nd_; ++i) s.doubles.push_back(f.word_at_byte(at + 8 * static_cast<std::size_t>(i)));
            // The integers follow the doubles, packed two 32-bit values to a word; an odd NI
            // leaves the last half-word unused.
            const std::size_t ints = at + 8 * static_cast<std::size_t>(f.nd_);
            for (int32_t i = 0; i < f.ni_; ++i) s.integers.push_back(f.int_at_byte(ints + 4 * static_cast<std::size_t>(i)));
            s.name = trimmed(std::string_view(reinterpret_cast<const char*>(f.bytes_.data()) + name_base +
                                                  name_chars * static_cast<std::size_t>(k),
                                              name_chars));
            f.summaries_.push_back(std::move(s));
        }
        record = static_cast<int64_t>(next);
    }
    return f;
}

std::vector<double> DafFile::words(int64_t first, int64_t last, std::string_view what) const {
    // Addresses count from 1; the range must not be empty and must end within the file's whole
    // words.
    if (first < 1 || last < first || last > word_count())
        fail(std::string(what) + ": words " + std::to_string(first) + " to " + std::to_string(last) +
             " lie outside the file's " + std::to_string(word_count()) + " words");
    std::vector<double> out;
    out.reserve(static_cast<std::size_t>(last - first + 1));
    // Address a starts at byte (a - 1) * 8: word 1 is byte 0, and word 129 is byte 1024, the start
    // of record 2.
    for (int64_t a = first; a <= last; ++a) out.push_back(word_at_byte(static_cast<std::size_t>(a - 1) * 8));
    return out;
}

}  // namespace skelmar
