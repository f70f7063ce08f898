/*
 * Reads the command line into HostOptions in one pass over argv. From the options it also derives
 * the key text that answers the start-up questions and the per-item changes to a parsed key
 * script. parse_options stops at the first error and returns the options read so far with a
 * one-line message. startup_answer_keys yields script text that still has to go through
 * parse_key_script. apply_picture_options edits items that are already parsed, so it runs after
 * parsing.
 */
#include "host/options.hpp"

#include <charconv>
#include <string_view>

namespace skelmar {

namespace {

constexpr int max_scale = 8;
constexpr int max_frame_delay_ms = 655350;  // a GIF's 16-bit count of hundredths of a second

}  // namespace

OptionsParse parse_options(int argc, const char* const* argv) {
    OptionsParse result;
    HostOptions& o = result.options;
    // argv[0] is the program name and is skipped.
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        std::string value;
        bool has_value = false;
        // Only long options accept "--name=value"; "-h" and plain arguments are never split. The
        // value may be empty, as in "--mission=".
        if (word.starts_with("--")) {
            if (const std::size_t eq = word.find('='); eq != std::string::npos) {
                value = word.substr(eq + 1);
                word = word.substr(0, eq);
                has_value = true;
            }
        }
        // Uses the "=" value if there was one; otherwise it consumes the next argument, advancing
        // i so the loop does not read it again. A missing value ends parsing with an error.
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
            // Key texts and script files keep their command-line order; the flag is true for
            // --script, whose value is a file name.
            o.key_sources.push_back({word == "--script", value});
        } else if (word == "--scale") {
            if (!take_value()) return result;
            int n = 0;
            // from_chars accepts no sign, spaces or suffix: "3" passes, while "+3", " 3" and "3x"
            // fail through ec or the end check.
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            if (ec != std::errc{} || end != value.data() + value.size() || n < 1 || n > max_scale) {
                result.error = "--scale needs a whole number from 1 to " + std::to_string(max_scale) +
                               ", not \"" + value + "\"";
                return result;
            }
            // A repeated option overwrites the earlier one, so the last --scale wins.
            o.scale = n;
        } else if (word == "--square-pixels") {
            o.square_pixels = true;
        } else if (word == "--frame-delay") {
            if (!take_value()) return result;
            int n = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            // 10 ms is one hundredth of a second, the GIF's smallest step, and 655350 ms is its
            // largest.
            if (ec != std::errc{} || end != value.data() + value.size() || n < 10 || n > max_frame_delay_ms) {
                result.error = "--frame-delay needs milliseconds from 10 to " + std::to_string(max_frame_delay_ms) +
                               ", not \"" + value + "\"";
                return result;
            }
            o.frame_delay_ms = n;
        } else if (word == "--monitor") {
            if (!take_value()) return result;
            // Colour names are matched case-sensitively.
            if (value == "white") o.monitor = MonitorColour::white;
            else if (value == "green") o.monitor = MonitorColour::green;
            else if (value == "amber") o.monitor = MonitorColour::amber;
            else {
                result.error = "--monitor is white, green or amber, not \"" + value + "\"";
                return result;
            }
        } else if (word == "--demo") {
            o.demo = true;
        } else if (word == "--mission") {
            if (!take_value()) return result;
            if (value.empty()) {
                result.error = "--mission needs a control file name";
                return result;
            }
            o.mission = value;
        } else if (word == "--adapter") {
            if (!take_value()) return result;
            // Records that the option was used, because startup_answer_keys answers the adapter
            // question only then or with --mission.
            o.adapter_given = true;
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

std::string startup_answer_keys(const HostOptions& options) {
    // With neither --mission nor --adapter, no answer is typed, and the questions wait for the
    // person or the script.
    if (options.mission.empty() && !options.adapter_given) return {};
    std::string keys = "{Enter}";  // the title screen waits for any key
    // The digit is '0' plus the adapter's enumerator value, so the enumerators have to carry the
    // numbers the adapter question takes (1 CGA, 2 EGA, 3 Hercules).
    keys += static_cast<char>('0' + static_cast<int>(options.adapter));
    if (!options.mission.empty()) {
        for (char c : options.mission) {
            // Braces are doubled so that parse_key_script types the name literally. For example,
            // mission v2n.ctr on the adapter numbered 2 yields "{Enter}2v2n.ctr{Enter}".
            if (c == '{') keys += "{{";
            else keys += c;
        }
        keys += "{Enter}";
    }
    return keys;
}

void apply_picture_options(const HostOptions& options, std::vector<ScriptItem>& script) {
    for (ScriptItem& item : script) {
        // --square-pixels makes every shot square, not only those marked square in the script.
        if (item.action == ScriptAction::shot && options.square_pixels) item.square = true;
        // A movie delay written in the script wins; only movies without one take the --frame-delay
        // value.
        if (item.action == ScriptAction::movie_start && item.frame_delay_ms == 0)
            item.frame_delay_ms = options.frame_delay_ms;
    }
}

std::string usage_text() {
    // A raw string, printed exactly as written and ending at the ")" before the closing quote.
    return R"(Usage: skelmar [options]

Skelmar shows what a spacecraft's camera would see during a planetary
encounter. It starts with a title screen, then asks two questions on the
text screen: the display adapter (1 CGA, 2 EGA, 3 Hercules)
and the mission's control file (v2n.ctr, say), which names the data files.
Run it in the folder that holds the control files (build/release/missions
after a build; ./run does that). Then single keys drive it; F1 explains
any key, F2 to F7 change the help panel, y stops (then s and Enter).

Options:
  --help               this text
  --headless           no window; the key script drives the program and the
                       program stops with status 0 when the script runs out
  --keys TEXT          play these keys (see below)
  --script FILE        play the keys in FILE (line breaks are layout only)
  --scale N            whole factor 1..8: the window's starting size, or the
                       size of the PNG files written headless (default 1)
  --square-pixels      write {shot} pictures at the monitor's 4:3 shape
                       (640 x 480 for the EGA's 640 x 350) instead of the
                       adapter's own pixels
  --frame-delay MS     time each picture of a {movie} shows, 10 to 655350
                       ms (default 200)
  --monitor COLOUR     white (default), green or amber: the colour of the
                       two-colour screens (CGA, Hercules)
  --transcript         also copy every console line to standard output
  --mission FILE       answer the start-up questions: control file FILE on
                       the adapter of --adapter (EGA unless given)
  --adapter NAME       cga, ega (default) or hercules: answers the adapter
                       question (and with --demo, the first adapter)
  --demo               the demonstration of the emulated screen and keyboard
                       instead of the viewer: a test picture on each adapter;
                       keys 1 CGA, 2 EGA, 3 Hercules, t text screen, p prompt,
                       x fatal stop, q or Esc to leave

Key scripts: plain characters are typed as they are; tokens in braces:
  {F1}..{F10} {Shift+F1}..{Shift+F10} {Enter} {Esc} {Backspace} {Tab} {Space}
  {Up} {Down} {Left} {Right} {Home} {End} {PgUp} {PgDn} {Ins} {Del}
  {shot FILE.png}   the displayed page as a PNG file, in its colours
  {text FILE.txt}   the 80 x 25 characters of the displayed page
  {shot FILE.png square}  the same PNG at the monitor's 4:3 shape
  {svg FILE.svg}    the picture as vectors at the 4:3 shape, text as text
  {pdf FILE.pdf}    the same as a PDF page; the same name again in one run
                    adds a page (a contact sheet)
  {movie FILE.gif}  record every picture drawn from now on as an animated
                    GIF ({movie FILE.gif 500ms}: its frame delay)
  {movie}           end the recording
  {wait}            in a window: pause until you press a key
  {{                the character "{"
A scripted key is typed when the program waits for a key; shots and text
dumps are taken at that moment. PDF files and movies are finished when the
script ends. A vector file or movie that cannot be written gives one line
and the script goes on. In a window the script plays first, then you
take over.

Examples (in build/release/missions):
  ../skelmar                                  asks for the adapter and mission
  ../skelmar --mission v2n.ctr                Voyager 2 at Neptune on the EGA
  ../skelmar --mission v1s.ctr --adapter hercules
  ../skelmar --headless --mission v2n.ctr --keys "{shot v2n.png}i{shot later.png}ys{Enter}"
  ../skelmar --demo --headless --keys "2{shot ega.png}3{shot herc.png}q"
)";
}

}  // namespace skelmar
