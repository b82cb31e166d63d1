// Base64 and AES-ECB/PKCS#7 decryption on any text: an error or a plaintext, never a crash; a
// plaintext encrypts back to the same Base64 text (decoding is strict, so there is one encoding).
#include "platform/crypto/AesBase64.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  constexpr std::string_view Key = "Kq4mTz8wRb2nLx7P";
  const auto plain = Engine::Crypto::DecryptFromBase64(Key, text);
  if (!plain) return 0;
  const auto again = Engine::Crypto::EncryptToBase64(Key, plain.Value());
  if (!again || again.Value() != text) std::abort();
  return 0;
}
