// Help mode: the introduction, explanations of typed keys, and the exit on F8.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "device/console.hpp"
#include "device/device_rig.hpp"
#include "device/graphics_device.hpp"
#include "ui/dispatch_rig.hpp"
#include "ui/help_mode.hpp"
#include "ui/help_panel.hpp"

namespace skelmar::test {
namespace {

// Builds the key event for a typed character: its character code, plus a scan code that defaults
// to 0x10 because these tests only vary the character.
constexpr KeyEvent typed(char c, uint8_t scan = 0x10) { return {static_cast<uint8_t>(c), scan}; }
// Function keys carry character code 0 and scan code 0x3A + n, so F1 gives 0x3B and F8 gives 0x42.
constexpr KeyEvent function_key(int n) { return {0, static_cast<uint8_t>(0x3A + n)}; }

// Splits the transcript at newlines, without the newline characters. A trailing newline adds no
// empty last line, and empty text gives an empty vector, so an exact comparison catches extra or
// missing lines.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Help mode prints these lines before it answers any key, four blank lines first and one blank
// line last. The tests below compare them line for line.
const std::vector<std::string> introduction = {
    "",
    "",
    "",
    "",
    " For brief general information there is a",
    " readme.doc file, and for specific instruction",
    " there is a manual.doc file. If you wish to exit",
    " and read these files, hit F8, then y now.",
    " Otherwise, you may continue and look at the",
    " on-line help given below.",
    "",
    " !---->Remember, program is case sensitive: the",
    " keyboard must be in lower case and commands",
    " must be capitals if shown as such.<----!",
    "",
    " Type the key you need help with (refer to the",
    " subject areas below):",
    "",
    " Time and trace:   u j i o p [ k l ; ' . , m s",
    " Field of view:    c v ! x 3 4 2 N",
    " Pointing:         t = / d f r e h +",
    " Scene complexity: a z w q Q &",
    " Observer:         g 5 6 9 0 7 8 #",
    " Miscellaneous:    $ n Z A y",
    "",
    " To return to normal operation, hit F8 for exit.",
    "",
};

// Runs help mode on adapter 2, with keys fed from a scripted typist and console output collected
// in a string stream.
class HelpMode : public ::testing::Test {
protected:
    // The typist is attached before anything can wait for a key, and the panel is installed before
    // graphics are entered.
    void SetUp() override {
        rig.machine.set_host(&typist);
        install_help_panel(rig.dev, panel);
        enter_graphics(rig.dev);
        leave_graphics_colour(rig.dev);  // the dispatcher puts up the text screen first
    }
    // Detaches the typist, so the machine, which outlives it in member destruction order, keeps no
    // pointer to it.
    void TearDown() override { rig.machine.set_host(nullptr); }

