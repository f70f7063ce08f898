// A ringed planet with two satellites, built through placement, figures and
// the display list and drawn on the emulated EGA screen; the picture is
// checked where its geometry is known independently and written as PNG.
#include <cmath>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "device/device_state.hpp"
#include "fixed_scene.hpp"
#include "platform/host_port.hpp"
#include "platform/machine.hpp"
#include "scene/picture.hpp"
#include "scene/picture_device.hpp"
#include "scene/screen_transform.hpp"
#ifdef SKELMAR_SCENE_PNG
#include "host/monitor_colours.hpp"
#include "host/png_file.hpp"
#endif

namespace skelmar {
namespace {

class NoStatusLines : public StatusLineHook {
public:
    void clear_status_lines() override {}
    void write_status_lines() override {}
};

// EGA start-up transform, written out: 640/1023 and 350/767, offsets -101, -1.
int px(double field_x) { return static_cast<int>(std::lround(field_x * (640.0 / 1023.0))) + 101; }
int py(double field_y) { return static_cast<int>(std::lround(field_y * (350.0 / 767.0))) - 1; }

struct Drawn {
    std::unique_ptr<Machine> machine = std::make_unique<Machine>(true);
    std::unique_ptr<DeviceState> dev;
    Frame frame;
};

// Builds the scene and puts it on a fresh emulated screen.
void draw_fixed(test::FixedScene& fs, Drawn& out) {
    out.dev = std::make_unique<DeviceState>(*out.machine, fs.state->display);
    DevicePictureScreen screen(*out.dev);
    NoStatusLines status;
    test::build_fixed_scene(fs);
    replace_picture(*fs.list, screen, status, fs.state->view, 0);
    out.frame = render_displayed_page(*out.machine);
}

// Whether colour c is within `reach` pixels of (x, y).
bool colour_near(const Frame& f, int x, int y, int c, int reach) {
    for (int yy = y - reach; yy <= y + reach; ++yy) {
        for (int xx = x - reach; xx <= x + reach; ++xx) {
            if (xx >= 0 && yy >= 0 && xx < f.width && yy < f.height && f.at(xx, yy) == c) return true;
        }
    }
    return false;
}

// Whether colour c appears in the box x0..x1, y0..y1 (pixels, inclusive).
bool colour_in_box(const Frame& f, int x0, int x1, int y0, int y1, int c) {
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (x >= 0 && y >= 0 && x < f.width && y < f.height && f.at(x, y) == c) return true;
        }
    }
    return false;
}

class ScenePictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        landmarks = (std::filesystem::temp_directory_path() / "skelmar_scene_picture_landmarks.txt").string();
        test::write_fixed_landmarks(landmarks);
    }
    test::FixedSceneOptions options(int32_t grid_mode, int32_t label_level) const {
        test::FixedSceneOptions opt;
        opt.satellites = test::two_satellites();
        opt.landmark_file = landmarks;
        opt.grid_mode = grid_mode;
        opt.label_level = label_level;
        return opt;
    }
    std::string landmarks;
};

TEST_F(ScenePictureTest, RingedPlanetWithTwoSatellites) {
    test::FixedScene fs;
    test::set_up_fixed_scene(fs, options(2, 2));
    Drawn d;
    draw_fixed(fs, d);
    const Frame& f = d.frame;
    ASSERT_EQ(f.width, 640);
    ASSERT_EQ(f.height, 350);

    // Scale of the planet's range: 350 units per tan(5 degrees) of
    // km / range, so the equatorial radius spans 120.55 units.
    const double a = 350.0 * test::fixed_planet_radius_km / (test::fixed_observer_distance_km * std::tan(5.0 * deg_to_rad));
    const int planet = 3, titan = 1, rhea = 2, ring = 6;
    // Limb ends on the equator row: the outline spans exactly a either side.
    EXPECT_TRUE(colour_near(f, px(512 - a), py(384), planet, 1));
    EXPECT_TRUE(colour_near(f, px(512 + a), py(384), planet, 1));
    // The outer ring (2.27 radii) reaches 2.27 a across and no further; its
    // chords (ring_step degrees apart) may fall short of the extreme by the
    // chord's sagitta.
    const double ring_a = 2.27 * a;
    const double inner = ring_a * std::cos(0.5 * fs.figures->ring_step * deg_to_rad);
    EXPECT_TRUE(colour_in_box(f, px(512 - ring_a) - 1, px(512 - inner) + 1, py(384) - 1, py(384) + 1, ring));
    EXPECT_TRUE(colour_in_box(f, px(512 + inner) - 1, px(512 + ring_a) + 1, py(384) - 1, py(384) + 1, ring));
    for (int y = 0; y < f.height; ++y) {
        for (int x = 0; x < f.width; ++x) {
            if (f.at(x, y) != ring) continue;
            EXPECT_GE(x, px(512 - ring_a) - 1) << x << "," << y;
            EXPECT_LE(x, px(512 + ring_a) + 1) << x << "," << y;
        }
    }
    // Titan (radius 17.2 units) and the one-unit Rhea where they were put.
    const auto& c1 = fs.expected_centre[1];
    const double r1 = 350.0 * 2575.0 / (0.6e6 * std::tan(5.0 * deg_to_rad));
    EXPECT_TRUE(colour_near(f, px(c1[0] - r1), py(c1[1]), titan, 1));
    EXPECT_TRUE(colour_near(f, px(c1[0] + r1), py(c1[1]), titan, 1));
    const auto& c2 = fs.expected_centre[2];
    EXPECT_TRUE(colour_near(f, px(c2[0]), py(c2[1]), rhea, 1));

    // The reference frame is drawn over everything before it, edge for edge.
    for (int x = px(462); x <= px(562); ++x) {
        EXPECT_EQ(f.at(x, py(334)), 2) << x;
        EXPECT_EQ(f.at(x, py(434)), 2) << x;
    }
    for (int y = py(334); y <= py(434); ++y) {
        EXPECT_EQ(f.at(px(462), y), 2) << y;
        EXPECT_EQ(f.at(px(562), y), 2) << y;
    }
    // The left arm of the centre cross.
    for (int x = px(507); x < px(512); ++x) EXPECT_EQ(f.at(x, py(384)), 2) << x;

    // Nothing outside the field window (no help panel is shown here).
    for (int y = 0; y < f.height; ++y) {
        for (int x = 0; x < f.width; ++x) {
            if (f.at(x, y) == 0) continue;
            EXPECT_GE(x, px(162)) << x << "," << y;
            EXPECT_GE(y, py(34)) << x << "," << y;
            EXPECT_LE(y, py(734)) << x << "," << y;
        }
    }

#ifdef SKELMAR_SCENE_PNG
    const std::string png = std::string(SKELMAR_BINARY_DIR) + "/scene_picture.png";
    EXPECT_EQ(write_png(png, frame_to_image(f, MonitorColour::white)), "");
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
#endif
}

