// Pictures to keep: the script tokens, the 4:3 PNG, the vector page read
// from a hand-made screen, GIF movies decoded again with giflib's own
// reader, and files that cannot be written (missing folder, full disk).
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/gif_movie.hpp"
#include "host/key_script.hpp"
#include "host/options.hpp"
#include "host/part_file.hpp"
#include "host/square_pixels.hpp"
#include "host/vector_files.hpp"
#include "host/vector_page.hpp"

namespace skelmar {
namespace {

namespace fs = std::filesystem;

// Each test gets an empty folder of its own, named after the test and removed both before and
// after it, so files() sees only what this test wrote.
class Scratch : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("skelmar_keep_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clearing first removes anything a previous run left behind.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string at(const std::string& name) const { return (dir / name).string(); }
    // Every file left in the folder: nothing half-written may stay behind.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        // Sorting makes the result independent of directory iteration order.
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path dir;
};

// ---------------------------------------------------------------- tokens

TEST(PictureTokens, ReadFileNamesAndTheirLastWordOptions) {
    struct Case {
        const char* text;
        ScriptAction action;
        const char* path;
        bool square;
        int delay_ms;
    };
    // The last word of a path is read as an option only when it fits the form: "square" for a
    // shot, a number ending in ms (any case) for a movie. "5x0ms" is not a number, so it stays
    // part of the name. "square.png" is only a path, and {movie} alone ends a recording.
    const Case cases[] = {
        {"{svg a.svg}", ScriptAction::svg, "a.svg", false, 0},
        {"{PDF out/contact sheet.pdf}", ScriptAction::pdf, "out/contact sheet.pdf", false, 0},
        {"{movie m.gif}", ScriptAction::movie_start, "m.gif", false, 0},
        {"{movie my movie.gif 500ms}", ScriptAction::movie_start, "my movie.gif", false, 500},
        {"{movie m.gif 20MS}", ScriptAction::movie_start, "m.gif", false, 20},
        {"{movie m.gif 5x0ms}", ScriptAction::movie_start, "m.gif 5x0ms", false, 0},  // not a delay: part of the name
        {"{movie}", ScriptAction::movie_end, "", false, 0},
        {"{shot a.png square}", ScriptAction::shot, "a.png", true, 0},
        {"{shot square.png}", ScriptAction::shot, "square.png", false, 0},
    };
    for (const Case& c : cases) {
        const ScriptParse parse = parse_key_script(c.text);
        ASSERT_TRUE(parse.ok()) << c.text << ": " << parse.error;
        ASSERT_EQ(parse.items.size(), 1u) << c.text;
        const ScriptItem& item = parse.items[0];
        EXPECT_EQ(item.action, c.action) << c.text;
        EXPECT_EQ(item.path, c.path) << c.text;
        EXPECT_EQ(item.square, c.square) << c.text;
        EXPECT_EQ(item.frame_delay_ms, c.delay_ms) << c.text;
    }
    // Refused: svg or pdf with no path, and a shot whose only word is "square". One bad token
    // makes the whole script fail even after the valid "x".
    for (const char* bad : {"{svg}", "{pdf  }", "{shot square}x{svg}"}) {
        EXPECT_FALSE(parse_key_script(bad).ok()) << bad;
    }
}

// apply_picture_options fills shot and movie items from --square-pixels and --frame-delay only
// where the script set nothing; text items are untouched.
TEST(PictureTokens, OptionsFillWhatTheScriptLeavesOpen) {
    const char* argv[] = {"skelmar", "--square-pixels", "--frame-delay=70"};
    const OptionsParse parse = parse_options(3, argv);
    ASSERT_TRUE(parse.ok()) << parse.error;
    std::vector<ScriptItem> script = parse_key_script("{shot a.png}{movie m.gif}{movie n.gif 900ms}{text t.txt}").items;
    apply_picture_options(parse.options, script);
    EXPECT_TRUE(script[0].square);
    EXPECT_EQ(script[1].frame_delay_ms, 70);
    EXPECT_EQ(script[2].frame_delay_ms, 900);  // the script's own delay stays
    EXPECT_FALSE(script[3].square);
    // Delays of 5 and 700000 ms and non-numbers are refused; 70 is accepted.
    for (const char* bad : {"--frame-delay=5", "--frame-delay=abc", "--frame-delay=700000"}) {
        const char* args[] = {"skelmar", bad};
        EXPECT_FALSE(parse_options(2, args).ok()) << bad;
    }
}

// ---------------------------------------------------------------- 4:3 PNG

TEST(SquarePixels, EachPixelTakesTheRawPixelUnderItsCentre) {
    // 4 x 2 raw pixels, each a colour of its own; 4 across gives 4 x 3.
    RgbImage raw{4, 2, {}};
    // Raw pixel i has green value i = row * 4 + x, so an output pixel's green names the raw pixel
    // it was sampled from.
    for (int i = 0; i < 8; ++i) raw.rgb.insert(raw.rgb.end(), {std::uint8_t(10 * i), std::uint8_t(i), 0});
    // The second argument is the output width, and the height follows from 4:3: 4 gives 3, 640
    // gives 480, 1280 gives 960, 720 gives 540.
    const RgbImage out = square_pixel_image(raw, 4);
    ASSERT_EQ(out.width, 4);
    ASSERT_EQ(out.height, 3);
    // Output row centres 0.5, 1.5, 2.5 of 3 fall on raw rows 0, 1, 1 (of 2).
    const int raw_row[3] = {0, 1, 1};
    // Output row y has its centre at (y + 0.5) * 2 / 3 raw rows: 0.33, 1.0, 1.67, which fall in
    // raw rows 0, 1, 1.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(out.pixel(x, y)[1], raw_row[y] * 4 + x) << x << "," << y;

    // The EGA's 640 x 350 screen becomes 640 x 480, scaled twice 1280 x 960;
    // Hercules 720 x 348 becomes 720 x 540; only the screen's colours appear.
    RgbImage ega{640, 350, std::vector<std::uint8_t>(3u * 640 * 350, 0)};
    // Every seventh row is white. Because pixels are sampled, not blended, only 0 and 255 may
    // appear in the result.
    for (int y = 0; y < 350; y += 7) std::fill_n(ega.pixel(0, y), 3 * 640, std::uint8_t{255});
    const RgbImage ega43 = square_pixel_image(ega, 640);
    EXPECT_EQ(ega43.height, 480);
    EXPECT_EQ(square_pixel_image(ega, 1280).height, 960);
    EXPECT_EQ(square_pixel_image(RgbImage{720, 348, std::vector<std::uint8_t>(3u * 720 * 348)}, 720).height, 540);
    for (std::uint8_t v : ega43.rgb) EXPECT_TRUE(v == 0 || v == 255);
}

// ---------------------------------------------------------------- vector page

Frame ega_graphics() {
    // A blank 640 x 350 graphics frame with four palette registers set.
    Frame f;
    f.width = 640;
    f.height = 350;
    f.pixels.assign(640u * 350, 0);
    f.palette[0] = {0, 0, 0};
    f.palette[7] = {170, 170, 170};
    f.palette[11] = {85, 255, 255};
    f.palette[14] = {255, 255, 85};
    return f;
}

// The text shadow with nothing written: 25 rows of 80 spaces.
std::array<std::string, 25> blank_rows() {
    std::array<std::string, 25> rows;
    rows.fill(std::string(80, ' '));
    return rows;
}

TEST(VectorPage, GraphicsPageHoldsTheKeptLinesAndReadsTextColoursFromItsCells) {
    Frame f = ega_graphics();
    // Row 0, columns 2..3 hold "AB" drawn in colour 7 (a few lit pixels each);
    // column 10 holds "C" in colour 14 with a line of colour 11 through it
    // that covers fewer pixels than the character.
    auto light = [&](int x, int y, uint8_t c) { f.pixels[static_cast<std::size_t>(y) * 640 + x] = c; };
    // Text column c starts at pixel 8 * c, so columns 2, 3 and 10 start at 16, 24 and 80; rows 2
    // to 9 lie inside the first 14-pixel cell row.
    for (int y = 2; y < 10; ++y) {
        light(16 + 2, y, 7);
        light(24 + 3, y, 7);
        light(80 + 1, y, 14);
        light(80 + 2, y, 14);
    }
    // One pixel of colour 11 against sixteen of 14 in the "C" cell: the expected text colour is
    // 14.
    light(80 + 5, 5, 11);
    std::array<std::string, 25> rows = blank_rows();
    rows[0].replace(2, 2, "AB");
    rows[0][10] = 'C';
    // The cell of 'D' has no lit pixel, so no text is produced for it.
    rows[3][5] = 'D';  // in the shadow but nothing of it shows: left out

    PublishedPicture first;
    // Polylines are read here as {first point, point count, colour}: the first uses points 0 to 2
    // in colour 11, the second only point 3.
    first.points = {{100, 50}, {200, 50}, {200, 60}, {5, 5}};
    first.polylines = {{0, 3, 11}, {3, 1, 14}};  // the one-point polyline draws nothing
    PublishedPicture over;
    // A picture laid over the previous one is kept together with it. The page holds the 3-point
    // line and this line, while the one-point line is dropped, giving 2.
    over.over_previous = true;
    over.points = {{300, 10}, {310, 20}};
    over.polylines = {{0, 2, 14}};
    KeptPictures kept;
    kept.add(first);
    kept.add(over);

    // The page is 640 x 480 (4:3), so each of the 350 screen rows is 480 / 350 page units high,
    // and cells are 8 x 14 pixels.
    const VectorPage page = vector_page(f, rows, kept.pictures(), MonitorColour::white);
    EXPECT_DOUBLE_EQ(page.width, 640);
    EXPECT_DOUBLE_EQ(page.height, 480);
    EXPECT_DOUBLE_EQ(page.pixel_height, 480.0 / 350.0);
    EXPECT_EQ(page.cell_width, 8);
    EXPECT_EQ(page.cell_height, 14);
    ASSERT_EQ(page.polylines.size(), 2u);
    EXPECT_EQ(page.polylines[0].colour, (Rgb{85, 255, 255}));
    ASSERT_EQ(page.polylines[0].points.size(), 3u);
    // Points stay in screen pixel units, moved to the pixel's centre: (200, 60) becomes (200.5,
    // 60.5).
    EXPECT_EQ(page.polylines[0].points[2], (std::array<float, 2>{200.5f, 60.5f}));  // pixel centres
    EXPECT_EQ(page.polylines[1].colour, (Rgb{255, 255, 85}));
    // Neighbouring cells of one colour form one run ("AB" from column 2); "C" is a separate run.
    ASSERT_EQ(page.text.size(), 2u);
    EXPECT_EQ(page.text[0].utf8, "AB");
    EXPECT_EQ(page.text[0].column, 2);
    EXPECT_EQ(page.text[0].colour, (Rgb{170, 170, 170}));
    EXPECT_EQ(page.text[1].utf8, "C");
    EXPECT_EQ(page.text[1].colour, (Rgb{255, 255, 85}));
    // A graphics page has no cell backgrounds.
    EXPECT_TRUE(page.cell_backgrounds.empty());

    // A picture on a cleared page drops what was kept.
    PublishedPicture fresh;
    // A picture not marked over_previous replaces what was kept, leaving a single polyline.
    fresh.points = {{1, 1}, {2, 2}};
    fresh.polylines = {{0, 2, 7}};
    kept.add(fresh);
    EXPECT_EQ(vector_page(f, rows, kept.pictures(), MonitorColour::white).polylines.size(), 1u);
}

TEST(VectorPage, TextScreenShowsCharactersAndCellColoursButNoPicture) {
    // 80-column colour text, 8 x 14 cells: cell (1, 0) on a blue background
    // (index 1) with a white (15) "Z", code page 437 box character at (1, 1).
    Frame f;
    f.width = 640;
    f.height = 350;
    // With text_columns set, the frame counts as a text screen, and the picture passed in below is
    // ignored.
    f.text_columns = 80;
    f.pixels.assign(640u * 350, 0);
    f.palette[1] = {0, 0, 170};
    f.palette[15] = {255, 255, 255};
    f.palette[7] = {170, 170, 170};
    // The cell of row 1, column 0 spans x 0 to 7 and y 14 to 27. It is colour 1 except column x 3
    // in rows 14 to 23, which is 15: a blue background with a white character.
    for (int y = 14; y < 28; ++y)
        for (int x = 0; x < 8; ++x) f.pixels[static_cast<std::size_t>(y) * 640 + x] = (x == 3 && y < 24) ? 15 : 1;
    // The next cell has one line of colour 7 at y 20 on background 0. Only one cell background is
    // expected, so this cell adds none.
    for (int x = 8; x < 16; ++x) f.pixels[static_cast<std::size_t>(20) * 640 + x] = 7;
    std::array<std::string, 25> rows = blank_rows();
    rows[1][0] = 'Z';
    rows[1][1] = static_cast<char>(0xC4);  // a horizontal box line
    PublishedPicture stale;
    stale.points = {{0, 0}, {9, 9}};
    stale.polylines = {{0, 2, 7}};
    const VectorPage page = vector_page(f, rows, {stale}, MonitorColour::white);
    EXPECT_TRUE(page.polylines.empty());
    ASSERT_EQ(page.cell_backgrounds.size(), 1u);
    EXPECT_EQ(page.cell_backgrounds[0].colour, (Rgb{0, 0, 170}));
    ASSERT_EQ(page.text.size(), 2u);
    EXPECT_EQ(page.text[0].utf8, "Z");
    EXPECT_EQ(page.text[0].colour, (Rgb{255, 255, 255}));
    // Code page 437 byte 0xC4 becomes U+2500.
    EXPECT_EQ(page.text[1].utf8, "\u2500");
}

TEST_F(Scratch, SvgKeepsItsTextAsTextAndEscapesIt) {
    Frame f = ega_graphics();
    // Pixels lit in the cell of '<' make the character appear in the page's text.
    for (int x = 0; x < 6; ++x) f.pixels[static_cast<std::size_t>(5) * 640 + x] = 7;
    std::array<std::string, 25> rows = blank_rows();
    rows[0][0] = '<';
    PublishedPicture p;
    p.points = {{10, 10}, {20, 20}};
    p.polylines = {{0, 2, 11}};
    const VectorPage page = vector_page(f, rows, {p}, MonitorColour::white);
    std::string problem;
    const std::string svg = svg_document(page, problem);
    ASSERT_EQ(problem, "");
    EXPECT_NE(svg.find("<text"), std::string::npos);
    // The '<' must be escaped inside the text element, and the view box is the 640 x 480 page.
    EXPECT_NE(svg.find(">&lt;</text>"), std::string::npos);
    EXPECT_NE(svg.find("viewBox=\"0 0 640 480\""), std::string::npos);
    ASSERT_EQ(write_svg(at("p.svg"), page), "");
    // Only the finished file remains in the folder.
    EXPECT_EQ(files(), std::vector<std::string>{"p.svg"});
    // Checks that the file is well-formed XML; xmllint must be installed for this to return 0.
    EXPECT_EQ(std::system(("xmllint --noout " + at("p.svg")).c_str()), 0);
}

// ---------------------------------------------------------------- movies

// A GIF read back through giflib, each frame laid over the ones before
// (the frames are stored as changed rectangles drawn over the last).
struct DecodedMovie {
    int frames = 0;
    std::vector<RgbImage> pictures;
    std::vector<int> delays_cs;
    std::vector<int> colour_counts;
};

// Reads the whole file with DGifSlurp and paints each frame's rectangle at its Left and Top onto
// one running canvas. After each frame it keeps a copy of the canvas, the frame delay, and the
// size of the colour map used.
DecodedMovie decode_gif(const std::string& path) {
    DecodedMovie out;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (gif == nullptr) {
        ADD_FAILURE() << "cannot open " << path;
        return out;
    }
    if (DGifSlurp(gif) != GIF_OK) {
        ADD_FAILURE() << "cannot read " << path;
        DGifCloseFile(gif, &error);
        return out;
    }
    // The canvas starts at zero, so parts never painted read as black.
    RgbImage canvas{gif->SWidth, gif->SHeight, std::vector<std::uint8_t>(3u * gif->SWidth * gif->SHeight)};
    out.frames = gif->ImageCount;
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        // The frame's own colour map is used if it has one, otherwise the global map.
        const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        out.colour_counts.push_back(map->ColorCount);
        const GifImageDesc& d = image.ImageDesc;
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                const GifColorType c = map->Colors[image.RasterBits[y * d.Width + x]];
                std::uint8_t* p = canvas.pixel(d.Left + x, d.Top + y);
                p[0] = c.Red;
                p[1] = c.Green;
                p[2] = c.Blue;
            }
        GraphicsControlBlock control;
        // The delay is in hundredths of a second, from the frame's graphics control extension.
        DGifSavedExtensionToGCB(gif, i, &control);
        out.delays_cs.push_back(control.DelayTime);
        out.pictures.push_back(canvas);
    }
    DGifCloseFile(gif, &error);
    return out;
}

