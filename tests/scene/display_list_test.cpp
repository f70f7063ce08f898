/*
 * Exercises the display list that turns field coordinates into screen points grouped into 1-based
 * polylines, with at most 4000 points. Each test fills a list with add_point through a fixture and
 * checks the stored point and polyline tables. It then checks what draw_display_list,
 * clear_display_list and erase_previous_picture send to a RecordingScreen. Drawing copies the list
 * into previous_picture, and clearing keeps that copy so a later erase can repaint the old strokes
 * in colour 0.
 */
#include "scene/display_list.hpp"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/program_stop.hpp"
#include "recording_screen.hpp"

namespace skelmar {
namespace {

using test::RecordingScreen;
using test::XY;
using test::xy;

// Scale 1, no offsets: pixels equal the rounded field coordinates, so the
// expected points can be written down by hand.
constexpr ScreenTransform unit_transform{1.0f, 0, 1.0f, 0};

class DisplayListTest : public ::testing::Test {
protected:
    // make_unique value-initialises the list, so both counts start at zero; the tests reach it
    // through the reference below.
    std::unique_ptr<DisplayList> owned = std::make_unique<DisplayList>();
    DisplayList& list = *owned;
    RecordingScreen screen;

    // Every fixture point goes through unit_transform; a pen-up point opens a new polyline and
    // takes its colour from that point.
    void add(float x, float y, int16_t colour, bool pen_up) { add_point(list, unit_transform, x, y, colour, pen_up); }
};

TEST_F(DisplayListTest, PenUpStartsPolylinesAndPenDownExtendsThem) {
    add(10, 20, 3, true);
    add(11.4f, 21.6f, 9, false);  // the colour of a continuing point is ignored
    add(30, 40, 5, true);
    add(31, 41, 0, false);
    add(32, 42, 0, false);
    ASSERT_EQ(list.point_count, 5);
    ASSERT_EQ(list.polyline_count, 2);
    // A PolylineRecord is {point count, first point index}: points 1 and 2 form polyline 1, and
    // points 3 to 5 form polyline 2.
    EXPECT_EQ(list.polylines[1], (PolylineRecord{2, 1}));
    EXPECT_EQ(list.polylines[2], (PolylineRecord{3, 3}));
    EXPECT_EQ(list.polyline_colour[1], 3);
    EXPECT_EQ(list.polyline_colour[2], 5);
    // Coordinates are rounded, not truncated: 11.4 becomes 11 and 21.6 becomes 22.
    EXPECT_EQ(xy(list.points[2]), (XY{11, 22}));
    EXPECT_EQ(xy(list.points[5]), (XY{32, 42}));
}

TEST_F(DisplayListTest, PointsUseTheTransformHeldWhenTheyAreAdded) {
    add_point(list, ScreenTransform{1.0f, 0, 1.0f, 0}, 100, 100, 2, true);
    add_point(list, ScreenTransform{0.5f, 10, 2.0f, -5}, 100, 100, 0, false);
    EXPECT_EQ(xy(list.points[1]), (XY{100, 100}));
    // The second point keeps its own transform, so the same field point (100, 100) lands somewhere
    // else than the first.
    EXPECT_EQ(xy(list.points[2]), (XY{55, 210}));
}

TEST_F(DisplayListTest, ClearEmptiesTheListButKeepsThePreviousPicture) {
    add(1, 1, 2, true);
    add(5, 1, 0, false);
    draw_display_list(list, screen);
    clear_display_list(list);
    EXPECT_EQ(list.point_count, 0);
    EXPECT_EQ(list.polyline_count, 0);
    // The copy made by the draw outlives the clear, and counting restarts so the next pen-up point
    // is polyline 1 at point 1.
    EXPECT_EQ(list.previous_picture.polyline_count, 1);
    add(7, 7, 4, true);
    EXPECT_EQ(list.polylines[1], (PolylineRecord{1, 1}));
}

TEST_F(DisplayListTest, ExactlyFourThousandPointsAreDrawn) {
    // 2000 two-point strokes fill the list to the last point.
    for (int i = 0; i < 2000; ++i) {
        // Stroke i starts at (i % 500, i / 500); the last one, i = 1999, runs from (499, 3) to
        // (499, 13).
        add(static_cast<float>(i % 500), static_cast<float>(i / 500), 1, true);
        add(static_cast<float>(i % 500), static_cast<float>(i / 500 + 10), 0, false);
    }
    ASSERT_EQ(list.point_count, 4000);
    draw_display_list(list, screen);
    ASSERT_EQ(screen.polylines.size(), 2000u);
    EXPECT_EQ(screen.polylines.back().points,
              (std::vector<XY>{{499, 3}, {499, 13}}));
    EXPECT_EQ(list.previous_picture.polyline_count, 2000);
}

TEST_F(DisplayListTest, EveryPolylineReachesTheScreenInOrderWithItsColour) {
    // 700 polylines of 1 to 5 points, more than the screen is handed at once.
    std::vector<std::string> expected_calls;
    std::vector<std::vector<XY>> expected_points;
    for (int i = 0; i < 700; ++i) {
        const int length = 1 + i % 5;
        const auto colour = static_cast<int16_t>(i % 16);
        std::vector<XY> points;
        for (int k = 0; k < length; ++k) {
            // Point k of polyline i sits at (i % 600, k + i / 600); only its first point is pen-up
            // and carries the colour.
            points.push_back({i % 600, k + i / 600});
            add(static_cast<float>(i % 600), static_cast<float>(k + i / 600), k == 0 ? colour : int16_t{0}, k == 0);
        }
        expected_calls.push_back("colour " + std::to_string(colour));
        // The screen is given segment counts, one fewer than the points, so a 3-point polyline is
        // logged as "polyline 2".
        expected_calls.push_back("polyline " + std::to_string(length - 1));
        expected_points.push_back(points);
    }
    draw_display_list(list, screen);
    std::vector<std::string> drawing(screen.calls.begin() + 2, screen.calls.end());  // after enter and clear
    EXPECT_EQ(drawing, expected_calls);
    ASSERT_EQ(screen.polylines.size(), expected_points.size());
    for (std::size_t i = 0; i < expected_points.size(); ++i) {
        EXPECT_EQ(screen.polylines[i].points, expected_points[i]) << i;
        EXPECT_EQ(screen.polylines[i].colour, static_cast<int16_t>(i % 16)) << i;
    }
}

TEST_F(DisplayListTest, TheNextPointAfterFourThousandEndsTheProgram) {
    // With a screen attached the overflow leaves graphics mode before it stops the program.
    list.screen = &screen;
    for (int i = 0; i < 4000; ++i) add(1, 1, 1, i % 7 == 0);
    try {
        // This 4001st point finds the list full.
        add(2, 2, 0, false);
        FAIL() << "no stop";
    } catch (const ProgramStop& stop) {
        EXPECT_EQ(stop.lines, std::vector<std::string>{" Scene too complicated - program terminated"});
        // The stop must report failure, so any nonzero status passes.
        EXPECT_NE(stop.exit_status, 0);
    }
    // The screen went back to text first, and nothing was stored.
    EXPECT_EQ(screen.screen_calls(), std::vector<std::string>{"leave"});
    EXPECT_EQ(list.point_count, 4000);
    // The last polyline began at point 3998 (i = 3997 is a multiple of 7) and was not extended.
    EXPECT_EQ(list.polylines[static_cast<std::size_t>(list.polyline_count)], (PolylineRecord{3, 3998}));
}

TEST_F(DisplayListTest, OverflowWithoutAScreenStillStops) {
    // Here list.screen stays unset, and every point opens its own polyline, filling both tables to
    // 4000.
    for (int i = 0; i < 4000; ++i) add(1, 1, 1, true);
    EXPECT_THROW(add(1, 1, 1, true), ProgramStop);
    EXPECT_EQ(list.polyline_count, 4000);
}

TEST_F(DisplayListTest, OnePointPolylineDrawsNothingAndDoesNotDisturbTheNext) {
    // This point makes polyline 1 with a single point.
    add(5, 5, 4, true);   // a lone pen-up point
    add(10, 10, 6, true);
    add(20, 10, 0, false);
    add(20, 30, 0, false);
    draw_display_list(list, screen);
    ASSERT_EQ(screen.polylines.size(), 2u);
    EXPECT_EQ(screen.polylines[0].points.size(), 1u);  // n = 0 segments: the device draws nothing
    EXPECT_EQ(screen.polylines[1].colour, 6);
    EXPECT_EQ(screen.polylines[1].points, (std::vector<XY>{{10, 10}, {20, 10}, {20, 30}}));
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"enter", "clear", "colour 4", "polyline 0", "colour 6",
                                                      "polyline 2"}));
}

