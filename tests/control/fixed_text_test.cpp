/*
 * Checks that a four-character code compares as if padded with blanks and is case-sensitive, that
 * longer text is cut at the width, and that the change copies of a fresh ProgramState differ from
 * its view settings.
 */
#include "control/fixed_text.hpp"
#include "control/state.hpp"

#include <gtest/gtest.h>

namespace skelmar {
namespace {

TEST(FixedText, MissionCodesCompareBlankPadded) {
    FixedText<4> code("st");
    EXPECT_TRUE(code == "st  ");
    EXPECT_TRUE(code == "st");
    EXPECT_FALSE(code == "ST");
    // "stx" fails on its third character, where the stored code holds a blank.
    EXPECT_FALSE(code == "stx");
    EXPECT_EQ(FixedText<4>("vgr1x").trimmed(), "vgr1");  // longer text is cut at the width
}

TEST(ProgramState, ChangeCopiesDifferFromInitialSettings) {
    ProgramState s;
    EXPECT_NE(s.copies.observer_mode, s.view.observer_mode);
    EXPECT_NE(s.copies.star_limit_milli, s.view.star_limit_milli);
    EXPECT_NE(s.copies.resolution_step, s.view.resolution_step);
    EXPECT_NE(s.copies.grid_mode, s.view.grid_mode);
    EXPECT_NE(s.copies.field_rotation, s.view.field_rotation);
    EXPECT_NE(s.copies.offset_ra, s.view.offset_ra);
}

}  // namespace
}  // namespace skelmar
