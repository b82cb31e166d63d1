#include "platform/crypto/Base64.h"

#include <gtest/gtest.h>

namespace Engine::Crypto {
namespace {

TEST(Base64Test, Rfc4648Vectors) {
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : vectors) {
    EXPECT_EQ(Base64Encode(AsBytes(plain)), encoded);
    const auto decoded = Base64Decode(encoded);
    ASSERT_TRUE(decoded) << encoded << ": " << decoded.Error();
    EXPECT_EQ(ToText(decoded.Value()), plain);
  }
}

TEST(Base64Test, EveryByteValueRoundTrips) {
  Bytes all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
  const std::string text = Base64Encode(all);
  EXPECT_NE(text.find('+'), std::string::npos);
  EXPECT_NE(text.find('/'), std::string::npos);
  const auto decoded = Base64Decode(text);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded.Value(), all);
}

TEST(Base64Test, InvalidTextIsRejected) {
  const char* invalid[] = {
      "Zg",        // length not a multiple of 4
      "Zg=",       // same
      "Zm9v\n",    // whitespace
      " Zm9v",     // whitespace
      "Zm9v YmFy", // whitespace inside
      "Zm-v",      // URL-safe alphabet
      "Zm_v",
      "Z===",      // too much padding
      "Zm=v",      // padding in the middle
      "Zg==Zg==",  // padding before the end
      "Zh==",      // unused bits set
      "Zm9=",      // unused bits set
      "not base64 at all!",
      "\xC3\xA9\xC3\xA9",
  };
  for (const char* text : invalid) {
    const auto decoded = Base64Decode(text);
    EXPECT_FALSE(decoded) << text;
    EXPECT_FALSE(decoded.Error().empty());
  }
}

}  // namespace
}  // namespace Engine::Crypto
