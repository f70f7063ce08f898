// Shared helpers of the events tests: the shipped missions as the build
// copies them, loaded from their own folder as the viewer loads them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ephemeris/time_scales.hpp"
#include "event_mission.hpp"
#include "event_search.hpp"

namespace skelmar::events::test {

namespace fs = std::filesystem;

inline fs::path missions_dir() { return fs::path(SKELMAR_BINARY_DIR) / "missions"; }

// Tests on the shipped missions run in the missions folder: the files are
// named relative to it and some are opened only when first needed.
class ShippedMissions : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = fs::current_path();
        fs::current_path(missions_dir());
    }
    void TearDown() override { fs::current_path(previous_); }
    static std::unique_ptr<EventMission> load_shipped(const std::string& control_file) {
        return load_event_mission(control_file);
    }

private:
    fs::path previous_;
};

// Every kind, over the whole span, at the step given.
inline SearchRequest whole_span(const EventMission& m, std::vector<EventKind> kinds, double step_s = 60) {
    SearchRequest r;
    r.start_s = m.span_start();
    r.end_s = m.span_end();
    r.step_s = step_s;
    r.kinds = std::move(kinds);
    return r;
}

// Ephemeris seconds of a UT "YYYY-MM-DD HH:MM[:SS[.s]]", by the calendar
// of the time scales (the tool's own parser is not used).
inline double ephemeris_time_of(const std::string& ut) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    double s = 0;
    const int n = std::sscanf(ut.c_str(), "%d-%d-%d %d:%d:%lf", &y, &mo, &d, &h, &mi, &s);
    EXPECT_GE(n, 5) << ut;
    const double whole = std::floor(s);
    const double u = calendar_to_seconds(CalendarFields{y - 1900, mo, d, h, mi, static_cast<int32_t>(whole)}) +
                     (s - whole);
    return u + et_minus_utc(u);
}

}  // namespace skelmar::events::test
