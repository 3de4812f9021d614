/*
 * Runs one table of texts through the optional-returning, defaulting and throwing conversions, so
 * that all three must agree on which texts are integers and on their values. A row without a value
 * expects an empty optional, the default and an error quoting the text. Formatting back to decimal
 * is checked on its own.
 */
#include "integer_text.h"

#include <gtest/gtest.h>

#include <optional>

#include "error_of.h"

namespace {

struct Case {
  const char* text;
  std::optional<std::int32_t> value;  // nothing: an error
};

// Hexadecimal may fill all 32 bits and wraps to negative, so $FFFFFFFF is -1 while $100000000 is
// refused; decimal must fit the signed range. Spaces may lead but not trail.
const Case k_cases[] = {
    {"0", 0},
    {"500", 500},
    {"+500", 500},
    {"-20", -20},
    {"012", 12},
    {"   42", 42},
    {"0x1F4", 500},
    {"0X1f4", 500},
    {"$1F4", 500},
    {"x1F4", 500},
    {"X1F4", 500},
    {"-$10", -16},
    {"$FFFFFFFF", -1},
    {"$80000000", -2147483647 - 1},
    {"-$80000000", -2147483647 - 1},
    {"$000000000000FFFFFFFF", -1},
    {"2147483647", 2147483647},
    {"-2147483648", -2147483647 - 1},
    {"0002147483647", 2147483647},
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"$100000000", std::nullopt},
    {"99999999999999999999", std::nullopt},
    {"500px", std::nullopt},
    {"- 5", std::nullopt},
    {"5 ", std::nullopt},
    {"\t5", std::nullopt},
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"-", std::nullopt},
    {"+", std::nullopt},
    {"$", std::nullopt},
    {"0x", std::nullopt},
    {"x", std::nullopt},
    {"$G", std::nullopt},
    {"1e3", std::nullopt},
    {"+-1", std::nullopt},
    {"abc", std::nullopt},
};

TEST(IntegerText, BothConversionsFollowTheRules) {
  for (const Case& c : k_cases) {
    SCOPED_TRACE(std::string("text '") + c.text + "'");
    EXPECT_EQ(parse_integer(c.text), c.value);
    // No row's value is 77, so that result shows the default was used.
    EXPECT_EQ(lenient_integer(c.text, 77), c.value.value_or(77));
    if (c.value) {
      EXPECT_EQ(strict_integer(c.text), *c.value);
    } else {
      EXPECT_EQ(error_of([&] { strict_integer(c.text); }),
                std::string("'") + c.text + "' is not a valid integer value");
    }
  }
}

TEST(IntegerText, DecimalTextHasNoGroupingOrLeadingZeros) {
  EXPECT_EQ(integer_text(0), "0");
  EXPECT_EQ(integer_text(800), "800");
  EXPECT_EQ(integer_text(-5), "-5");
  EXPECT_EQ(integer_text(-2147483647 - 1), "-2147483648");
}

}  // namespace
