// Pictures to keep, end to end: the real executable writes SVG, PDF, GIF
// and 4:3 PNG files from key scripts; independent programs read them back
// (xmllint parses the SVG, rsvg-convert renders it, pdftoppm renders the
// PDF, pdftotext and pdfinfo read it, giflib decodes the movie) and the
// renderings are compared with the PNG shot of the same moment.
#include <gif_lib.h>

#include <algorithm>

#include "e2e/e2e_rig.hpp"

namespace skelmar::e2e {
namespace {

// How far two pictures of one size differ, as fractions of their lit
// pixels (any channel above 60): lit pixels of one with no lit pixel of the
// other within one pixel each way. Antialiased vectors and a different
// character shape move edges by a pixel; a missing or misplaced line or
// word does not pass.
struct Difference {
    double missing_lines = 0, extra_lines = 0;  // outside the cells holding characters
    double missing_text = 0, extra_text = 0;    // inside them
};

bool lit(const Picture& p, int x, int y) {
    const auto c = p.at(x, y);
    return std::max({c[0], c[1], c[2]}) > 60;
}

// Which pixels lie in a text cell holding a character (`dump` is the
// page's text dump; cells of 8 x 14 on the EGA, 8 x 8 on the CGA, 9 x 14 on
// the Hercules card).
using TextMask = std::vector<bool>;

TextMask text_cells(const std::string& dump, int width, int height) {
    TextMask mask(static_cast<std::size_t>(width) * height, false);
    const int cell_w = width / 80, cell_h = height >= 348 ? 14 : 8;
    for (int row = 0; row < 25; ++row) {
        const std::string line = line_of(dump, row);
        for (int column = 0; column < 80 && column < static_cast<int>(line.size()); ++column) {
            if (line[static_cast<std::size_t>(column)] == ' ') continue;
            for (int y = row * cell_h; y < (row + 1) * cell_h && y < height; ++y)
                for (int x = column * cell_w; x < (column + 1) * cell_w; ++x)
                    mask[static_cast<std::size_t>(y) * width + x] = true;
        }
    }
    return mask;
}

// Lit pixels of `a` inside (in_text) or outside the text cells with no lit
// pixel of `b` near them, as a fraction of a's lit pixels there, less the
// cursor's 16.
double unmatched(const Picture& a, const Picture& b, const TextMask& mask, bool in_text) {
    long total = 0, alone = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            if (!lit(a, x, y) || mask[static_cast<std::size_t>(y) * a.width + x] != in_text) continue;
            ++total;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    const int u = x + dx, v = y + dy;
                    near = u >= 0 && v >= 0 && u < b.width && v < b.height && lit(b, u, v);
                }
            if (!near) ++alone;
        }
    // Up to 16 pixels alone are the text cursor (two scan lines of a cell),
    // which the screen shows and a page of text need not.
    alone = std::max(0L, alone - 16);
    return total == 0 ? 0.0 : static_cast<double>(alone) / total;
}

Difference compare(const Picture& reference, const Picture& rendering, const TextMask& mask) {
    EXPECT_EQ(rendering.width, reference.width);
    EXPECT_EQ(rendering.height, reference.height);
    if (rendering.width != reference.width || rendering.height != reference.height) return {1, 1, 1, 1};
    return {unmatched(reference, rendering, mask, false), unmatched(rendering, reference, mask, false),
            unmatched(reference, rendering, mask, true), unmatched(rendering, reference, mask, true)};
}

// Decodes a GIF with giflib and lays each frame over the ones before.
std::vector<Picture> decode_gif(const fs::path& path) {
    std::vector<Picture> frames;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (gif == nullptr || DGifSlurp(gif) != GIF_OK) {
        ADD_FAILURE() << "cannot read " << path;
        if (gif) DGifCloseFile(gif, &error);
        return frames;
    }
    Picture canvas{gif->SWidth, gif->SHeight, std::vector<unsigned char>(3u * gif->SWidth * gif->SHeight)};
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        const GifImageDesc& d = image.ImageDesc;
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                const GifColorType c = map->Colors[image.RasterBits[y * d.Width + x]];
                const std::size_t at = 3 * (static_cast<std::size_t>(d.Top + y) * canvas.width + d.Left + x);
                canvas.rgb[at] = c.Red;
                canvas.rgb[at + 1] = c.Green;
                canvas.rgb[at + 2] = c.Blue;
            }
        frames.push_back(canvas);
    }
    DGifCloseFile(gif, &error);
    return frames;
}

