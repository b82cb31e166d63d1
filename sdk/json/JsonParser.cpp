#include "sdk/json/JsonParser.h"

#include "sdk/json/Json.h"
#include "sdk/json/Utf8.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

namespace RdmNS {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Per ASCII byte: 1 for the white space that ends a word, 2 for the other word breaks
// (JsonParser::WORD_BREAK), 0 otherwise. Bytes past ASCII need the slow, multi-byte check.
constexpr std::array<std::uint8_t, 128> AsciiClasses = [] {
  std::array<std::uint8_t, 128> classes{};
  classes[' '] = 1;
  for (unsigned c = 0x09; c <= 0x0D; ++c) classes[c] = 1;
  for (const char c : JsonParser::WORD_BREAK) classes[static_cast<unsigned char>(c)] = 2;
  return classes;
}();

bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

// An optional sign and at least one digit, nothing else, within the signed 64-bit range.
std::optional<std::int64_t> ReadInteger(std::string_view word) {
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  if (word.empty() || (word.front() != '-' && !IsDigit(word.front()))) return std::nullopt;
  std::int64_t value = 0;
  const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
  if (result.ec != std::errc() || result.ptr != word.data() + word.size()) return std::nullopt;
  return value;
}

// sign? (digits ('.' digits?)? | '.' digits) (('e'|'E') sign? digits)?, finite.
std::optional<double> ReadDouble(std::string_view word) {
  std::size_t i = 0;
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
  bool digits = false;
  while (i < word.size() && IsDigit(word[i])) ++i, digits = true;
  if (i < word.size() && word[i] == '.') {
    ++i;
    while (i < word.size() && IsDigit(word[i])) ++i, digits = true;
  }
  if (!digits) return std::nullopt;
  if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
    ++i;
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
    const std::size_t exponentStart = i;
    while (i < word.size() && IsDigit(word[i])) ++i;
    if (i == exponentStart) return std::nullopt;
  }
  if (i != word.size()) return std::nullopt;