TEST_F(Scratch, MovieFramesDecodeToExactlyTheScreenColours) {
    Frame f = ega_graphics();
    GifMovie movie;
    // A delay of 250 ms is stored as 25 hundredths.
    ASSERT_EQ(movie.start(at("m.gif"), 250, MonitorColour::white), "");
    std::vector<RgbImage> expected;
    for (int k = 0; k < 4; ++k) {
        // A small change each time, the third frame none, the last a new palette.
        if (k != 2) f.pixels[static_cast<std::size_t>(100 + k) * 640 + 200 + 7 * k] = k == 1 ? 11 : 14;
        if (k == 3) f.palette[14] = {170, 0, 170};
        ASSERT_EQ(movie.add_frame(f), "");
        // Each expected picture is the screen at the moment of add_frame, so the decoded canvas
        // must match it frame by frame.
        expected.push_back(frame_to_image(f, MonitorColour::white));
    }
    // While recording, only the .part file exists.
    EXPECT_EQ(files(), std::vector<std::string>{"m.gif.part"});  // not under its name until finished
    ASSERT_EQ(movie.finish(), "");
    EXPECT_EQ(files(), std::vector<std::string>{"m.gif"});
    const DecodedMovie back = decode_gif(at("m.gif"));
    ASSERT_EQ(back.frames, 4);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(back.pictures[static_cast<std::size_t>(k)].rgb, expected[static_cast<std::size_t>(k)].rgb) << k;
        EXPECT_EQ(back.delays_cs[static_cast<std::size_t>(k)], 25);
        // Every frame, including the unchanged one, uses a 16-entry colour map.
        EXPECT_EQ(back.colour_counts[static_cast<std::size_t>(k)], 16);
    }
}