// A pen-down point that finds no open polyline opens one anyway, with colour 0.
TEST_F(DisplayListTest, APenDownFirstPointOpensAnInvisiblePolyline) {
    // Producers always start with a pen-up point; a stray pen-down one must
    // not write outside the polyline table.
    add(1, 1, 5, false);
    add(2, 2, 0, false);
    EXPECT_EQ(list.polyline_count, 1);
    EXPECT_EQ(list.polylines[1], (PolylineRecord{2, 1}));
    EXPECT_EQ(list.polyline_colour[1], 0);
}

TEST_F(DisplayListTest, GraphicsIsEnteredOnlyOnTheFirstDrawing) {
    add(1, 1, 2, true);
    add(3, 3, 0, false);
    draw_display_list(list, screen);
    draw_display_list(list, screen);
    // screen_calls keeps only the enter, clear and leave calls, so two draws yield one enter and
    // one clear.
    EXPECT_EQ(screen.screen_calls(), (std::vector<std::string>{"enter", "clear"}));
}

TEST_F(DisplayListTest, AnEmptyListDrawsNothingAndKeepsThePreviousCopy) {
    add(1, 1, 2, true);
    add(3, 3, 0, false);
    draw_display_list(list, screen);
    clear_display_list(list);
    screen.reset();
    draw_display_list(list, screen);
    // An empty list sends not even enter or clear, and it does not overwrite previous_picture with
    // an empty copy.
    EXPECT_TRUE(screen.calls.empty());
    EXPECT_EQ(list.previous_picture.polyline_count, 1);
    EXPECT_EQ(xy(list.previous_picture.points[2]), (XY{3, 3}));
}

