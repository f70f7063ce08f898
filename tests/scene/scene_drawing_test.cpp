// The scene drawing stage: what it adds to the display list and in which
// order, the Sun symbol, limb outlines, frames or apertures, labels on
// objects by label level, and the status lines it has written.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/host_port.hpp"
#include "scene/object_label.hpp"
#include "scene/sun_symbol.hpp"
#include "scene/limb.hpp"
#include "scene_drawing_rig.hpp"

namespace skelmar {
namespace {

using test::ListPolyline;
using test::XY;

struct Head {
    int colour;
    XY first;
    std::size_t points;
};

void expect_heads(const std::vector<ListPolyline>& got, const std::vector<Head>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].colour, want[i].colour) << "polyline " << i + 1;
        EXPECT_EQ(got[i].points.front(), want[i].first) << "polyline " << i + 1;
        EXPECT_EQ(got[i].points.size(), want[i].points) << "polyline " << i + 1;
    }
}

// One star of magnitude 4.5 (class A: colour 3), the Sun, a planet with an
// oblique elliptic outline, two of three frames: every element in its place
// in the list. First points follow from the glyph tables of the stroke font
// (S starts at (7, 0), U at (0, 0), N at (0, 10), digits 4 and 6 at (0, 0),
// 5 at (7, 0), 1 at (4, 0), R at (0, 10); cells 12 units apart on EGA).
class SceneOrder : public ::testing::Test {
protected:
    void SetUp() override {
        r.add_star(300, 300, 10, 3, 45);
        r.state->scene.sun_disc = SunDisc{1, 700, 200, 20};
        DrawnBody& planet = r.add_body(1, 512, 384, 1);  // no satellites: slot 1 is the central body
        planet.limb_matrix(1, 1) = 40;
        planet.limb_matrix(1, 2) = 10;
        planet.limb_matrix(2, 1) = 0;
        planet.limb_matrix(2, 2) = 20;
        r.boxes[0] = FrameBox{412, 284, 200};
        r.boxes[1] = FrameBox{0, 0, 0};  // wider than the field: not drawn
        r.boxes[2] = FrameBox{312, 184, 400};
    }
    test::SceneRig r;

    // Star symbol, Sun, limb, centre cross and frames: the part that does
    // not depend on the label level.
    static std::vector<Head> picture_heads() {
        return {
            {3, {310, 300}, 2}, {3, {305, 309}, 2}, {3, {295, 309}, 2},  // star arms at 0, 60, 120 degrees
            {6, {720, 200}, 2}, {6, {710, 217}, 2}, {6, {690, 217}, 2},  // the Sun's
        };
    }
    static std::vector<Head> after_sun_heads() {
        return {
            {1, {502, 364}, 5},                      // limb from -90 degrees: (512, 384) + L (0, -1)
            {2, {507, 384}, 2}, {2, {512, 379}, 2},  // centre cross
            {2, {412, 284}, 5}, {2, {312, 184}, 5},  // inner and outer frames
        };
    }
};

TEST_F(SceneOrder, EveryElementInItsPlaceAtLabelLevelTwo) {
    r.draw();
    std::vector<Head> want = picture_heads();
    // "SUN" from the far end of the first stroke, (680, 200).
    want.insert(want.end(), {{2, {687, 200}, 6}, {2, {692, 200}, 4}, {2, {704, 210}, 4}});
    const auto rest = after_sun_heads();
    want.insert(want.end(), rest.begin(), rest.end());
    // Star label "45" at the star's centre, then the planet's "6 R 1".
    want.insert(want.end(), {{2, {300, 300}, 5}, {2, {319, 300}, 6}, {2, {512, 384}, 5}, {2, {524, 394}, 6},
                             {2, {540, 384}, 2}});
    expect_heads(r.polylines(), want);

    // The outline and the frames point by point.
    const auto p = r.polylines();
    EXPECT_EQ(p[9].points, (std::vector<XY>{{502, 364}, {552, 384}, {522, 404}, {472, 384}, {502, 364}}));
    EXPECT_EQ(p[12].points, (std::vector<XY>{{412, 284}, {612, 284}, {612, 484}, {412, 484}, {412, 284}}));
    EXPECT_EQ(p[13].points, (std::vector<XY>{{312, 184}, {712, 184}, {712, 584}, {312, 584}, {312, 184}}));
}

