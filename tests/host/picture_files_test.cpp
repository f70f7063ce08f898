// PNG shots read back with libpng, the screen colours of two-colour
// monitors, text dumps, and where the picture sits in a window.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/monitor_colours.hpp"
#include "host/png_file.hpp"
#include "host/text_dump.hpp"
#include "host/window_layout.hpp"

namespace skelmar {
namespace {

std::string temp_path(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("skelmar_host_" + name)).string();
}

// Reads a PNG file as 8-bit RGB through libpng's own reader.
RgbImage read_png(const std::string& path) {
    png_image description;
    std::memset(&description, 0, sizeof description);
    description.version = PNG_IMAGE_VERSION;
    RgbImage image;
    if (!png_image_begin_read_from_file(&description, path.c_str())) return image;
    description.format = PNG_FORMAT_RGB;
    image.width = static_cast<int>(description.width);
    image.height = static_cast<int>(description.height);
    image.rgb.resize(PNG_IMAGE_SIZE(description));
    if (!png_image_finish_read(&description, nullptr, image.rgb.data(), 0, nullptr)) image = RgbImage{};
    return image;
}

TEST(PngFile, RoundTripKeepsEveryPixel) {
    RgbImage image;
    image.width = 7;  // odd width: rows are not a multiple of four bytes
    image.height = 3;
    image.rgb.resize(3 * 7 * 3);
    for (std::size_t i = 0; i < image.rgb.size(); ++i) image.rgb[i] = static_cast<std::uint8_t>(i * 37 + 11);
    const std::string path = temp_path("round_trip.png");
    ASSERT_EQ(write_png(path, image), "");
    const RgbImage back = read_png(path);
    EXPECT_EQ(back.width, 7);
    EXPECT_EQ(back.height, 3);
    EXPECT_EQ(back.rgb, image.rgb);
    std::remove(path.c_str());
}

// Bit depth and colour type as stored in the file's header.
std::pair<int, int> png_depth_and_type(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string head(26, '\0');
    in.read(head.data(), 26);
    return {static_cast<unsigned char>(head[24]), static_cast<unsigned char>(head[25])};
}

// Screens have 2 or 16 colours: they are stored as palette pictures of the
// smallest depth, odd row ends included; more than 256 colours stay RGB.
TEST(PngFile, FewColoursBecomePalettePicturesOfTheSmallestDepth) {
    struct Case {
        int colours;
        int width;
        int depth;  // 0: RGB (colour type 2)
    };
    for (const Case c : {Case{1, 9, 1}, Case{2, 13, 1}, Case{3, 5, 2}, Case{16, 7, 4}, Case{17, 11, 8},
                         Case{256, 33, 8}, Case{300, 31, 0}}) {
        SCOPED_TRACE(c.colours);
        RgbImage image;
        image.width = c.width;
        image.height = 20;
        image.rgb.resize(3u * static_cast<std::size_t>(c.width) * 20);
        for (int i = 0; i < c.width * 20; ++i) {
            const int colour = (i * 7 + i / 3) % c.colours;  // every colour appears, in no simple order
            image.rgb[3 * i] = static_cast<std::uint8_t>(colour * 5);
            image.rgb[3 * i + 1] = static_cast<std::uint8_t>(colour / 51 * 40);
            image.rgb[3 * i + 2] = static_cast<std::uint8_t>(255 - colour % 200);
        }
        const std::string path = temp_path("colours.png");
        ASSERT_EQ(write_png(path, image), "");
        const RgbImage back = read_png(path);
        EXPECT_EQ(back.width, c.width);
        EXPECT_EQ(back.rgb, image.rgb);
        const auto [depth, type] = png_depth_and_type(path);
        EXPECT_EQ(type, c.depth == 0 ? 2 : 3);
        EXPECT_EQ(depth, c.depth == 0 ? 8 : c.depth);
        EXPECT_FALSE(std::filesystem::exists(path + ".part"));
        std::remove(path.c_str());
    }
}

TEST(PngFile, UnwritablePathAndBadSizeAreReported) {
    RgbImage image{2, 2, std::vector<std::uint8_t>(12, 0)};
    EXPECT_NE(write_png("/nonexistent-directory/x.png", image), "");
    image.rgb.resize(5);
    EXPECT_NE(write_png(temp_path("bad.png"), image), "");
}

Frame small_frame(bool two_colour) {
    Frame f;
    f.width = 3;
    f.height = 2;
    f.pixels = {0, 1, 7, 2, 0, 15};
    f.two_colour = two_colour;
    // EGA colours of registers 0..15 loaded with the scene palette.
    f.palette = {{{0, 0, 0}, {85, 85, 255}, {85, 255, 85}, {85, 255, 255}, {255, 85, 85}, {255, 85, 255},
                  {255, 255, 85}, {255, 255, 255}, {0, 0, 170}, {0, 170, 0}, {0, 170, 170}, {170, 0, 0},
                  {170, 0, 170}, {170, 85, 0}, {170, 170, 170}, {85, 85, 85}}};
    return f;
}

TEST(FrameColours, ColourFrameUsesItsPaletteAndScaleRepeatsPixels) {
    const RgbImage image = frame_to_image(small_frame(false), MonitorColour::green, 2, 3);
    ASSERT_EQ(image.width, 6);
    ASSERT_EQ(image.height, 6);
    auto rgb = [&](int x, int y) { const auto* p = image.pixel(x, y); return Rgb{p[0], p[1], p[2]}; };
    EXPECT_EQ(rgb(0, 0), (Rgb{0, 0, 0}));
    EXPECT_EQ(rgb(3, 2), (Rgb{85, 85, 255}));    // pixel (1, 0) covers x 2..3, y 0..2
    EXPECT_EQ(rgb(5, 0), (Rgb{255, 255, 255}));
    EXPECT_EQ(rgb(1, 5), (Rgb{85, 255, 85}));    // pixel (0, 1)
    EXPECT_EQ(rgb(4, 4), (Rgb{85, 85, 85}));     // pixel (2, 1), register 15 dark grey
}

TEST(FrameColours, TwoColourScreensLightInTheMonitorColour) {
    Frame f = small_frame(true);
    f.palette[1] = {170, 170, 170};  // normal monochrome text
    f.palette[2] = {0, 0, 0};        // a lit pixel whose entry is black still lights
    const auto amber = screen_colours(f, MonitorColour::amber);
    EXPECT_EQ(amber[0], (Rgb{0, 0, 0}));
    EXPECT_EQ(amber[7], (Rgb{255, 176, 0}));
    EXPECT_EQ(amber[1], (Rgb{170, 117, 0}));  // 2/3 of full brightness
    EXPECT_EQ(amber[2], (Rgb{255, 176, 0}));
    EXPECT_EQ(screen_colours(f, MonitorColour::white)[7], (Rgb{255, 255, 255}));
    EXPECT_EQ(screen_colours(f, MonitorColour::green)[15], (Rgb{17, 85, 17}));  // a third of (51, 255, 51)
}

TEST(TextDump, RowsAreTrimmedAndBoxCharactersBecomeUnicode) {
    std::array<std::string, 25> rows;
    for (auto& r : rows) r = std::string(80, ' ');
    rows[0].replace(0, 5, "Hello");
    rows[2][0] = static_cast<char>(0xC4);  // horizontal box line
    rows[2][1] = static_cast<char>(0xDB);  // full block
    rows[2][2] = 0;                         // never written
    rows[2][3] = 'x';
    const std::string dump = text_dump(rows);
    std::istringstream in(dump);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "Hello");
    std::getline(in, line);
    EXPECT_EQ(line, "");
    std::getline(in, line);
    EXPECT_EQ(line, "\u2500\u2588 x");
    EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 25);
}

