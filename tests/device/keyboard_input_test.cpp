// Keys and command characters; the buffer is emptied before every wait.
#include <gtest/gtest.h>

#include "device/graphics_device.hpp"
#include "device/keyboard_input.hpp"
#include "device_rig.hpp"

namespace skelmar::test {
namespace {

// typed gives a key with its character and a scan code (0x10 unless one is given); extended gives
// character 0, which is how the function and cursor keys in these tests reach the device.
constexpr KeyEvent typed(char c, uint8_t scan = 0x10) { return {static_cast<uint8_t>(c), scan}; }
constexpr KeyEvent extended(uint8_t scan) { return {0, scan}; }

class Keyboard : public ::testing::Test {
protected:
    Rig rig{2};
    ScriptedTypist typist;
    void SetUp() override { rig.machine.set_host(&typist); }
    // Each call replaces the typist's script with one key, so a case never sees a key left over
    // from the case before it, although the rig is shared by all the cases of a test.
    uint8_t command_for(KeyEvent key) {
        typist.script = {key};
        return get_command_key(rig.dev);
    }
};

TEST_F(Keyboard, FunctionKeysAndTypedCharacters) {
    struct Case {
        KeyEvent key;
        uint8_t command;
        const char* what;
    };
    // The row for typed 'x' with scan 0x3C gives 'T', as F2 does, so a function-key scan code
    // decides before the character. Typed H and E give '@' even though F1 and F8 give those
    // letters.
    const Case cases[] = {
        {extended(0x3B), 'H', "F1"},
        {extended(0x3C), 'T', "F2"},
        {extended(0x3D), 'F', "F3"},
        {extended(0x3E), 'S', "F4"},
        {extended(0x3F), 'P', "F5"},
        {extended(0x40), 'O', "F6"},
        {extended(0x41), 'M', "F7"},
        {extended(0x42), 'E', "F8"},
        {typed('x', 0x3C), 'T', "the scan code is tested first"},
        {typed('H', 0x23), '@', "typed H"},
        {typed('E', 0x12), '@', "typed E"},
        {extended(0x54), 0, "Shift+F1"},
        {extended(0x43), 0, "F9"},
        {extended(0x48), 0, "cursor up"},
        {typed('~', 0x29), 0, "tilde"},
        {typed('%', 0x06), '@', "percent"},
        {typed('"', 0x28), '@', "double quote"},
        {typed('Z', 0x2C), 'Z', "typed Z"},
        {typed('i', 0x17), 'i', "typed i"},
        {typed('\r', 0x1C), ' ', "Enter"},
        {typed(27, 0x01), ' ', "Esc"},
        {typed('+', 0x0D), '+', "plus"},
        {typed('@', 0x03), '@', "at sign"},
        {{200, 0x00}, 0, "code 200"},
    };
    // c.what is streamed so that a failure names its case instead of an index.
    for (const Case& c : cases) EXPECT_EQ(command_for(c.key), c.command) << c.what;
}

// Every code of the command key table, from its categories.
TEST(CommandKeyTable, EveryTypedCharacter) {
    // The two strings split codes 33 to 125 into characters returned as they are and characters
    // that become '@'. 93 is 125 − 33 + 1, so if each character appears once, the strings together
    // cover the range.
    const std::string kept = "!#$&'*+,./0123456789:;<=@ABGJLNQUWXYZ[\\]abcdefghijklmnopqrstuvwxyz{}|";
    const std::string at_sign = "\"%()->?^_`CDEFHIKMOPRSTV";
    EXPECT_EQ(kept.size() + at_sign.size(), 93u);  // codes 33 to 125: every printable character but blank and ~
    EXPECT_EQ(command_character(0, 0), 0);
    // Control codes 1 to 31 become a blank, as Enter and Esc do in the table above. Code 0 alone
    // gives 0, and the scan code passed here is 0, so only the character decides.
    for (int c = 1; c <= 31; ++c) EXPECT_EQ(command_character(static_cast<uint8_t>(c), 0), ' ') << c;
    EXPECT_EQ(command_character(' ', 0x39), ' ');
    for (char c : kept) EXPECT_EQ(command_character(static_cast<uint8_t>(c), 0), static_cast<uint8_t>(c)) << c;
    for (char c : at_sign) EXPECT_EQ(command_character(static_cast<uint8_t>(c), 0), '@') << c;
    EXPECT_EQ(command_character('~', 0), 0);
    // '~' and every code from 127 to 255 give 0, the same answer as an unrecognised function key.
    for (int c = 127; c <= 255; ++c) EXPECT_EQ(command_character(static_cast<uint8_t>(c), 0), 0) << c;
}

TEST_F(Keyboard, KeyPressedBeforeTheWaitIsDiscarded) {
    // Both keys sit in the machine's buffer before the wait begins. Only the scripted 'b' may be
    // returned, and the buffer must be empty afterwards.
    rig.machine.keyboard().push(typed('a'));
    rig.machine.keyboard().push(extended(0x3B));
    typist.script = {typed('b')};
    EXPECT_EQ(get_command_key(rig.dev), 'b');
    EXPECT_TRUE(rig.machine.keyboard().empty());
    // The flush ended at its first empty answer; the wait's polls counted
    // afresh and the key came at the second.
    EXPECT_EQ(typist.counts, (std::vector<int>{1, 1, 2}));
}

// Each flush asks once and stops at an empty answer. Three flushes in a row therefore leave the
// script's one key for the wait that follows.
TEST_F(Keyboard, FlushesInARowNeverTakeAScriptedKey) {
    typist.script = {typed('n')};
    flush_keyboard(rig.dev);
    flush_keyboard(rig.dev);
    flush_keyboard(rig.dev);
    EXPECT_EQ(typist.script.size(), 1u);
    EXPECT_EQ(get_command_key(rig.dev), 'n');
}

// The pushed 'q' is flushed, 'r' ends the wait and is thrown away, and 's' remains for the next
// command key.
TEST_F(Keyboard, WaitAnyKeyFlushesWaitsAndDiscards) {
    rig.machine.keyboard().push(typed('q'));
    typist.script = {typed('r'), typed('s')};
    wait_any_key(rig.dev);
    EXPECT_EQ(typist.script.size(), 1u);  // 'r' was consumed by the wait
    EXPECT_TRUE(rig.machine.keyboard().empty());
    EXPECT_EQ(get_command_key(rig.dev), 's');
}

// status is 0 when there is no key, 2 for a key with character 0, and 1 for a typed character; the
// scan code is returned in both key cases.
TEST_F(Keyboard, PollKeyNeverWaits) {
    const KeyPoll none = poll_key(rig.dev);
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.character, 0);
    EXPECT_EQ(none.scan_code, 0);
    EXPECT_EQ(typist.counts, std::vector<int>{1});  // asked once, no key delivered
    rig.machine.keyboard().push(extended(0x50));
    const KeyPoll down = poll_key(rig.dev);
    EXPECT_EQ(down.status, 2);
    EXPECT_EQ(down.scan_code, 0x50);
    rig.machine.keyboard().push(typed('k', 0x25));
    const KeyPoll k = poll_key(rig.dev);
    EXPECT_EQ(k.status, 1);
    EXPECT_EQ(k.character, 'k');
    EXPECT_EQ(k.scan_code, 0x25);
}

// Screen work between two polls restarts the count.
TEST_F(Keyboard, ScreenWorkRestartsTheWaitCount) {
    typist.script = {typed('z')};
    poll_key(rig.dev);
    ASSERT_EQ(set_cursor(rig.dev, 2, 2, 0), 0);
    poll_key(rig.dev);
    ASSERT_EQ(write_text(rig.dev, 0, "x", 1, 7, 0, 0), 0);
    poll_key(rig.dev);
    // The scripted key is held back until the second empty answer in a row, so each count of 1
    // shows that the screen call in between restarted the count.
    EXPECT_EQ(typist.counts, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(poll_key(rig.dev).character, 'z');  // polling on: the second empty answer
}

TEST(KeyboardWithoutHost, AWaitThatNoOneCanEndStopsInsteadOfHanging) {
    Rig rig{2};
    // With no host set, a wait that nothing can end throws HostQuit. The same happens through the
    // keyboard interrupt with AX 0.
    EXPECT_THROW(get_command_key(rig.dev), HostQuit);
    Registers r;
    r.ax = 0x0000;
    EXPECT_THROW(rig.machine.interrupt(keyboard_interrupt, r), HostQuit);
}

TEST_F(Keyboard, HostEndsTheProgramFromTheWait) {
    typist.script = {};
    try {
        get_command_key(rig.dev);
        // This is reached only if get_command_key returns. With an empty script the typist must
        // quit with status 0 and the reason "script over".
        FAIL() << "the host's quit did not come through";
    } catch (const HostQuit& q) {
        EXPECT_EQ(q.status, 0);
        EXPECT_EQ(q.reason, "script over");
    }
}

}  // namespace
}  // namespace skelmar::test
