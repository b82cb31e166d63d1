// Parses the rich-text subset of text labels into styled runs: <b>...</b>,
// <color=#RRGGBB[AA] or a colour name>...</color> and <size=N>...</size>. Tags nest; an unknown or
// malformed tag, or a closing tag without its opening one, stays in the text as written, so a
// label never loses characters. Pure functions, any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace Engine {

struct TextRun {
  std::string text;
  bool bold = false;
  std::optional<Color> color;  // unset: the label's own colour
  std::optional<int> size;     // unset: the label's own font size
};

class RichText {
 public:
  // Runs in reading order; adjacent runs never share the same style. Newlines stay in the text.
  static std::vector<TextRun> Parse(std::string_view text);
  // The text without its tags (what a plain label would show).
  static std::string StripTags(std::string_view text);
  // "#RRGGBB", "#RRGGBBAA" or one of the names red, green, blue, white, black, yellow, cyan,
  // magenta, orange, grey, gray, purple, brown; case-insensitive names.
  static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace Engine
