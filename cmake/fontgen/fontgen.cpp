// Builds the code page 437 character sets (8 x 8 and 8 x 14 pixels) from the
// Linux console fonts of the Debian console-data package.
//
// Each of the 256 codes is mapped to its Unicode character and looked up in
// an ordered list of fonts of the wanted height, through the fonts' Unicode
// tables; the block and box-drawing characters are taken from one font
// before the others so that their lines meet. A code no font of that height has is taken from a taller font of
// the full repertoire, keeping the run of rows that loses the fewest lit
// pixels. The output is one C++ source with two tables; the most significant
// bit of each row byte is the leftmost pixel.
//
// usage: fontgen FONT_DIR OUTPUT.cpp
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Unicode of each code page 437 code; codes 1 to 31 and 127 are the graphic
// shapes the PC shows for them. Source: the code page 437 chart of the IBM PC
// technical reference, as given by the Unicode consortium's mapping tables.
constexpr std::array<uint16_t, 256> cp437_unicode = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640,
    0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191, 0x2193,
    0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026,
    0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033,
    0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, 0x0040,
    0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047, 0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D,
    0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A,
    0x005B, 0x005C, 0x005D, 0x005E, 0x005F, 0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074,
    0x0075, 0x0076, 0x0077, 0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, 0x00C7, 0x00FC,
    0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4,
    0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF,
    0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561,
    0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C,
    0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584,
    0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398,
    0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7,
    0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

struct ConsoleFont {
    std::string name;
    int height = 0;
    int bytes_per_row = 1;
    std::vector<std::vector<uint8_t>> glyphs;  // rows; only the leftmost 8 pixels are kept
    std::map<uint32_t, int> by_unicode;
};