class Pictures : public Headless {
protected:
    void SetUp() override {
        Headless::SetUp();
        copy_missions();
    }
    // Runs a shell command in the scratch folder; returns its status.
    int shell(const std::string& command) {
        const std::string full = "cd " + quoted(dir.string()) + " && " + command + " >tool.txt 2>&1";
        const int raw = std::system(full.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::string tool_output() { return read_file(dir / "tool.txt"); }
};

TEST_F(Pictures, SvgAndPdfShowWhatTheScreenShows) {
    // The first picture with its status lines and help panel, and the status screen.
    const RunResult r = run("--headless --mission v2n.ctr --keys "
                            "'{shot a.png}{text a.txt}{svg a.svg}{pdf a.pdf}Z{shot z.png}{text z.txt}{svg z.svg}{pdf a.pdf}"
                            "{Enter}ys{Enter}'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    ASSERT_EQ(shell("xmllint --noout a.svg z.svg"), 0) << tool_output();

    // Rendered at the screen's own 640 x 350, the vectors cover the pixels
    // the screen lit and light nothing else, within a pixel.
    // Lines must agree closely; characters are set in another font than the
    // adapter's, so their strokes may lie a little apart.
    struct Rendering {
        const char* command;
        const char* rendering;
        const char* reference;
        const char* dump;
    };
    const Rendering renderings[] = {
        {"rsvg-convert -w 640 -h 350 a.svg -o a_svg.png", "a_svg.png", "a.png", "a.txt"},
        {"rsvg-convert -w 640 -h 350 z.svg -o z_svg.png", "z_svg.png", "z.png", "z.txt"},
        {"pdftoppm -png -f 1 -l 1 -scale-to-x 640 -scale-to-y 350 a.pdf a_pdf", "a_pdf-1.png", "a.png", "a.txt"},
        {"pdftoppm -png -f 2 -l 2 -scale-to-x 640 -scale-to-y 350 a.pdf z_pdf", "z_pdf-2.png", "z.png", "z.txt"},
    };
    for (const Rendering& c : renderings) {
        ASSERT_EQ(shell(c.command), 0) << c.command << "\n" << tool_output();
        const Picture reference = read_png(dir / c.reference);
        const Difference d = compare(reference, read_png(dir / c.rendering),
                                     text_cells(read_file(dir / c.dump), reference.width, reference.height));
        EXPECT_LT(d.missing_lines, 0.002) << c.rendering;
        EXPECT_LT(d.extra_lines, 0.002) << c.rendering;
        EXPECT_LT(d.missing_text, 0.05) << c.rendering;
        EXPECT_LT(d.extra_text, 0.05) << c.rendering;
        std::cout << c.rendering << ": lines " << d.missing_lines << " " << d.extra_lines << ", text "
                  << d.missing_text << " " << d.extra_text << "\n";
    }

    // The text is text: the status line as the text dump has it, in both.
    const std::string status_line = line_of(read_file(dir / "a.txt"), 0);
    ASSERT_NE(status_line.find("UT="), std::string::npos) << status_line;
    ASSERT_EQ(shell("pdftotext -layout a.pdf a_pdf.txt"), 0) << tool_output();
    const std::string pdf_text = read_file(dir / "a_pdf.txt");
    auto squeezed = [](std::string s) {  // layout spacing aside
        s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
        return s;
    };
    EXPECT_NE(squeezed(pdf_text).find(squeezed(status_line)), std::string::npos) << pdf_text;
    EXPECT_NE(pdf_text.find("THE STATUS OF THE MAJOR PARAMETERS"), std::string::npos);
    EXPECT_NE(read_file(dir / "a.svg").find("Hit F1 for Help mode,"), std::string::npos);
}

TEST_F(Pictures, VectorsFollowTracedAndErasedPicturesOnEveryAdapter) {
    // s turns trace on: three time steps pile up on the page; s again
    // clears it; w then switches labels off and the next small picture is
    // erased line by line. On each adapter the SVG shows what the shot shows.
    struct Case {
        const char* adapter;
        int width, height;
    };
    const Case cases[] = {{"ega", 640, 350}, {"cga", 640, 200}, {"hercules", 720, 348}};
    for (const Case& c : cases) {
        const RunResult r = run(std::string("--headless --mission v2n.ctr --adapter ") + c.adapter +
                                " --keys 's[[[{shot t.png}{text t.txt}{svg t.svg}s{shot c.png}{text c.txt}{svg c.svg}"
                                "ccccw{shot e.png}{text e.txt}{svg e.svg}ys{Enter}'");
        ASSERT_EQ(r.status, 0) << c.adapter << ": " << r.err;
        for (const char* name : {"t", "c", "e"}) {
            const std::string n = name;
            const std::string size = " -w " + std::to_string(c.width) + " -h " + std::to_string(c.height);
            ASSERT_EQ(shell("rsvg-convert" + size + " " + n + ".svg -o " + n + "_svg.png"), 0) << tool_output();
            const Picture reference = read_png(dir / (n + ".png"));
            ASSERT_EQ(reference.width, c.width);
            const Difference d = compare(reference, read_png(dir / (n + "_svg.png")),
                                         text_cells(read_file(dir / (n + ".txt")), c.width, c.height));
            EXPECT_LT(d.missing_lines, 0.002) << c.adapter << " " << n;
            EXPECT_LT(d.extra_lines, 0.002) << c.adapter << " " << n;
            EXPECT_LT(d.missing_text, 0.05) << c.adapter << " " << n;
            EXPECT_LT(d.extra_text, 0.05) << c.adapter << " " << n;
        }
    }
}

TEST_F(Pictures, MovieHasOneFrameForEachPictureEqualToItsShot) {
    // Each key draws one picture: zoom in twice, out once, labels off.
    const RunResult r = run("--headless --mission v2n.ctr --keys "
                            "'{movie m.gif 150ms}c{shot 1.png}c{shot 2.png}v{shot 3.png}w{shot 4.png}{movie}"
                            "c{shot after.png}ys{Enter}'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<Picture> frames = decode_gif(dir / "m.gif");
    ASSERT_EQ(frames.size(), 4u);
    for (std::size_t k = 0; k < frames.size(); ++k) {
        const Picture shot = read_png(dir / (std::to_string(k + 1) + ".png"));
        EXPECT_EQ(frames[k].width, shot.width);
        EXPECT_EQ(frames[k].rgb, shot.rgb) << "frame " << k + 1;
    }
}

TEST_F(Pictures, SquarePixelShotIsTheRawShotAtFourByThree) {
    const RunResult r = run("--headless --square-pixels --mission v2n.ctr --keys '{shot sq.png}ys{Enter}'");
    ASSERT_EQ(r.status, 0) << r.err;
    const RunResult raw = run("--headless --mission v2n.ctr --keys '{shot raw.png}ys{Enter}'");
    ASSERT_EQ(raw.status, 0) << raw.err;
    const Picture sq = read_png(dir / "sq.png"), rp = read_png(dir / "raw.png");
    ASSERT_EQ(sq.width, 640);
    ASSERT_EQ(sq.height, 480);
    // Row y of 480 shows raw row (2y + 1) * 350 / 960.
    for (int y : {0, 1, 2, 100, 239, 479})
        for (int x = 0; x < 640; ++x) ASSERT_EQ(sq.at(x, y), rp.at(x, (2 * y + 1) * 350 / 960)) << x << "," << y;
}

TEST_F(Pictures, HundredStepsMakeAHundredPagePdf) {
    std::string keys = "i";
    for (int k = 0; k < 100; ++k) keys += "{pdf sheet.pdf}j";
    const RunResult r = run("--headless --mission v2n.ctr --keys '" + keys + "ys{Enter}'");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(shell("pdfinfo sheet.pdf"), 0) << tool_output();
    const std::string info = tool_output();
    const std::size_t at = info.find("Pages:");
    ASSERT_NE(at, std::string::npos) << info;
    EXPECT_EQ(std::stoi(info.substr(at + 6)), 100) << info;
}

TEST_F(Pictures, FilesThatCannotBeWrittenCostOneLineEachAndTheRunGoesOn) {
    const RunResult r = run("--headless --mission v2n.ctr --keys "
                            "'{svg no/a.svg}{pdf no/a.pdf}{movie no/m.gif}c{movie}{pdf no/a.pdf}{text after.txt}"
                            "ys{Enter}'");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string expected =
        "skelmar: no/a.svg: cannot create the file (No such file or directory)\n"
        "skelmar: no/a.pdf: cannot create the file (No such file or directory)\n"
        "skelmar: no/m.gif: cannot create the file (No such file or directory)\n"
        "skelmar: no/a.pdf: cannot create the file (No such file or directory)\n";
    EXPECT_EQ(r.err, expected);
    EXPECT_TRUE(fs::exists(dir / "after.txt"));

    // A full disk, as a file-size limit of 16 KB: the contact sheet and the
    // movie cannot be finished, the run goes on, and neither file nor part is left.
    std::string keys = "i";
    for (int k = 0; k < 20; ++k) keys += "{pdf big.pdf}j";
    const std::string command = "ulimit -f 16; trap '' XFSZ; " + quoted(SKELMAR_EXE) +
                                " --headless --mission v2n.ctr --keys '{movie big.gif}" + keys +
                                "{movie}{text end.txt}ys{Enter}'";
    fs::remove(dir / "end.txt");
    fs::remove(dir / "big.pdf");
    fs::remove(dir / "big.gif");
    EXPECT_EQ(shell(command), 0);
    const std::string err = tool_output();
    EXPECT_NE(err.find("skelmar: big.gif: cannot write the file (File too large)\n"), std::string::npos) << err;
    EXPECT_NE(err.find("skelmar: big.pdf: cannot write the file (File too large)\n"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
    EXPECT_TRUE(fs::exists(dir / "end.txt"));
    for (const char* name : {"big.pdf", "big.pdf.part", "big.gif", "big.gif.part"}) EXPECT_FALSE(fs::exists(dir / name)) << name;
}

}  // namespace
}  // namespace skelmar::e2e
