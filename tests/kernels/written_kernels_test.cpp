// Kernels written from known motions read back: every segment type, both
// byte orders, both identification words, several records per segment.
#include <gtest/gtest.h>

#include <string>

#include "kernels/daf_file.hpp"
#include "kernels/spk_kernel_set.hpp"
#include "kernels/spk_writer.hpp"
#include "known_motion.hpp"

namespace skelmar {
namespace {

using testing::day_s;

constexpr double t0 = -6.0e8;  // 1980

// Pairs a written segment with the motion it was built from and the largest errors allowed when it
// is read back.
struct Written {
    SpkSegment segment;
    StateFunction truth;
    double position_tolerance_km;
    double velocity_tolerance_km_s;
};

// One segment of each type over four days from t0 (body 1001 rel 10).
Written written_segment(int type) {
    // Types 2 and 3 fit the circular orbit in four one-day records, so reading back is only as
    // good as the fit, hence the 1e-6 km and 2e-9 km/s limits.
    if (type == 2 || type == 3) {
        const testing::CircularMotion orbit{4.0e5, 3.5 * day_s, t0};
        return {chebyshev_segment(type, 1001, 10, 1, t0, day_s, 4, 14, orbit), orbit, 1e-6, 2e-9};
    }
    if (type == 9 || type == 13) {
        // Degree 4 (Lagrange, odd window of 5) and degree 5 (Hermite, window of 3) are reproduced exactly.
        const testing::PolynomialMotion p = testing::polynomial_motion(t0, type == 9 ? 4 : 5);
        std::vector<double> epochs;
        // Steps grow with i because of the 1.3 power: the first is about 0.0071 day (617 s) and
        // the last about 0.040 day (3452 s), and i = 130 lands exactly on four days.
        for (int i = 0; i <= 130; ++i) epochs.push_back(t0 + 4 * day_s * std::pow(i / 130.0, 1.3));  // unequal steps
        // The polynomial is reproduced up to rounding, so the limits sit far above the expected
        // error.
        return {sampled_state_segment(type, 1001, 10, 1, epochs, type == 9 ? 4 : 3, p), p, 1e-5, 1e-10};
    }
    // Difference lines: a polynomial whose acceleration has degree below the order.
    const int order = type == 1 ? 7 : 12;
    const std::size_t dimension = type == 1 ? 15 : 18;
    // The scale multiplies every coefficient, constant term included.
    const testing::PolynomialMotion p = testing::polynomial_motion(t0, order + 1, type == 1 ? 1e-2 : 1e-5);
    std::vector<DifferenceLine> lines;
    // Eight lines at half-day spacing from t0 + 0.5 day to t0 + 4 days.
    for (int r = 1; r <= 8; ++r) {
        std::vector<double> steps;
        // Steps rise with j and r: for r = 1 they run from 3700 s at j = 1 to 45700 s at j = 15.
        for (std::size_t j = 1; j <= dimension; ++j) steps.push_back(3000.0 * static_cast<double>(j) + 700.0 * r);
        // Each line is built from the polynomial itself and its acceleration.
        lines.push_back(difference_line_from(t0 + r * 0.5 * day_s, steps, order, p,
                                             [&p](double t) { return p.acceleration(t); }));
    }
    return {difference_line_segment(type, 1001, 10, 1, t0, lines), p, 1e-5, 1e-10};
}

// Selects the byte order and which of the two identification words the writer puts in the file.
struct FileForm {
    bool big_endian;
    bool older_id;
};

class WrittenKernelTest : public ::testing::TestWithParam<std::tuple<int, FileForm>> {};

TEST_P(WrittenKernelTest, ReadsBackTheKnownMotion) {
    const auto [type, form] = GetParam();
    const Written w = written_segment(type);
    SpkWriteOptions options;
    options.big_endian = form.big_endian;
    options.older_id_word = form.older_id;
    const DafFile file = DafFile::parse("written.bsp", spk_file_bytes({w.segment}, options));
    EXPECT_EQ(file.big_endian(), form.big_endian);
    // The older form is identified by "NAIF/DAF", the newer by "DAF/SPK".
    EXPECT_EQ(file.id_word(), form.older_id ? "NAIF/DAF" : "DAF/SPK");
    SpkKernelSet set;
    set.add(file);
    ASSERT_EQ(set.segments().size(), 1u);
    EXPECT_EQ(set.segments()[0].type, type);
    double worst_p = 0, worst_v = 0;
    const double first = w.segment.first_tdb, last = w.segment.last_tdb;
    // 998 evenly spaced times including both ends; the ASSERT stops the case at the first time the
    // set cannot answer, and only the worst errors are compared.
    for (int i = 0; i <= 997; ++i) {
        const double t = first + (last - first) * i / 997.0;
        const std::optional<SpkState> got = set.find_state_j2000(1001, 10, t);
        ASSERT_TRUE(got.has_value()) << t;
        const SpkState want = w.truth(t);
        worst_p = std::max(worst_p, testing::distance(got->position_km, want.position_km));
        worst_v = std::max(worst_v, testing::distance(got->velocity_km_s, want.velocity_km_s));
    }
    EXPECT_LT(worst_p, w.position_tolerance_km) << "type " << type;
    EXPECT_LT(worst_v, w.velocity_tolerance_km_s) << "type " << type;
}

// Six types by four forms make 24 cases.
INSTANTIATE_TEST_SUITE_P(EveryTypeAndForm, WrittenKernelTest,
                         ::testing::Combine(::testing::Values(1, 2, 3, 9, 13, 21),
                                            ::testing::Values(FileForm{false, false}, FileForm{true, false},
                                                              FileForm{true, true}, FileForm{false, true})));

// The Hermite and Lagrange windows are really used: a degree the window
// cannot hold is not reproduced (so the exact results above are not luck).
TEST(WrittenKernel, InterpolationWindowsLimitTheDegree) {
    // A degree-7 polynomial sampled 0.1 day apart with a window argument of 3; at 1.234 days,
    // between samples, the error must exceed 1 m, or the exact results above would prove nothing.
    const testing::PolynomialMotion p = testing::polynomial_motion(t0, 7);
    std::vector<double> epochs;
    for (int i = 0; i <= 40; ++i) epochs.push_back(t0 + i * 0.1 * day_s);
    SpkKernelSet set;
    set.add(DafFile::parse("w.bsp", spk_file_bytes({sampled_state_segment(9, 5, 0, 1, epochs, 3, p)}, {})));
    const double t = t0 + 1.234 * day_s;
    EXPECT_GT(testing::distance(set.find_state_j2000(5, 0, t)->position_km, p(t).position_km), 1e-3);
}

// Many segments (more than one summary record) and a hundred-plus records
// (the epoch directories) keep their order and contents.
TEST(WrittenKernel, SummaryRecordChainAndDirectories) {
    std::vector<SpkSegment> segments;
    std::vector<testing::CircularMotion> orbits;
    // Each of the 60 segments has 150 records of 0.01 day, spanning 1.5 days, with a different
    // radius and phase so the segments can be told apart.
    for (int k = 0; k < 60; ++k) {
        orbits.push_back({1.0e5 + 1000.0 * k, 2.0 * day_s, t0, 0.1 * k});
        segments.push_back(chebyshev_segment(2, 2000 + k, 10, 1, t0, 0.01 * day_s, 150, 9, orbits.back()));
    }
    for (bool big : {false, true}) {
        SpkWriteOptions options;
        options.big_endian = big;
        SpkKernelSet set;
        set.add(DafFile::parse("many.bsp", spk_file_bytes(segments, options)));
        ASSERT_EQ(set.segments().size(), 60u);
        // Every seventh segment, k = 0, 7, ..., 56, checked at 1.377 days, inside the 1.5-day
        // span.
        for (int k = 0; k < 60; k += 7) {
            const double t = t0 + 1.377 * day_s;
            EXPECT_LT(testing::distance(set.find_state_j2000(2000 + k, 10, t)->position_km, orbits[static_cast<std::size_t>(k)](t).position_km), 1e-6);
        }
    }
}

// A trimmed copy of each type gives the same states over its span.
TEST(WrittenKernel, TrimmedSegmentsKeepTheirStates) {
    for (int type : {1, 2, 3, 9, 13, 21}) {
        const Written w = written_segment(type);
        // a and b fall inside the four-day span but off record boundaries for the one-day types.
        const double a = t0 + 1.3 * day_s, b = t0 + 2.2 * day_s;
        const SpkSegment cut = trimmed_segment(w.segment, a, b);
        EXPECT_LT(cut.words.size(), w.segment.words.size()) << type;
        SpkKernelSet whole, part;
        whole.add(DafFile::parse("whole.bsp", spk_file_bytes({w.segment}, {})));
        part.add(DafFile::parse("part.bsp", spk_file_bytes({cut}, {})));
        EXPECT_EQ(part.segments()[0].first_tdb, a);
        EXPECT_EQ(part.segments()[0].last_tdb, b);
        for (int i = 0; i <= 50; ++i) {
            const double t = a + (b - a) * i / 50.0;
            // EXPECT_EQ asks for bit-identical positions, so the trimmed copy must keep the
            // covering data unchanged.
            EXPECT_EQ(part.find_state_j2000(1001, 10, t)->position_km, whole.find_state_j2000(1001, 10, t)->position_km)
                << "type " << type << " at " << i;
        }
        // One second past b lies outside the trimmed span, so no state is found.
        EXPECT_FALSE(part.find_state_j2000(1001, 10, b + 1).has_value());
    }
}

}  // namespace
}  // namespace skelmar
