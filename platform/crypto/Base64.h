// Base64 with the standard alphabet and '=' padding. Decoding is strict: a length that is not a
// multiple of four, a character outside the alphabet (whitespace included), misplaced padding or
// non-zero unused bits is an error. Thread-safe: no shared state.
#pragma once

#include "platform/crypto/Bytes.h"
#include "platform/crypto/Result.h"

#include <string>
#include <string_view>

namespace Engine::Crypto {

std::string Base64Encode(ByteView bytes);
Result<Bytes> Base64Decode(std::string_view text);

}  // namespace Engine::Crypto