TEST_F(SceneOrder, LabelLevelOneDrawsNoLabelsOnObjectsButTheStatusLines) {
    r.state->view.label_level = 1;
    StatusValues v;
    v.ut_fields = {89, 8, 25, 3, 56, 0};
    r.draw(v);
    std::vector<Head> want = picture_heads();
    const auto rest = after_sun_heads();
    want.insert(want.end(), rest.begin(), rest.end());
    expect_heads(r.polylines(), want);
    const auto rows = displayed_text(r.rig.machine);
    EXPECT_EQ(rows[0].substr(21, 25), " UT=89  8 25  3 56  0   K");
    EXPECT_EQ(rows[24].substr(19, 8), " RA DEC=");
}

TEST_F(SceneOrder, LabelLevelZeroDrawsNeitherAndBlanksLinesLeftFromBefore) {
    r.state->view.label_level = 1;
    r.draw();
    r.state->view.label_level = 0;
    r.draw();  // small list, trace off: erased line by line, status lines blanked
    std::vector<Head> want = picture_heads();
    const auto rest = after_sun_heads();
    want.insert(want.end(), rest.begin(), rest.end());
    expect_heads(r.polylines(), want);
    const auto rows = displayed_text(r.rig.machine);
    EXPECT_EQ(rows[0], std::string(80, ' '));
    EXPECT_EQ(rows[24], std::string(80, ' '));
}

TEST_F(SceneOrder, StatusLinesOnRowsTwoAndTwentyFourAtVerticalFactorPointNine) {
    r.vertical_adjustment = 0.9f;
    r.draw();
    const auto rows = displayed_text(r.rig.machine);
    EXPECT_EQ(rows[1].substr(21, 4), " UT=");
    EXPECT_EQ(rows[23].substr(19, 8), " RA DEC=");
    EXPECT_EQ(rows[0].substr(21, 4), "    ");
}

// Telescope with an inner frame of 0.0001 rad: the apertures replace the
// frames; 0.0002 rad keeps the frames; other missions always have frames.
TEST_F(SceneOrder, FramesOrApertures) {
    struct Case {
        const char* mission;
        float inner_rad;
        bool apertures;
    };
    for (const Case c : {Case{"st", 0.0001f, true}, Case{"st", 0.0002f, false}, Case{"gll", 0.0001f, false}}) {
        test::SceneRig fresh;
        fresh.state->mission.mission_code.assign(c.mission);
        fresh.state->mission.frame_width[0] = c.inner_rad;
        fresh.state->view.label_level = 0;
        fresh.stars->sky_projection.units_per_radian = 700.0f / (6.1f * c.inner_rad);
        fresh.boxes[0] = FrameBox{412, 284, 200};
        fresh.draw();
        bool frame = false, marker = false;
        for (const ListPolyline& p : fresh.polylines()) {
            frame = frame || p.points.front() == XY{412, 284};
            marker = marker || p.colour == aperture_marker_colour;
        }
        EXPECT_EQ(frame, !c.apertures) << c.mission << " " << c.inner_rad;
        EXPECT_EQ(marker, c.apertures) << c.mission << " " << c.inner_rad;
    }
}

// Slot numbers 1..3 satellites (Io 501, Europa 502 and a twelfth moon 512)
// of body 5, slot 4 the central body, slot 5 the spacecraft.
TEST(ObjectLabels, NumberOrSpacecraftThenRank) {
    test::PenRig pr;
    BodyConstants k;
    k.satellite_count = 3;
    k.sat_id = {0, 501, 502, 512};
    DrawnBodyTable t;
    auto add = [&](int16_t slot, float x, float y, int32_t rank) {
        t.count = static_cast<int16_t>(t.count + 1);
        DrawnBody& b = t.body[static_cast<std::size_t>(t.count)];
        b.slot = slot;
        b.x = x;
        b.y = y;
        b.range_rank = rank;
    };
    add(1, 300, 300, 2);   // 1 R 2
    add(2, 100, 300, 3);   // centre left of the window: no label
    add(3, 400, 500, 12);  // 12 R 12
    add(4, 512, 384, 1);   // 5 R 1
    add(5, 600, 200, 4);   // S C R 4
    draw_body_labels(pr.pen, t, k, 5);
    expect_heads(pr.polylines(), {
                                     {2, {304, 300}, 2}, {2, {312, 310}, 6}, {2, {324, 300}, 6},
                                     {2, {404, 500}, 2}, {2, {412, 500}, 6}, {2, {424, 510}, 6},
                                     {2, {440, 500}, 2}, {2, {448, 500}, 6},
                                     {2, {519, 384}, 6}, {2, {524, 394}, 6}, {2, {540, 384}, 2},
                                     {2, {607, 200}, 6}, {2, {619, 200}, 4}, {2, {624, 210}, 6}, {2, {636, 200}, 5},
                                 });
}

