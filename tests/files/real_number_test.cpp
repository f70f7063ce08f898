#include "files/real_number.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace skelmar {
namespace {

// The edges of the real grammar, shared by the text files and the typed
// answers; the expected values are the compiler's reading of the same
// number as a literal.
TEST(RealNumber, AcceptsExactlyTheGrammarsForms) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        // mantissa forms
        {"7", 7.0},
        {"+3", 3.0},
        {"-0", -0.0},
        {"5.", 5.0},
        {".5", 0.5},
        {"-.5", -0.5},
        {"+7.", 7.0},
        {"007.250", 7.25},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"-.", std::nullopt},
        {".", std::nullopt},
        {"1.2.3", std::nullopt},
        {"--1", std::nullopt},
        {"+-1", std::nullopt},
        {"1-", std::nullopt},
        // exponents: E or D in either case, optional sign, at least one digit
        {"1.5E8", 1.5e8},
        {"1.5e8", 1.5e8},
        {"1.5D8", 1.5e8},
        {"2d-1", 0.2},
        {"1.5d+08", 1.5e8},
        {"5.E2", 500.0},
        {".5e1", 5.0},
        {"1E", std::nullopt},
        {"1e+", std::nullopt},
        {"1D-", std::nullopt},
        {"e5", std::nullopt},
        {".e5", std::nullopt},
        {"1e5x", std::nullopt},
        {"1e1.5", std::nullopt},
        {"1ee5", std::nullopt},
        {"1Q5", std::nullopt},
        // what strtod alone would take but the grammar does not
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1,5", std::nullopt},
        // range: beyond the 64-bit reals is refused, below it reads as 0
        {"1e308", 1e308},
        {"1e999", std::nullopt},
        {"-1D400", std::nullopt},
        {"1e-400", 0.0},
    };
    for (const Case& c : cases) {
        const std::optional<double> value = parse_real(c.text);
        ASSERT_EQ(value.has_value(), c.value.has_value()) << '"' << c.text << '"';
        if (value) {
            EXPECT_EQ(*value, *c.value) << c.text;
            EXPECT_EQ(std::signbit(*value), std::signbit(*c.value)) << c.text;
        }
    }
}

}  // namespace
}  // namespace skelmar
