// The console of the prompts on the emulated 80 x 25 text screen, with keys
// typed by a headless key script.
#include <gtest/gtest.h>

#include <sstream>

#include "base/program_stop.hpp"
#include "device/console.hpp"
#include "host/headless_host.hpp"
#include "host/session.hpp"
#include "platform/machine.hpp"

namespace skelmar {
namespace {

// Removes trailing spaces only, so a row compares equal to the text written on it and a blank row
// becomes ""; leading spaces such as the one in " first" stay.
std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Each test gets a fresh Machine already in text mode and a Console writing both to it and to an
// in-memory transcript. A HeadlessHost is attached only when a test calls type.
class ConsoleTest : public ::testing::Test {
protected:
    // Switching to mode 3 before any write makes row() read an 80 x 25 screen.
    void SetUp() override {
        Registers r;
        r.ax = 0x0003;  // 80 x 25 colour text
        machine.interrupt(video_interrupt, r);
    }
    // Parses the key script, failing the test if it is invalid, and attaches a host that feeds
    // those keys; the fixture owns the host.
    void type(const char* keys) {
        ScriptParse parse = parse_key_script(keys);
        ASSERT_TRUE(parse.ok());
        host = std::make_unique<HeadlessHost>(parse.items, MonitorColour::white, 1);
        machine.set_host(host.get());
    }
    // Members are destroyed after TearDown, the host before the machine, so the machine must drop
    // its pointer to the host here.
    void TearDown() override { machine.set_host(nullptr); }
    std::string row(int r) const { return trimmed(displayed_text(machine)[r]); }
    // Cursor of display page 0, as {row, column}.
    TextCursor cursor() const { return machine.video().cursors[0]; }

    Machine machine;
    std::unique_ptr<HeadlessHost> host;
    std::ostringstream transcript;
    // Declared after machine and transcript, so both are constructed before the console that
    // refers to them.
    Console console{machine, &transcript};
};

TEST_F(ConsoleTest, LinesGoDownTheScreenAndScrollAtTheBottom) {
    console.write_line(" first");
    console.write(" second");
    EXPECT_EQ(row(0), " first");
    EXPECT_EQ(row(1), " second");
    // " second" is 7 characters with no line end, so the cursor stays on row 1 at column 7.
    EXPECT_EQ(cursor(), (TextCursor{1, 7}));
    console.new_line();
    for (int k = 3; k <= 30; ++k) console.write_line(" line " + std::to_string(k));
    // 30 lines and the cursor on a fresh row: six rows have scrolled away.
    EXPECT_EQ(row(0), " line 7");
    EXPECT_EQ(row(23), " line 30");
    EXPECT_EQ(row(24), "");
    EXPECT_EQ(cursor(), (TextCursor{24, 0}));
}

TEST_F(ConsoleTest, LongLinesWrapAndOverwritingReplacesTheRow) {
    // The first 80 characters fill row 0 and the other 5 wrap onto row 1.
    console.write(std::string(85, 'x'));
    EXPECT_EQ(row(0), std::string(80, 'x'));
    EXPECT_EQ(row(1), "xxxxx");
    // Replaces the wrapped "xxxxx" on the current row instead of adding to it; the cursor ends
    // just after the new text, at column 8.
    console.overwrite_line(" Step  2");
    EXPECT_EQ(row(1), " Step  2");
    console.overwrite_line(" Step 10");
    EXPECT_EQ(row(1), " Step 10");
    EXPECT_EQ(cursor(), (TextCursor{1, 8}));
    console.new_line();
    // The transcript keeps a line as it ends: what was written over is gone.
    EXPECT_EQ(transcript.str(), " Step 10\n");
}

TEST_F(ConsoleTest, ReadLineEchoesAndEditsWithBackspaceAndEsc) {
    // Trace: "12", Backspace leaves "1", "3x" gives "13x", Esc clears it to "", "45" then F1 and
    // Left add nothing, "6" gives "456", Enter ends.
    type("12{Backspace}3x{Esc}45{F1}{Left}6{Enter}");
    console.write_line(" Enter the step:");
    EXPECT_EQ(console.read_line(), "456");  // keys without a character are ignored
    EXPECT_EQ(row(0), " Enter the step:");
    EXPECT_EQ(row(1), "456");
    // Enter takes the cursor to the start of the next row.
    EXPECT_EQ(cursor(), (TextCursor{2, 0}));
    EXPECT_EQ(transcript.str(), " Enter the step:\n456\n");
}

TEST_F(ConsoleTest, ReadLineKeepsTheAnswerOnItsRow) {
    // Of the 100 typed characters only 72 become the answer; nothing wraps onto row 1.
    type((std::string(100, 'a') + "{Enter}").c_str());
    console.write(" File? ");
    const std::string answer = console.read_line();
    EXPECT_EQ(answer, std::string(72, 'a'));  // columns 8 to 79; the last column stays free
    EXPECT_EQ(row(0), " File? " + std::string(72, 'a'));
    EXPECT_EQ(row(1), "");
}

// The program stops itself while in graphics mode. run_program must return to text mode 3 and show
// the stop line both on the screen and on the error stream.
TEST_F(ConsoleTest, ProgramStopReturnsToTextAndWritesItsLines) {
    Registers r;
    r.ax = 0x0010;  // the program was in EGA graphics
    machine.interrupt(video_interrupt, r);
    // An empty script still attaches a host.
    type("");
    HostedProgram program;
    // The body ends only through stop_program; run_program returns its status of 1.
    program.run = [](Machine&, Console&) -> int {
        stop_program({" Scene too complicated - program terminated"}, 1);
    };
    std::ostringstream err;
    EXPECT_EQ(run_program(machine, console, program, err, false), 1);
    EXPECT_EQ(machine.video().mode, 3);
    EXPECT_EQ(row(0), " Scene too complicated - program terminated");
    EXPECT_EQ(err.str(), " Scene too complicated - program terminated\n");
}

// "ab" has no Enter. read_line echoes both characters, then the end of the script ends the run
// with status 0 and the reason is written to err after "skelmar: ".
TEST_F(ConsoleTest, TheEndOfTheScriptEndsTheProgramWithStatusZero) {
    type("ab");
    HostedProgram program;
    program.run = [](Machine&, Console& c) -> int {
        // Never leaves by itself; only the host ending the run stops this loop.
        for (;;) c.read_line();
    };
    std::ostringstream err;
    EXPECT_EQ(run_program(machine, console, program, err, false), 0);
    EXPECT_EQ(err.str(), std::string("skelmar: ") + script_ended_reason + "\n");
    EXPECT_EQ(row(0), "ab");
}

}  // namespace
}  // namespace skelmar