TEST_F(Scratch, TwoColourScreenGivesATwoColourMovieInTheMonitorsColour) {
    Frame f;
    f.width = 720;
    f.height = 348;
    f.two_colour = true;
    f.pixels.assign(720u * 348, 0);
    // Every register except 0 is white, yet lit pixels must come out in the monitor's amber.
    f.palette.fill({255, 255, 255});
    f.palette[0] = {0, 0, 0};
    // Only row 174 is lit.
    for (int x = 0; x < 720; ++x) f.pixels[static_cast<std::size_t>(174) * 720 + x] = 1;
    GifMovie movie;
    ASSERT_EQ(movie.start(at("h.gif"), 100, MonitorColour::amber), "");
    ASSERT_EQ(movie.add_frame(f), "");
    ASSERT_EQ(movie.finish(), "");
    const DecodedMovie back = decode_gif(at("h.gif"));
    ASSERT_EQ(back.frames, 1);
    EXPECT_EQ(back.colour_counts[0], 2);
    EXPECT_EQ(back.pictures[0].rgb, frame_to_image(f, MonitorColour::amber).rgb);
    EXPECT_EQ(back.pictures[0].pixel(5, 174)[0], 255);  // amber: 255, 176, 0
    EXPECT_EQ(back.pictures[0].pixel(5, 174)[1], 176);
}

