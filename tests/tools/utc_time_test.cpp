// Recipe times (UTC calendar text) to the files' ephemeris seconds and back.
#include <gtest/gtest.h>

#include "utc_time.hpp"

namespace skelmar::builder {
namespace {

// 1950-01-01 0 h is second 0; 1989-08-25 03:56:00 is 1251172560 s (the
// calendar worked example of the time scales, without its 32-bit day
// fraction); 2000-01-01 is Julian day 2451545 - 0.5, 18262 days after 1950.
TEST(UtcTime, CalendarSecondsOfKnownDates) {
    EXPECT_EQ(calendar_seconds({1950, 1, 1, 0, 0, 0}), 0.0);
    EXPECT_EQ(calendar_seconds({1989, 8, 25, 3, 56, 0}), 1251172560.0);
    EXPECT_EQ(calendar_seconds({2000, 1, 1, 0, 0, 0}), 18262 * 86400.0);
    EXPECT_EQ(calendar_seconds({1949, 12, 31, 0, 0, 0}), -86400.0);
}

// Universal to ephemeris time adds the viewer's ET - UTC: in August 1989,
// after the breakpoint of 1989-07-01 (the 19th), 39.184 + 20 = 59.184 s (the
// table has a leap second every July 1 from 1986 on); and comes back to the
// same fields.
TEST(UtcTime, EphemerisTimeRoundTrip) {
    UtcFields f;
    ASSERT_TRUE(parse_utc("1989-08-25 03:56:00", f));
    const double et = et_from_utc(f);
    EXPECT_NEAR(et - 1251172560.0, 59.184, 1e-5);
    const UtcFields back = utc_from_et(et);
    EXPECT_EQ(back.year, 1989);
    EXPECT_EQ(back.month, 8);
    EXPECT_EQ(back.day, 25);
    EXPECT_EQ(back.hour, 3);
    EXPECT_EQ(back.minute, 56);
    EXPECT_NEAR(back.second, 0.0, 1e-5);
    EXPECT_EQ(format_utc(back), "1989-08-25 03:56:00.0");
    EXPECT_FALSE(parse_utc("1989-08-25", f));
    EXPECT_FALSE(parse_utc("1989-08-25 03:56:00 UTC", f));
}

}  // namespace
}  // namespace skelmar::builder
