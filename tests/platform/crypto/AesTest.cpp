/*
 * Checks the AES code on two levels. The raw block functions are held against published vectors in
 * both directions. The padded ECB functions are then checked with their help, by decrypting a last
 * block to see its padding or by encrypting a block with broken padding for the ECB decryption to
 * refuse. The remaining tests cover wrong keys, bad lengths and repeatability.
 */
#include "platform/crypto/Aes.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine::Crypto {
namespace {

// Each pair of digits becomes one byte, so 2b7e gives 0x2B, 0x7E. A single digit left over at the
// end is dropped.
Bytes FromHex(std::string_view hex) {
  Bytes bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return bytes;
}

const Bytes NistKey = FromHex("2b7e151628aed2a6abf7158809cf4f3c");

struct KnownBlock {
  const char* plaintext;
  const char* ciphertext;
};

// NIST SP 800-38A, F.1.1 ECB-AES128, blocks 1 to 4.
constexpr KnownBlock NistBlocks[] = {
    {"6bc1bee22e409f96e93d7e117393172a", "3ad77bb40d7a3660a89ecaf32466ef97"},
    {"ae2d8a571e03ac9c9eb76fac45af8e51", "f5d3d58503b9699de785895a96fdbaaf"},
    {"30c81c46a35ce411e5fbc1191a0a52ef", "43b1cd7f598ece23881b00e3ed030688"},
    {"f69f2445df4f9b17ad2b417be66c3710", "7b0c785e27e8ad3f8223207104725dd4"},
};

TEST(AesTest, RawBlockMatchesNistVectorsBothWays) {
  for (const KnownBlock& block : NistBlocks) {
    const auto encrypted = AesEncryptBlock(NistKey, FromHex(block.plaintext));
    ASSERT_TRUE(encrypted) << encrypted.Error();
    EXPECT_EQ(encrypted.Value(), FromHex(block.ciphertext)) << block.plaintext;
    const auto decrypted = AesDecryptBlock(NistKey, FromHex(block.ciphertext));
    ASSERT_TRUE(decrypted) << decrypted.Error();
    EXPECT_EQ(decrypted.Value(), FromHex(block.plaintext)) << block.ciphertext;
  }
}

TEST(AesTest, PaddedEcbOfWholeBlocksEndsWithOneBlockOfPadding) {
  Bytes plaintext;
  Bytes expected;
  for (const KnownBlock& block : NistBlocks) {
    const Bytes p = FromHex(block.plaintext);
    const Bytes c = FromHex(block.ciphertext);
    plaintext.insert(plaintext.end(), p.begin(), p.end());
    expected.insert(expected.end(), c.begin(), c.end());
  }
  const auto encrypted = AesEcbEncrypt(NistKey, plaintext);
  ASSERT_TRUE(encrypted);
  // Four blocks are 64 bytes, and a full block of padding makes 80.
  ASSERT_EQ(encrypted.Value().size(), 80u);
  EXPECT_EQ(Bytes(encrypted.Value().begin(), encrypted.Value().begin() + 64), expected);
  // The raw block call leaves the padding in place, where AesEcbDecrypt would strip it. ECB blocks
  // do not depend on each other, so the last can be decrypted alone.
  const auto lastBlock = AesDecryptBlock(NistKey, ByteView(encrypted.Value()).subspan(64));
  ASSERT_TRUE(lastBlock);
  EXPECT_EQ(lastBlock.Value(), Bytes(16, 0x10));
}

TEST(AesTest, Pkcs7PaddingAtTheEdges) {
  struct Case {
    std::size_t length;
    std::size_t cipherLength;
    std::uint8_t padByte;
  };
  // Padding is 16 - length % 16 and so never 0: length 17 gets 15 bytes and grows to 32, length 16
  // gets a whole extra block.
  const Case cases[] = {{0, 16, 16}, {1, 16, 15}, {15, 16, 1}, {16, 32, 16}, {17, 32, 15}, {31, 32, 1}};
  for (const Case& c : cases) {
    Bytes plaintext(c.length);
    // Letters lie far above 16, so text cannot pass for padding bytes.
    for (std::size_t i = 0; i < c.length; ++i) plaintext[i] = static_cast<std::uint8_t>('a' + i % 26);
    const auto encrypted = AesEcbEncrypt(NistKey, plaintext);
    ASSERT_TRUE(encrypted);
    ASSERT_EQ(encrypted.Value().size(), c.cipherLength) << c.length;

    const auto last = AesDecryptBlock(NistKey, ByteView(encrypted.Value()).last(16));
    ASSERT_TRUE(last);
    for (std::size_t i = 16 - c.padByte; i < 16; ++i) EXPECT_EQ(last.Value()[i], c.padByte) << c.length;

    const auto decrypted = AesEcbDecrypt(NistKey, encrypted.Value());
    ASSERT_TRUE(decrypted) << decrypted.Error();
    EXPECT_EQ(decrypted.Value(), plaintext) << c.length;
  }
}

TEST(AesTest, CorruptPaddingIsAnErrorNotData) {
  // Last plaintext blocks with broken padding, encrypted through the raw cipher.
  const Bytes badBlocks[] = {
      Bytes(16, 0x00),                                                    // zero pad length
      Bytes(16, 0x11),                                                    // longer than a block
      [] { Bytes b(16, 'x'); b[12] = 4; b[13] = 4; b[14] = 5; b[15] = 4; return b; }(),  // inconsistent
      [] { Bytes b(16, 'x'); b[15] = 2; return b; }(),                   // one byte short
  };
  // Each block is a complete one-block ciphertext for AesEcbDecrypt, which has to look at more
  // than the last byte: the third block ends in 4 but has a 5 among its last four, and the fourth
  // ends in 2 with an 'x' before it.
  for (const Bytes& block : badBlocks) {
    const auto cipher = AesEncryptBlock(NistKey, block);
    ASSERT_TRUE(cipher);
    const auto decrypted = AesEcbDecrypt(NistKey, cipher.Value());
    EXPECT_FALSE(decrypted);
    EXPECT_NE(decrypted.Error().find("padding"), std::string::npos) << decrypted.Error();
  }
}

TEST(AesTest, WrongKeyTruncationAndBadKeyLengthAreErrors) {
  const Bytes key = ToBytes("Kq4mTz8wRb2nLx7P");
  const auto cipher = AesEcbEncrypt(key, AsBytes(R"({"isSuccess":true,"data":{}})"));
  ASSERT_TRUE(cipher);
  EXPECT_FALSE(AesEcbDecrypt(ToBytes("Kq4mTz8wRb2nLx7Q"), cipher.Value()));

  Bytes truncated = cipher.Value();
  // The 28 characters give 32 bytes of ciphertext, so 31 are left, no longer whole blocks.
  truncated.pop_back();
  EXPECT_FALSE(AesEcbDecrypt(key, truncated));
  // Even empty text encrypts to one block, so empty input cannot be a ciphertext.
  EXPECT_FALSE(AesEcbDecrypt(key, Bytes{}));

  for (const char* badKey : {"", "short", "Kq4mTz8wRb2nLx7P1"}) {
    const auto result = AesEcbEncrypt(AsBytes(badKey), AsBytes("text"));
    EXPECT_FALSE(result) << badKey;
    EXPECT_NE(result.Error().find("key"), std::string::npos);
  }
  // The raw block function does not pad, so 15 bytes are refused.
  EXPECT_FALSE(AesEncryptBlock(key, AsBytes("fifteen bytes!!")));
}

// ECB takes no initialisation vector, so key and text alone decide the result.
TEST(AesTest, SameTextSameKeyGivesSameCiphertext) {
  const Bytes key = ToBytes("Kq4mTz8wRb2nLx7P");
  const auto a = AesEcbEncrypt(key, AsBytes("repeat me"));
  const auto b = AesEcbEncrypt(key, AsBytes("repeat me"));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a.Value(), b.Value());
}

}  // namespace
}  // namespace Engine::Crypto