TEST_F(Scratch, MovieThatCannotBeFinishedLeavesNothing) {
    GifMovie no_frames;
    ASSERT_EQ(no_frames.start(at("empty.gif"), 100, MonitorColour::white), "");
    // finish reports a problem when no frame was added.
    EXPECT_NE(no_frames.finish(), "");

    Frame f = ega_graphics();
    GifMovie resized;
    ASSERT_EQ(resized.start(at("resized.gif"), 100, MonitorColour::white), "");
    ASSERT_EQ(resized.add_frame(f), "");
    Frame cga = f;
    cga.height = 200;
    cga.pixels.resize(640u * 200);
    // A frame of another size ends the recording with a message naming the file; after that,
    // finish has nothing left to report.
    const std::string problem = resized.add_frame(cga);
    EXPECT_NE(problem.find("resized.gif: the screen changed size"), std::string::npos) << problem;
    EXPECT_FALSE(resized.recording());
    EXPECT_EQ(resized.finish(), "");

    {
        // Destroying an unfinished movie removes its part file.
        GifMovie dropped;  // never finished: the part file goes with it
        ASSERT_EQ(dropped.start(at("dropped.gif"), 100, MonitorColour::white), "");
        ASSERT_EQ(dropped.add_frame(f), "");
    }
    // gtest evaluates the streamed message only when the check fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(files().empty()) << files().front();
}

