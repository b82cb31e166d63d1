/*
 * Checks the text-level encryption helpers by turning texts into Base64 ciphertext and back, then
 * feeding in wrong keys, bad Base64 and partial blocks, which have to come back as errors with a
 * message.
 */
#include "platform/crypto/AesBase64.h"

#include <gtest/gtest.h>

namespace Engine::Crypto {
namespace {

constexpr std::string_view Key = "Kq4mTz8wRb2nLx7P";

TEST(AesBase64Test, RoundTripsTextsIncludingUtf8AndEmpty) {
  for (std::string_view text : {std::string_view(""), std::string_view(R"({"a":1})"),
                                std::string_view("\xE7\x8E\xB0\xE9\x87\x91 caf\xC3\xA9")}) {
    const auto cipher = EncryptToBase64(Key, text);
    ASSERT_TRUE(cipher) << cipher.Error();
    const auto plain = DecryptFromBase64(Key, cipher.Value());
    ASSERT_TRUE(plain) << plain.Error();
    EXPECT_EQ(plain.Value(), text);
  }
  // One block of padding only: 16 bytes, 24 Base64 characters.
  EXPECT_EQ(EncryptToBase64(Key, "").Value().size(), 24u);
}

TEST(AesBase64Test, FailuresCarryAReason) {
  const auto cipher = EncryptToBase64(Key, "hello");
  ASSERT_TRUE(cipher);
  // Only the last character of the key differs, and that has to be enough for an error instead of
  // garbled text.
  EXPECT_FALSE(DecryptFromBase64("Kq4mTz8wRb2nLx7Q", cipher.Value()));
  EXPECT_FALSE(DecryptFromBase64(Key, "not base64"));
  EXPECT_FALSE(DecryptFromBase64(Key, "Zm9vYmFy"));  // Base64, but not whole blocks
  EXPECT_FALSE(EncryptToBase64("short", "hello"));
  EXPECT_FALSE(DecryptFromBase64("short", cipher.Value()).Error().empty());
}

}  // namespace
}  // namespace Engine::Crypto
