// Internal to sdk/json: UTF-8 text built from raw bytes and UTF-16 code units (escapes), and
// UTF-8 text read back as code points. Surrogate pairs combine; a lone surrogate and every
// invalid UTF-8 sequence become U+FFFD. Thread-safe (no shared state).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace RdmNS {

void AppendUtf8(std::string& text, char32_t codePoint);

class Utf16Appender {
 public:
  explicit Utf16Appender(std::string& text) : _text(text) {}
  void AppendByte(char byte);
  void AppendBytes(std::string_view bytes);
  void AppendUnit(char16_t unit);
  // Settles a high surrogate still waiting for its partner.
  void Finish();

 private:
  std::string& _text;
  char16_t _pendingHigh = 0;
};

// Decodes the code point at `position` and moves past it (one byte for an invalid sequence).
char32_t NextCodePoint(std::string_view text, std::size_t& position);

}  // namespace RdmNS
