// Writing position kernels of our own: the tests build kernels from known
// functions with it, and the mission tools trim real kernels to a span.
//
// The file is laid out as record 1 (the file record), the summary and name
// records (25 summaries to a pair), then the segments' arrays one after the
// other, padded to whole records. Either byte order; the identification
// word "DAF/SPK" with its format word, or the older "NAIF/DAF" with the
// format word left blank (as files of that time have it).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "files/write_result.hpp"
#include "kernels/spk_segment.hpp"

namespace skelmar {

struct SpkWriteOptions {
    bool big_endian = false;
    bool older_id_word = false;  // "NAIF/DAF" instead of "DAF/SPK"
    std::string internal_name = "SKELMAR KERNEL";
};

// A segment to write: the summary fields and the array (target, centre,
// frame, type, coverage, name and words of SpkSegment; index and file ignored).
std::vector<uint8_t> spk_file_bytes(const std::vector<SpkSegment>& segments, const SpkWriteOptions& options);

// Writes to a temporary name beside path and renames it into place.
WriteResult write_spk_file(const std::string& path, const std::vector<SpkSegment>& segments,
                           const SpkWriteOptions& options);

// The function a test or tool samples: state at tdb, km and km/s.
using StateFunction = std::function<SpkState(double tdb)>;

// Type 2 (position series) or 3 (position and velocity series): `records`
// equal intervals from first_tdb, each fitted by Chebyshev interpolation of
// the given degree at the Chebyshev nodes.
SpkSegment chebyshev_segment(int type, int32_t target, int32_t centre, int32_t frame, double first_tdb,
                             double record_s, int records, int degree, const StateFunction& f);

// Type 9 or 13 from states sampled at the given epochs (increasing);
// window_or_degree is the Lagrange degree (type 9) or the window size
// (type 13).
SpkSegment sampled_state_segment(int type, int32_t target, int32_t centre, int32_t frame,
                                 const std::vector<double>& epochs, int window_or_degree, const StateFunction& f);

// One difference-line record: its final epoch, steps g_1.., the state at the
// final epoch, the differences per coordinate and the orders.
struct DifferenceLine {
    double final_tdb = 0;
    std::vector<double> steps;  // g_1 .. g_D
    SpkState reference;
    std::vector<double> differences[3];  // D_1 .. D_D per coordinate
    int orders[3] = {0, 0, 0};
};

// Type 1 (dimension 15) or 21 (dimension given by the lines, at most 25)
// from difference lines covering (previous final epoch, final epoch].
SpkSegment difference_line_segment(int type, int32_t target, int32_t centre, int32_t frame, double first_tdb,
                                   const std::vector<DifferenceLine>& lines);

// A difference line reproducing a motion whose acceleration is a
// polynomial of degree below `order` exactly: the differences are the Newton
// coefficients of the acceleration at the final epoch and the earlier
// epochs final - g_j. acceleration(t) is in km/s^2.
DifferenceLine difference_line_from(double final_tdb, const std::vector<double>& steps, int order,
                                    const StateFunction& f, const std::function<Vec3d(double)>& acceleration);

// The part of a segment covering [first_tdb, last_tdb] (whole records or the
// states needed by the windows), with the coverage cut to that span.
SpkSegment trimmed_segment(const SpkSegment& s, double first_tdb, double last_tdb);

}  // namespace skelmar
