// AES in ECB mode through OpenSSL's EVP interface. The key length picks the variant (16, 24 or
// 32 bytes: AES-128/192/256); any other length is an error. Padded functions use PKCS#7; a
// decryption whose padding does not check out (corrupt data or the wrong key) is an error, never
// a garbage success. Thread-safe: no shared state.
#pragma once

#include "platform/crypto/Bytes.h"
#include "platform/crypto/Result.h"

#include <cstddef>

namespace Engine::Crypto {

constexpr std::size_t AesBlockSize = 16;

// PKCS#7-padded ECB: the ciphertext is always a whole number of blocks, one more block than
// the plaintext fills (an empty plaintext gives one block).
Result<Bytes> AesEcbEncrypt(ByteView key, ByteView plaintext);
Result<Bytes> AesEcbDecrypt(ByteView key, ByteView ciphertext);

// The raw cipher on exactly one 16-byte block, no padding (known-answer tests use it).
Result<Bytes> AesEncryptBlock(ByteView key, ByteView block);
Result<Bytes> AesDecryptBlock(ByteView key, ByteView block);

}  // namespace Engine::Crypto
