// Number layouts of the dialogue and the reading of typed answers.
#include <gtest/gtest.h>

#include <cmath>

#include "ui/number_line.hpp"
#include "ui/prompt_format.hpp"

namespace skelmar {
namespace {

TEST(PromptFormat, FixedAndIntegerLayouts) {
    struct Case {
        double value;
        int w, d;
        const char* text;
    };
    const Case cases[] = {
        {3600.0, 9, 0, "    3600."},   // F9.0 keeps the point
        {-864000.0, 9, 0, " -864000."},
        {0.0, 9, 0, "       0."},
        {-0.3, 9, 0, "       0."},   // rounds to zero: no sign
        {-1.6, 4, 1, "-1.6"},
        {4.5, 4, 1, " 4.5"},
        {0.1, 3, 1, "0.1"},
        {8.0, 3, 1, "8.0"},
        {0.5, 4, 3, ".500"},         // the leading zero goes when there is no room
        {-0.5, 5, 3, "-.500"},
        {24.3, 10, 6, " 24.300000"},
        {270.0, 9, 5, "270.00000"},
        // Halves round away from zero, as in the status screen (exact
        // binary ties: 2.5, 0.125, 0.375, 12.25).
        {2.5, 9, 0, "       3."},
        {-2.5, 9, 0, "      -3."},
        {0.5, 9, 0, "       1."},
        {-0.5, 9, 0, "      -1."},
        {0.125, 5, 2, " 0.13"},
        {-0.125, 5, 2, "-0.13"},
        {0.375, 4, 2, "0.38"},
        {12.25, 8, 1, "    12.3"},
        {2.4999999, 9, 0, "       2."},  // just below a half: down
        {12345.0, 4, 1, "****"},
        {NAN, 5, 1, "*****"},
    };
    for (const Case& c : cases) EXPECT_EQ(format_fixed(c.value, c.w, c.d), c.text) << c.value;
    EXPECT_EQ(format_integer(8, 2), " 8");
    EXPECT_EQ(format_integer(89, 2), "89");
    EXPECT_EQ(format_integer(101, 2), "**");  // a year after 1999 does not fit two columns
    EXPECT_EQ(format_integer(-5, 2), "-5");
    EXPECT_EQ(padded_to("ab", 5), "ab   ");
    EXPECT_EQ(padded_to("abcdef", 3), "abcdef");
}

TEST(NumberLine, ReadsOneNumberFromTheFirstTwentyCharacters) {
    struct Case {
        const char* line;
        double value;
    };
    const Case good[] = {
        {"", 0.0},          {"     ", 0.0},       {"3600", 3600.0},   {"  12.5 ", 12.5},
        {"-.5", -0.5},      {"+7.", 7.0},         {"1.5E3", 1500.0},  {"2d-1", 0.2},
        {"1 5", 15.0},      // blanks are not significant
        {"12345678901234567890999", 12345678901234567890.0},  // only 20 characters are read
        {"1                   x", 1.0},
    };
    for (const Case& c : good) {
        const std::optional<double> v = read_number_line(c.line);
        ASSERT_TRUE(v.has_value()) << c.line;
        EXPECT_DOUBLE_EQ(*v, c.value) << c.line;
    }
    for (const char* bad : {"12x", "abc", "1.2.3", "e5", "-", ".", "1e", "1e999", "--1", "1,5"}) {
        EXPECT_FALSE(read_number_line(bad).has_value()) << bad;
    }
}

TEST(NumberLine, DateLineReadsSixTwoColumnFields) {
    const std::optional<CalendarFields> f = read_date_line("89, 8,25, 3,56, 0");
    ASSERT_TRUE(f);
    EXPECT_EQ(*f, (CalendarFields{89, 8, 25, 3, 56, 0}));
    EXPECT_EQ(read_date_line(""), (CalendarFields{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(read_date_line("79/03/05 12"), (CalendarFields{79, 3, 5, 12, 0, 0}));  // the separators are skipped
    EXPECT_FALSE(read_date_line("8x, 8,25").has_value());
    EXPECT_FALSE(read_date_line("89,08,25,1a").has_value());
    EXPECT_EQ(read_integer_field(" 7"), 7);
    EXPECT_EQ(read_integer_field("-3"), -3);
    EXPECT_FALSE(read_integer_field("+").has_value());
}

TEST(NumberLine, FreeFormPairRunsOverLinesUntilBothOrASlash) {
    {
        ListInput in(2);
        EXPECT_EQ(in.feed("30.5,-12"), ListInput::Status::done);
        EXPECT_EQ(in.value(0), 30.5);
        EXPECT_EQ(in.value(1), -12.0);
    }
    {
        ListInput in(2);
        EXPECT_EQ(in.feed(""), ListInput::Status::needs_more);  // an empty line does not end the answer
        EXPECT_EQ(in.feed("  45 "), ListInput::Status::needs_more);
        EXPECT_EQ(in.feed(" , 10 20"), ListInput::Status::done);  // blanks and a comma make one separator
        EXPECT_EQ(in.value(0), 45.0);
        EXPECT_EQ(in.value(1), 10.0);
    }
    {
        ListInput in(2);
        EXPECT_EQ(in.feed("/"), ListInput::Status::done);
        EXPECT_FALSE(in.value(0));
        EXPECT_FALSE(in.value(1));
    }
    {
        ListInput in(2);
        EXPECT_EQ(in.feed(",5"), ListInput::Status::done);  // a leading comma leaves the first value out
        EXPECT_FALSE(in.value(0));
        EXPECT_EQ(in.value(1), 5.0);
    }
    {
        ListInput in(2);
        EXPECT_EQ(in.feed("7,,9"), ListInput::Status::done);  // two commas leave the second out
        EXPECT_EQ(in.value(0), 7.0);
        EXPECT_FALSE(in.value(1));
    }
    {
        ListInput in(2);
        EXPECT_EQ(in.feed("12/ 40"), ListInput::Status::done);
        EXPECT_EQ(in.value(0), 12.0);
        EXPECT_FALSE(in.value(1));
    }
    {
        ListInput in(2);
        EXPECT_EQ(in.feed("ab,3"), ListInput::Status::error);
    }
}

}  // namespace
}  // namespace skelmar