TEST(WindowLayout, PictureFillsTheLargest43RectangleWithWholePrescale) {
    // 640 x 480 window, EGA page 640 x 350: fills it, no enlargement needed.
    WindowLayout l = window_layout(640, 350, 640, 480);
    EXPECT_EQ(l.x, 0);
    EXPECT_EQ(l.y, 0);
    EXPECT_EQ(l.width, 640);
    EXPECT_EQ(l.height, 480);
    EXPECT_EQ(l.prescale_x, 1);
    EXPECT_EQ(l.prescale_y, 1);
    // A wide window: bars left and right; CGA 640 x 200 in 1200 x 800 pixels.
    l = window_layout(640, 200, 1400, 800);
    EXPECT_EQ(l.height, 800);
    EXPECT_EQ(l.width, 1066);
    EXPECT_EQ(l.x, (1400 - 1066) / 2);
    EXPECT_EQ(l.y, 0);
    EXPECT_EQ(l.prescale_x, 1);
    EXPECT_EQ(l.prescale_y, 4);
    // A tall window: bars above and below.
    l = window_layout(720, 348, 1440, 2000);
    EXPECT_EQ(l.width, 1440);
    EXPECT_EQ(l.height, 1080);
    EXPECT_EQ(l.y, (2000 - 1080) / 2);
    EXPECT_EQ(l.prescale_x, 2);
    EXPECT_EQ(l.prescale_y, 3);
    // A window smaller than the page still gets a picture.
    l = window_layout(640, 350, 100, 60);
    EXPECT_EQ(l.prescale_x, 1);
    EXPECT_EQ(l.prescale_y, 1);
    EXPECT_EQ(l.width, 80);
    EXPECT_EQ(l.height, 60);
}

}  // namespace
}  // namespace skelmar
