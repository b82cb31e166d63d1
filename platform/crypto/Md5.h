// MD5 digests through OpenSSL's EVP interface, for checksums and identifiers (not for security).
// Thread-safe: no shared state.
#pragma once

#include "platform/crypto/Bytes.h"

#include <string>

namespace Engine::Crypto {

// The digest as 32 lowercase hexadecimal digits.
std::string Md5Hex(ByteView bytes);

}  // namespace Engine::Crypto
