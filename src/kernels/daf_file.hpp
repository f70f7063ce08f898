// A double-precision array file (DAF), the container of the binary
// navigation kernels, read whole into memory.
//
// The file is a sequence of 1024-byte records. Record 1 (the file record)
// holds the identification word, the summary sizes ND and NI, the numbers of
// the first and last summary records and the binary format word
// ("LTL-IEEE" or "BIG-IEEE"; files written before the word existed leave it
// blank, and the byte order is then told from ND and NI). Summary records
// form a doubly linked chain; each is followed by its name record. A summary
// is ND doubles and NI 32-bit integers packed into (NI + 1) / 2 doubles.
// Addresses count 8-byte words from 1 at the start of the file.
//
// Every fault (short file, unknown identification or format word, a chain
// that leaves the file or loops, impossible sizes) stops the program with one
// line naming the file and the fault.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace skelmar {

struct DafSummary {
    std::vector<double> doubles;    // ND values
    std::vector<int32_t> integers;  // NI values
    std::string name;               // the array's name, trailing blanks removed
};

class DafFile {
public:
    // Reads the file named; a missing file stops with the "File not found" lines.
    static DafFile read(const std::string& path);
    // The same from bytes already in memory; name is used in messages only.
    static DafFile parse(const std::string& name, std::vector<uint8_t> bytes);

    const std::string& name() const { return name_; }
    const std::string& id_word() const { return id_word_; }  // trailing blanks removed
    bool big_endian() const { return big_endian_; }
    int32_t nd() const { return nd_; }
    int32_t ni() const { return ni_; }
    const std::vector<DafSummary>& summaries() const { return summaries_; }
    int64_t word_count() const { return static_cast<int64_t>(bytes_.size() / 8); }

    // Words first..last (addresses from 1, inclusive), decoded in the file's
    // byte order. what names the caller's use in the stop line when the
    // range does not lie inside the file.
    std::vector<double> words(int64_t first, int64_t last, std::string_view what) const;

    [[noreturn]] void fail(const std::string& problem) const;

private:
    double word_at_byte(std::size_t offset) const;
    int32_t int_at_byte(std::size_t offset) const;

    std::string name_;
    std::vector<uint8_t> bytes_;
    std::string id_word_;
    bool big_endian_ = false;
    int32_t nd_ = 0;
    int32_t ni_ = 0;
    std::vector<DafSummary> summaries_;
};

}  // namespace skelmar
