#include "services/common/Mask.h"

#include <gtest/gtest.h>

namespace Services {
namespace {

TEST(MaskTextTest, KeepsFirstAndLastCharacterOnly) {
  const struct {
    const char* text;
    const char* masked;
  } cases[] = {
      {"", ""},
      {"a", "*"},
      {"ab", "**"},
      {"abc", "a*c"},
      {"player@example.com", "p****************m"},
      // Multi-byte characters are masked whole: one '*' each, ends kept intact.
      {"\xC3\xA9t\xC3\xA9", "\xC3\xA9*\xC3\xA9"},
      {"\xE6\x9D\x8E\xE5\x9B\x9B\xE7\x8E\x8B", "\xE6\x9D\x8E*\xE7\x8E\x8B"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MaskText(c.text), c.masked) << c.text;
  }
}

}  // namespace
}  // namespace Services