TEST_F(DisplayListTest, ErasingRedrawsTheDroppedPolylinesInColourZero) {
    add(1, 1, 2, true);
    add(9, 1, 0, false);
    add(1, 5, 3, true);
    add(9, 5, 0, false);
    add(9, 9, 0, false);
    add(1, 9, 4, true);
    add(1, 12, 0, false);
    draw_display_list(list, screen);
    clear_display_list(list);  // the next scene overwrites the list before the old picture is erased
    // Seven new points overwrite the first entries of the live tables, so the erase below has to
    // read from previous_picture.
    for (int k = 0; k < 7; ++k) add(100.0f + static_cast<float>(k), 100, 7, k == 0);
    screen.reset();

    // The third argument counts polylines to keep: with 1, polylines 2 and 3 of the old picture
    // are repainted.
    erase_previous_picture(list, screen, 1);
    // Colour 0 is set once for all the erased polylines, and each keeps its old segment count.
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"colour 0", "polyline 2", "polyline 1"}));
    EXPECT_EQ(screen.polylines[0].points, (std::vector<XY>{{1, 5}, {9, 5}, {9, 9}}));
    EXPECT_EQ(screen.polylines[1].points, (std::vector<XY>{{1, 9}, {1, 12}}));

    screen.reset();
    erase_previous_picture(list, screen, 3);  // keep all: nothing at all
    EXPECT_TRUE(screen.calls.empty());
}

}  // namespace
}  // namespace skelmar
