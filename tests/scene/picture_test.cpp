#include "scene/picture.hpp"

#include <memory>

#include <gtest/gtest.h>

#include "recording_screen.hpp"

namespace skelmar {
namespace {

using test::RecordingScreen;
using test::RecordingStatus;

constexpr ScreenTransform unit_transform{1.0f, 0, 1.0f, 0};

// Scenes of a given number of points, as a run of short strokes, and the
// picture replacement between them.
class ReplacePictureTest : public ::testing::Test {
protected:
    std::unique_ptr<DisplayList> owned = std::make_unique<DisplayList>();
    DisplayList& list = *owned;
    RecordingScreen screen;
    RecordingStatus status;
    ViewSettings view;  // trace off, labels 2

    void build_scene(int points) {
        clear_display_list(list);
        for (int k = 0; k < points; ++k) {
            add_point(list, unit_transform, static_cast<float>(k % 300), static_cast<float>(k / 300), 1,
                      k % 5 == 0);
        }
    }
    // Draws a scene and returns the screen calls and status calls it caused.
    void show(int points, int32_t graphics_lost = 0) {
        build_scene(points);
        screen.reset();
        status.calls.clear();
        replace_picture(list, screen, status, view, graphics_lost);
    }
    int erased_polylines() const {
        int n = 0;
        for (const auto& p : screen.polylines) n += p.colour == 0 ? 1 : 0;
        return n;
    }
};

TEST_F(ReplacePictureTest, FirstPictureEntersGraphicsAndRemovesNothing) {
    show(200);
    EXPECT_EQ(screen.screen_calls(), (std::vector<std::string>{"enter", "clear"}));
    EXPECT_EQ(erased_polylines(), 0);
    EXPECT_EQ(screen.polylines.size(), 40u);
    EXPECT_EQ(status.calls, std::vector<std::string>{"write status"});
}

TEST_F(ReplacePictureTest, SmallNewListErasesLineByLineLargeOneClears) {
    show(20);  // previous picture: 4 polylines
    show(149);
    EXPECT_TRUE(screen.screen_calls().empty());
    EXPECT_EQ(erased_polylines(), 4);
    // The erasing comes before any of the new picture is drawn.
    EXPECT_EQ(screen.calls.front(), "colour 0");

    show(150);  // decided on the new list, not on the 149 points being removed
    EXPECT_EQ(screen.screen_calls(), std::vector<std::string>{"clear"});
    EXPECT_EQ(erased_polylines(), 0);
    EXPECT_EQ(screen.calls.front(), "clear");
}

TEST_F(ReplacePictureTest, TraceOnAccumulatesAndSwitchingItOffClearsOnce) {
    show(10);
    view.erase_previous = 0;
    for (int i = 0; i < 3; ++i) {
        show(10);
        EXPECT_TRUE(screen.screen_calls().empty());
        EXPECT_EQ(erased_polylines(), 0);
    }
    view.erase_previous = 1;
    show(10);  // the traced pictures cannot be erased line by line
    EXPECT_EQ(screen.screen_calls(), std::vector<std::string>{"clear"});
    EXPECT_EQ(erased_polylines(), 0);
    show(10);  // back to line-by-line erasing
    EXPECT_TRUE(screen.screen_calls().empty());
    EXPECT_EQ(erased_polylines(), 2);
}

TEST_F(ReplacePictureTest, TextScreenUseEntersGraphicsAgain) {
    show(10);
    show(10, 1);
    EXPECT_EQ(screen.screen_calls(), std::vector<std::string>{"enter"});
    EXPECT_EQ(erased_polylines(), 0);
    // Trace on cannot keep a picture the text screen has replaced: graphics
    // is entered again (the dispatcher also switches trace off then).
    view.erase_previous = 0;
    show(10, 1);
    EXPECT_EQ(screen.screen_calls(), std::vector<std::string>{"enter"});
    show(10);
    EXPECT_TRUE(screen.screen_calls().empty());
    // Trace on, then a text-screen command (which also ends the trace): the
    // fresh graphics screen is all that is needed, for a small list as for a
    // large one; clearing the text screen instead would lose the picture.
    view.erase_previous = 1;
    show(10, 1);
    EXPECT_EQ(screen.screen_calls(), std::vector<std::string>{"enter"});
    EXPECT_EQ(erased_polylines(), 0);
    show(200, 1);
    EXPECT_EQ(screen.screen_calls(), std::vector<std::string>{"enter"});
}

TEST_F(ReplacePictureTest, LabelsOffBlanksTheStatusLinesOnce) {
    show(10);
    view.label_level = 0;
    show(10);
    EXPECT_EQ(status.calls, std::vector<std::string>{"clear status"});
    show(10);
    EXPECT_TRUE(status.calls.empty());
    view.label_level = 1;
    show(10);
    EXPECT_EQ(status.calls, std::vector<std::string>{"write status"});
}

TEST_F(ReplacePictureTest, LabelsOffWithAClearedScreenNeedsNoBlanking) {
    show(10);
    view.label_level = 0;
    show(150);
    EXPECT_EQ(screen.screen_calls(), std::vector<std::string>{"clear"});
    EXPECT_TRUE(status.calls.empty());
}

TEST_F(ReplacePictureTest, AnEmptySceneLeavesThePreviousCopyToBeErasedAgain) {
    show(10);
    show(0);
    EXPECT_EQ(erased_polylines(), 2);
    show(10);  // the copy still describes the last non-empty picture
    EXPECT_EQ(erased_polylines(), 2);
}

}  // namespace
}  // namespace skelmar
