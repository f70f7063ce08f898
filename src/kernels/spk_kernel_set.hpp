// The position kernels loaded for a run, and the state of any body relative
// to any other built from them.
//
// A body's motion is taken from the segment for it that covers the time and
// was loaded last (a later file over an earlier one, a later segment of a
// file over an earlier one). Segments are chained through their centres:
// the target's chain and the observer's chain are followed until they meet
// (at the solar system barycentre 0, or sooner), and the state is the
// difference of the two sums. Every segment's state is turned from its own
// frame to the requested one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kernels/spk_segment.hpp"

namespace skelmar {

class DafFile;

class SpkKernelSet {
public:
    // Reads a kernel file and adds its segments; stops with one line on a fault.
    void load(const std::string& path);
    void add(const DafFile& file);

    const std::vector<SpkSegment>& segments() const { return segments_; }

    // State of target relative to observer at tdb (TDB s past J2000), km and
    // km/s in the missions' B1950 frame (or J2000). Empty when the loaded
    // segments do not connect the two bodies at that time.
    std::optional<SpkState> find_state_b1950(int32_t target, int32_t observer, double tdb) const;
    std::optional<SpkState> find_state_j2000(int32_t target, int32_t observer, double tdb) const;

    // As above, but a time the kernels do not cover stops with one line
    // naming the body and the time.
    SpkState state_b1950(int32_t target, int32_t observer, double tdb) const;

    // The first body of the pair whose chain breaks at tdb (for messages).
    int32_t uncovered_body(int32_t target, int32_t observer, double tdb) const;

    // First time in [first, last], stepping by step_s and refining to the
    // second, at which the pair is not connected; empty when covered throughout.
    std::optional<double> first_uncovered(int32_t target, int32_t observer, double first, double last,
                                          double step_s) const;

    // The segment giving body's motion at tdb (the last loaded that covers
    // it), or none.
    const SpkSegment* segment_for(int32_t body, double tdb) const;

private:
    std::vector<SpkSegment> segments_;
};

}  // namespace skelmar
