/*
 * Checks that set_initial_values derives the starting view from the loaded mission. The target
 * slot is one past the satellite count. North-up and the default twist follow from the mission
 * code and body number. Each change copy starts unequal to its view value. loaded fills only the
 * mission, constants and time fields these rules read, then calls set_initial_values once.
 */
#include "viewer/initial_values.hpp"

#include <gtest/gtest.h>

namespace skelmar {
namespace {

// The first frame width, 0.0074, is the one the field of view is built from: the expected value
// below is 6.1 times it. current_time is set so the test can see it copied into previous_time.
ProgramState loaded(const char* code, int32_t body_number, int32_t satellites) {
    ProgramState s;
    s.mission.mission_code.assign(code);
    s.mission.body_number = body_number;
    s.mission.frame_width = {0.0074f, 0.055f, 0.2f};
    s.constants.satellite_count = satellites;
    s.time.current_time = 1.25e9;
    set_initial_values(s);
    return s;
}

TEST(InitialValues, DependOnTheMission) {
    // The target is always sats + 1: "vgr2" with 8 satellites aims at slot 9. Both "st" and "st  "
    // get the twist half_pi, so trailing blanks in the code do not change the case.
    struct Case { const char* code; int32_t body; int32_t sats; int32_t target; int32_t north_up; int32_t comet; float twist; };
    const Case cases[] = {
        {"vgr2", 8, 8, 9, 0, 0, 0.0f},
        {"vgr1", 6, 0, 1, 0, 0, 0.0f},  // no satellites: the central body is slot 1
        {"st", 5, 16, 17, 0, 0, static_cast<float>(half_pi)},
        {"st  ", 9, 1, 2, 1, 0, static_cast<float>(half_pi)},
        {"gll", 16, 1, 2, 1, 1, 0.0f},   // a comet with its nucleus as satellite 1
    };
    for (const auto& c : cases) {
        const ProgramState s = loaded(c.code, c.body, c.sats);
        EXPECT_EQ(s.view.target_slot, c.target) << c.code;
        EXPECT_EQ(s.view.north_up, c.north_up) << c.code;
        // The copy holds the opposite of north_up, so the first cycle pass sees a change in it.
        EXPECT_EQ(s.copies.north_up, 1 - c.north_up) << c.code;
        EXPECT_EQ(s.constants.is_comet, c.comet) << c.code;
        EXPECT_EQ(s.default_twist, c.twist) << c.code;
        EXPECT_EQ(s.view.field_of_view, 6.1f * 0.0074f) << c.code;
        EXPECT_EQ(s.time.previous_time, 1.25e9);
        EXPECT_FALSE(s.time.started);
    }
}

TEST(InitialValues, EveryChangeCopyForcesTheFirstPass) {
    const ProgramState s = loaded("vgr2", 8, 8);
    // Each copy differs from its view value, so every change test in the first pass fires.
    EXPECT_NE(s.copies.observer_mode, s.view.observer_mode);
    EXPECT_NE(s.copies.target_slot, s.view.target_slot);
    EXPECT_NE(s.copies.offset_ra, s.view.offset_ra);
    EXPECT_NE(s.copies.offset_colat, s.view.offset_colat);
    EXPECT_NE(s.copies.field_rotation, s.view.field_rotation);
    EXPECT_NE(s.copies.north_up, s.view.north_up);
    EXPECT_NE(s.copies.field_of_view, s.view.field_of_view);
    EXPECT_NE(s.copies.star_limit_milli, s.view.star_limit_milli);
    EXPECT_NE(s.copies.resolution_step, s.view.resolution_step);
    EXPECT_NE(s.copies.grid_mode, s.view.grid_mode);
    EXPECT_NE(s.copies.external_distance, s.view.external_distance);
}

}  // namespace
}  // namespace skelmar
