// skelmar-kernel-trim: copies the segments of position kernels that hold
// the named bodies, cut to a span, into one new kernel.
//
//   skelmar-kernel-trim OUT FIRST LAST [--big-endian] [--older-id] IN TARGET:CENTRE ... [IN TARGET:CENTRE ...]
//
// FIRST and LAST are TDB dates ("1979-03-04" or "1979-03-04 12:00"). Each
// input file is followed by the target:centre pairs to keep from it.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/program_stop.hpp"
#include "kernels/daf_file.hpp"
#include "kernels/kernel_time.hpp"
#include "kernels/spk_writer.hpp"

// Copies chosen segments from one or more position kernels into a single new kernel, cut to a TDB
// span. The span comes from the second and third arguments. The arguments from the fourth on are
// then read in order. A plain argument loads a kernel file and replaces the current segment list.
// A target:centre argument copies every segment of that pair from the current list that overlaps
// the span, cut to it. The two flags set write options. Nothing is written until all arguments
// have been read, so a flag takes effect wherever it appears.
int main(int argc, char** argv) {
    using namespace skelmar;
    const std::string usage =
        "usage: skelmar-kernel-trim OUT FIRST LAST [--big-endian] [--older-id] IN TARGET:CENTRE... [IN TARGET:CENTRE...]";
    if (argc < 2 || std::string(argv[1]) == "--help") {
        std::puts(usage.c_str());
        std::puts("Copies the named target:centre segments of each input kernel, cut to FIRST..LAST (TDB), into OUT.");
        // With no arguments this exits with 2, but a plain --help exits with 0.
        return argc < 2 ? 2 : 0;
    }
    if (argc < 6) {
        std::fprintf(stderr, "%s\n", usage.c_str());
        return 2;
    }
    try {
        const std::optional<double> first = parse_calendar(argv[2]), last = parse_calendar(argv[3]);
        // LAST equal to FIRST is rejected too, so the span is never empty.
        if (!first || !last || *last <= *first) {
            std::fprintf(stderr, " FIRST and LAST must be dates with LAST after FIRST\n");
            return 2;
        }
        SpkWriteOptions options;
        options.internal_name = "SKELMAR TRIMMED COPY";
        std::vector<SpkSegment> kept;
        std::vector<SpkSegment> current;
        // A pair only searches the file read most recently before it. A pair given before any file
        // finds nothing and stops with exit status 1.
        for (int i = 4; i < argc; ++i) {
            const std::string arg = argv[i];
            if (arg == "--big-endian") {
                options.big_endian = true;
            } else if (arg == "--older-id") {
                options.older_id_word = true;
            } else if (arg.find(':') != std::string::npos) {
                // atoi gives 0 for text that is not a number, so a malformed pair searches for
                // body 0.
                const int target = std::atoi(arg.substr(0, arg.find(':')).c_str());
                const int centre = std::atoi(arg.substr(arg.find(':') + 1).c_str());
                bool found = false;
                for (const SpkSegment& s : current)
                    if (s.target == target && s.centre == centre && s.last_tdb >= *first && s.first_tdb <= *last) {
                        kept.push_back(trimmed_segment(s, *first, *last));
                        found = true;
                    }
                if (!found) {
                    std::fprintf(stderr, " no segment %d rel %d over the span in the file before it\n", target, centre);
                    return 1;
                }
            } else {
                // Any argument that is neither a flag nor a pair is taken as a kernel path.
                // DafFile::read may throw ProgramStop, which the handler below reports.
                current = read_spk_segments(DafFile::read(arg));
            }
        }
        const WriteResult r = write_spk_file(argv[1], kept, options);
        if (!r) {
            std::fprintf(stderr, " %s\n", r.error.c_str());
            return 1;
        }
    } catch (const ProgramStop& stop) {
        for (const std::string& line : stop.lines) std::fprintf(stderr, "%s\n", line.c_str());
        return stop.exit_status;
    }
    return 0;
}
