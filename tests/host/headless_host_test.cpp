// The headless host on the emulated machine: scripted keys arrive only while
// the program really waits, so flushes never swallow them; shots and dumps
// are taken at that moment; the end of the script ends the program.
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/headless_host.hpp"
#include "platform/machine.hpp"

namespace skelmar {
namespace {

std::vector<ScriptItem> script(const char* text) {
    ScriptParse parse = parse_key_script(text);
    EXPECT_TRUE(parse.ok()) << parse.error;
    return parse.items;
}

std::string temp_path(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("skelmar_headless_" + name)).string();
}

// Asks the keyboard service "is a key waiting" (function 01h); the key stays queued.
bool key_waiting(Machine& m) {
    Registers r;
    r.set_ah(0x01);
    m.interrupt(keyboard_interrupt, r);
    return !r.zero_flag;
}

// Removes the next key (function 00h): character in the low byte, scan code in the high byte.
int read_key(Machine& m) {
    Registers r;
    r.set_ah(0x00);
    m.interrupt(keyboard_interrupt, r);
    return r.ax;
}

void flush(Machine& m) {
    while (key_waiting(m)) read_key(m);
}

// Empties the buffer, then polls until a key comes, as command keys are read.
int command_key(Machine& m) {
    flush(m);
    while (!key_waiting(m)) {
    }
    return read_key(m);
}

TEST(HeadlessHost, DeliversAKeyOnlyWhileTheProgramKeepsPolling) {
    Machine machine;
    HeadlessHost host(script("a{F1}"), MonitorColour::white, 1);
    for (int answers = 1; answers < waiting_answers; ++answers) {
        host.on_keyboard_idle(machine, answers);  // flushes, one after another
        EXPECT_TRUE(machine.keyboard().empty());
    }
    host.on_keyboard_idle(machine, waiting_answers);
    ASSERT_EQ(machine.keyboard().size(), 1u);
    EXPECT_EQ(machine.keyboard().pop(), (KeyEvent{'a', 0x1E}));
    host.on_keyboard_idle(machine, 7);
    EXPECT_EQ(machine.keyboard().pop(), (KeyEvent{0, 0x3B}));
}

TEST(HeadlessHost, FlushesBeforeEveryWaitNeverSwallowScriptKeys) {
    Machine machine;
    HeadlessHost host(script("ab{Enter}"), MonitorColour::white, 1);
    machine.set_host(&host);
    // A key typed ahead while the program computes is dropped by the flush...
    machine.keyboard().push(KeyEvent{'z', 0x2C});
    flush(machine);
    flush(machine);  // back to back: the wait below starts with a third flush
    // ...while every scripted key arrives, in order, one per wait.
    EXPECT_EQ(command_key(machine), 0x1E00 | 'a');
    flush(machine);
    EXPECT_EQ(command_key(machine), 0x3000 | 'b');
    EXPECT_EQ(command_key(machine), 0x1C0D);
    // The script is used up: the program ends with status 0.
    try {
        command_key(machine);
        FAIL() << "the program should have been ended";
    } catch (const HostQuit& quit) {
        EXPECT_EQ(quit.status, 0);
        EXPECT_EQ(quit.reason, script_ended_reason);
    }
    machine.set_host(nullptr);
}

TEST(HeadlessHost, ShotsAndDumpsShowTheScreenWhenTheProgramWaits) {
    const std::string before = temp_path("before.png"), after = temp_path("after.png");
    const std::string dump = temp_path("screen.txt");
    Machine machine;
    HeadlessHost host(
        script(("{shot " + before + "}{text " + dump + "}k{shot " + after + "}").c_str()),
        MonitorColour::white, 2);
    machine.set_host(&host);

    // Colour text mode: "Hi" in the top-left cells.
    Registers r;
    r.ax = 0x0003;
    machine.interrupt(video_interrupt, r);
    for (char c : std::string("Hi")) {
        r = Registers{};
        r.set_ah(0x0E);  // teletype: writes and advances
        r.set_al(static_cast<std::uint8_t>(c));
        machine.interrupt(video_interrupt, r);
    }
    EXPECT_EQ(command_key(machine) & 0xFF, 'k');
    // After the key the program switches to the EGA graphics screen; the
    // first shot must not see that.
    r = Registers{};
    r.ax = 0x0010;
    machine.interrupt(video_interrupt, r);
    EXPECT_THROW(command_key(machine), HostQuit);
    machine.set_host(nullptr);

    auto png_size = [](const std::string& path) {
        png_image d;
        std::memset(&d, 0, sizeof d);
        d.version = PNG_IMAGE_VERSION;
        EXPECT_TRUE(png_image_begin_read_from_file(&d, path.c_str())) << path;
        const std::pair<int, int> size{static_cast<int>(d.width), static_cast<int>(d.height)};
        png_image_free(&d);
        return size;
    };
    // 80 x 25 text on the EGA (8 x 14 cells): 640 x 350, doubled by scale 2.
    EXPECT_EQ(png_size(before), (std::pair<int, int>{1280, 700}));
    EXPECT_EQ(png_size(after), (std::pair<int, int>{1280, 700}));
    std::ifstream in(dump);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "Hi");
}

TEST(HeadlessHost, WaitTokensAreIgnoredAndAnUnwritableShotEndsTheRun) {
    Machine machine;
    HeadlessHost host(script("{wait}{wait}x{shot /nonexistent-directory/a.png}y"), MonitorColour::white, 1);
    host.on_keyboard_idle(machine, waiting_answers);
    EXPECT_EQ(machine.keyboard().pop(), (KeyEvent{'x', 0x2D}));
    try {
        host.on_keyboard_idle(machine, waiting_answers);
        FAIL() << "an unwritable shot should end the run";
    } catch (const HostQuit& quit) {
        EXPECT_EQ(quit.status, 1);
        EXPECT_NE(quit.reason.find("/nonexistent-directory/a.png"), std::string::npos);
    }
}

}  // namespace
}  // namespace skelmar
