#include "platform/crypto/Md5.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace Engine::Crypto {

std::string Md5Hex(ByteView bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) {
    // Only an OpenSSL build without MD5 gets here; that is a deployment fault, not bad input.
    throw std::runtime_error("MD5 is not available in this OpenSSL build");
  }
  static constexpr char Hex[] = "0123456789abcdef";
  std::string text;
  text.reserve(2 * length);
  for (unsigned int i = 0; i < length; ++i) {
    text.push_back(Hex[digest[i] >> 4]);
    text.push_back(Hex[digest[i] & 0x0F]);
  }
  return text;
}

}  // namespace Engine::Crypto
