/*
 * Holds Md5Hex against published digests in lowercase hex. The texts run from empty to 80
 * characters, which is more than one 64-byte block and so makes the hash carry its state over.
 */
#include "platform/crypto/Md5.h"

#include <gtest/gtest.h>

namespace Engine::Crypto {
namespace {

TEST(Md5Test, Rfc1321Vectors) {
  const std::pair<const char*, const char*> vectors[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& [text, digest] : vectors) EXPECT_EQ(Md5Hex(AsBytes(text)), digest) << text;
}

}  // namespace
}  // namespace Engine::Crypto
