// The command tables: every command key bound exactly once, in the right
// group, and every one of them reachable from the keyboard.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "device/keyboard_input.hpp"
#include "ui/command_table.hpp"

namespace skelmar {
namespace {

// The command keys of each group as the help menus list them.
const std::map<std::string, std::string> expected_keys = {
    {"Time", "jiop[kl;'mu,.s"},
    {"Pointing", "t=/dfreh+"},
    {"Observer", "g65789" "0#"},
    {"Field", "cv!x342N"},
    {"Scene and information", "azw&$qQnAZy"},
    {"Help", "TPOFSMEH"},
};

TEST(CommandTable, GroupsInLookupOrderHoldExactlyTheMenuKeys) {
    const auto groups = command_groups();
    ASSERT_EQ(groups.size(), 6u);
    const char* order[] = {"Time", "Pointing", "Observer", "Field", "Scene and information", "Help"};
    for (std::size_t g = 0; g < groups.size(); ++g) {
        EXPECT_EQ(groups[g].name, order[g]);
        std::multiset<char> bound;
        for (const Command& c : groups[g].commands) {
            bound.insert(static_cast<char>(c.key));
            EXPECT_NE(c.run, nullptr) << c.key;
            EXPECT_FALSE(c.what.empty()) << c.key;
        }
        const std::string& want = expected_keys.at(std::string(groups[g].name));
        EXPECT_EQ(bound, std::multiset<char>(want.begin(), want.end())) << groups[g].name;
    }
}

TEST(CommandTable, EveryKeyIsBoundOnceAcrossAllGroups) {
    std::map<uint8_t, int> bindings;
    for (const CommandGroup& group : command_groups())
        for (const Command& c : group.commands) ++bindings[c.key];
    EXPECT_EQ(bindings.size(), 58u);
    for (const auto& [key, count] : bindings) EXPECT_EQ(count, 1) << "key " << key;
    // The keyboard's "no command" characters are never bound.
    EXPECT_EQ(find_command('@'), nullptr);
    EXPECT_EQ(find_command(' '), nullptr);
    EXPECT_EQ(find_command(0), nullptr);
}

TEST(CommandTable, EveryCommandCanBeTyped) {
    // Lower-case and punctuation commands are typed as such; the upper-case
    // H T F S P O M E come only from F1 to F8 (scan codes 3Bh to 42h), A N Q Z
    // are typed.
    std::set<uint8_t> reachable;
    for (int c = 1; c < 127; ++c) reachable.insert(command_character(static_cast<uint8_t>(c), 0));
    for (uint16_t scan = 0x3B; scan <= 0x42; ++scan) reachable.insert(command_character(0, scan));
    for (const CommandGroup& group : command_groups())
        for (const Command& c : group.commands) EXPECT_TRUE(reachable.count(c.key)) << c.key;
    EXPECT_EQ(command_character(0, 0x3B), 'H');
    EXPECT_EQ(find_command('H'), &help_commands()[7]);
}

}  // namespace
}  // namespace skelmar
