/*
 * Encodes and decodes Base64 with OpenSSL's block functions, adding the strictness that they lack.
 * Decoding first checks the length, then each character, then the unused bits, and only then calls
 * OpenSSL, so most errors can name an offset.
 */
#include "platform/crypto/Base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>

namespace Engine::Crypto {
namespace {

// Index of a character in the standard alphabet, or -1.
int AlphabetIndex(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

std::string Describe(std::size_t position) { return " at offset " + std::to_string(position); }

}  // namespace

std::string Base64Encode(ByteView bytes) {
  if (bytes.empty()) return {};
  // Every started group of 3 bytes takes 4 characters: 4 bytes need 4 * (6 / 3) = 8.
  std::string text(4 * ((bytes.size() + 2) / 3), '\0');
  // EVP_EncodeBlock works on int lengths; chunks of a multiple of 3 bytes concatenate cleanly.
  constexpr std::size_t Chunk = 3 * (1u << 28);
  std::size_t in = 0;
  std::size_t out = 0;
  while (in < bytes.size()) {
    const std::size_t n = std::min(Chunk, bytes.size() - in);
    // EVP_EncodeBlock also writes a NUL that its return value leaves out. The next chunk
    // overwrites it, and the last one lands on the string's own terminator.
    out += static_cast<std::size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data() + out),
                                                    bytes.data() + in, static_cast<int>(n)));
    in += n;
  }
  text.resize(out);
  return text;
}

Result<Bytes> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) {
    return Result<Bytes>::Failure("Base64 length " + std::to_string(text.size()) + " is not a multiple of 4");
  }
  // Keeps the int cast for EVP_DecodeBlock below in range.
  if (text.size() > static_cast<std::size_t>(INT_MAX)) return Result<Bytes>::Failure("Base64 text too long");
  // Must come before back(). From here on the text has at least 4 characters, so looking at the
  // last two is valid.
  if (text.empty()) return Result<Bytes>::Success({});

  std::size_t padding = 0;
  if (text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  const std::size_t dataChars = text.size() - padding;
  // A '=' before the padding is refused here too, as in "A=BC" at offset 1. EVP_DecodeBlock itself
  // would skip whitespace at the ends.
  for (std::size_t i = 0; i < dataChars; ++i) {
    if (AlphabetIndex(text[i]) < 0) {
      return Result<Bytes>::Failure(std::string("invalid Base64 character") + Describe(i));
    }
  }
  // Padding leaves unused low bits in the last data character; a canonical encoding zeroes them.
  const int last = AlphabetIndex(text[dataChars - 1]);
  // Two data characters carry 12 bits for one byte, leaving 4 unused; three carry 18 for two
  // bytes, leaving 2. "QQ==" passes (Q is 16, low bits 0), but "QR==" fails (R is 17).
  if ((padding == 2 && (last & 0x0F) != 0) || (padding == 1 && (last & 0x03) != 0)) {
    return Result<Bytes>::Failure("non-canonical Base64 (unused bits set)" + Describe(dataChars - 1));
  }

  // Sized for full groups: "QQ==" decodes to 3 bytes and is cut to 1 below.
  Bytes bytes(text.size() / 4 * 3);
  const int decoded = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                      static_cast<int>(text.size()));
  if (decoded < 0) return Result<Bytes>::Failure("invalid Base64");
  // EVP_DecodeBlock counts padding as zero bytes.
  bytes.resize(static_cast<std::size_t>(decoded) - padding);
  return Result<Bytes>::Success(std::move(bytes));
}

}  // namespace Engine::Crypto
