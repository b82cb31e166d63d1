/*
 * Chains AES-ECB and Base64 for text: encryption comes before encoding, and decoding before
 * decryption. The first step that fails ends the chain, and its reason is passed on unchanged.
 */
#include "platform/crypto/AesBase64.h"

#include "platform/crypto/Aes.h"
#include "platform/crypto/Base64.h"

namespace Engine::Crypto {

Result<std::string> EncryptToBase64(std::string_view key, std::string_view plaintext) {
  auto cipher = AesEcbEncrypt(AsBytes(key), AsBytes(plaintext));
  if (!cipher) return Result<std::string>::Failure(cipher.Error());
  return Result<std::string>::Success(Base64Encode(cipher.Value()));
}

Result<std::string> DecryptFromBase64(std::string_view key, std::string_view base64) {
  const auto cipher = Base64Decode(base64);
  if (!cipher) return Result<std::string>::Failure(cipher.Error());
  auto plain = AesEcbDecrypt(AsBytes(key), cipher.Value());
  if (!plain) return Result<std::string>::Failure(plain.Error());
  // The decrypted bytes become the string as they are, without a check that they are valid UTF-8.
  return Result<std::string>::Success(ToText(plain.Value()));
}

}  // namespace Engine::Crypto
