// The texts of help mode: the introduction and the explanation of each key.
#include <array>
#include <string_view>

#include "ui/help_mode.hpp"
#include "ui/help_mode_texts.hpp"

namespace skelmar {

namespace {

// Empty entries are empty lines; the others are printed after one blank.
constexpr std::array<std::string_view, 27> introduction = {
    "",
    "",
    "",
    "",
    "For brief general information there is a",
    "readme.doc file, and for specific instruction",
    "there is a manual.doc file. If you wish to exit",
    "and read these files, hit F8, then y now.",
    "Otherwise, you may continue and look at the",
    "on-line help given below.",
    "",
    "!---->Remember, program is case sensitive: the",
    "keyboard must be in lower case and commands",
    "must be capitals if shown as such.<----!",
    "",
    "Type the key you need help with (refer to the",
    "subject areas below):",
    "",
    "Time and trace:   u j i o p [ k l ; ' . , m s",
    "Field of view:    c v ! x 3 4 2 N",
    "Pointing:         t = / d f r e h +",
    "Scene complexity: a z w q Q &",
    "Observer:         g 5 6 9 0 7 8 #",
    "Miscellaneous:    $ n Z A y",
    "",
    "To return to normal operation, hit F8 for exit.",
    "",
};

// One entry of the explanation table: all keys it lists share the same lines, so typing either 'a'
// or 'A' prints both the lowercase and the capital description.
struct Explanation {
    // The lookup searches this view with find, so one-key and two-key entries are handled alike
    // and the order of the characters inside it does not matter.
    std::string_view keys;  // command characters explained by these lines
    // Room for at most three lines; the slots past count stay empty views and are never returned,
    // because the returned span stops at count.
    std::array<std::string_view, 3> lines;
    // How many of lines are used, 1 to 3 in the table; help_mode_explanation returns exactly this
    // many lines, so it must never exceed the three slots of lines.
    size_t count;
};

// Keys as get_command_key gives them: the function keys F1 to F7 as
// H T F S P O M; typed upper-case letters other than A N Q Z never arrive.
constexpr std::array<Explanation, 53> explanations = {{
    {"aA", {" ** 'a' will remove or add grids to the bodies",
            "    'A' will print the R.A. and Dec. of the first 20 stars displayed"}, 2},
    {"zZ", {" ** 'z' will remove or add landmarks to the bodies",
            "    'Z' will show the status of the keyboard parameters"}, 2},
    {"T", {" ** puts time help menu on screen with display"}, 1},
    {"F", {" ** puts field help menu on screen with display"}, 1},
    {"P", {" ** puts pointing help menu on screen with display"}, 1},
    {"M", {" ** puts miscellaneous help menu on screen with display"}, 1},
    {"S", {" ** puts scene help menu on screen with display"}, 1},
    {"O", {" ** puts observer help menu on screen with display"}, 1},
    {"#", {" ** '#' allows you to place external observer"}, 1},
    {"$", {" ** '$' allows you to adjust the screen dimensions"}, 1},
    {"&", {" ** '&' changes resolution to draw bodies"}, 1},
    {"s", {" ** 's' will stop/start erasure of scenes (trace)"}, 1},
    {"!", {" ** '!' allows you to input an exact field of view"}, 1},
    {"x", {" ** 'x' cycles through fields of view"}, 1},
    {"c", {" ** 'c' will zoom the field in"}, 1},
    {"v", {" ** 'v' will zoom the field out"}, 1},
    {"+", {" ** '+' (un)freezes the absolute R.A. and Dec. pointing"}, 1},
    {"qQ", {" ** 'q' allows you to limit the star magnitude",
            "    'Q' eliminates stars"}, 2},
    {"w", {" ** 'w' cycles through 3 levels of labelling -- none,",
           "   around boarder, around boarder and on objects"}, 2},
    {"e", {" ** 'e' moves the field vertically (also see r,d,f)"}, 1},
    {"r", {" ** 'r' moves the field vertically (also see e,d,f)"}, 1},
    {"d", {" ** 'd' moves the field horizontally (also see r,e,d)"}, 1},
    {"f", {" ** 'f' moves the field horizontally (also see r,e,d)"}, 1},
    {"t", {" ** 't' cycles through the satellites and planet"}, 1},
    {"g", {" ** 'g' puts you on the spacecraft"}, 1},
    {"5", {" ** '5' puts you on the Earth"}, 1},
    {"6", {" ** '6' puts you on the external observer (see #,0,7,8,9)"}, 1},
    {"y", {" ** 'y' is for stopping the program"}, 1},
    {"h", {" ** 'h' zeros any pointing offsets (see d,f,e,r)"}, 1},
    {"H", {"    'F1' is the help key; to return from help hit F8"}, 1},
    {"nN", {" ** 'n' cycles the sensitivity of c,v (zooming), d,f,e,r (pointing",
            "   offsets), 2,3,4 (twist), and 7,8 (external observer distance)",
            "    'N' toggles N. Celestial up as orientation with Voyager field"}, 3},
    {"u", {" ** 'u' stops time (zeros time step)"}, 1},
    {"j", {" ** 'j' runs time only"}, 1},
    {"m", {" ** 'm' reverses time (changes sign of time step)"}, 1},
    {"i", {" ** 'i' increments the time step by +1 second"}, 1},
    {"o", {" ** 'o' increments the time step by +10 seconds"}, 1},
    {"p", {" ** 'p' increments the time step by +100 seconds"}, 1},
    {"[", {" ** '[' increments the time step by +1000 seconds"}, 1},
    {"k", {" ** 'k' increments the time step by -1 second"}, 1},
    {"l", {" ** 'l' increments the time step by -10 seconds"}, 1},
    {";", {" ** ';' increments the time step by -100 seconds"}, 1},
    {"'", {" ** ''' increments the time step by -1000 seconds"}, 1},
    {".", {" ** '.' allows you to input a calendar date, UT"}, 1},
    {",", {" ** ',' allows you to input an exact time step"}, 1},
    {"/", {" ** '/' allows you to input R.A. and Dec."}, 1},
    {"0", {" ** '0' will put the external observer in the",
           "   equator of the planet or comet--see '6'"}, 2},
    {"9", {" ** '9' will put the external observer over the",
           "   pole of the planet or comet--see '6'"}, 2},
    {"8", {" ** '8' will move the external observer in--see '6'"}, 1},
    {"7", {" ** '7' will move the external observer out--see '6'"}, 1},
    {"4", {" ** '4' will twist the field"}, 1},
    {"3", {" ** '3' will twist the field"}, 1},
    {"2", {" ** '2' will zero the twist"}, 1},
    {"=", {" ** '=' : hit this key and then the sat # (or any other key for central body)"}, 1},
}};

// Returned for every key that no entry lists, among them E (F8) and the function keys without an
// entry; being a static array, the span over it stays valid after the call returns.
constexpr std::array<std::string_view, 1> no_function = {" Key has no function"};

}  // namespace

// The span views the static introduction array, so it stays valid for the whole run; run_help_mode
// prints all 27 lines once, before it asks for the first key.
std::span<const std::string_view> help_mode_introduction() { return introduction; }

// Linear search over the table: the first entry whose keys contain the character is returned, and
// no character is listed in two entries, so the order of the table only affects speed. Example:
// 'Q' matches "qQ" and returns its two lines; 'E' matches nothing and falls through to
// no_function.
std::span<const std::string_view> help_mode_explanation(uint8_t command_character) {
    // A zero character never matches any entry, so it always gets the no-function line.
    for (const Explanation& e : explanations)
        if (command_character != 0 && e.keys.find(static_cast<char>(command_character)) != std::string_view::npos)
            return {e.lines.data(), e.count};
    // Reached only when the loop found no entry holding the character.
    return no_function;
}

}  // namespace skelmar
