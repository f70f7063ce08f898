// The three camera frame squares.
#include "geometry/frame_boxes.hpp"

#include <gtest/gtest.h>

namespace skelmar {
namespace {

// The field of view spans the 700-unit window, so a frame as wide as the
// field is a square on the window edge (162..862, 34..734), one a little
// wider is not drawn, and the start-up field of 6.1 inner widths puts the
// inner square at 350 / 6.1 = 57.377 units half-side.
TEST(FrameBoxes, WidthsAgainstTheFieldWindow) {
    const float fov = 0.0256f;  // rad
    const FrameBoxes boxes = update_frame_boxes({fov / 6.1f, fov, fov * 1.001f}, fov);
    EXPECT_NEAR(boxes[0].corner_x, 512.0f - 57.377f, 1e-3f);
    EXPECT_NEAR(boxes[0].corner_y, 384.0f - 57.377f, 1e-3f);
    EXPECT_NEAR(boxes[0].side, 114.754f, 1e-3f);
    EXPECT_NEAR(boxes[1].corner_x, 162.0f, 1e-3f);
    EXPECT_NEAR(boxes[1].corner_y, 34.0f, 1e-3f);
    EXPECT_NEAR(boxes[1].side, 700.0f, 1e-3f);
    EXPECT_EQ(boxes[2].corner_x, 0.0f);
}

// Equal widths are drawn whatever rounding does to 350 w / w; 0.001 units
// past the edge (about 3 parts in a million) the square is dropped.
TEST(FrameBoxes, AWidthEqualToTheFieldIsAlwaysDrawnOnTheEdge) {
    for (int i = 1; i <= 2000; ++i) {
        const float w = 1.0e-4f * static_cast<float>(i) * 1.0137f;
        const FrameBoxes boxes = update_frame_boxes({w, w, w * (1.0f + 1.0e-5f)}, w);
        EXPECT_NE(boxes[0].corner_x, 0.0f) << w;
        EXPECT_NEAR(boxes[0].corner_x, 162.0f, 1e-3f) << w;
        EXPECT_EQ(boxes[2].corner_x, 0.0f) << w;
    }
}

// The widths are multiplied by 350 once and kept, and each half-side is that
// product over the field of view, in 32 bits. The order shows in the last
// place: for a width of 0.0013 rad in a field of 0.0256 rad, 350 w / fov is
// 17.773439 while 350 (w / fov) would be 17.7734375.
TEST(FrameBoxes, HalfSideIsTheKeptProductOverTheField) {
    const float w = 0.0013f, fov = 0.0256f;
    const float kept = 350.0f * w;
    const float h = kept / fov;
    ASSERT_NE(h, 350.0f * (w / fov));
    const FrameBoxes boxes = update_frame_boxes({w, w, w}, fov);
    EXPECT_EQ(boxes[0].side, 2.0f * h);
    EXPECT_EQ(boxes[0].corner_x, 512.0f - h);
    EXPECT_EQ(boxes[0].corner_y, 384.0f - h);
}

}  // namespace
}  // namespace skelmar
