/*
 * Checks that enum names convert to values and back without loss, and that text matching no name
 * exactly raises an error instead of a default.
 */
#include "reward/common/RdmSolutionExtend.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

TEST(RdmSolutionExtend, ReadsEveryExactNameBack) {
  for (const CurrencyName currency : {CurrencyName::USD, CurrencyName::Amazon, CurrencyName::GIFT}) {
    EXPECT_EQ(RdmSolutionExtend::ToEnumType<CurrencyName>(ToName(currency)), currency);
  }
  // Walks the numeric values from 0 up to FlyAM2, so a value added after FlyAM2 needs a new bound
  // here.
  for (int value = 0; value <= static_cast<int>(RdmEventName::FlyAM2); ++value) {
    const auto eventName = static_cast<RdmEventName>(value);
    EXPECT_EQ(RdmSolutionExtend::ToEnumType<RdmEventName>(ToName(eventName)), eventName) << ToName(eventName);
  }
}

TEST(RdmSolutionExtend, ATextNamingNoValueOrNoTextIsAnError) {
  for (const char* text : {"usd", "USD ", "", "PayPal", "3"}) {
    EXPECT_THROW(RdmSolutionExtend::ToEnumType<CurrencyName>(text), std::invalid_argument) << '"' << text << '"';
  }
  EXPECT_THROW(RdmSolutionExtend::ToEnumType<RdmEventName>("freepp"), std::invalid_argument);
  // The cast selects the overload taking a string pointer, where null stands for no text.
  EXPECT_THROW(RdmSolutionExtend::ToEnumType<CurrencyName>(static_cast<const std::string*>(nullptr)),
               std::invalid_argument);
  try {
    RdmSolutionExtend::ToEnumType<CurrencyName>("EUR");
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "\"EUR\" names no CurrencyName value");
  }
}

}  // namespace