TEST(ObjectLabels, CentralBodyFifteenHasNoLabelAtAll) {
    test::PenRig pr;
    BodyConstants k;  // no satellites: slot 1 is the central body
    DrawnBodyTable t;
    t.count = 1;
    t.body[1].slot = 1;
    t.body[1].x = 512;
    t.body[1].y = 384;
    t.body[1].range_rank = 1;
    draw_body_labels(pr.pen, t, k, 15);
    EXPECT_EQ(pr.list->polyline_count, 0);
    draw_body_labels(pr.pen, t, k, 16);  // another comet: "16 R 1"
    EXPECT_EQ(pr.list->polyline_count, 4);
}

// Numbers of 100 or more keep only their last two digits, a zero tens digit
// still left out: satellite 1012 ranked 100th is "12 R 0", a comet's central
// body 116 ranked 105th is "16 R 5". Glyph starts: 1 (4, 0), 2 (0, 0),
// R (0, 10), 0 (0, 0), 6 (0, 0), 5 (7, 0); cells 12 units apart.
TEST(ObjectLabels, OnlyTheLastTwoDigitsOfLargeNumbers) {
    test::PenRig pr;
    BodyConstants k;
    k.satellite_count = 1;
    k.sat_id = {0, 1012};
    DrawnBodyTable t;
    t.count = 2;
    t.body[1].slot = 1;
    t.body[1].x = 300;
    t.body[1].y = 300;
    t.body[1].range_rank = 100;
    t.body[2].slot = 2;  // the central body
    t.body[2].x = 500;
    t.body[2].y = 500;
    t.body[2].range_rank = 105;
    draw_body_labels(pr.pen, t, k, 116);
    expect_heads(pr.polylines(), {
                                     {2, {304, 300}, 2}, {2, {312, 300}, 6}, {2, {324, 310}, 6}, {2, {336, 300}, 5},
                                     {2, {504, 500}, 2}, {2, {512, 500}, 5}, {2, {524, 510}, 6}, {2, {543, 500}, 6},
                                 });
}

TEST(ObjectLabels, CgaCellsAreTwentyOneUnitsApart) {
    test::PenRig pr(1);
    BodyConstants k;
    DrawnBodyTable t;
    t.count = 1;
    t.body[1].slot = 1;
    t.body[1].x = 500;
    t.body[1].y = 300;
    t.body[1].range_rank = 3;
    draw_body_labels(pr.pen, t, k, 8);  // 8 R 3, glyphs doubled: 8 starts (0, 10), R (0, 20), 3 (0, 0)
    expect_heads(pr.polylines(), {{2, {500, 310}, 7}, {2, {521, 320}, 6}, {2, {542, 300}, 7}});
}

TEST(SunSymbol, CutAtTheWindowWithItsLabelAtTheFirstVisibleEnd) {
    test::SceneRig r;
    r.state->scene.sun_disc = SunDisc{1, 170, 300, 20};  // reaches 8 units past the left edge (162)
    r.draw();
    const auto p = r.polylines();
    ASSERT_GE(p.size(), 4u);
    EXPECT_EQ(p[0].colour, 6);
    EXPECT_EQ(p[0].points, (std::vector<XY>{{190, 300}, {162, 300}}));
    // Stroke 2 leaves the window at its far end, stroke 3 enters it at its
    // near end; "SUN" starts at the first stroke's cut.
    EXPECT_EQ(p[1].colour, 6);
    EXPECT_EQ(p[1].points.back().first, 162);
    EXPECT_EQ(p[2].colour, 6);
    EXPECT_EQ(p[2].points.front().first, 162);
    EXPECT_EQ(p[3].colour, 2);
    EXPECT_EQ(p[3].points.front(), (XY{169, 300}));  // S starts at (7, 0) of its cell
}

TEST(SunSymbol, WhollyOutsideOrNotDrawnAddsNothing) {
    for (const SunDisc disc : {SunDisc{1, 100, 100, 20}, SunDisc{0, 512, 384, 20}}) {
        test::SceneRig r;
        r.state->scene.sun_disc = disc;
        r.draw();
        const auto p = r.polylines();
        ASSERT_EQ(p.size(), 2u);  // the centre cross only
        EXPECT_EQ(p[0].points.front(), (XY{507, 384}));
    }
}

