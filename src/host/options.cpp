#include "host/options.hpp"

#include <charconv>
#include <string_view>

namespace skelmar {

namespace {

constexpr int max_scale = 8;

}  // namespace

OptionsParse parse_options(int argc, const char* const* argv) {
    OptionsParse result;
    HostOptions& o = result.options;
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        std::string value;
        bool has_value = false;
        if (word.starts_with("--")) {
            if (const std::size_t eq = word.find('='); eq != std::string::npos) {
                value = word.substr(eq + 1);
                word = word.substr(0, eq);
                has_value = true;
            }
        }
        auto take_value = [&]() -> bool {
            if (has_value) return true;
            if (i + 1 >= argc) {
                result.error = word + " needs a value";
                return false;
            }
            value = argv[++i];
            return true;
        };
        if (word == "--help" || word == "-h") {
            o.help = true;
        } else if (word == "--headless") {
            o.headless = true;
        } else if (word == "--transcript") {
            o.transcript = true;
        } else if (word == "--keys" || word == "--script") {
            if (!take_value()) return result;
            o.key_sources.push_back({word == "--script", value});
        } else if (word == "--scale") {
            if (!take_value()) return result;
            int n = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            if (ec != std::errc{} || end != value.data() + value.size() || n < 1 || n > max_scale) {
                result.error = "--scale needs a whole number from 1 to " + std::to_string(max_scale) +
                               ", not \"" + value + "\"";
                return result;
            }
            o.scale = n;
        } else if (word == "--monitor") {
            if (!take_value()) return result;
            if (value == "white") o.monitor = MonitorColour::white;
            else if (value == "green") o.monitor = MonitorColour::green;
            else if (value == "amber") o.monitor = MonitorColour::amber;
            else {
                result.error = "--monitor is white, green or amber, not \"" + value + "\"";
                return result;
            }
        } else if (word == "--adapter") {
            if (!take_value()) return result;
            if (value == "cga") o.adapter = DemoAdapter::cga;
            else if (value == "ega") o.adapter = DemoAdapter::ega;
            else if (value == "hercules") o.adapter = DemoAdapter::hercules;
            else {
                result.error = "--adapter is cga, ega or hercules, not \"" + value + "\"";
                return result;
            }
        } else if (word.starts_with("-") && word != "-") {
            result.error = "unknown option " + word + " (see --help)";
            return result;
        } else {
            o.arguments.push_back(argv[i]);
        }
    }
    return result;
}

std::string usage_text() {
    return R"(Usage: skelmar [options]

The viewer itself is not there yet: this build runs a demonstration of the
emulated PC screen and keyboard. It puts a test picture (lines, boxes, text,
palette bars) on the chosen adapter and answers keys:
  1 CGA   2 EGA   3 Hercules   t text screen   p type a line at a prompt
  q or Esc to leave.

Options:
  --help               this text
  --headless           no window; the key script drives the program and the
                       program stops with status 0 when the script runs out
  --keys TEXT          play these keys (see below)
  --script FILE        play the keys in FILE (line breaks are layout only)
  --scale N            whole factor 1..8: the window's starting size, or the
                       size of the PNG files written headless (default 1)
  --monitor COLOUR     white (default), green or amber: the colour of the
                       two-colour screens (CGA, Hercules)
  --transcript         also copy every console line to standard output
  --adapter NAME       cga, ega (default) or hercules: the demonstration's
                       first adapter

Key scripts: plain characters are typed as they are; tokens in braces:
  {F1}..{F10} {Shift+F1}..{Shift+F10} {Enter} {Esc} {Backspace} {Tab} {Space}
  {Up} {Down} {Left} {Right} {Home} {End} {PgUp} {PgDn} {Ins} {Del}
  {shot FILE.png}   the displayed page as a PNG file, in its colours
  {text FILE.txt}   the 80 x 25 characters of the displayed page
  {wait}            in a window: pause until you press a key
  {{                the character "{"
A scripted key is typed when the program waits for a key; shots and text
dumps are taken at that moment. In a window the script plays first, then you
take over.

Examples:
  skelmar --adapter ega
  skelmar --headless --keys "2{shot ega.png}3{shot herc.png}{text herc.txt}q"
)";
}

}  // namespace skelmar
