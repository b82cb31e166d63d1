// The wire form of the redeem service's bodies: a text AES-ECB/PKCS#7-encrypted under a text key
// and carried as standard Base64. Failures (bad key length, bad Base64, bad padding or wrong key)
// are errors with a reason. Thread-safe: no shared state.
#pragma once

#include "platform/crypto/Result.h"

#include <string>
#include <string_view>

namespace Engine::Crypto {

// The key's bytes are the key (16 ASCII characters for AES-128).
Result<std::string> EncryptToBase64(std::string_view key, std::string_view plaintext);
Result<std::string> DecryptFromBase64(std::string_view key, std::string_view base64);

}  // namespace Engine::Crypto
