// Golden runs: fixed key scripts drive the real executable headless on each
// adapter, and every text dump and picture they take is compared exactly with
// the copies committed under tests/e2e/golden/. A picture is compared by a
// hash of its decoded pixels (width, height, then red, green, blue of each
// pixel), so the PNG encoder's settings do not matter.
//
// Each run's script is tests/e2e/golden/<run>.keys; its dumps are kept as
// tests/e2e/golden/<run>/<name>.txt and its picture hashes in
// tests/e2e/golden/<run>/pictures.txt. With SKELMAR_GOLDEN_UPDATE=1 in the
// environment the runs write those files instead of comparing them
// (tests/e2e/golden/README.md says when that is right).
//
// Beside the exact comparison some pixels are predicted by hand from the
// screen layout (character cells, the start-up screen transform), so that a
// golden picture is not only the program's own word.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>

#include "e2e_rig.hpp"
#include "platform/glyphs.hpp"

namespace skelmar::e2e {
namespace {

const fs::path golden_dir = fs::path(SKELMAR_SOURCE_DIR) / "tests" / "e2e" / "golden";

struct GoldenRun {
    const char* name;     // the script is golden/<name>.keys
    const char* mission;  // control file
    const char* adapter;  // cga, ega or hercules
};

const GoldenRun golden_runs[] = {
    {"v2n_ega_tour", "v2n.ctr", "ega"},
    {"v2n_ega_help", "v2n.ctr", "ega"},
    {"v2n_cga_observers", "v2n.ctr", "cga"},
    {"v2n_hercules_time", "v2n.ctr", "hercules"},
    {"v2s_cga_rings", "v2s.ctr", "cga"},
    {"v1s_ega_landmarks", "v1s.ctr", "ega"},
    {"st_hercules_apertures", "st.ctr", "hercules"},
    {"st_ega_targets", "st.ctr", "ega"},
    {"gll_ega_clock_cone", "gll.ctr", "ega"},
    {"gll_hercules_status", "gll.ctr", "hercules"},
    {"gio_cga_comet", "gio.ctr", "cga"},
};

// 64-bit FNV-1a over the picture's size and its pixels.
std::uint64_t picture_hash(const Picture& p) {
    std::uint64_t h = 14695981039346656037ull;
    auto add = [&](unsigned char byte) {
        h ^= byte;
        h *= 1099511628211ull;
    };
    for (int v : {p.width, p.height})
        for (int k = 0; k < 4; ++k) add(static_cast<unsigned char>((static_cast<unsigned>(v) >> (8 * k)) & 0xFF));
    for (unsigned char byte : p.rgb) add(byte);
    return h;
}

std::string picture_line(const std::string& file, const Picture& p) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s %dx%d fnv1a64:%016llx", file.c_str(), p.width, p.height,
                  static_cast<unsigned long long>(picture_hash(p)));
    return buf;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The files a script names in its {shot NAME} or {text NAME} items (the
// word after `item`), in sorted order.
std::vector<std::string> named_in(const std::string& script, const std::string& item) {
    std::set<std::string> names;
    const std::string open = "{" + item + " ";
    for (std::size_t at = script.find(open); at != std::string::npos; at = script.find(open, at + 1)) {
        const std::size_t start = at + open.size(), end = script.find('}', start);
        if (end != std::string::npos) names.insert(script.substr(start, end - start));
    }
    return {names.begin(), names.end()};
}

// The .txt files of a golden folder other than the picture list.
std::vector<std::string> kept_dumps(const fs::path& kept) {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(kept))
        if (e.path().extension() == ".txt" && e.path().filename() != "pictures.txt")
            names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Screen layout of an adapter, as the machine's manuals give it: the text
// cells of the graphics screen and the start-up transform from the 1023 x 767
// field units to pixels (NINT(X x width / 1023) + offset, NINT(Y x height /
// 767) - 1, the factors as 32-bit reals).
struct Layout {
    int width, height;
    int cell_width, cell_height;
    int offset_x;
    int x(int field_x) const {
        const float factor = static_cast<float>(width) / 1023.0f;
        return static_cast<int>(std::lround(static_cast<float>(field_x) * factor)) + offset_x;
    }
    int y(int field_y) const {
        const float factor = static_cast<float>(height) / 767.0f;
        return static_cast<int>(std::lround(static_cast<float>(field_y) * factor)) - 1;
    }
};

Layout layout_of(const std::string& adapter) {
    if (adapter == "cga") return {640, 200, 8, 8, 101};
    if (adapter == "hercules") return {720, 348, 9, 14, 113};
    return {640, 350, 8, 14, 101};
}

bool glyph_bit(const Layout& l, unsigned char c, int gx, int gy) {
    if (gx >= 8) return false;  // the ninth column of a Hercules cell stays dark
    const std::uint8_t row = l.cell_height == 8 ? glyphs_8x8[c][gy] : glyphs_8x14[c][gy];
    return (row & (0x80 >> gx)) != 0;
}

bool dark(const Picture& p, int x, int y) { return p.at(x, y) == Colour{0, 0, 0}; }

// Every character cell of a text row, as the dump reads it, is the glyph of
// that character: its lit pixels lit and its dark pixels dark. Rows are
// drawn from the row's top pixel; a cell that would run below the screen
// shows only the rows that fit.
void expect_row_as_dumped(const Picture& p, const Layout& l, const std::string& dumped, int row, int columns = 80) {
    std::string text = dumped;
    text.resize(80, ' ');
    int wrong = 0;
    for (int column = 0; column < columns; ++column) {
        const unsigned char c = static_cast<unsigned char>(text[column]);
        ASSERT_LT(c, 0x80) << "row " << row << " column " << column << " is not plain text";
        for (int gy = 0; gy < l.cell_height && row * l.cell_height + gy < l.height; ++gy)
            for (int gx = 0; gx < l.cell_width; ++gx) {
                const int x = column * l.cell_width + gx, y = row * l.cell_height + gy;
                if (glyph_bit(l, c, gx, gy) == dark(p, x, y) && ++wrong <= 5)
                    ADD_FAILURE() << "row " << row << " column " << column << " ('" << text[column] << "') pixel "
                                  << x << "," << y << (dark(p, x, y) ? " dark" : " lit");
            }
    }
    EXPECT_EQ(wrong, 0) << "row " << row << ": " << dumped;
}

// The centre cross: (507, 384)-(517, 384) and (512, 379)-(512, 389) in field
// units, lit in the given colour.
void expect_centre_cross(const Picture& p, const Layout& l, const Colour& colour) {
    for (int fx = 507; fx <= 517; ++fx) EXPECT_EQ(p.at(l.x(fx), l.y(384)), colour) << "cross at field x " << fx;
    for (int fy = 379; fy <= 389; ++fy) EXPECT_EQ(p.at(l.x(512), l.y(fy)), colour) << "cross at field y " << fy;
}

const Colour light_green = {85, 255, 85}, monitor_white = {255, 255, 255};

// Pictures whose status rows are checked cell by cell against their dump,
// and whose centre cross is checked where the screen transform puts it.
struct HandCheck {
    const char* run;
    const char* shot;
    const char* dump;      // null: no status rows checked
    const Colour* cross;   // null: no cross checked
    bool panel;            // the help panel's rows too
};

const HandCheck hand_checks[] = {
    {"v2n_ega_tour", "first.png", "first.txt", &light_green, true},
    {"v2n_ega_tour", "labels1.png", nullptr, &light_green, false},
    {"v2n_ega_help", "page_time.png", "page_time.txt", &light_green, true},
    {"v2n_cga_observers", "first.png", "first.txt", &monitor_white, true},
    {"v2n_hercules_time", "first.png", "first.txt", &monitor_white, true},
    {"st_hercules_apertures", "first.png", "first.txt", nullptr, false},
    {"gll_ega_clock_cone", "first.png", "first.txt", nullptr, true},
};

class Golden : public Headless, public ::testing::WithParamInterface<GoldenRun> {
protected:
    void SetUp() override {
        Headless::SetUp();
        copy_missions();
    }
};

TEST_P(Golden, DumpsAndPicturesAreExactlyTheCommittedOnes) {
    const GoldenRun& g = GetParam();
    const fs::path script = golden_dir / (std::string(g.name) + ".keys");
    ASSERT_TRUE(fs::exists(script)) << script;
    const RunResult r = run(std::string("--headless --mission ") + g.mission + " --adapter " + g.adapter +
                            " --script " + quoted(script.string()));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");

    const std::string keys = read_file(script);
    const std::vector<std::string> texts = named_in(keys, "text"), shots = named_in(keys, "shot");
    ASSERT_FALSE(texts.empty() && shots.empty()) << "the script takes no dump and no picture";
    for (const std::string& t : texts) ASSERT_TRUE(fs::exists(dir / t)) << t << " was not written";

    std::string pictures;
    for (const std::string& s : shots) pictures += picture_line(s, read_png(dir / s)) + "\n";

    // The pixels predicted by hand for some of the pictures.
    for (const HandCheck& h : hand_checks) {
        if (std::string(h.run) != g.name) continue;
        SCOPED_TRACE(std::string(h.shot) + " checked by hand");
        const Picture p = read_png(dir / h.shot);
        const Layout l = layout_of(g.adapter);
        ASSERT_EQ(p.width, l.width);
        ASSERT_EQ(p.height, l.height);
        if (h.dump) {
            const std::string text = read_file(dir / h.dump);
            for (int row : {0, 24}) expect_row_as_dumped(p, l, line_of(text, row), row);
            // The help panel's text in the first 23 columns, left of the field window.
            if (h.panel)
                for (int row = 1; row <= 23; ++row) expect_row_as_dumped(p, l, line_of(text, row), row, 23);
        }
        if (h.cross) expect_centre_cross(p, l, *h.cross);
    }

    const fs::path kept = golden_dir / g.name;
    const char* update = std::getenv("SKELMAR_GOLDEN_UPDATE");
    if (update && std::string(update) == "1") {
        fs::remove_all(kept);
        fs::create_directories(kept);
        for (const std::string& t : texts) fs::copy_file(dir / t, kept / t);
        std::ofstream(kept / "pictures.txt", std::ios::binary) << pictures;
        std::printf("golden run %s written to %s\n", g.name, kept.c_str());
        return;
    }

    ASSERT_TRUE(fs::is_directory(kept)) << "no golden files for " << g.name
                                        << " (SKELMAR_GOLDEN_UPDATE=1 writes them; see golden/README.md)";
    EXPECT_EQ(texts, kept_dumps(kept)) << "the script's dumps and the committed ones differ in name";
    for (const std::string& t : texts) {
        if (!fs::exists(kept / t)) continue;
        const std::vector<std::string> now = lines_of(read_file(dir / t)), then = lines_of(read_file(kept / t));
        EXPECT_EQ(now.size(), then.size()) << t;
        for (std::size_t i = 0; i < std::min(now.size(), then.size()); ++i)
            EXPECT_EQ(now[i], then[i]) << t << " row " << i + 1;
    }
    EXPECT_EQ(pictures, read_file(kept / "pictures.txt"));
}

std::string run_name(const ::testing::TestParamInfo<GoldenRun>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Runs, Golden, ::testing::ValuesIn(golden_runs), run_name);

}  // namespace
}  // namespace skelmar::e2e
