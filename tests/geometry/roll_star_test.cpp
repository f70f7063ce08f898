// Roll reference star schedules and the walk that finds the entry in effect.
#include "geometry/roll_star.hpp"
#include "geometry/roll_star_tables.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace skelmar {
namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (civil-calendar
// algorithm, independent of the program's own calendar code).
int64_t days_from_civil(int64_t y, int64_t m, int64_t d) {
    y -= m <= 2 ? 1 : 0;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Seconds from 1950 January 1, 0 h of a calendar date and time (the schedule's
// dates are its stored seconds read directly as calendar dates).
double seconds_1950(int y, int mo, int d, int h, int mi) {
    return static_cast<double>(days_from_civil(y, mo, d) - days_from_civil(1950, 1, 1)) * 86400.0 + h * 3600.0 +
           mi * 60.0;
}

using Code = FixedText<4>;

Vec3d widened(const Vec3f& v) { return {v[0], v[1], v[2]}; }

void expect_entry(const Vec3d& got, std::span<const RollStarEntry> table, int k, const std::string& where) {
    const Vec3d want = widened(table[static_cast<std::size_t>(k - 1)].direction);
    EXPECT_EQ(got, want) << where << ": expected entry " << k;
}

TEST(RollStar, Voyager1BeforeTheSecondEntryIsCanopusAndAfterTheLastIsEntry16) {
    MissionFrameState state;
    const auto table = voyager1_roll_stars();
    // 1979-03-06 03:22 is the second entry's minute; one minute before it and
    // long before the first entry the first entry (Canopus) holds.
    const Vec3d early = roll_star_at(state, Code("vgr1"), seconds_1950(1979, 3, 6, 3, 21));
    EXPECT_NEAR(early[0], -0.0603428, 1e-7);
    EXPECT_NEAR(early[1], 0.6034307, 1e-7);
    EXPECT_NEAR(early[2], -0.795129, 1e-7);
    expect_entry(roll_star_at(state, Code("vgr1"), seconds_1950(1970, 1, 1, 0, 0)), table, 1, "1970");
    // After 1982-03-31 18:20 (stored 18:20:10, so 18:21) the last entry holds.
    expect_entry(roll_star_at(state, Code("vgr1"), seconds_1950(1982, 3, 31, 18, 21)), table, 16, "1982-03-31 18:21");
    expect_entry(roll_star_at(state, Code("vgr1"), seconds_1950(1990, 1, 1, 0, 0)), table, 16, "1990");
    const Vec3d last = roll_star_at(state, Code("vgr1"), seconds_1950(1982, 4, 1, 0, 0));
    EXPECT_NEAR(last[0], -0.4542914, 1e-7);
    EXPECT_NEAR(last[1], -0.0473453, 1e-7);
    EXPECT_NEAR(last[2], -0.8895941, 1e-7);
}

// Stepping time up to an entry time and past it, then back: at the exact
// time the earlier entry holds when coming from below, the entry itself when
// coming from above.
TEST(RollStar, SteppingAcrossAnEntryTimeFromBelowAndFromAbove) {
    struct Case {
        const char* code;
        int k;  // entry whose time is crossed
    };
    const Case cases[] = {{"vgr1", 2}, {"vgr1", 9}, {"vgr1", 16}, {"vgr2", 2}, {"vgr2", 24}, {"vgr2", 30}};
    for (const Case& c : cases) {
        MissionFrameState state;
        const auto table = c.code == std::string("vgr1") ? voyager1_roll_stars() : voyager2_roll_stars();
        const double t = table[static_cast<std::size_t>(c.k - 1)].time;
        const std::string where = std::string(c.code) + " entry " + std::to_string(c.k);
        // Come from the start of the schedule.
        expect_entry(roll_star_at(state, Code(c.code), table[0].time), table, 1, where + " start");
        expect_entry(roll_star_at(state, Code(c.code), t - 1.0), table, c.k - 1, where + " 1 s before");
        expect_entry(roll_star_at(state, Code(c.code), t), table, c.k - 1, where + " at, from below");
        expect_entry(roll_star_at(state, Code(c.code), t + 1.0), table, c.k, where + " 1 s after");
        // The walk never leaves the index on the last entry, so at the last
        // entry's exact time the entry before it holds from either side.
        const int from_above = c.k == static_cast<int>(table.size()) ? c.k - 1 : c.k;
        expect_entry(roll_star_at(state, Code(c.code), t), table, from_above, where + " at, from above");
        expect_entry(roll_star_at(state, Code(c.code), t - 1.0), table, c.k - 1, where + " back 1 s before");
        expect_entry(roll_star_at(state, Code(c.code), t + 1.0), table, c.k, where + " forth again");
    }
}

// A jump back from later entries walks down until the entry time is not
// later than the time asked for, so landing exactly on an entry's time gives
// that entry itself, not the one before it.
TEST(RollStar, JumpingBackOntoAnEntryTimeGivesThatEntry) {
    struct Case {
        const char* code;
        int k;  // entry whose exact time is asked for
    };
    const Case cases[] = {{"vgr1", 2}, {"vgr1", 9}, {"vgr1", 15}, {"vgr2", 2}, {"vgr2", 24}, {"vgr2", 29}};
    for (const Case& c : cases) {
        const auto table = c.code == std::string("vgr1") ? voyager1_roll_stars() : voyager2_roll_stars();
        const std::string where = std::string(c.code) + " entry " + std::to_string(c.k);
        MissionFrameState state;
        // From beyond the last entry, several entries above k.
        expect_entry(roll_star_at(state, Code(c.code), table.back().time + 1.0e6), table,
                     static_cast<int>(table.size()), where + " after the last");
        expect_entry(roll_star_at(state, Code(c.code), table[static_cast<std::size_t>(c.k - 1)].time), table, c.k,
                     where + " at, jumping back");
    }
}

// The entry in effect at a time that is not an entry time is the last entry
// whose time is not later (the first entry before all of them); the walk must
// agree with that for any order of requests, long jumps included.
TEST(RollStar, WalkAgreesWithALinearScanForScatteredTimes) {
    for (const char* code : {"vgr1", "vgr2"}) {
        const auto table = code == std::string("vgr1") ? voyager1_roll_stars() : voyager2_roll_stars();
        MissionFrameState state;
        const double lo = table.front().time - 1.0e7;
        const double hi = table.back().time + 1.0e7;
        uint32_t seed = 12345;
        for (int i = 0; i < 3000; ++i) {
            seed = seed * 1664525u + 1013904223u;
            // Half the requests near an entry time (within a minute), half anywhere.
            double t;
            if (i % 2 == 0) {
                const std::size_t k = seed % table.size();
                t = table[k].time + (static_cast<double>(seed >> 8 & 0xffff) / 65535.0 - 0.5) * 120.0;
            } else {
                t = lo + (hi - lo) * (static_cast<double>(seed >> 8) / 16777216.0);
            }
            bool on_entry_time = false;
            int want = 1;
            for (std::size_t k = 0; k < table.size(); ++k) {
                if (table[k].time == t) on_entry_time = true;
                if (table[k].time <= t) want = static_cast<int>(k) + 1;
            }
            if (on_entry_time) continue;
            expect_entry(roll_star_at(state, Code(code), t), table, want, std::string(code) + " t=" + std::to_string(t));
        }
    }
}

TEST(RollStar, OtherCodesHaveTheSingleEntryWhateverTheTime) {
    MissionFrameState state;
    const auto table = default_roll_stars();
    for (const char* code : {"gll", "st", "xyz"})
        for (double t : {-1.0e10, 0.0, 1136073655.0, 2.0e9}) {
            const Vec3d v = roll_star_at(state, Code(code), t);
            expect_entry(v, table, 1, code);
        }
    EXPECT_NEAR(roll_star_at(state, Code("gll"), 0.0)[1], 0.6034313, 1e-7);
}

// The index is shared by every schedule: one left deep in the longer "vgr2"
// schedule must not read past the end of the shorter ones.
TEST(RollStar, SharedIndexFromALongerScheduleStaysInsideAShorterOne) {
    MissionFrameState state;
    const auto vgr2 = voyager2_roll_stars();
    const auto vgr1 = voyager1_roll_stars();
    roll_star_at(state, Code("vgr2"), vgr2.back().time + 1.0);
    EXPECT_GT(state.roll_star_index, 16);
    expect_entry(roll_star_at(state, Code("vgr1"), vgr1[4].time + 10.0), vgr1, 5, "vgr1 after vgr2");
    roll_star_at(state, Code("vgr2"), vgr2.back().time + 1.0);
    expect_entry(roll_star_at(state, Code("gll"), 0.0), default_roll_stars(), 1, "gll after vgr2");
}

// Every stored direction is a unit vector to the precision of its seven
// digits, and every schedule runs forward in time: a slip in transcribing a
// digit shows here.
TEST(RollStarTables, EntriesAreUnitVectorsInTimeOrder) {
    for (auto table : {voyager1_roll_stars(), voyager2_roll_stars(), default_roll_stars()}) {
        for (std::size_t k = 0; k < table.size(); ++k) {
            const Vec3f& v = table[k].direction;
            const double norm = std::sqrt(double(v[0]) * v[0] + double(v[1]) * v[1] + double(v[2]) * v[2]);
            EXPECT_NEAR(norm, 1.0, 2e-6) << "entry " << k + 1;
            if (k > 0) {
                EXPECT_GT(table[k].time, table[k - 1].time) << "entry " << k + 1;
            }
        }
    }
    EXPECT_EQ(voyager1_roll_stars().size(), 16u);
    EXPECT_EQ(voyager2_roll_stars().size(), 30u);
    EXPECT_EQ(default_roll_stars().size(), 1u);
}

// Each stored time read as a calendar date gives the minute listed with it.
TEST(RollStarTables, StoredTimesFallInTheirListedMinutes) {
    struct Date {
        int y, mo, d, h, mi;
    };
    const std::vector<Date> vgr1 = {
        {1977, 9, 5, 16, 49},  {1979, 3, 6, 3, 22},    {1979, 4, 6, 3, 18},   {1979, 10, 16, 14, 1},
        {1979, 10, 17, 3, 34}, {1980, 3, 31, 22, 26},  {1980, 4, 4, 1, 52},   {1980, 7, 23, 0, 10},
        {1980, 7, 23, 0, 53},  {1980, 11, 11, 17, 12}, {1980, 11, 13, 6, 2},  {1980, 11, 13, 9, 48},
        {1980, 12, 19, 5, 57}, {1981, 5, 14, 20, 47},  {1981, 12, 17, 19, 50}, {1982, 3, 31, 18, 20}};
    const std::vector<Date> vgr2 = {
        {1977, 8, 26, 10, 19}, {1977, 10, 31, 22, 50}, {1977, 11, 29, 23, 20}, {1979, 7, 11, 14, 6},
        {1979, 7, 14, 22, 58}, {1981, 1, 15, 17, 33},  {1981, 1, 16, 1, 34},   {1981, 5, 5, 3, 27},
        {1981, 5, 6, 15, 25},  {1981, 5, 6, 23, 47},   {1981, 8, 13, 8, 13},   {1981, 8, 15, 9, 46},
        {1981, 8, 24, 8, 34},  {1981, 8, 26, 8, 14},   {1981, 9, 4, 2, 10},    {1981, 9, 5, 3, 54},
        {1981, 9, 29, 21, 9},  {1981, 10, 20, 0, 11},  {1981, 11, 2, 18, 54},  {1981, 11, 5, 20, 26},
        {1983, 6, 6, 18, 50},  {1983, 6, 16, 18, 21},  {1983, 11, 9, 21, 28},  {1983, 11, 9, 21, 30},
        {1985, 11, 1, 0, 0},   {1986, 1, 22, 11, 56},  {1986, 1, 24, 23, 33},  {1986, 1, 26, 11, 43},
        {1986, 1, 26, 12, 18}, {1986, 2, 24, 14, 0}};
    const std::vector<Date> other = {{1986, 1, 1, 0, 0}};
    auto check = [](std::span<const RollStarEntry> table, const std::vector<Date>& dates, const char* name) {
        ASSERT_EQ(table.size(), dates.size()) << name;
        for (std::size_t k = 0; k < table.size(); ++k) {
            const Date& d = dates[k];
            const double start = seconds_1950(d.y, d.mo, d.d, d.h, d.mi);
            EXPECT_GE(table[k].time, start) << name << " entry " << k + 1;
            EXPECT_LT(table[k].time, start + 60.0) << name << " entry " << k + 1;
        }
    };
    check(voyager1_roll_stars(), vgr1, "vgr1");
    check(voyager2_roll_stars(), vgr2, "vgr2");
    check(default_roll_stars(), other, "other");
}

}  // namespace
}  // namespace skelmar
