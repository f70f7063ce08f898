/*
 * Holds every loaded position-kernel segment in load order and answers state queries by chaining
 * segments from each body to its centre. segment_for picks a body's segment, build_chain follows
 * the centres and sums each step (turned into J2000) back to the chain's end, and find_state_j2000
 * subtracts the observer's chain from the target's at the first body both reach. The B1950 and
 * stopping queries wrap that one, while uncovered_body and first_uncovered find the body and the
 * time at which a chain breaks, for messages.
 */
#include "kernels/spk_kernel_set.hpp"

#include <algorithm>
#include <cmath>

#include "base/program_stop.hpp"
#include "kernels/daf_file.hpp"
#include "kernels/inertial_frames.hpp"
#include "kernels/kernel_time.hpp"

namespace skelmar {
namespace {

// build_chain flags a loop once its list already holds more than 32 bodies, and uncovered_body
// follows at most 32 centres, so a cycle of segments cannot run forever.
constexpr int max_chain = 32;

Vec3d add(const Vec3d& a, const Vec3d& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec3d sub(const Vec3d& a, const Vec3d& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

}  // namespace

void SpkKernelSet::load(const std::string& path) { add(DafFile::read(path)); }

void SpkKernelSet::add(const DafFile& file) {
    std::vector<SpkSegment> more = read_spk_segments(file);
    // Appending keeps load order, which segment_for depends on: segments of later files, and later
    // segments of one file, sit further back and so take precedence.
    for (SpkSegment& s : more) segments_.push_back(std::move(s));
}

const SpkSegment* SpkKernelSet::segment_for(int32_t body, double tdb) const {
    // Scanning from the back makes the last-loaded covering segment win. Coverage is inclusive at
    // both ends, so at a shared boundary time the later-loaded segment is used.
    for (auto it = segments_.rbegin(); it != segments_.rend(); ++it)
        if (it->target == body && it->covers(tdb)) return &*it;
    return nullptr;
}

// The chain from a body through its segments' centres, as far as segments
// reach at that time, with each body's state relative to the last one.
namespace {
struct Chain {
    std::vector<int32_t> bodies;     // body, its centre, the centre's centre, ...
    std::vector<SpkState> to_end;    // state of bodies[k] relative to bodies.back(), J2000
    bool loops = false;
};
}  // namespace

static Chain build_chain(const SpkKernelSet& set, int32_t body, double tdb) {
    Chain c;
    std::vector<SpkState> steps;  // state of bodies[k] relative to bodies[k+1]
    c.bodies.push_back(body);
    while (true) {
        const SpkSegment* s = set.segment_for(c.bodies.back(), tdb);
        if (!s) break;
        // A centre already in the list means the segments form a cycle. Either way the chain is
        // marked as looping, and find_state_j2000 then gives no state at all.
        if (static_cast<int>(c.bodies.size()) > max_chain ||
            std::find(c.bodies.begin(), c.bodies.end(), s->centre) != c.bodies.end()) {
            c.loops = true;
            break;
        }
        SpkState local = s->state_at(tdb);
        // Transposing the rotation from J2000 into the segment's frame inverts it, which turns the
        // step back into J2000 so that steps from different frames can be added.
        const Mat3d to_j2000 = transposed(*rotation_from_j2000(s->frame));
        local.position_km = rotate(to_j2000, local.position_km);
        local.velocity_km_s = rotate(to_j2000, local.velocity_km_s);
        steps.push_back(local);
        c.bodies.push_back(s->centre);
    }
    // The last entry stays zero, because the chain's end is its own origin. For bodies {A, B, C},
    // to_end[1] = step(B rel C) and to_end[0] = step(A rel B) + to_end[1].
    c.to_end.assign(c.bodies.size(), SpkState{});
    for (std::size_t k = steps.size(); k-- > 0;) {
        c.to_end[k].position_km = add(steps[k].position_km, c.to_end[k + 1].position_km);
        c.to_end[k].velocity_km_s = add(steps[k].velocity_km_s, c.to_end[k + 1].velocity_km_s);
    }
    return c;
}

std::optional<SpkState> SpkKernelSet::find_state_j2000(int32_t target, int32_t observer, double tdb) const {
    const Chain a = build_chain(*this, target, tdb);
    const Chain b = build_chain(*this, observer, tdb);
    if (a.loops || b.loops) return std::nullopt;
    // The first body of the target's chain that the observer's chain reaches.
    for (std::size_t i = 0; i < a.bodies.size(); ++i) {
        // The body in a that comes first and is also in b is the nearest common centre. Equal
        // target and observer meet at index 0 on both sides and give a zero state.
        const auto j = std::find(b.bodies.begin(), b.bodies.end(), a.bodies[i]);
        if (j == b.bodies.end()) continue;
        const std::size_t jj = static_cast<std::size_t>(j - b.bodies.begin());
        // State relative to the meeting body = to_end[k] - to_end[meeting].
        SpkState out;
        // Taking to_end[i] away from to_end[0] removes the part of the chain beyond the meeting
        // body, which leaves the target relative to that body. The observer's chain is handled the
        // same way just below.
        const Vec3d pa = sub(a.to_end[0].position_km, a.to_end[i].position_km);
        const Vec3d va = sub(a.to_end[0].velocity_km_s, a.to_end[i].velocity_km_s);
        const Vec3d pb = sub(b.to_end[0].position_km, b.to_end[jj].position_km);
        const Vec3d vb = sub(b.to_end[0].velocity_km_s, b.to_end[jj].velocity_km_s);
        out.position_km = sub(pa, pb);
        out.velocity_km_s = sub(va, vb);
        return out;
    }
    return std::nullopt;
}

std::optional<SpkState> SpkKernelSet::find_state_b1950(int32_t target, int32_t observer, double tdb) const {
    std::optional<SpkState> s = find_state_j2000(target, observer, tdb);
    if (!s) return s;
    // This applies the fixed rotation for frame 2 to the J2000 result. An empty result is returned
    // above, before this rotation.
    const Mat3d m = *rotation_from_j2000(2);
    s->position_km = rotate(m, s->position_km);
    s->velocity_km_s = rotate(m, s->velocity_km_s);
    return s;
}

int32_t SpkKernelSet::uncovered_body(int32_t target, int32_t observer, double tdb) const {
    // The body whose chain ends short: the end of the target's chain unless
    // that is the barycentre, then the end of the observer's.
    int32_t end_target = target, end_observer = observer;
    for (int k = 0; k < max_chain; ++k) {
        const SpkSegment* s = segment_for(end_target, tdb);
        if (!s) break;
        end_target = s->centre;
    }
    for (int k = 0; k < max_chain; ++k) {
        const SpkSegment* s = segment_for(end_observer, tdb);
        if (!s) break;
        end_observer = s->centre;
    }
    // A target chain that reaches 0 did not break, so the break must be on the observer's side.
    if (end_target != 0) return end_target;
    return end_observer;
}

SpkState SpkKernelSet::state_b1950(int32_t target, int32_t observer, double tdb) const {
    std::optional<SpkState> s = find_state_b1950(target, observer, tdb);
    if (!s)
        stop_program({" No kernel holds body " + std::to_string(uncovered_body(target, observer, tdb)) + " at " +
                      calendar_text(tdb) + " TDB (state of " + std::to_string(target) + " relative to " +
                      std::to_string(observer) + ")"});
    return *s;
}

std::optional<double> SpkKernelSet::first_uncovered(int32_t target, int32_t observer, double first, double last,
                                                    double step_s) const {
    auto covered = [&](double t) { return find_state_j2000(target, observer, t).has_value(); };
    // Every later check must sit at or after a covered time, because `good` has to start out
    // covered for the bisection to work.
    if (!covered(first)) return first;
    double good = first;
    // A step of zero or less would never advance t, so it falls back to 60 s.
    const double step = step_s > 0 ? step_s : 60.0;
    for (double t = first; ; t += step) {
        // Clamping makes `last` itself the final sample. For example, first 0, last 150 and step
        // 60 sample 0, 60, 120 and 150.
        const double at = std::min(t, last);
        if (!covered(at)) {
            double bad = at;
            // This halves the gap between the last covered sample and the first uncovered one
            // until it is at most 1 ms. A 60 s gap takes 16 halvings (60/2^16 is about 0.0009).
            while (bad - good > 1e-3) {
                const double mid = 0.5 * (good + bad);
                (covered(mid) ? good : bad) = mid;
            }
            return bad;
        }
        good = at;
        if (at >= last) break;
    }
    return std::nullopt;
}

}  // namespace skelmar