// ---------------------------------------------------------------- bad places

TEST_F(Scratch, MissingFolderGivesOneLineNamingTheFile) {
    const VectorPage page = vector_page(ega_graphics(), blank_rows(), {}, MonitorColour::white);
    const std::string missing = at("no-such-folder/x");
    // Each writer returns its problem as text, empty on success.
    const std::string problems[] = {
        write_svg(missing + ".svg", page),
        PdfDocument().open(missing + ".pdf"),
        GifMovie().start(missing + ".gif", 100, MonitorColour::white),
    };
    for (const std::string& p : problems) {
        EXPECT_NE(p.find(missing), std::string::npos) << p;
        EXPECT_NE(p.find("No such file or directory"), std::string::npos) << p;
        // Each problem must be a single line.
        EXPECT_EQ(p.find('\n'), std::string::npos) << p;
    }
}

// Runs `write` in a child process whose files may not grow past `limit`
// bytes (as on a full disk: a write past it fails with "File too large");
// returns the problem line the child reported.
template <class Write>
std::string with_file_size_limit(rlim_t limit, const fs::path& report, Write write) {
    // The size limit is set only in the child, so the parent test process and its later files are
    // not limited.
    const pid_t child = fork();
    if (child == 0) {
        // Without this, exceeding the limit sends SIGXFSZ and kills the child; ignored, the write
        // fails with "File too large".
        signal(SIGXFSZ, SIG_IGN);
        std::string problem;
        {
            const rlimit r{limit, limit};
            setrlimit(RLIMIT_FSIZE, &r);
            problem = write();
            const rlimit none{RLIM_INFINITY, RLIM_INFINITY};
            setrlimit(RLIMIT_FSIZE, &none);  // only a soft limit rises again; fine for the report
        }
        // The problem text comes back to the parent only through the report file. _exit skips the
        // exit handlers and stdio flushing the child inherited from the test program.
        std::ofstream(report) << problem;
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    std::ifstream in(report);
    std::ostringstream text;
    text << in.rdbuf();
    // Removing the report keeps the next call from reading stale text.
    fs::remove(report);
    return text.str();
}

TEST_F(Scratch, FullDiskGivesOneLineAndNothingUnderTheName) {
    Frame f = ega_graphics();
    std::array<std::string, 25> rows = blank_rows();
    rows[0] = std::string(80, 'X');
    for (int x = 0; x < 640; ++x) f.pixels[x + 640 * 3] = 7;
    PublishedPicture p;
    // 2000 points make both the SVG and the PDF outgrow the 3000-byte limit.
    for (int16_t k = 0; k < 2000; ++k) p.points.push_back({static_cast<int16_t>(200 + k % 400), static_cast<int16_t>(k % 350)});
    p.polylines = {{0, 2000, 11}};
    const VectorPage page = vector_page(f, rows, {p}, MonitorColour::white);
    const fs::path report = fs::temp_directory_path() / "skelmar_keep_report.txt";
    const rlim_t limit = 3000;

    const std::string svg = with_file_size_limit(limit, report, [&] { return write_svg(at("full.svg"), page); });
    const std::string pdf = with_file_size_limit(limit, report, [&] {
        PdfDocument document;
        std::string problem = document.open(at("full.pdf"));
        // Adds up to five pages and stops at the first problem.
        for (int k = 0; k < 5 && problem.empty(); ++k) problem = document.add_page(page);
        return problem.empty() ? document.finish() : problem;
    });
    const std::string gif = with_file_size_limit(limit, report, [&] {
        GifMovie movie;
        std::string problem = movie.start(at("full.gif"), 100, MonitorColour::white);
        for (int k = 0; k < 30 && problem.empty(); ++k) {
            // Rows of scattered colours: little for the compressor to fold.
            for (std::size_t i = 0; i < 640u * 20; ++i)
                f.pixels[640u * 10 + i] = static_cast<uint8_t>((i * 2654435761u + static_cast<std::size_t>(k) * 97u) >> 7) & 15;
            problem = movie.add_frame(f);
        }
        return problem.empty() ? movie.finish() : problem;
    });
    for (const std::string& problem : {svg, pdf, gif}) {
        // The problem must name a path in the scratch folder and the system's message.
        EXPECT_NE(problem.find(dir.string()), std::string::npos) << problem;
        EXPECT_NE(problem.find("File too large"), std::string::npos) << problem;
    }
    // No part file or partial result may stay in the folder.
    EXPECT_TRUE(files().empty()) << files().front();
}

}  // namespace
}  // namespace skelmar