std::optional<std::vector<uint8_t>> read_gzip(const std::string& path) {
    gzFile f = gzopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::vector<uint8_t> data;
    std::array<uint8_t, 65536> buffer{};
    int n = 0;
    while ((n = gzread(f, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0)
        data.insert(data.end(), buffer.begin(), buffer.begin() + n);
    gzclose(f);
    if (n < 0) return std::nullopt;
    return data;
}

uint32_t le32(const std::vector<uint8_t>& d, size_t p) {
    return d[p] | (d[p + 1] << 8) | (d[p + 2] << 16) | (static_cast<uint32_t>(d[p + 3]) << 24);
}

// Decodes one UTF-8 character at d[p]; advances p. Returns 0 on a bad byte.
uint32_t utf8_at(const std::vector<uint8_t>& d, size_t& p) {
    uint8_t b = d[p++];
    int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
    uint32_t u = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    for (int i = 0; i < extra; ++i) {
        if (p >= d.size()) return 0;
        u = (u << 6) | (d[p++] & 0x3F);
    }
    return u;
}

std::optional<ConsoleFont> load_font(const std::string& dir, const std::string& name) {
    auto data = read_gzip(dir + "/" + name);
    if (!data || data->size() < 4) return std::nullopt;
    const auto& d = *data;
    ConsoleFont font;
    font.name = name;
    size_t count = 0, glyph_bytes = 0, start = 0;
    bool psf2 = false, has_table = false;
    if (d[0] == 0x36 && d[1] == 0x04) {
        count = (d[2] & 1) ? 512 : 256;
        has_table = (d[2] & 0x06) != 0;
        font.height = d[3];
        glyph_bytes = font.height;
        start = 4;
    } else if (d.size() >= 32 && le32(d, 0) == 0x864AB572u) {
        psf2 = true;
        start = le32(d, 8);
        has_table = (le32(d, 12) & 1) != 0;
        count = le32(d, 16);
        glyph_bytes = le32(d, 20);
        font.height = static_cast<int>(le32(d, 24));
        int width = static_cast<int>(le32(d, 28));
        font.bytes_per_row = (width + 7) / 8;
        if (width < 8) return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (font.height <= 0 || start + count * glyph_bytes > d.size()) return std::nullopt;
    for (size_t g = 0; g < count; ++g) {
        std::vector<uint8_t> rows(font.height);
        for (int r = 0; r < font.height; ++r) rows[r] = d[start + g * glyph_bytes + r * font.bytes_per_row];
        font.glyphs.push_back(rows);
    }
    if (!has_table) return font;
    size_t p = start + count * glyph_bytes;
    size_t g = 0;
    while (g < count && p < d.size()) {
        if (psf2) {
            uint8_t b = d[p];
            if (b == 0xFF) { ++g; ++p; continue; }
            if (b == 0xFE) {  // combining sequences: not single characters
                while (p < d.size() && d[p] != 0xFF) ++p;
                continue;
            }
            uint32_t u = utf8_at(d, p);
            font.by_unicode.emplace(u, static_cast<int>(g));
        } else {
            if (p + 1 >= d.size()) break;
            uint32_t u = d[p] | (d[p + 1] << 8);
            p += 2;
            if (u == 0xFFFF) { ++g; continue; }
            if (u == 0xFFFE) {
                while (p + 1 < d.size() && (d[p] | (d[p + 1] << 8)) != 0xFFFF) p += 2;
                continue;
            }
            font.by_unicode.emplace(u, static_cast<int>(g));
        }
    }
    return font;
}

// The `height` consecutive rows of a taller glyph that keep the most lit
// pixels (the earliest such run when several tie).
std::vector<uint8_t> crop_rows(const std::vector<uint8_t>& rows, int height) {
    int best_start = 0, best_lit = -1;
    for (int s = 0; s + height <= static_cast<int>(rows.size()); ++s) {
        int lit = 0;
        for (int r = s; r < s + height; ++r) lit += __builtin_popcount(rows[r]);
        if (lit > best_lit) { best_lit = lit; best_start = s; }
    }
    return std::vector<uint8_t>(rows.begin() + best_start, rows.begin() + best_start + height);
}

struct CharacterSet {
    std::array<std::vector<uint8_t>, 256> glyphs;
    std::array<std::string, 256> source;
};

// Glyphs whose font lists them for a character they do not draw: the
// 14-row Cyrillic font's superscript n is a copyright sign.
bool draws_another_character(const std::string& font_name, uint32_t u) {
    return font_name == "Cyr_a8x14.psf.gz" && u == 0x207F;
}

// Fonts in order of preference: a Latin font whose shapes the set is mostly
// drawn from, then fonts that add the box-drawing, Greek and symbol shapes,
// then a taller font of the full repertoire to crop from.
// The block and box-drawing characters B0h to DFh come from one font first,
// so that single and double lines meet at the same rows and columns.
bool build_set(const std::string& dir, int height, const std::string& box_name, const std::vector<std::string>& names,
               const std::string& tall_name, CharacterSet& set) {
    std::vector<ConsoleFont> fonts;
    for (const auto& n : names) {
        auto f = load_font(dir, n);
        if (f && f->height == height) fonts.push_back(*f);
        else std::fprintf(stderr, "fontgen: %s/%s missing or not %d rows high, skipped\n", dir.c_str(), n.c_str(), height);
    }
    auto box = load_font(dir, box_name);
    if (!box || box->height != height) {
        std::fprintf(stderr, "fontgen: %s/%s missing or not %d rows high\n", dir.c_str(), box_name.c_str(), height);
        return false;
    }
    auto tall = load_font(dir, tall_name);
    for (int code = 0; code < 256; ++code) {
        uint32_t u = cp437_unicode[code];
        if (code == 0 || u == 0x20 || u == 0xA0) {  // blanks
            set.glyphs[code] = std::vector<uint8_t>(height, 0);
            set.source[code] = "blank";
            continue;
        }
        bool found = false;
        if (code >= 0xB0 && code <= 0xDF) {
            auto it = box->by_unicode.find(u);
            if (it != box->by_unicode.end()) {
                set.glyphs[code] = box->glyphs[it->second];
                set.source[code] = box->name;
                found = true;
            }
        }
        for (const auto& f : fonts) {
            if (found) break;
            auto it = f.by_unicode.find(u);
            if (it == f.by_unicode.end() || draws_another_character(f.name, u)) continue;
            set.glyphs[code] = f.glyphs[it->second];
            set.source[code] = f.name;
            found = true;
        }
        if (!found && tall && tall->height >= height) {
            auto it = tall->by_unicode.find(u);
            if (it != tall->by_unicode.end()) {
                set.glyphs[code] = crop_rows(tall->glyphs[it->second], height);
                set.source[code] = tall->name + " (cropped)";
                found = true;
            }
        }
        if (!found) {
            std::fprintf(stderr, "fontgen: no %d-row glyph for code %02X (U+%04X)\n", height, code, u);
            return false;
        }
    }
    return true;
}

void emit(std::ostringstream& out, const std::string& name, int height, const CharacterSet& set) {
    out << "const std::array<std::array<uint8_t, " << height << ">, 256> " << name << " = {{\n";
    for (int code = 0; code < 256; ++code) {
        out << "    {{";
        for (int r = 0; r < height; ++r) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "0x%02X", set.glyphs[code][r]);
            out << (r ? ", " : "") << buf;
        }
        char c[16];
        std::snprintf(c, sizeof c, "%02X", code);
        out << "}},  // " << c << " " << set.source[code] << "\n";
    }
    out << "}};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fontgen FONT_DIR OUTPUT.cpp\n");
        return 2;
    }
    const std::string dir = argv[1];
    CharacterSet set8, set14;
    bool ok = build_set(dir, 8, "ruscii_8x8.psf.gz", {"lat9w-08.psf.gz", "ruscii_8x8.psf.gz", "Cyr_a8x8.psf.gz", "iso07.f08.psf.gz", "lat4-08.psf.gz"},
                        "default8x9.psf.gz", set8) &&
              build_set(dir, 14, "ruscii_8x14.psf.gz", {"lat9w-14.psf.gz", "ruscii_8x14.psf.gz", "Cyr_a8x14.psf.gz", "iso07.f14.psf.gz", "lat4-14.psf.gz"},
                        "default8x16.psf.gz", set14);
    if (!ok) {
        std::fprintf(stderr, "fontgen: the console fonts of the console-data package are needed in %s\n", dir.c_str());
        return 1;
    }
    std::ostringstream out;
    out << "// Generated by cmake/fontgen/fontgen.cpp from the Linux console fonts of the\n"
           "// Debian console-data package (GNU GPL version 2). Do not edit.\n"
           "#include <array>\n#include <cstdint>\n\nnamespace skelmar {\n\n"
           "extern const std::array<std::array<uint8_t, 8>, 256> glyphs_8x8;\n"
           "extern const std::array<std::array<uint8_t, 14>, 256> glyphs_8x14;\n\n";
    emit(out, "glyphs_8x8", 8, set8);
    emit(out, "glyphs_8x14", 14, set14);
    out << "}  // namespace skelmar\n";
    // Write only when the text changed, so an unchanged set does not rebuild.
    std::string text = out.str();
    {
        std::ifstream old(argv[2], std::ios::binary);
        std::ostringstream prev;
        prev << old.rdbuf();
        if (old && prev.str() == text) return 0;
    }
    std::ofstream file(argv[2], std::ios::binary);
    file << text;
    return file ? 0 : 1;
}
