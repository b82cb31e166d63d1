// The reward amount format: whole amounts bare, any other amount with two decimals, halves of
// the last shown place rounded away from zero on the digits the amount is written with.
#include "reward/currency/CurrencyManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

struct FormatCase {
  float value;
  const char* expected;
};

class CovertToDisplayStringTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(CovertToDisplayStringTest, FormatsLikeTheRewardScreens) {
  EXPECT_EQ(CurrencyManager::CovertToDisplayString(GetParam().value), GetParam().expected) << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, CovertToDisplayStringTest,
    ::testing::Values(
        // Whole amounts, however large, have no point in their general form.
        FormatCase{0.f, "0"}, FormatCase{12.f, "12"}, FormatCase{250.f, "250"}, FormatCase{-3.f, "-3"},
        FormatCase{1e7f, "10000000"},
        // Any fraction shows exactly two decimals.
        FormatCase{0.1f, "0.10"}, FormatCase{0.5f, "0.50"}, FormatCase{3.14159f, "3.14"}, FormatCase{0.05f, "0.05"},
        FormatCase{1.f / 3.f, "0.33"}, FormatCase{-0.5f, "-0.50"},
        // Rounding carries through every digit; a half rounds away from zero, as the amount
        // is written (2.675 is stored a little below, but shown and rounded as 2.675).
        FormatCase{99.999f, "100.00"}, FormatCase{0.995f, "1.00"}, FormatCase{2.675f, "2.68"},
        FormatCase{0.125f, "0.13"}, FormatCase{0.005f, "0.01"}, FormatCase{-2.675f, "-2.68"},
        FormatCase{0.0049f, "0.00"}, FormatCase{-0.001f, "0.00"},
        // Below 1E-04 the general form has an exponent and no point: the whole-number pattern.
        FormatCase{1e-5f, "0"}, FormatCase{0.0001f, "0.00"}, FormatCase{-4e-6f, "0"},
        // From 1E+07 a fraction is beyond seven digits; a point in the general form means decimals.
        FormatCase{12345678.f, "12345680.00"}));

TEST(CovertToDisplayStringSpecialTest, NotANumberAndInfinityAreNamed) {
  EXPECT_EQ(CurrencyManager::CovertToDisplayString(std::numeric_limits<float>::quiet_NaN()), "NaN");
  EXPECT_EQ(CurrencyManager::CovertToDisplayString(std::numeric_limits<float>::infinity()), "Infinity");
  EXPECT_EQ(CurrencyManager::CovertToDisplayString(-std::numeric_limits<float>::infinity()), "-Infinity");
}

}  // namespace
