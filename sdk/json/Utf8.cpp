/*
 * Converts between code points, UTF-16 units and UTF-8 bytes, putting U+FFFD where the input is
 * malformed. Utf16Appender holds a high surrogate back until the next call shows whether its
 * partner follows, and the other appending calls settle it first, so the output keeps the input's
 * order. Finish must be called after the last unit, or a waiting surrogate is lost.
 */
#include "sdk/json/Utf8.h"

namespace RdmNS {
namespace {

constexpr char32_t Replacement = 0xFFFD;

bool IsHigh(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLow(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

void AppendUtf8(std::string& text, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = Replacement;
  if (cp < 0x80) {
    text.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    text.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    text.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    text.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    text.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    text.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    text.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

void Utf16Appender::AppendByte(char byte) {
  Finish();
  _text.push_back(byte);
}

void Utf16Appender::AppendBytes(std::string_view bytes) {
  Finish();
  _text.append(bytes);
}

void Utf16Appender::AppendUnit(char16_t unit) {
  if (_pendingHigh != 0 && IsLow(unit)) {
    // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    const char32_t cp = 0x10000 + ((static_cast<char32_t>(_pendingHigh) - 0xD800) << 10) + (unit - 0xDC00);
    _pendingHigh = 0;
    AppendUtf8(_text, cp);
    return;
  }
  Finish();
  if (IsHigh(unit)) {
    _pendingHigh = unit;
  } else {
    AppendUtf8(_text, IsLow(unit) ? Replacement : unit);
  }
}

void Utf16Appender::Finish() {
  if (_pendingHigh == 0) return;
  _pendingHigh = 0;
  AppendUtf8(_text, Replacement);
}

// `position` must be below text.size(), since the lead byte is read without a check. Each path
// moves it by at least one, so a loop over the text ends.
char32_t NextCodePoint(std::string_view text, std::size_t& position) {
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  const unsigned char lead = byte(position);
  if (lead < 0x80) {
    ++position;
    return lead;
  }
  std::size_t length = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, cp = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, cp = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, cp = lead & 0x07, minimum = 0x10000;
  } else {
    ++position;
    return Replacement;
  }
  if (position + length > text.size()) {
    ++position;
    return Replacement;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = byte(position + i);
    if ((next & 0xC0) != 0x80) {
      ++position;
      return Replacement;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  // `minimum` refuses overlong forms: E0 80 80 decodes to 0, below 0x800. Only the lead is
  // skipped, and the two stray 80 bytes then give a U+FFFD each, so this input yields three.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++position;
    return Replacement;
  }
  position += length;
  return cp;
}

}  // namespace RdmNS
