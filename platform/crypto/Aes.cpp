/*
 * Runs AES-ECB through OpenSSL, with the four public functions reduced to flags on one shared
 * routine. RunCipher picks the cipher by key length, checks the input, and drives OpenSSL through
 * init, update and final. The single-block functions pass through RunBlock, which insists on
 * exactly 16 bytes because padding is then off. Each failure returns as a Result with a reason.
 */
#include "platform/crypto/Aes.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <memory>
#include <string>

namespace Engine::Crypto {
namespace {

// Lets unique_ptr free the context on every early return of RunCipher.
struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

const EVP_CIPHER* EcbCipherFor(std::size_t keyLength) {
  switch (keyLength) {
    case 16: return EVP_aes_128_ecb();
    case 24: return EVP_aes_192_ecb();
    case 32: return EVP_aes_256_ecb();
    default: return nullptr;
  }
}

std::string OpenSslError(const char* what) {
  std::string text = what;
  // Takes the oldest queued error, usually nearest the cause. The rest of this thread's queue is
  // cleared below, so that a later failure does not report a leftover.
  const unsigned long code = ERR_get_error();
  if (code != 0) {
    char buffer[256];
    ERR_error_string_n(code, buffer, sizeof buffer);
    text += ": ";
    text += buffer;
  }
  ERR_clear_error();
  return text;
}

Result<Bytes> RunCipher(ByteView key, ByteView input, bool encrypt, bool padding) {
  const EVP_CIPHER* cipher = EcbCipherFor(key.size());
  if (cipher == nullptr) {
    return Result<Bytes>::Failure("AES key must be 16, 24 or 32 bytes, got " + std::to_string(key.size()));
  }
  // Checked before OpenSSL is involved, so the message can name the length. Padded encryption
  // takes any length, because padding fills the last block.
  if (!encrypt && (input.empty() || input.size() % AesBlockSize != 0)) {
    return Result<Bytes>::Failure("AES ciphertext length " + std::to_string(input.size()) +
                                  " is not a positive multiple of 16");
  }
  CipherContext context(EVP_CIPHER_CTX_new());
  if (!context) return Result<Bytes>::Failure(OpenSslError("cannot create cipher context"));
  if (EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(), nullptr, encrypt ? 1 : 0) != 1) {
    return Result<Bytes>::Failure(OpenSslError("cannot initialise AES"));
  }
  // Set after the init, which prepares the context for the chosen cipher, and before any data goes
  // in.
  EVP_CIPHER_CTX_set_padding(context.get(), padding ? 1 : 0);

  // One spare block leaves room for the padding: 20 bytes of plaintext become 32 of ciphertext, in
  // a 36-byte buffer.
  Bytes output(input.size() + AesBlockSize);
  int written = 0;
  if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(), static_cast<int>(input.size())) != 1) {
    return Result<Bytes>::Failure(OpenSslError("AES update failed"));
  }
  int finalWritten = 0;
  // Final writes right behind what update produced. When decrypting with padding, update holds
  // back the last block so that final can check and strip it: 32 bytes in give 16 from update and,
  // with 12 bytes of padding, 4 from here.
  if (EVP_CipherFinal_ex(context.get(), output.data() + written, &finalWritten) != 1) {
    // For decryption this is the padding check: wrong key or damaged data.
    return Result<Bytes>::Failure(OpenSslError(encrypt ? "AES final block failed" : "bad PKCS#7 padding (wrong key or damaged data)"));
  }
  output.resize(static_cast<std::size_t>(written + finalWritten));
  return Result<Bytes>::Success(std::move(output));
}

Result<Bytes> RunBlock(ByteView key, ByteView block, bool encrypt) {
  if (block.size() != AesBlockSize) {
    return Result<Bytes>::Failure("AES block must be 16 bytes, got " + std::to_string(block.size()));
  }
  // With padding off, one whole block gives exactly one block back.
  return RunCipher(key, block, encrypt, false);
}

}  // namespace

Result<Bytes> AesEcbEncrypt(ByteView key, ByteView plaintext) { return RunCipher(key, plaintext, true, true); }

Result<Bytes> AesEcbDecrypt(ByteView key, ByteView ciphertext) { return RunCipher(key, ciphertext, false, true); }

Result<Bytes> AesEncryptBlock(ByteView key, ByteView block) { return RunBlock(key, block, true); }

Result<Bytes> AesDecryptBlock(ByteView key, ByteView block) { return RunBlock(key, block, false); }

}  // namespace Engine::Crypto
