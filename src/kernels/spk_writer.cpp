/*
 * Builds DAF position-kernel images in memory, along with the segments that go into them.
 * spk_file_bytes sizes the whole image first, then fills the file record, the summary/name record
 * pairs and the segment arrays through ByteWriter at absolute byte offsets. write_spk_file writes
 * that image through a temporary file. Each segment builder appends the trailer words its type's
 * reader expects, and trimmed_segment reads those trailers back to cut a segment to a span.
 */
#include "kernels/spk_writer.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace skelmar {
namespace {

// Each record holds 128 eight-byte words, and word addresses count from 1 across the whole file.
constexpr std::size_t record_bytes = 1024;
// One summary takes 5 words (2 doubles plus 6 int32 packed into 3 words), and 3 control words
// leave 125 words, which fit 25 summaries.
constexpr std::size_t summaries_per_record = 25;  // (128 - 3) / (2 + 6 / 2)

// This writes into an already-sized buffer at absolute byte offsets and never grows it, so every
// offset must lie inside the image.
class ByteWriter {
public:
    ByteWriter(std::vector<uint8_t>& out, bool big) : out_(out), big_(big) {}
    void u32(std::size_t at, uint32_t v) {
        // Big-endian output puts the top byte first, so 0x01020304 is written as 01 02 03 04, and
        // little-endian output writes it as 04 03 02 01.
        for (int i = 0; i < 4; ++i) out_[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(v >> (big_ ? 24 - 8 * i : 8 * i));
    }
    void i32(std::size_t at, int32_t v) { u32(at, std::bit_cast<uint32_t>(v)); }
    void f64(std::size_t at, double v) {
        const uint64_t u = std::bit_cast<uint64_t>(v);
        for (int i = 0; i < 8; ++i) out_[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(u >> (big_ ? 56 - 8 * i : 8 * i));
    }
    void text(std::size_t at, std::size_t width, const std::string& s) {
        // Strings shorter than the width are padded with spaces, and longer ones are cut to the
        // width.
        for (std::size_t i = 0; i < width; ++i) out_[at + i] = static_cast<uint8_t>(i < s.size() ? s[i] : ' ');
    }

private:
    std::vector<uint8_t>& out_;
    bool big_;
};

double chebyshev_node(int k, int degree) {
    // The nodes are the zeros of the degree+1 Chebyshev polynomial, in descending order within
    // (-1, 1). For degree 2 they are about 0.866, 0 and -0.866.
    return std::cos(std::acos(-1.0) * (k + 0.5) / (degree + 1));
}

// Coefficients of the interpolating series through values at the nodes.
std::vector<double> chebyshev_coefficients(const std::vector<double>& values, int degree) {
    std::vector<double> c(static_cast<std::size_t>(degree + 1), 0.0);
    const double pi = std::acos(-1.0);
    for (int j = 0; j <= degree; ++j) {
        double sum = 0;
        for (int k = 0; k <= degree; ++k) sum += values[static_cast<std::size_t>(k)] * std::cos(pi * j * (k + 0.5) / (degree + 1));
        // The discrete cosine sum gives the coefficients, with c0 scaled by 1/(degree+1) and the
        // others by 2/(degree+1). A constant v at three nodes gives c0 = v and c1 = c2 = 0.
        c[static_cast<std::size_t>(j)] = sum * (j == 0 ? 1.0 : 2.0) / (degree + 1);
    }
    return c;
}

void append_directory(std::vector<double>& words, const std::vector<double>& epochs, std::size_t entries) {
    // This appends every hundredth epoch (epochs[99], epochs[199], ...). The caller chooses
    // `entries`, and epochs must hold at least 100*entries values.
    for (std::size_t k = 1; k <= entries; ++k) words.push_back(epochs[100 * k - 1]);
}

}  // namespace

std::vector<uint8_t> spk_file_bytes(const std::vector<SpkSegment>& segments, const SpkWriteOptions& options) {
    // There is always at least one summary/name pair, so an empty segment list still produces a
    // readable image with a summary count of zero.
    const std::size_t pairs = std::max<std::size_t>(1, (segments.size() + summaries_per_record - 1) / summaries_per_record);
    std::size_t data_words = 0;
    for (const SpkSegment& s : segments) data_words += s.words.size();
    const std::size_t first_data_record = 2 + 2 * pairs;
    // The file record comes first, then the pairs, then the arrays rounded up to whole records.
    // For example, 30 segments give 2 pairs and put the data at record 6, and 300 data words add 3
    // records, for 8 records in all.
    const std::size_t total_records = first_data_record - 1 + (data_words + 127) / 128;
    std::vector<uint8_t> out(total_records * record_bytes, 0);
    ByteWriter w(out, options.big_endian);

    w.text(0, 8, options.older_id_word ? "NAIF/DAF" : "DAF/SPK");
    w.i32(8, 2);
    w.i32(12, 6);
    w.text(16, 60, options.internal_name);
    w.i32(76, 2);
    // This is the record number of the last summary record. The value written just below is the
    // address of the first free word after all the arrays, so 5*128 + 300 + 1 = 941 in the example
    // above.
    w.i32(80, static_cast<int32_t>(2 + 2 * (pairs - 1)));
    w.i32(84, static_cast<int32_t>((first_data_record - 1) * 128 + data_words + 1));
    // With the older identification word, the format bytes stay zero.
    if (!options.older_id_word) w.text(88, 8, options.big_endian ? "BIG-IEEE" : "LTL-IEEE");

    // This is the 1-based word address of the first word of the first data record, and each
    // segment's array is written from there in order.
    std::size_t address = (first_data_record - 1) * 128 + 1;
    for (std::size_t p = 0; p < pairs; ++p) {
        const std::size_t record = 2 + 2 * p;
        const std::size_t base = (record - 1) * record_bytes;
        const std::size_t begin = p * summaries_per_record;
        const std::size_t count = std::min(summaries_per_record, segments.size() - std::min(segments.size(), begin));
        // The summary records form a doubly linked list, two records apart, with 0 marking both
        // ends.
        w.f64(base, p + 1 < pairs ? static_cast<double>(record + 2) : 0.0);
        w.f64(base + 8, p > 0 ? static_cast<double>(record - 2) : 0.0);
        w.f64(base + 16, static_cast<double>(count));
        for (std::size_t k = 0; k < count; ++k) {
            const SpkSegment& s = segments[begin + k];
            // Summary k starts after the 3 control words, at 40 bytes per summary. Its name goes
            // at the same index in the next record, so names and summaries stay paired.
            const std::size_t at = base + 24 + 40 * k;
            w.f64(at, s.first_tdb);
            w.f64(at + 8, s.last_tdb);
            const int32_t first = static_cast<int32_t>(address);
            const int32_t last = static_cast<int32_t>(address + s.words.size() - 1);
            const int32_t ints[6] = {s.target, s.centre, s.frame, s.type, first, last};
            for (int i = 0; i < 6; ++i) w.i32(at + 16 + 4 * static_cast<std::size_t>(i), ints[i]);
            w.text(base + record_bytes + 40 * k, 40, s.name);
            // The data offset is converted from a 1-based word address to bytes.
            for (std::size_t i = 0; i < s.words.size(); ++i) w.f64((address - 1 + i) * 8, s.words[i]);
            address += s.words.size();
        }
    }
    return out;
}

WriteResult write_spk_file(const std::string& path, const std::vector<SpkSegment>& segments,
                           const SpkWriteOptions& options) {
    // A failed write or rename never touches `path` itself. On a rename failure, the .part file is
    // left where it is.
    const std::string temporary = path + ".part";
    WriteResult r = write_file_bytes(temporary, spk_file_bytes(segments, options));
    if (!r) return r;
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) return write_failed(path, "could not be put in place: " + error.message());
    return {};
}

SpkSegment chebyshev_segment(int type, int32_t target, int32_t centre, int32_t frame, double first_tdb,
                             double record_s, int records, int degree, const StateFunction& f) {
    SpkSegment s;
    s.target = target;
    s.centre = centre;
    s.frame = frame;
    s.type = type;
    s.first_tdb = first_tdb;
    // The records cover equal, back-to-back intervals, so coverage ends exactly at first +
    // record_s*records.
    s.last_tdb = first_tdb + record_s * records;
    s.name = "CHEBYSHEV TYPE " + std::to_string(type);
    // Type 2 fits only the three position components, although all six sampled rows are filled.
    const int components = type == 2 ? 3 : 6;
    for (int r = 0; r < records; ++r) {
        const double mid = first_tdb + record_s * (r + 0.5), radius = 0.5 * record_s;
        std::vector<std::vector<double>> values(6, std::vector<double>(static_cast<std::size_t>(degree + 1)));
        for (int k = 0; k <= degree; ++k) {
            // Each node in [-1, 1] is mapped onto the record's interval as mid + radius*x.
            const SpkState st = f(mid + radius * chebyshev_node(k, degree));
            for (std::size_t c = 0; c < 3; ++c) {
                values[c][static_cast<std::size_t>(k)] = st.position_km[c];
                values[c + 3][static_cast<std::size_t>(k)] = st.velocity_km_s[c];
            }
        }
        s.words.push_back(mid);
        s.words.push_back(radius);
        for (int c = 0; c < components; ++c) {
            const std::vector<double> coefficients = chebyshev_coefficients(values[static_cast<std::size_t>(c)], degree);
            s.words.insert(s.words.end(), coefficients.begin(), coefficients.end());
        }
    }
    s.words.push_back(first_tdb);
    s.words.push_back(record_s);
    // The record size counts the mid and radius words plus every coefficient. For type 2 at degree
    // 10 that is 2 + 3*11 = 35 words.
    s.words.push_back(2.0 + components * (degree + 1));
    s.words.push_back(records);
    return s;
}

SpkSegment sampled_state_segment(int type, int32_t target, int32_t centre, int32_t frame,
                                 const std::vector<double>& epochs, int window_or_degree, const StateFunction& f) {
    SpkSegment s;
    s.target = target;
    s.centre = centre;
    s.frame = frame;
    s.type = type;
    s.first_tdb = epochs.front();
    s.last_tdb = epochs.back();
    s.name = "SAMPLED STATES TYPE " + std::to_string(type);
    for (double t : epochs) {
        const SpkState st = f(t);
        s.words.insert(s.words.end(), st.position_km.begin(), st.position_km.end());
        s.words.insert(s.words.end(), st.velocity_km_s.begin(), st.velocity_km_s.end());
    }
    // The words are laid out as the states (six words per epoch), then the epochs, then a
    // directory with (n-1)/100 entries, then the degree word and the count. For type 13 the window
    // minus 1 is stored, so trimmed_segment recovers the window as that word plus 1.
    s.words.insert(s.words.end(), epochs.begin(), epochs.end());
    append_directory(s.words, epochs, (epochs.size() - 1) / 100);
    s.words.push_back(type == 9 ? window_or_degree : window_or_degree - 1);
    s.words.push_back(static_cast<double>(epochs.size()));
    return s;
}

SpkSegment difference_line_segment(int type, int32_t target, int32_t centre, int32_t frame, double first_tdb,
                                   const std::vector<DifferenceLine>& lines) {
    SpkSegment s;
    s.target = target;
    s.centre = centre;
    s.frame = frame;
    s.type = type;
    s.first_tdb = first_tdb;
    // `lines` must not be empty, and first_tdb opens the first line's interval.
    s.last_tdb = lines.back().final_tdb;
    s.name = "DIFFERENCE LINES TYPE " + std::to_string(type);
    std::size_t dim = 15;
    if (type == 21) {
        dim = 1;
        // Type 21 uses the longest step list, and shorter lines are padded with zeros.
        for (const DifferenceLine& l : lines) dim = std::max(dim, l.steps.size());
    }
    std::vector<double> epochs;
    for (const DifferenceLine& l : lines) {
        s.words.push_back(l.final_tdb);
        // Each line takes 4*dim + 11 words (71 for dim 15): the epoch, the steps, the reference
        // state interleaved as x, vx, y, vy, z, vz, the differences per coordinate, the highest
        // order plus 1, and the three orders.
        for (std::size_t j = 0; j < dim; ++j) s.words.push_back(j < l.steps.size() ? l.steps[j] : 0.0);
        for (std::size_t c = 0; c < 3; ++c) {
            s.words.push_back(l.reference.position_km[c]);
            s.words.push_back(l.reference.velocity_km_s[c]);
        }
        for (std::size_t c = 0; c < 3; ++c)
            for (std::size_t j = 0; j < dim; ++j) s.words.push_back(j < l.differences[c].size() ? l.differences[c][j] : 0.0);
        s.words.push_back(std::max({l.orders[0], l.orders[1], l.orders[2]}) + 1);
        for (int c = 0; c < 3; ++c) s.words.push_back(l.orders[c]);
        epochs.push_back(l.final_tdb);
    }
    s.words.insert(s.words.end(), epochs.begin(), epochs.end());
    // This directory has size/100 entries, whereas sampled states use (size-1)/100.
    // trimmed_segment rebuilds the directory with the same rule for each type.
    append_directory(s.words, epochs, epochs.size() / 100);
    if (type == 21) s.words.push_back(static_cast<double>(dim));
    s.words.push_back(static_cast<double>(lines.size()));
    return s;
}

DifferenceLine difference_line_from(double final_tdb, const std::vector<double>& steps, int order,
                                    const StateFunction& f, const std::function<Vec3d(double)>& acceleration) {
    DifferenceLine l;
    l.final_tdb = final_tdb;
    l.steps = steps;
    l.reference = f(final_tdb);
    const std::size_t n = static_cast<std::size_t>(order);
    // basis[i][j]: the j-th Newton product at the i-th node (offset 0, -g_1, -g_2, ...).
    std::vector<std::vector<double>> basis(n, std::vector<double>(n, 0.0));
    std::vector<Vec3d> values(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Node 0 sits at the final epoch and node i at final - g_i. Newton factor j+1 at node i
        // contains (offset + g_i), so it vanishes when j+1 > i, which makes basis lower
        // triangular.
        const double offset = i == 0 ? 0.0 : -steps[i - 1];
        values[i] = acceleration(final_tdb + offset);
        double p = 1;
        for (std::size_t j = 0; j < n; ++j) {
            basis[i][j] = p;
            if (j + 1 < n) p *= (offset + (j == 0 ? 0.0 : steps[j - 1])) / steps[j];
        }
    }
    for (std::size_t c = 0; c < 3; ++c) {
        // Forward substitution solves the triangular system. With order 2 and one step g1, basis
        // rows are {1, 0} and {1, -1}, which give D1 = a(t_f) and D2 = a(t_f) - a(t_f - g1). steps
        // must hold at least `order` entries, and entries beyond `order` stay zero.
        l.differences[c].assign(steps.size(), 0.0);
        for (std::size_t i = 0; i < n; ++i) {
            double rest = values[i][c];
            for (std::size_t j = 0; j < i; ++j) rest -= l.differences[c][j] * basis[i][j];
            l.differences[c][i] = rest / basis[i][i];
        }
        l.orders[c] = order;
    }
    return l;
}

SpkSegment trimmed_segment(const SpkSegment& s, double first_tdb, double last_tdb) {
    SpkSegment out = s;
    out.words.clear();
    out.first_tdb = std::max(s.first_tdb, first_tdb);
    // The new coverage is the intersection of the old span with the requested one.
    out.last_tdb = std::min(s.last_tdb, last_tdb);
    const std::vector<double>& w = s.words;
    const std::size_t n = w.size();
    if (s.type == 2 || s.type == 3) {
        const double init = w[n - 4], intlen = w[n - 3];
        const int64_t rsize = static_cast<int64_t>(w[n - 2]), count = static_cast<int64_t>(w[n - 1]);
        auto record = [&](double t) {
            // This gives the record holding t, clamped to the existing records. With init 0,
            // intlen 100 and the span [150, 320], records 1 to 3 are kept and the new start is
            // 100.
            return static_cast<int64_t>(std::clamp(std::floor((t - init) / intlen), 0.0, static_cast<double>(count - 1)));
        };
        const int64_t r0 = record(out.first_tdb), r1 = record(out.last_tdb);
        out.words.assign(w.begin() + r0 * rsize, w.begin() + (r1 + 1) * rsize);
        out.words.push_back(init + static_cast<double>(r0) * intlen);
        out.words.push_back(intlen);
        out.words.push_back(static_cast<double>(rsize));
        out.words.push_back(static_cast<double>(r1 - r0 + 1));
    } else if (s.type == 1 || s.type == 21) {
        const int64_t dim = s.type == 1 ? 15 : static_cast<int64_t>(w[n - 2]);
        const int64_t line = 4 * dim + 11, count = static_cast<int64_t>(w[n - 1]);
        const double* epochs = w.data() + count * line;
        auto record = [&](double t) {
            // A line covers (previous final epoch, final epoch], so the first final epoch at or
            // after t picks the line.
            return std::min<int64_t>(std::lower_bound(epochs, epochs + count, t) - epochs, count - 1);
        };
        const int64_t r0 = record(out.first_tdb), r1 = record(out.last_tdb);
        out.words.assign(w.begin() + r0 * line, w.begin() + (r1 + 1) * line);
        const std::vector<double> kept(epochs + r0, epochs + r1 + 1);
        out.words.insert(out.words.end(), kept.begin(), kept.end());
        append_directory(out.words, kept, kept.size() / 100);
        if (s.type == 21) out.words.push_back(static_cast<double>(dim));
        out.words.push_back(static_cast<double>(kept.size()));
    } else {
        const int64_t count = static_cast<int64_t>(w[n - 1]), window = static_cast<int64_t>(w[n - 2]) + 1;
        const double* epochs = w.data() + 6 * count;
        auto around = [&](double t, bool low) {
            const int64_t above = std::upper_bound(epochs, epochs + count, t) - epochs;
            // This keeps `window` samples beyond each end of the span, so the interpolation
            // windows near the cut ends still see the same states. With epochs every 10 s, a
            // window of 4 and the span [255, 505], indices 22 to 54 are kept.
            const int64_t k = low ? above - window : above + window - 1;
            return std::clamp<int64_t>(k, 0, count - 1);
        };
        const int64_t i0 = around(out.first_tdb, true), i1 = around(out.last_tdb, false);
        out.words.assign(w.begin() + 6 * i0, w.begin() + 6 * (i1 + 1));
        const std::vector<double> kept(epochs + i0, epochs + i1 + 1);
        out.words.insert(out.words.end(), kept.begin(), kept.end());
        append_directory(out.words, kept, (kept.size() - 1) / 100);
        // The degree/window word is copied unchanged, because only the number of states changes.
        out.words.push_back(w[n - 2]);
        out.words.push_back(static_cast<double>(kept.size()));
    }
    return out;
}

}  // namespace skelmar