  // from_chars takes no leading '+' and reads "-.5" and "1." as the grammar above does.
  std::string_view text = word;
  if (text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Too small is a reading of zero; too large is no reading at all.
    return std::fabs(value) < 1.0 ? std::optional<double>(0.0) : std::nullopt;
  }
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::size_t JsonParser::WhiteSpaceLength(std::size_t position) const {
  const auto byte = [&](std::size_t at) { return at < _json.size() ? static_cast<unsigned char>(_json[at]) : 0u; };
  const unsigned c = byte(position);
  if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return 1;
  // The non-ASCII white space of UTF-16 text: U+0085, U+00A0, U+1680, U+2000-U+200A, U+2028,
  // U+2029, U+202F, U+205F, U+3000.
  if (c == 0xC2 && (byte(position + 1) == 0x85 || byte(position + 1) == 0xA0)) return 2;
  if (c == 0xE1 && byte(position + 1) == 0x9A && byte(position + 2) == 0x80) return 3;
  if (c == 0xE2 && byte(position + 1) == 0x80) {
    const unsigned d = byte(position + 2);
    if ((d >= 0x80 && d <= 0x8A) || d == 0xA8 || d == 0xA9 || d == 0xAF) return 3;
  }
  if (c == 0xE2 && byte(position + 1) == 0x81 && byte(position + 2) == 0x9F) return 3;
  if (c == 0xE3 && byte(position + 1) == 0x80 && byte(position + 2) == 0x80) return 3;
  return 0;
}

bool JsonParser::IsWordBreak(std::size_t position) const {
  const char c = _json[position];
  if (IsAscii(c)) return AsciiClasses[static_cast<unsigned char>(c)] != 0;
  return WhiteSpaceLength(position) > 0;
}

void JsonParser::EatWhitespace() {
  while (!AtEnd()) {
    const char c = PeekChar();
    if (IsAscii(c)) {
      if (AsciiClasses[static_cast<unsigned char>(c)] != 1) return;
      ++_position;
      continue;
    }
    const std::size_t length = WhiteSpaceLength(_position);
    if (length == 0) return;
    _position += length;
  }
}

std::string_view JsonParser::NextWord() {
  const std::size_t start = _position;
  while (!AtEnd() && !IsWordBreak(_position)) ++_position;
  return _json.substr(start, _position - start);
}

JsonParser::TOKEN JsonParser::NextToken() {
  EatWhitespace();
  if (AtEnd()) return TOKEN::NONE;
  switch (PeekChar()) {
    case '{': return TOKEN::CURLY_OPEN;
    case '}': ++_position; return TOKEN::CURLY_CLOSE;
    case '[': return TOKEN::SQUARED_OPEN;
    case ']': ++_position; return TOKEN::SQUARED_CLOSE;
    case ',': ++_position; return TOKEN::COMMA;
    case '"': return TOKEN::STRING;
    case ':': return TOKEN::COLON;
    case '-':
    case '0': case '1': case '2': case '3': case '4':
    case '5': case '6': case '7': case '8': case '9': return TOKEN::NUMBER;
    default: break;
  }
  const std::string_view word = NextWord();
  if (word == "false") return TOKEN::FALSE;
  if (word == "true") return TOKEN::TRUE;
  if (word == "null") return TOKEN::NULL_;
  return TOKEN::NONE;
}

JsonValue JsonParser::ParseValue() { return ParseByToken(NextToken()); }

JsonValue JsonParser::ParseByToken(TOKEN token) {
  switch (token) {
    case TOKEN::STRING: return ParseString();
    case TOKEN::NUMBER: return ParseNumber();
    case TOKEN::CURLY_OPEN: return ParseObject();
    case TOKEN::SQUARED_OPEN: return ParseArray();
    case TOKEN::TRUE: return true;
    case TOKEN::FALSE: return false;
    default: return nullptr;
  }
}

JsonParser::NestingLevel::NestingLevel(JsonParser& parser) : _parser(parser) {
  if (++_parser._depth > Json::MaxDepth) _parser._tooDeep = true;
}

JsonValue JsonParser::ParseObject() {
  const NestingLevel level(*this);
  if (_tooDeep) return nullptr;

  JsonObject table;
  ++_position;  // the opening brace
  while (true) {
    switch (NextToken()) {
      case TOKEN::NONE: return nullptr;
      case TOKEN::COMMA: continue;
      case TOKEN::CURLY_CLOSE: return table;
      default: {
        // Whatever stands here is read as a quoted key: its first character is taken for the quote.
        std::string name = ParseString();
        if (NextToken() != TOKEN::COLON) return nullptr;
        ++_position;  // the colon
        JsonValue value = ParseValue();
        if (_tooDeep) return nullptr;
        table.Set(std::move(name), std::move(value));
        break;
      }
    }
  }
}

JsonValue JsonParser::ParseArray() {
  const NestingLevel level(*this);
  if (_tooDeep) return nullptr;

  JsonArray array;
  ++_position;  // the opening bracket
  while (true) {
    const TOKEN token = NextToken();
    switch (token) {
      case TOKEN::NONE: return nullptr;
      case TOKEN::COMMA: continue;
      case TOKEN::SQUARED_CLOSE: return array;
      case TOKEN::COLON: return nullptr;
      default: {
        JsonValue value = ParseByToken(token);
        if (_tooDeep) return nullptr;
        array.push_back(std::move(value));
        break;
      }
    }
  }
}

std::string JsonParser::ParseString() {
  std::string text;
  Utf16Appender appender(text);
  if (!AtEnd()) ++_position;  // the opening quote, or whatever stands in for it
  while (!AtEnd()) {
    // The plain bytes up to the next quote or backslash go in one piece.
    std::size_t runEnd = _position;
    while (runEnd < _json.size() && _json[runEnd] != '"' && _json[runEnd] != '\\') ++runEnd;
    if (runEnd > _position) {
      appender.AppendBytes(_json.substr(_position, runEnd - _position));
      _position = runEnd;
      if (AtEnd()) break;
    }
    if (NextChar() == '"') break;
    // A backslash: the escape follows.
    if (AtEnd()) break;
    const char escaped = NextChar();
    switch (escaped) {
      case '"':
      case '\\':
      case '/': appender.AppendByte(escaped); break;
      case 'b': appender.AppendByte('\b'); break;
      case 'f': appender.AppendByte('\f'); break;
      case 'n': appender.AppendByte('\n'); break;
      case 'r': appender.AppendByte('\r'); break;
      case 't': appender.AppendByte('\t'); break;
      case 'u': {
        unsigned unit = 0;
        bool isHex = _position + 4 <= _json.size();
        for (std::size_t i = 0; isHex && i < 4; ++i) {
          const int digit = HexDigit(_json[_position + i]);
          isHex = digit >= 0;
          unit = unit * 16 + static_cast<unsigned>(digit);
        }
        // Without four hex digits the escape is dropped like any unknown one.
        if (isHex) {
          _position += 4;
          appender.AppendUnit(static_cast<char16_t>(unit));
        }
        break;
      }
      default:
        // An unknown escape drops both characters; a multi-byte character goes whole.
        --_position;
        NextCodePoint(_json, _position);
        break;
    }
  }
  appender.Finish();
  return text;
}

JsonValue JsonParser::ParseNumber() {
  const std::string_view word = NextWord();
  if (word.find('.') == std::string_view::npos) return ReadInteger(word).value_or(0);
  return ReadDouble(word).value_or(0.0);
}

}  // namespace RdmNS
