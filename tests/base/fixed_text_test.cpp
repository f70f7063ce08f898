#include "base/fixed_text.hpp"

#include <gtest/gtest.h>

namespace skelmar {
namespace {

TEST(FixedText, MissionCodesCompareBlankPadded) {
    FixedText<4> code("st");
    EXPECT_TRUE(code == "st  ");
    EXPECT_TRUE(code == "st");
    EXPECT_FALSE(code == "ST");
    EXPECT_FALSE(code == "stx");
    EXPECT_EQ(FixedText<4>("vgr1x").trimmed(), "vgr1");  // longer text is cut at the width
    EXPECT_EQ(FixedText<80>("v1j.ctr").trimmed(), "v1j.ctr");
}

}  // namespace
}  // namespace skelmar
