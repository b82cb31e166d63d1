/*
 * Writes a JsonValue tree as compact JSON into one growing buffer, _builder. SerializeValue picks
 * the writer by kind, and the object and array writers call it again for their children, so the
 * recursion goes as deep as the tree. Keys and string values share SerializeString, which decodes
 * the UTF-8 text and escapes it as UTF-16 units; numbers end up in SerializeOther.
 */
#include "sdk/json/JsonSerializer.h"

#include "sdk/json/JsonNumbers.h"
#include "sdk/json/Utf8.h"

#include <cmath>

namespace RdmNS {

void JsonSerializer::SerializeValue(const JsonValue& value) {
  // Each GetIf result is dereferenced unchecked, which relies on Kind() naming the type actually
  // held.
  switch (value.Kind()) {
    case JsonKind::Null: _builder += "null"; break;
    case JsonKind::String: SerializeString(*value.GetIf<std::string>()); break;
    case JsonKind::Boolean: _builder += *value.GetIf<bool>() ? "true" : "false"; break;
    case JsonKind::Array: SerializeArray(*value.GetIf<JsonArray>()); break;
    case JsonKind::Object: SerializeObject(*value.GetIf<JsonObject>()); break;
    default: SerializeOther(value); break;
  }
}

void JsonSerializer::SerializeObject(const JsonObject& object) {
  _builder.push_back('{');
  bool first = true;
  for (const auto& [key, value] : object) {
    // The comma goes before every member but the first, so an empty object becomes {} and no comma
    // trails.
    if (!first) _builder.push_back(',');
    first = false;
    SerializeString(key);
    _builder.push_back(':');
    SerializeValue(value);
  }
  _builder.push_back('}');
}

void JsonSerializer::SerializeArray(const JsonArray& array) {
  _builder.push_back('[');
  bool first = true;
  for (const JsonValue& value : array) {
    if (!first) _builder.push_back(',');
    first = false;
    SerializeValue(value);
  }
  _builder.push_back(']');
}

void JsonSerializer::AppendUnit(char16_t unit) {
  static constexpr char Hex[] = "0123456789abcdef";
  _builder += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) _builder.push_back(Hex[(unit >> shift) & 0xF]);
}

void JsonSerializer::SerializeString(std::string_view text) {
  _builder.push_back('"');
  std::size_t position = 0;
  while (position < text.size()) {
    // Printable ASCII other than the quote and the backslash is written as it is, a run at a time.
    std::size_t runEnd = position;
    // Bytes of multi-byte characters fail this test whether char is signed (negative) or unsigned
    // (above 0x7E), so they reach the decoder below.
    while (runEnd < text.size() && text[runEnd] >= 0x20 && text[runEnd] <= 0x7E && text[runEnd] != '"' &&
           text[runEnd] != '\\') {
      ++runEnd;
    }
    if (runEnd > position) {
      _builder.append(text.substr(position, runEnd - position));
      position = runEnd;
      continue;
    }
    // Also moves position past the character read, which is what carries the loop forward.
    const char32_t cp = NextCodePoint(text, position);
    switch (cp) {
      case '"': _builder += "\\\""; break;
      case '\\': _builder += "\\\\"; break;
      case '\b': _builder += "\\b"; break;
      case '\f': _builder += "\\f"; break;
      case '\n': _builder += "\\n"; break;
      case '\r': _builder += "\\r"; break;
      case '\t': _builder += "\\t"; break;
      default:
        if (cp >= 0x20 && cp <= 0x7E) {
          _builder.push_back(static_cast<char>(cp));
        } else if (cp < 0x10000) {
          AppendUnit(static_cast<char16_t>(cp));
        } else {
          // Characters above U+FFFF need a surrogate pair. For U+1F600, v is 0xF600: the upper
          // bits 0x3D give 0xD83D and the lower ten bits 0x200 give 0xDE00.
          const char32_t v = cp - 0x10000;
          AppendUnit(static_cast<char16_t>(0xD800 + (v >> 10)));
          AppendUnit(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        }
    }
  }
  _builder.push_back('"');
}

void JsonSerializer::SerializeOther(const JsonValue& value) {
  // Floats are kept apart from doubles because widening would lengthen the text: 0.1f would come
  // out as 0.10000000149011612 instead of 0.1.
  if (const auto* f = value.GetIf<float>()) {
    _builder += std::isfinite(*f) ? ShortestFloatText(*f) : "null";
  } else if (const auto* d = value.GetIf<double>()) {
    _builder += std::isfinite(*d) ? ShortestDoubleText(*d) : "null";
  } else if (const auto* i = value.GetIf<std::int64_t>()) {
    _builder += std::to_string(*i);
  } else if (const auto* u = value.GetIf<std::uint64_t>()) {
    _builder += std::to_string(*u);
  }
}

}  // namespace RdmNS