TEST(SunSymbol, LabelAtTheFirstPointHandedOnForAFarEnd) {
    const auto dirs = sun_symbol_directions();
    {
        test::PenRig pr;  // all inside: the far end of the first stroke
        const auto at = draw_sun_symbol(pr.pen, SunDisc{1, 512, 384, 20}, dirs);
        ASSERT_TRUE(at.has_value());
        EXPECT_FLOAT_EQ(at->first, 492.0f);
        EXPECT_FLOAT_EQ(at->second, 384.0f);
    }
    {
        // Near end of the first stroke outside on the right: its far end
        // brings the entry on the edge first, and that is where the label goes.
        test::PenRig pr;
        const auto at = draw_sun_symbol(pr.pen, SunDisc{1, 850, 384, 20}, dirs);
        ASSERT_TRUE(at.has_value());
        EXPECT_FLOAT_EQ(at->first, 862.0f);
        EXPECT_NEAR(at->second, 384.0f, 0.01f);  // the clipper's interpolation
    }
}

// The outline of a body whose limb matrix turns an 80 x 40 unit ellipse by
// 30 degrees: every point lies on that ellipse.
TEST(LimbOutline, PointsLieOnTheExpectedEllipse) {
    test::PenRig pr;
    DrawnBody b;
    b.x = 500;
    b.y = 400;
    b.slot = 3;
    b.step = 10;
    const double t = 30.0 * 3.14159265358979 / 180.0;
    b.limb_matrix(1, 1) = static_cast<float>(80 * std::cos(t));
    b.limb_matrix(1, 2) = static_cast<float>(-40 * std::sin(t));
    b.limb_matrix(2, 1) = static_cast<float>(80 * std::sin(t));
    b.limb_matrix(2, 2) = static_cast<float>(40 * std::cos(t));
    const CircleTables circles = build_circle_tables();
    draw_limb_outline(pr.pen, b, circles, 1.0f);
    const auto p = pr.polylines();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].colour, 3);
    ASSERT_EQ(p[0].points.size(), 37u);
    EXPECT_EQ(p[0].points.front(), p[0].points.back());
    for (const XY& q : p[0].points) {
        // Back into the ellipse's own axes: u along the 80-unit axis.
        const double dx = q.first - 500.0, dy = q.second - 400.0;
        const double u = dx * std::cos(t) + dy * std::sin(t);
        const double v = -dx * std::sin(t) + dy * std::cos(t);
        EXPECT_NEAR(std::hypot(u / 80, v / 40), 1.0, 0.02) << q.first << "," << q.second;
    }
    // The first point is the image of angle -90 degrees, (0, -1): (40 sin 30, -40 cos 30).
    EXPECT_EQ(p[0].points.front(), (XY{520, 365}));
}

TEST(LimbOutline, CometNucleusScaledByTheSizeFactorOnly) {
    test::SceneRig r;
    r.state->constants.is_comet = 1;
    r.state->constants.satellite_count = 0;  // nucleus = central body, slot 1
    r.figures->comet.comet_size_factor = 0.5f;
    r.state->view.label_level = 0;
    r.add_body(1, 400, 400, 1);  // circle of radius 20
    r.add_body(2, 600, 400, 2);  // the spacecraft: not scaled
    r.draw();
    const auto p = r.polylines();
    ASSERT_GE(p.size(), 2u);
    EXPECT_EQ(p[0].points, (std::vector<XY>{{400, 390}, {410, 400}, {400, 410}, {390, 400}, {400, 390}}));
    EXPECT_EQ(p[1].points, (std::vector<XY>{{600, 380}, {620, 400}, {600, 420}, {580, 400}, {600, 380}}));
}

TEST(LimbOutline, ClippedAtTheWindowEdge) {
    test::PenRig pr;
    DrawnBody b;
    b.x = 170;
    b.y = 400;
    b.slot = 2;
    b.step = 90;
    b.limb_matrix(1, 1) = 20;
    b.limb_matrix(2, 2) = 20;
    draw_limb_outline(pr.pen, b, build_circle_tables(), 1.0f);
    // (170, 380) (190, 400) (170, 420) | (150, 400) outside | back to (170, 380)
    const auto p = pr.polylines();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].points.front(), (XY{170, 380}));
    EXPECT_EQ(p[0].points.back().first, 162);
    EXPECT_EQ(p[1].points.front().first, 162);
    EXPECT_EQ(p[1].points.back(), (XY{170, 380}));
}

}  // namespace
}  // namespace skelmar
