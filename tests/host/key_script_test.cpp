// The key-script tokenizer: every token against the pair a PC keyboard gives
// (scan codes from the PC keyboard's set-1 table).
#include <gtest/gtest.h>

#include "host/key_script.hpp"

namespace skelmar {
namespace {

// Builds the item a key token should parse to: a key action, its character and scan code, and an
// empty path. Keys without a character, such as function and cursor keys, use character 0.
ScriptItem key(std::uint8_t character, std::uint8_t scan_code) {
    return {ScriptAction::key, {character, scan_code}, {}};
}

// A script text and the single item it must produce.
struct TokenCase {
    const char* text;
    ScriptItem expected;
};

// Shifted and unshifted characters share the key's scan code ('a' and 'A' both 0x1E). A lone "}"
// is an ordinary key, "{{" types a literal brace, and brace names ignore case.
TEST(KeyScript, EachTokenGivesThePcKeyPair) {
    const TokenCase cases[] = {
        {"a", key('a', 0x1E)},          {"A", key('A', 0x1E)},
        {"1", key('1', 0x02)},          {"!", key('!', 0x02)},
        {" ", key(' ', 0x39)},          {"~", key('~', 0x29)},
        {"%", key('%', 0x06)},          {"\"", key('"', 0x28)},
        {"}", key('}', 0x1B)},          {"{{", key('{', 0x1A)},
        {"{F1}", key(0, 0x3B)},         {"{F8}", key(0, 0x42)},
        {"{F10}", key(0, 0x44)},        {"{Shift+F1}", key(0, 0x54)},
        {"{Shift+F10}", key(0, 0x5D)},  {"{Enter}", key(0x0D, 0x1C)},
        {"{Esc}", key(0x1B, 0x01)},     {"{Backspace}", key(0x08, 0x0E)},
        {"{Tab}", key(0x09, 0x0F)},     {"{Up}", key(0, 0x48)},
        {"{Down}", key(0, 0x50)},       {"{Left}", key(0, 0x4B)},
        {"{Right}", key(0, 0x4D)},      {"{Home}", key(0, 0x47)},
        {"{End}", key(0, 0x4F)},        {"{PgUp}", key(0, 0x49)},
        {"{PgDn}", key(0, 0x51)},       {"{Ins}", key(0, 0x52)},
        {"{Del}", key(0, 0x53)},        {"{enter}", key(0x0D, 0x1C)},
        {"{wait}", {ScriptAction::wait, {}, {}}},
        {"{shot out/a b.png}", {ScriptAction::shot, {}, "out/a b.png"}},
        {"{text screen.txt}", {ScriptAction::text, {}, "screen.txt"}},
    };
    // ASSERT ends the test at the first failing case, so the cases after it are not checked.
    for (const TokenCase& c : cases) {
        const ScriptParse parse = parse_key_script(c.text);
        ASSERT_TRUE(parse.ok()) << c.text << ": " << parse.error;
        ASSERT_EQ(parse.items.size(), 1u) << c.text;
        EXPECT_EQ(parse.items[0], c.expected) << c.text;
    }
}

// "\n" and "\r\n" between tokens give no items, the order is kept, and "{{y" gives '{' and then
// 'y'.
TEST(KeyScript, MixedScriptKeepsOrderAndLineBreaksAreLayout) {
    const ScriptParse parse = parse_key_script("i{F2}\n{shot a.png}\r\nx{{y");
    ASSERT_TRUE(parse.ok()) << parse.error;
    const std::vector<ScriptItem> expected = {
        key('i', 0x17), key(0, 0x3C), {ScriptAction::shot, {}, "a.png"}, key('x', 0x2D), key('{', 0x1A),
        key('y', 0x15),
    };
    EXPECT_EQ(parse.items, expected);
}

// Refused: function key numbers outside those accepted, Shift on a non-function key, unknown
// names, shot or text with no path (spaces alone count as none), unclosed or nested braces, wait
// with an argument, a raw tab, and bytes outside the keyboard's characters.
TEST(KeyScript, RefusesWhatItCannotType) {
    const char* bad[] = {
        "{F11}", "{F0}", "{Shift+Up}", "{nonsense}", "{shot}", "{text   }", "abc{F1", "{F1{F2}", "{wait now}",
        "a\tb",   // a tab must be written {Tab}
        "\xC3\xA9",  // not a key of the keyboard
    };
    for (const char* text : bad) {
        const ScriptParse parse = parse_key_script(text);
        EXPECT_FALSE(parse.ok()) << text;
    }
    // The error says where.
    EXPECT_NE(parse_key_script("ab{Nope}").error.find("character 3"), std::string::npos);
}

// An empty script is valid and yields nothing.
TEST(KeyScript, EmptyScriptHasNoItems) {
    const ScriptParse parse = parse_key_script("");
    EXPECT_TRUE(parse.ok());
    EXPECT_TRUE(parse.items.empty());
}

}  // namespace
}  // namespace skelmar