TEST_F(ScenePictureTest, ErasingLineByLineLeavesExactlyTheNewPicture) {
    // Outlines, cross, frame and labels only: a list of fewer than 150
    // points, so the next picture erases it by redrawing it in colour 0.
    test::FixedScene fs;
    test::set_up_fixed_scene(fs, options(0, 2));
    Drawn d;
    draw_fixed(fs, d);
    ASSERT_LT(fs.list->point_count, erase_point_limit);

    // Same scene without labels, on the same screen.
    fs.state->view.label_level = 1;
    {
        DevicePictureScreen screen(*d.dev);
        NoStatusLines status;
        test::build_fixed_scene(fs);
        replace_picture(*fs.list, screen, status, fs.state->view, 0);
    }
    const Frame replaced = render_displayed_page(*d.machine);

    // Reference: that second scene drawn on a fresh screen.
    test::FixedScene fresh;
    test::set_up_fixed_scene(fresh, options(0, 1));
    Drawn ref;
    draw_fixed(fresh, ref);

    ASSERT_EQ(replaced.pixels.size(), ref.frame.pixels.size());
    EXPECT_TRUE(replaced.pixels == ref.frame.pixels);
}

// The same scene on each adapter: the reference frame on its known pixels
// and nothing outside the window, with the start-up transform written out
// (screen size over 1023 x 767 field units, left edge shifted past the panel).
struct AdapterCase {
    int32_t adapter;
    int width, height, offset_x;
};

TEST_F(ScenePictureTest, FrameBoxLandsOnTheSamePlaceOfEveryScreen) {
    const AdapterCase cases[] = {{1, 640, 200, 101}, {2, 640, 350, 101}, {3, 720, 348, 113}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.adapter);
        test::FixedSceneOptions opt = options(2, 2);
        opt.display_adapter = c.adapter;
        test::FixedScene fs;
        test::set_up_fixed_scene(fs, opt);
        Drawn d;
        draw_fixed(fs, d);
        const Frame& f = d.frame;
        ASSERT_EQ(f.width, c.width);
        ASSERT_EQ(f.height, c.height);
        auto x_of = [&](double fx) { return static_cast<int>(std::lround(fx * c.width / 1023.0)) + c.offset_x; };
        auto y_of = [&](double fy) { return static_cast<int>(std::lround(fy * c.height / 767.0)) - 1; };
        for (int x = x_of(462); x <= x_of(562); ++x) {
            EXPECT_NE(f.at(x, y_of(334)), 0) << x;
            EXPECT_NE(f.at(x, y_of(434)), 0) << x;
        }
        for (int y = y_of(334); y <= y_of(434); ++y) {
            EXPECT_NE(f.at(x_of(462), y), 0) << y;
            EXPECT_NE(f.at(x_of(562), y), 0) << y;
        }
        int lit = 0;
        for (int y = 0; y < f.height; ++y) {
            for (int x = 0; x < f.width; ++x) {
                if (f.at(x, y) == 0) continue;
                ++lit;
                EXPECT_GE(x, x_of(162)) << x << "," << y;
                EXPECT_GE(y, y_of(34)) << x << "," << y;
                EXPECT_LE(y, y_of(734)) << x << "," << y;
            }
        }
        EXPECT_GT(lit, 500);
    }
}

}  // namespace
}  // namespace skelmar
