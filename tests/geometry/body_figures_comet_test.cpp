// Comet nucleus and tail factors against values worked by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/comet_factors.hpp"
#include "state/body_constants.hpp"

namespace skelmar {
namespace {

// Distance in AU and time in days from the comet epoch, with the activity coefficients a and c the
// test expects for that time.
struct CometCase {
    const char* what;
    double distance_au;
    double days_from_epoch;
    double a, c;  // activity coefficients expected for that time
};

TEST(CometFactors, ActivityAndScalesFollowTheDistanceAndTime) {
    BodyConstants k;
    k.comet_scale = {5.0f, 40.0f};
    k.comet_epoch = 1.0e9;
    const CometCase cases[] = {
        {"long before the epoch", 2.0, -10, 0.1, 0.9},
        {"at the epoch", 1.0, 0, 0.55, 1.0},
        {"two days after", 0.8, 2, 0.85, 1.0 + 2.0 / 30},
        {"just inside the linear span", 1.2, -3, 0.1, 0.9},
        {"long after the epoch", 0.6, 50, 1.0, 1.1},
    };
    for (const CometCase& c : cases) {
        // Activity g = a·exp(-(2.5(c - r))²). For example, at the epoch r = 1, a = 0.55 and c = 1
        // give g = 0.55, so tail_length = 40 × 0.55 = 22.
        const double g = c.a * std::exp(-std::pow(2.5 * (c.c - c.distance_au), 2));
        // Distance goes to km at 149600000 km per AU, and days go to seconds.
        const CometFactors f = comet_factors(c.distance_au * 149600000.0, k.comet_epoch + c.days_from_epoch * 86400.0,
                                             k.comet_scale, k.comet_epoch);
        EXPECT_NEAR(f.comet_size_factor, 1.0 / c.distance_au, 1e-5) << c.what;
        // The spread grows from 1/r toward 5/r as g rises from 0 to 1.
        EXPECT_NEAR(f.tail_spread, ((5.0 - 1.0) * g + 1.0) / c.distance_au, 1e-4) << c.what;
        EXPECT_NEAR(f.tail_length, 40.0 * g, 1e-4) << c.what;
    }
}

}  // namespace
}  // namespace skelmar
