// The title page: a sky of star characters and the program's name in large
// letters drawn with box-drawing characters.
#include <array>
#include <string>
#include <string_view>

#include "ui/title_screen.hpp"

namespace skelmar {

namespace {

// Written here in UTF-8 for legibility and turned into code page 437 bytes,
// the characters the text screen shows. Every line is 80 characters wide.
constexpr std::array<std::string_view, 25> title_page_utf8 = {
        "            \"               °°    x                                             ",
        "  °        \"                     .                               . .  x  x   .  ",
        "   .  \"                            x                                            ",
        "              °   +          °                            .     \"               ",
        "         \"                                                             \"      x ",
        "                                                       °*         \"             ",
        "                                                                     .\"         ",
        "                ╔════  ║  ╔╝  ╔════  ║      ╔╗  ╔╗  ╔═══╗  ╔═══╗                ",
        "           *    ╚═══╗  ║╔═╝   ╠═══   ║      ║╚╗╔╝║  ║   ║  ║   ║                ",
        "     +              ║  ║╚═╗   ║      ║      ║ ╚╝ ║  ╠═══╣  ╠══╦╝              x ",
        "                ════╝  ║  ╚╗  ╚════  ╚════  ║    ║  ║   ║  ║  ╚╗       x        ",
        "  °                                                                             ",
        "   *                                                                      *     ",
        "                                    x       \"             °   . +               ",
        "   x                       \"                        x    +    x                 ",
        "                         \"                      * +   *                         ",
        "  .    *                                     °           x                 .    ",
        "°                                                           xx          °       ",
        "    *               x       °       x        \"                         .        ",
        "    °             °                   +                                         ",
        "                               .                      \"    .                    ",
        "                                                                                ",
        "              *  .    *         < Press any key >                   *           ",
        "         °             x                                                        ",
        "        x  *           \"                         .      *                  *    ",
};

// Code page 437 bytes of the non-ASCII characters used on the page.
struct Cp437Entry {
    char32_t code_point;
    unsigned char byte;
};
constexpr std::array<Cp437Entry, 12> cp437_table = {{
    {U'║', 0xBA}, {U'╗', 0xBB}, {U'╝', 0xBC}, {U'╚', 0xC8}, {U'╔', 0xC9}, {U'╩', 0xCA},
    {U'╦', 0xCB}, {U'╠', 0xCC}, {U'═', 0xCD}, {U'╬', 0xCE}, {U'╣', 0xB9}, {U'°', 0xF8},
}};

// Decodes UTF-8 (at most three bytes per character suffice here) and maps
// each character to its code page 437 byte; characters not in the table
// become '?', which a test of the page would catch.
std::string to_cp437(std::string_view utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out.push_back(static_cast<char>(lead));
            ++i;
            continue;
        }
        const size_t length = lead >= 0xE0 ? 3 : 2;
        char32_t code_point = lead & (length == 3 ? 0x0F : 0x1F);
        for (size_t k = 1; k < length && i + k < utf8.size(); ++k)
            code_point = (code_point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += length;
        char byte = '?';
        for (const Cp437Entry& e : cp437_table)
            if (e.code_point == code_point) byte = static_cast<char>(e.byte);
        out.push_back(byte);
    }
    return out;
}

}  // namespace

const std::array<std::string, 25>& title_screen_page() {
    static const std::array<std::string, 25> page = [] {
        std::array<std::string, 25> lines;
        for (size_t k = 0; k < lines.size(); ++k) lines[k] = to_cp437(title_page_utf8[k]);
        return lines;
    }();
    return page;
}

}  // namespace skelmar
