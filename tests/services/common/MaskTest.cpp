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

// A request as the game sends it: the identifiers are masked wherever they sit, everything else
// (the channel, the masked account, numbers, a member that is not text) stays as it was.
TEST(MaskedIdentifiersTest, MasksTheDeviceIdentifiersOnly) {
  const auto body = nlohmann::ordered_json::parse(R"json({
    "deviceId": "3b6a728a-ba4f-43c0-b23b-16a550a90bc8", "idfa": "8a88b285-fa86-4569-92ef-75d73fb17a5b",
    "channel": "Organic", "cashInfo": {"paypalAccount": "p***m", "amount": 10},
    "__logs__": [{"androidId": "ed38b82e399507bd", "attrid": "1635882166643-8231482839166728903", "ev": "heartbeat",
                  "sessionId": "3b6a728a-ba4f-43c0-b23b-16a550a90bc8_1798185352_7"}],
    "attrid": 5})json");
  const auto expected = nlohmann::ordered_json::parse(R"json({
    "deviceId": "3b6a\u2026(36)", "idfa": "8a88\u2026(36)",
    "channel": "Organic", "cashInfo": {"paypalAccount": "p***m", "amount": 10},
    "__logs__": [{"androidId": "ed38\u2026(16)", "attrid": "1635\u2026(33)", "ev": "heartbeat",
                  "sessionId": "3b6a\u2026(49)"}],
    "attrid": 5})json");
  EXPECT_EQ(MaskedIdentifiers(body), expected);
  EXPECT_EQ(MaskedIdentifiers(nlohmann::ordered_json("deviceId")), nlohmann::ordered_json("deviceId"));
}

}  // namespace
}  // namespace Services
