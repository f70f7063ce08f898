/*
 * Turns a DAF file's summaries into checked SpkSegment values and evaluates a segment by handing
 * it to the routine for its type. read_spk_segments stops, through stop_on_bad_segment, on a bad
 * span, equal target and centre, an unsupported type, an unknown frame, an out-of-range address or
 * a non-finite word. It then runs the type's layout check, so state_at's dispatch works on layouts
 * already checked.
 */
#include "kernels/spk_segment.hpp"

#include <cmath>
#include <cstdio>

#include "base/program_stop.hpp"
#include "kernels/daf_file.hpp"
#include "kernels/inertial_frames.hpp"

namespace skelmar {

std::string SpkSegment::label() const {
    return "segment " + std::to_string(index) + " (" + std::to_string(target) + " rel " + std::to_string(centre) + ")";
}

std::string shown_number(double value) {
    char buffer[64];
    // The %.15g format keeps 15 significant digits and drops trailing zeros, so 12.0 shows as "12"
    // and 1.5 as "1.5".
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

void stop_on_bad_segment(const SpkSegment& s, const std::string& problem) {
    stop_on_bad_file(s.file_name, s.label() + ": " + problem);
}

SpkState SpkSegment::state_at(double tdb) const {
    switch (type) {
        case 2:
        case 3: return chebyshev_state(*this, tdb);
        case 1:
        case 21: return difference_line_state(*this, tdb);
        // Only types 9 and 13 reach the default branch, because read_spk_segments stops on every
        // other type.
        default: return interpolated_state(*this, tdb);
    }
}

std::vector<SpkSegment> read_spk_segments(const DafFile& file) {
    // A position-kernel summary has two doubles (the coverage span) and six integers.
    if (file.nd() != 2 || file.ni() != 6)
        file.fail("summary sizes ND " + std::to_string(file.nd()) + " and NI " + std::to_string(file.ni()) +
                  " are not a position kernel's (2 and 6)");
    std::vector<SpkSegment> out;
    int32_t index = 0;
    for (const DafSummary& summary : file.summaries()) {
        SpkSegment s;
        s.file_name = file.name();
        // The index counts summaries from 1 in file order, and it is set before the checks so that
        // label() in any stop message names the right segment.
        s.index = ++index;
        s.name = summary.name;
        s.first_tdb = summary.doubles[0];
        s.last_tdb = summary.doubles[1];
        s.target = summary.integers[0];
        s.centre = summary.integers[1];
        s.frame = summary.integers[2];
        s.type = summary.integers[3];
        // The last two integers are the 1-based word addresses of the segment's first and last
        // array words, both inclusive.
        const int64_t first = summary.integers[4], last = summary.integers[5];
        if (!std::isfinite(s.first_tdb) || !std::isfinite(s.last_tdb) || s.last_tdb < s.first_tdb)
            stop_on_bad_segment(s, "impossible time span");
        if (s.target == s.centre) stop_on_bad_segment(s, "target and centre are the same body");
        if (s.type != 1 && s.type != 2 && s.type != 3 && s.type != 9 && s.type != 13 && s.type != 21)
            stop_on_bad_segment(s, "type " + std::to_string(s.type) + " is not supported (1, 2, 3, 9, 13, 21)");
        if (!frame_is_known(s.frame))
            stop_on_bad_segment(s, "frame " + std::to_string(s.frame) + " is not a known inertial frame");
        if (first < 1 || last < first || last > file.word_count())
            stop_on_bad_segment(s, "array at words " + std::to_string(first) + " to " + std::to_string(last) +
                                       " points past the end of the file (" + std::to_string(file.word_count()) +
                                       " words)");
        s.words = file.words(first, last, s.label());
        for (std::size_t i = 0; i < s.words.size(); ++i)
            if (!std::isfinite(s.words[i]))
                stop_on_bad_segment(s, "non-finite value at word " + std::to_string(first + static_cast<int64_t>(i)));
        switch (s.type) {
            case 2:
            case 3: check_chebyshev_segment(s); break;
            case 1:
            case 21: check_difference_line_segment(s); break;
            default: check_interpolated_state_segment(s); break;
        }
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace skelmar