    Rig rig{2};
    HelpPanelState panel;
    ScriptedTypist typist;
    // Declared before the console, so it exists when the console takes its address and is
    // destroyed after the console.
    std::ostringstream transcript;
    Console console{rig.machine, &transcript};
};

TEST_F(HelpMode, IntroductionThenOneAnswerPerKeyUntilF8) {
    // A key placed after F8 shows whether help mode reads past its exit key.
    const KeyEvent after_f8 = typed('j');
    // Each key before F8 draws one answer. 'A' and 'n' get the lines shared with their lower-case
    // pair, and F2 and F1 get the lines of the letters T and H.
    typist.script = {typed('A'), function_key(2), typed('C'), typed('='), typed('\''), typed('n'), typed('~'),
                     function_key(1), function_key(8), after_f8};
    // Returns once F8 is read, leaving any later keys in the script.
    run_help_mode(rig.dev, console);
    // The transcript is read only after the console is finished.
    console.finish();

    std::vector<std::string> want = introduction;
    // Each answer line has one more leading space than the explanation table returns. For example,
    // " ** 'a' will…" is printed as "  ** 'a' will…".
    const std::vector<std::string> answers = {
        "  ** 'a' will remove or add grids to the bodies",
        "     'A' will print the R.A. and Dec. of the first 20 stars displayed",
        "  ** puts time help menu on screen with display",
        "  Key has no function",  // typed C arrives as the at sign
        "  ** '=' : hit this key and then the sat # (or any other key for central body)",
        "  ** ''' increments the time step by -1000 seconds",
        "  ** 'n' cycles the sensitivity of c,v (zooming), d,f,e,r (pointing",
        "    offsets), 2,3,4 (twist), and 7,8 (external observer distance)",
        "     'N' toggles N. Celestial up as orientation with Voyager field",
        "  Key has no function",  // ~ has no command character
        "     'F1' is the help key; to return from help hit F8",
    };
    // The answers follow the introduction directly, with nothing printed between keys and nothing
    // after F8.
    want.insert(want.end(), answers.begin(), answers.end());
    EXPECT_EQ(lines_of(transcript.str()), want);

    // F8 ends help mode and is used up; the key after it is left for the
    // dispatcher's next wait.
    ASSERT_EQ(typist.script.size(), 1u);
    // Only F8 was consumed past the last answer, so the remaining key is still the 'j' set aside
    // above.
    EXPECT_EQ(typist.script.front(), after_f8);
    // F2 in help mode explains; it does not switch the panel page.
    EXPECT_EQ(rig.display.help_panel, 4);

    // The screen shows the last answers above the cursor row and the hint
    // at the top right.
    const auto rows = displayed_text(rig.machine);
    // Row 24 is the last text row; the 53 characters compared are the whole of the last answer.
    EXPECT_EQ(rows[23].substr(0, 53), "     'F1' is the help key; to return from help hit F8");
    // Row 1 from column 55 holds the exit hint, which is exactly 20 characters long.
    EXPECT_EQ(rows[0].substr(54, 20), " Hit F8 to exit help");
}

// When the first key is F8, only the introduction is printed, and no key is left unread.
TEST_F(HelpMode, F8AtOnceLeavesAfterTheIntroduction) {
    typist.script = {function_key(8)};
    run_help_mode(rig.dev, console);
    console.finish();
    EXPECT_EQ(lines_of(transcript.str()), introduction);
    EXPECT_TRUE(typist.script.empty());
}

// F8 on its own says to hit F1; doing so in the same call, on the same text
// screen, still puts four blank lines between the dialogue and the
// introduction, as on a fresh screen.
TEST(HelpModeFromTheDispatcher, FourBlankLinesAfterTheDialogue) {
    // Uses the dispatcher's own rig rather than the fixture, so the help-mode hook must be wired
    // in explicitly.
    DispatchRig rig;
    // The lambda captures the rig by reference; the rig lives for the whole test.
    rig.context.run_help_mode = [&rig] { run_help_mode(rig.device, rig.console); };
    // The first F8 gives the two dialogue lines. After that, the introduction and the answer for
    // 'c' appear, the second F8 ends help, and 'j' goes back to the dispatcher.
    rig.dispatch("{F8}{F1}c{F8}j");
    rig.console.finish();

    std::vector<std::string> want = {" F8 exits from help; hit F1 to enter help", " Hit a key to continue"};
    want.insert(want.end(), introduction.begin(), introduction.end());
    want.push_back("  ** 'c' will zoom the field in");
    EXPECT_EQ(lines_of(rig.transcript.str()), want);
    // Every key of the string was taken, the trailing 'j' included.
    EXPECT_FALSE(rig.keys_left());
}

// Every key named in the introduction's subject areas, and F1 to F7, has an
// explanation of its own; the lines of a few keys in full.
TEST(HelpModeExplanation, KeysOfTheSubjectAreasAndFunctionKeys) {
    // The keys of the introduction's subject areas, one literal per area, followed by the letters
    // that F1 to F7 arrive as in help mode (H, T, F, S, P, O, M). The blank copies the gap shown
    // in the observer row.
    const std::string keys = "ujiop[kl;'.,ms" "cv!x342N" "t=/dfreh+" "azwqQ&" "g5690 78#" "$nZAy" "HTFSPOM";
    for (char k : keys) {
        // The blank is skipped because the blank itself has no function, as a case below checks.
        if (k == ' ') continue;
        const auto lines = help_mode_explanation(static_cast<uint8_t>(k));
        ASSERT_FALSE(lines.empty()) << k;
        // Here the no-function text has one leading space, which the console's extra space turns
        // into the transcript's two.
        EXPECT_NE(lines[0], " Key has no function") << k;
    }
    struct Case {
        uint8_t key;
        std::vector<std::string_view> lines;
    };
    // Upper- and lower-case pairs share one entry: 'Q' returns the 'q' lines. 'E', however, has no
    // function even though 'e' does. Code 0, which function keys carry, has no explanation of its
    // own.
    const Case cases[] = {
        {'Q', {" ** 'q' allows you to limit the star magnitude", "    'Q' eliminates stars"}},
        {'z', {" ** 'z' will remove or add landmarks to the bodies",
               "    'Z' will show the status of the keyboard parameters"}},
        {'w', {" ** 'w' cycles through 3 levels of labelling -- none,",
               "   around boarder, around boarder and on objects"}},
        {'9', {" ** '9' will put the external observer over the", "   pole of the planet or comet--see '6'"}},
        {'0', {" ** '0' will put the external observer in the", "   equator of the planet or comet--see '6'"}},
        {'d', {" ** 'd' moves the field horizontally (also see r,e,d)"}},
        {'6', {" ** '6' puts you on the external observer (see #,0,7,8,9)"}},
        {'O', {" ** puts observer help menu on screen with display"}},
        {'k', {" ** 'k' increments the time step by -1 second"}},
        {'@', {" Key has no function"}},
        {'E', {" Key has no function"}},
        {' ', {" Key has no function"}},
        {0, {" Key has no function"}},
        {'1', {" Key has no function"}},
    };
    for (const Case& c : cases) {
        const auto lines = help_mode_explanation(c.key);
        // Converting to string_view lets the lines be compared whatever string type the
        // explanation returns.
        EXPECT_EQ(std::vector<std::string_view>(lines.begin(), lines.end()), c.lines) << int(c.key);
    }
}

// The whole explanation table, typed in from the key list of help mode: each
// key gives exactly its lines, and every other command character (typed
// upper-case letters such as B or X, digits without a command, the blank,
// code 0 of keys without a character) gives " Key has no function".
TEST(HelpModeExplanation, EveryKeyOfTheTableAndNoOther) {
    // A row lists every key that shares the same lines; "aA" means both 'a' and 'A' give them.
    struct Row {
        const char* keys;
        std::vector<std::string_view> lines;
    };
    const Row table[] = {
        {"aA", {" ** 'a' will remove or add grids to the bodies",
                "    'A' will print the R.A. and Dec. of the first 20 stars displayed"}},
        {"zZ", {" ** 'z' will remove or add landmarks to the bodies",
                "    'Z' will show the status of the keyboard parameters"}},
        {"T", {" ** puts time help menu on screen with display"}},
        {"F", {" ** puts field help menu on screen with display"}},
        {"P", {" ** puts pointing help menu on screen with display"}},
        {"M", {" ** puts miscellaneous help menu on screen with display"}},
        {"S", {" ** puts scene help menu on screen with display"}},
        {"O", {" ** puts observer help menu on screen with display"}},
        {"#", {" ** '#' allows you to place external observer"}},
        {"$", {" ** '$' allows you to adjust the screen dimensions"}},
        {"&", {" ** '&' changes resolution to draw bodies"}},
        {"s", {" ** 's' will stop/start erasure of scenes (trace)"}},
        {"!", {" ** '!' allows you to input an exact field of view"}},
        {"x", {" ** 'x' cycles through fields of view"}},
        {"c", {" ** 'c' will zoom the field in"}},
        {"v", {" ** 'v' will zoom the field out"}},
        {"+", {" ** '+' (un)freezes the absolute R.A. and Dec. pointing"}},
        {"qQ", {" ** 'q' allows you to limit the star magnitude", "    'Q' eliminates stars"}},
        {"w", {" ** 'w' cycles through 3 levels of labelling -- none,",
                "   around boarder, around boarder and on objects"}},
        {"e", {" ** 'e' moves the field vertically (also see r,d,f)"}},
        {"r", {" ** 'r' moves the field vertically (also see e,d,f)"}},
        {"d", {" ** 'd' moves the field horizontally (also see r,e,d)"}},
        {"f", {" ** 'f' moves the field horizontally (also see r,e,d)"}},
        {"t", {" ** 't' cycles through the satellites and planet"}},
        {"g", {" ** 'g' puts you on the spacecraft"}},
        {"5", {" ** '5' puts you on the Earth"}},
        {"6", {" ** '6' puts you on the external observer (see #,0,7,8,9)"}},
        {"y", {" ** 'y' is for stopping the program"}},
        {"h", {" ** 'h' zeros any pointing offsets (see d,f,e,r)"}},
        {"H", {"    'F1' is the help key; to return from help hit F8"}},
        {"nN", {" ** 'n' cycles the sensitivity of c,v (zooming), d,f,e,r (pointing",
                "   offsets), 2,3,4 (twist), and 7,8 (external observer distance)",
                "    'N' toggles N. Celestial up as orientation with Voyager field"}},
        {"u", {" ** 'u' stops time (zeros time step)"}},
        {"j", {" ** 'j' runs time only"}},
        {"m", {" ** 'm' reverses time (changes sign of time step)"}},
        {"i", {" ** 'i' increments the time step by +1 second"}},
        {"o", {" ** 'o' increments the time step by +10 seconds"}},
        {"p", {" ** 'p' increments the time step by +100 seconds"}},
        {"[", {" ** '[' increments the time step by +1000 seconds"}},
        {"k", {" ** 'k' increments the time step by -1 second"}},
        {"l", {" ** 'l' increments the time step by -10 seconds"}},
        {";", {" ** ';' increments the time step by -100 seconds"}},
        {"'", {" ** ''' increments the time step by -1000 seconds"}},
        {".", {" ** '.' allows you to input a calendar date, UT"}},
        {",", {" ** ',' allows you to input an exact time step"}},
        {"/", {" ** '/' allows you to input R.A. and Dec."}},
        {"0", {" ** '0' will put the external observer in the", "   equator of the planet or comet--see '6'"}},
        {"9", {" ** '9' will put the external observer over the", "   pole of the planet or comet--see '6'"}},
        {"8", {" ** '8' will move the external observer in--see '6'"}},
        {"7", {" ** '7' will move the external observer out--see '6'"}},
        {"4", {" ** '4' will twist the field"}},
        {"3", {" ** '3' will twist the field"}},
        {"2", {" ** '2' will zero the twist"}},
        {"=", {" ** '=' : hit this key and then the sat # (or any other key for central body)"}},
    };
    // Collects every key the table names, so that the sweep below can test all the other codes.
    std::string explained;
    for (const Row& row : table) {
        for (const char* k = row.keys; *k != 0; ++k) {
            const auto lines = help_mode_explanation(static_cast<uint8_t>(*k));
            EXPECT_EQ(std::vector<std::string_view>(lines.begin(), lines.end()), row.lines) << "key " << *k;
            explained += *k;
        }
    }
    // 57 keys are named, which ties the table to its expected size; the sweep therefore checks the
    // other 199 codes.
    EXPECT_EQ(explained.size(), 57u);
    for (int c = 0; c < 256; ++c) {
        // Code 0 never counts as explained, so it is always checked for the no-function answer.
        if (c != 0 && explained.find(static_cast<char>(c)) != std::string::npos) continue;
        // The cast to uint8_t covers codes 128 to 255 as well as the ASCII range.
        const auto lines = help_mode_explanation(static_cast<uint8_t>(c));
        EXPECT_EQ(std::vector<std::string_view>(lines.begin(), lines.end()),
                  std::vector<std::string_view>{" Key has no function"})
            << "code " << c;
    }
}

}  // namespace
}  // namespace skelmar::test
