// Internal to sdk/json: the recursive-descent reader behind Json::Deserialize, over a text with
// one character of look-ahead. Single use, single thread.
#pragma once

#include "sdk/json/JsonValue.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace RdmNS {

class JsonParser {
 public:
  enum class TOKEN {
    NONE = 0,
    CURLY_OPEN = 1,
    CURLY_CLOSE = 2,
    SQUARED_OPEN = 3,
    SQUARED_CLOSE = 4,
    COLON = 5,
    COMMA = 6,
    STRING = 7,
    NUMBER = 8,
    TRUE = 9,
    FALSE = 10,
    NULL_ = 11,
  };

  // The characters besides white space that end a bare word.
  static constexpr std::string_view WORD_BREAK = "{}[],:\"";

  explicit JsonParser(std::string_view json) : _json(json) {}

  JsonValue ParseValue();

 private:
  bool AtEnd() const { return _position >= _json.size(); }
  char PeekChar() const { return _json[_position]; }
  char NextChar() { return _json[_position++]; }
  // Length in bytes of the white-space character at `position`, 0 when there is none.
  std::size_t WhiteSpaceLength(std::size_t position) const;
  bool IsWordBreak(std::size_t position) const;
  void EatWhitespace();
  std::string_view NextWord();
  TOKEN NextToken();

  JsonValue ParseByToken(TOKEN token);
  JsonValue ParseObject();
  JsonValue ParseArray();
  std::string ParseString();
  JsonValue ParseNumber();

  std::string_view _json;
  std::size_t _position = 0;
  // One more level of objects and arrays while it lives; past Json::MaxDepth the text is too deep.
  class NestingLevel {
   public:
    explicit NestingLevel(JsonParser& parser);
    ~NestingLevel() { --_parser._depth; }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;

   private:
    JsonParser& _parser;
  };

  std::size_t _depth = 0;
  bool _tooDeep = false;
};

}  // namespace RdmNS
