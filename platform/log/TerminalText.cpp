/*
 * Scans a line once from left to right, copying ordinary text and replacing each recognised
 * rich-text tag. ReadTag() decides whether a '<' starts a known tag and ColourCode() turns a
 * colour value into ANSI parameters. TerminalText() keeps a stack of open styles, because ending
 * one style means resetting the terminal and writing the remaining ones again.
 */
#include "platform/log/TerminalText.h"

#include <unistd.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <vector>

namespace Engine {
namespace {

enum class TagKind { Bold, Italic, Colour, Size };

struct Tag {
  TagKind kind;
  bool closing = false;
  std::string code;  // the ANSI parameters of an opening tag ("1", "36", "38;2;r;g;b"); empty for size
  // Counts the whole tag with both brackets, so "<b>" is 3; the scanner moves on by this much.
  std::size_t length = 0;
};

struct NamedColour {
  std::string_view name;
  std::string_view code;
};

// The colour names the rich text knows: the eight basic ones as the terminal's own colours (they
// follow its theme), the rest as exact colours.
constexpr std::array<NamedColour, 23> Colours = {{
    {"black", "30"},
    {"red", "31"},
    {"green", "32"},
    {"yellow", "33"},
    {"blue", "34"},
    {"magenta", "35"},
    {"fuchsia", "35"},
    {"cyan", "36"},
    {"aqua", "36"},
    {"white", "37"},
    {"grey", "90"},
    {"gray", "90"},
    {"brown", "38;2;165;42;42"},
    {"darkblue", "38;2;0;0;160"},
    {"lightblue", "38;2;173;216;230"},
    {"lime", "38;2;0;255;0"},
    {"maroon", "38;2;128;0;0"},
    {"navy", "38;2;0;0;128"},
    {"olive", "38;2;128;128;0"},
    {"orange", "38;2;255;165;0"},
    {"purple", "38;2;128;0;128"},
    {"silver", "38;2;192;192;192"},
    {"teal", "38;2;0;128;128"},
}};

// Both characters must be used up: "ff" gives 255, while "1g" stops after the 1 and is refused.
std::optional<int> HexByte(std::string_view two) {
  int value = 0;
  const auto [end, error] = std::from_chars(two.data(), two.data() + two.size(), value, 16);
  if (error != std::errc() || end != two.data() + two.size()) return std::nullopt;
  return value;
}

// Accepts the value with or without double quotes; the size check keeps a lone quote from counting
// as both. "#ff8000" gives "38;2;255;128;0". The alpha pair of a nine-character value must parse
// but does not affect the code. Names must match the table exactly, including case.
std::optional<std::string> ColourCode(std::string_view value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  if (!value.empty() && value.front() == '#') {
    if (value.size() != 7 && value.size() != 9) return std::nullopt;
    std::string code = "38;2";
    for (std::size_t i = 1; i < 7; i += 2) {
      const std::optional<int> channel = HexByte(value.substr(i, 2));
      if (!channel) return std::nullopt;
      code += ';' + std::to_string(*channel);
    }
    if (value.size() == 9 && !HexByte(value.substr(7, 2))) return std::nullopt;
    return code;
  }
  for (const NamedColour& colour : Colours) {
    if (colour.name == value) return std::string(colour.code);
  }
  return std::nullopt;
}

// The tag at the start of text (which begins with '<'), if it is one of the rich-text tags.
std::optional<Tag> ReadTag(std::string_view text) {
  const std::size_t close = text.find('>');
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view inner = text.substr(1, close - 1);
  const std::size_t length = close + 1;
  if (inner == "b") return Tag{TagKind::Bold, false, "1", length};
  if (inner == "/b") return Tag{TagKind::Bold, true, {}, length};
  if (inner == "i") return Tag{TagKind::Italic, false, "3", length};
  if (inner == "/i") return Tag{TagKind::Italic, true, {}, length};
  if (inner == "/color") return Tag{TagKind::Colour, true, {}, length};
  if (inner == "/size") return Tag{TagKind::Size, true, {}, length};
  if (inner.starts_with("color=")) {
    if (std::optional<std::string> code = ColourCode(inner.substr(6))) {
      return Tag{TagKind::Colour, false, std::move(*code), length};
    }
    return std::nullopt;
  }
  if (inner.starts_with("size=")) {
    // The number is parsed only to validate the tag: "size=12" is accepted, "size=12px" is not and
    // stays as text.
    const std::string_view number = inner.substr(5);
    int size = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), size);
    if (number.empty() || error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    return Tag{TagKind::Size, false, {}, length};
  }
  return std::nullopt;
}

void Escape(std::string& out, std::string_view code) {
  out += "\x1b[";
  out += code;
  out += 'm';
}

}  // namespace

std::string TerminalText(std::string_view text, TagOutput output) {
  std::string out;
  out.reserve(text.size() + 16);
  // The open styles, innermost last; a closing tag ends the innermost of its kind.
  std::vector<Tag> open;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t lt = text.find('<', i);
    if (lt == std::string_view::npos) {
      out.append(text.substr(i));
      break;
    }
    out.append(text.substr(i, lt - i));
    std::optional<Tag> tag = ReadTag(text.substr(lt));
    if (!tag) {
      // Only the '<' is copied and the scan resumes right after it, so a real tag further on is
      // still found: in "a < b <b>c" the first '<' stays and "<b>" is recognised.
      out += '<';
      i = lt + 1;
      continue;
    }
    i = lt + tag->length;
    // Recognised tags vanish here. For plain output nothing is ever pushed to open, so the final
    // reset is not written either.
    if (output == TagOutput::Plain || tag->kind == TagKind::Size) continue;
    if (!tag->closing) {
      Escape(out, tag->code);
      open.push_back(std::move(*tag));
      continue;
    }
    // Searches from the innermost style outwards. In "<b><color=red>x</b>y" the closing tag
    // removes "1", writes a reset and then "31" again, so y is red but not bold. A closing tag
    // with no open partner is dropped without output.
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
      if (it->kind != tag->kind) continue;
      // base() of a reverse iterator points one element further on, so next() is needed to erase
      // the element that was found.
      open.erase(std::next(it).base());
      // A terminal cannot end one style alone: reset, then take up the ones still open.
      Escape(out, "0");
      // Written outermost first, so that of two nested colours the inner one takes effect.
      for (const Tag& still : open) Escape(out, still.code);
      break;
    }
  }
  if (!open.empty()) Escape(out, "0");
  return out;
}

// An empty NO_COLOR counts as unset; any other value turns colours off, even on a terminal.
bool StderrTakesColours() {
  const char* noColour = std::getenv("NO_COLOR");
  if (noColour != nullptr && noColour[0] != '\0') return false;
  return ::isatty(::fileno(stderr)) == 1;
}

}  // namespace Engine
