// The command line.
#include <gtest/gtest.h>

#include <vector>

#include "host/options.hpp"

namespace skelmar {
namespace {

// Puts the program name in front as argv[0], as a real command line has it, and passes the words
// as argv.
OptionsParse parse(std::vector<const char*> words) {
    words.insert(words.begin(), "skelmar");
    return parse_options(static_cast<int>(words.size()), words.data());
}

// Covers both the "--opt value" and "--opt=value" forms. --keys and --script each add a key source
// in command-line order, with the --script source marked as a file; the plain word becomes an
// argument.
TEST(Options, ReadsEveryOption) {
    const OptionsParse p = parse({"--headless", "--keys", "ab{F1}", "--script=s.txt", "--scale", "3", "--monitor",
                                  "amber", "--transcript", "--adapter=hercules", "mission.ctl"});
    ASSERT_TRUE(p.ok()) << p.error;
    const HostOptions& o = p.options;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.transcript);
    EXPECT_FALSE(o.help);
    EXPECT_EQ(o.scale, 3);
    EXPECT_EQ(o.monitor, MonitorColour::amber);
    EXPECT_EQ(o.adapter, DemoAdapter::hercules);
    ASSERT_EQ(o.key_sources.size(), 2u);
    EXPECT_FALSE(o.key_sources[0].is_file);
    EXPECT_EQ(o.key_sources[0].text, "ab{F1}");
    EXPECT_TRUE(o.key_sources[1].is_file);
    EXPECT_EQ(o.key_sources[1].text, "s.txt");
    EXPECT_EQ(o.arguments, std::vector<std::string>{"mission.ctl"});
}

// The default scale is 0, a value that --scale itself refuses (next test).
TEST(Options, DefaultsAreAWindowOnEgaWithAWhiteMonitor) {
    const OptionsParse p = parse({});
    ASSERT_TRUE(p.ok());
    EXPECT_FALSE(p.options.headless);
    EXPECT_EQ(p.options.scale, 0);
    EXPECT_EQ(p.options.monitor, MonitorColour::white);
    EXPECT_EQ(p.options.adapter, DemoAdapter::ega);
    EXPECT_TRUE(p.options.key_sources.empty());
}

// Refused: scale 0 or 9, a value with trailing characters, a missing value, unknown monitor or
// adapter names, --keys without text, and unknown long or short options. Only the first word is
// printed on failure.
TEST(Options, RefusesUnknownOptionsAndBadValues) {
    const std::vector<std::vector<const char*>> bad = {
        {"--scale", "0"}, {"--scale", "9"}, {"--scale", "2x"}, {"--scale"},        {"--monitor", "blue"},
        {"--adapter", "vga"}, {"--keys"},    {"--frobnicate"},  {"-x"},
    };
    for (const auto& words : bad) {
        const OptionsParse p = parse(words);
        EXPECT_FALSE(p.ok()) << words[0];
    }
}

// The usage text must mention each start-up option and the example file name.
TEST(Options, HelpNamesTheStartUpOptions) {
    EXPECT_TRUE(parse({"--help"}).options.help);
    for (const char* word : {"--mission", "--adapter", "--demo", "v2n.ctr"})
        EXPECT_NE(usage_text().find(word), std::string::npos) << word;
}

// startup_answer_keys turns --mission and --adapter into a script answering the start-up
// questions, and gives nothing when neither is set. The adapter answers 2 by default, 3 for
// hercules and 1 for cga. A "{" in the file name is doubled so the script types it literally.
TEST(Options, MissionAndAdapterAnswerTheStartUpQuestions) {
    struct Case {
        std::vector<const char*> words;
        const char* keys;
    };
    const Case cases[] = {
        {{}, ""},
        {{"--headless"}, ""},
        {{"--mission", "v2n.ctr"}, "{Enter}2v2n.ctr{Enter}"},
        {{"--mission=st.ctr", "--adapter", "hercules"}, "{Enter}3st.ctr{Enter}"},
        {{"--adapter=cga"}, "{Enter}1"},  // the control file is left to the person
        {{"--mission", "odd{name}.ctr"}, "{Enter}2odd{{name}.ctr{Enter}"},
    };
    for (const Case& c : cases) {
        const OptionsParse p = parse(c.words);
        ASSERT_TRUE(p.ok()) << p.error;
        EXPECT_EQ(startup_answer_keys(p.options), c.keys);
    }
    EXPECT_TRUE(parse({"--demo"}).options.demo);
    // An empty mission name is refused.
    EXPECT_FALSE(parse({"--mission="}).ok());
}

}  // namespace
}  // namespace skelmar
