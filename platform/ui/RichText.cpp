/*
 * Splits text marked up with b, color and size tags into runs of one style each. Parse jumps from
 * one '<' to the next; ReadTag judges a tag by its text alone, and Parse then decides from the
 * tags still open whether it applies. Whatever does not apply stays in the output as ordinary
 * text, so malformed markup is shown rather than lost.
 */
#include "platform/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace Engine {
namespace {

struct NamedColor {
  std::string_view name;
  Color color;
};

// Names must be lower case here, because ParseColor lowers its input before comparing.
constexpr NamedColor NamedColors[] = {
    {"red", {1.f, 0.f, 0.f, 1.f}},         {"green", {0.f, 0.5f, 0.f, 1.f}},
    {"blue", {0.f, 0.f, 1.f, 1.f}},        {"white", {1.f, 1.f, 1.f, 1.f}},
    {"black", {0.f, 0.f, 0.f, 1.f}},       {"yellow", {1.f, 0.92f, 0.016f, 1.f}},
    {"cyan", {0.f, 1.f, 1.f, 1.f}},        {"magenta", {1.f, 0.f, 1.f, 1.f}},
    {"orange", {1.f, 0.65f, 0.f, 1.f}},    {"grey", {0.5f, 0.5f, 0.5f, 1.f}},
    {"gray", {0.5f, 0.5f, 0.5f, 1.f}},     {"purple", {0.5f, 0.f, 0.5f, 1.f}},
    {"brown", {0.65f, 0.16f, 0.16f, 1.f}},
};

std::optional<int> HexByte(std::string_view two) {
  int value = 0;
  const auto [end, error] = std::from_chars(two.data(), two.data() + two.size(), value, 16);
  // from_chars stops quietly at the first character that is not a digit, so "1g" would read as 1
  // without the check on end.
  if (error != std::errc{} || end != two.data() + two.size()) return std::nullopt;
  return value;
}

enum class TagKind { Bold, Color, Size };

struct Tag {
  TagKind kind;
  bool closing = false;
  // Set on each opening color tag that ReadTag returns, which Parse relies on when it dereferences
  // it; closing tags leave it empty.
  std::optional<Color> color;
  int size = 0;
  std::size_t length = 0;  // characters of the whole tag, brackets included
};

// Reads the tag starting at text[0] == '<'; nullopt when it is not one of ours.
std::optional<Tag> ReadTag(std::string_view text) {
  const std::size_t close = text.find('>');
  if (close == std::string_view::npos) return std::nullopt;
  // The body excludes both brackets: for "<b>" close is 2, the body is "b" and the length is 3.
  std::string_view body = text.substr(1, close - 1);
  Tag tag{};
  tag.length = close + 1;
  if (!body.empty() && body.front() == '/') {
    tag.closing = true;
    body.remove_prefix(1);
    // Tag names match exactly, case included, so "</B>" is not a tag, although colour names ignore
    // case.
    if (body == "b") tag.kind = TagKind::Bold;
    else if (body == "color") tag.kind = TagKind::Color;
    else if (body == "size") tag.kind = TagKind::Size;
    else return std::nullopt;
    return tag;
  }
  if (body == "b") {
    tag.kind = TagKind::Bold;
    return tag;
  }
  const std::size_t equals = body.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const std::string_view name = body.substr(0, equals);
  std::string_view value = body.substr(equals + 1);
  // Needs two characters so that a lone quote is not taken for both ends, which would also make
  // size() - 2 wrap around.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  if (name == "color") {
    tag.kind = TagKind::Color;
    tag.color = RichText::ParseColor(value);
    if (!tag.color) return std::nullopt;
    return tag;
  }
  if (name == "size") {
    tag.kind = TagKind::Size;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), tag.size);
    // The whole value must be a positive integer that fits an int: "12px", "0" and an overflowing
    // number all leave the tag as text.
    if (error != std::errc{} || end != value.data() + value.size() || tag.size <= 0) return std::nullopt;
    return tag;
  }
  return std::nullopt;
}

bool SameStyle(const TextRun& a, bool bold, const std::optional<Color>& color, const std::optional<int>& size) {
  // Presence is compared first, so both colours exist by the time their channels are read.
  const bool sameColor = a.color.has_value() == color.has_value() &&
                         (!color || (a.color->r == color->r && a.color->g == color->g &&
                                     a.color->b == color->b && a.color->a == color->a));
  return a.bold == bold && sameColor && a.size == size;
}

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
  if (!value.empty() && value.front() == '#') {
    const std::string_view hex = value.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 1 and is replaced only by an eight-digit value: "#FF8000" gives 1, 128/255
    // (about 0.502), 0 and alpha 1.
    float channels[4] = {1.f, 1.f, 1.f, 1.f};
    for (std::size_t i = 0; i * 2 < hex.size(); ++i) {
      const auto byte = HexByte(hex.substr(i * 2, 2));
      if (!byte) return std::nullopt;
      channels[i] = static_cast<float>(*byte) / 255.f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
  }
  std::string lower(value);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const auto& named : NamedColors) {
    if (named.name == lower) return named.color;
  }
  return std::nullopt;
}

std::vector<TextRun> RichText::Parse(std::string_view text) {
  std::vector<TextRun> runs;
  // Bold is on or off, so a depth is enough; colours and sizes need stacks so that a closing tag
  // brings back the enclosing value. The three are tracked apart, so tags of different kinds may
  // overlap without nesting.
  int boldDepth = 0;
  std::vector<Color> colors;
  std::vector<int> sizes;
  auto append = [&](std::string_view piece) {
    if (piece.empty()) return;
    const bool bold = boldDepth > 0;
    const std::optional<Color> color = colors.empty() ? std::nullopt : std::optional<Color>(colors.back());
    const std::optional<int> size = sizes.empty() ? std::nullopt : std::optional<int>(sizes.back());
    // Joining equal neighbours keeps a stray '<' from splitting the text: "a < b" arrives in three
    // pieces and ends as one run.
    if (!runs.empty() && SameStyle(runs.back(), bold, color, size)) {
      runs.back().text.append(piece);
    } else {
      runs.push_back(TextRun{std::string(piece), bold, color, size});
    }
  };
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t open = text.find('<', i);
    if (open == std::string_view::npos) {
      append(text.substr(i));
      break;
    }
    append(text.substr(i, open - i));
    const auto tag = ReadTag(text.substr(open));
    bool applied = false;
    if (tag) {
      switch (tag->kind) {
        case TagKind::Bold:
          if (!tag->closing) ++boldDepth, applied = true;
          else if (boldDepth > 0) --boldDepth, applied = true;
          break;
        case TagKind::Color:
          if (!tag->closing) colors.push_back(*tag->color), applied = true;
          else if (!colors.empty()) colors.pop_back(), applied = true;
          break;
        case TagKind::Size:
          if (!tag->closing) sizes.push_back(tag->size), applied = true;
          else if (!sizes.empty()) sizes.pop_back(), applied = true;
          break;
      }
    }
    if (applied) {
      i = open + tag->length;
    } else {
      // Only the bracket is emitted and the scan resumes right after it, so a real tag inside the
      // rejected stretch is still found: "<<b>x" gives a plain "<" and a bold "x".
      append(text.substr(open, 1));
      i = open + 1;
    }
  }
  return runs;
}

// Going through Parse keeps the plain text identical to what the runs hold, including tags that
// were left in as text.
std::string RichText::StripTags(std::string_view text) {
  std::string plain;
  for (const auto& run : Parse(text)) plain += run.text;
  return plain;
}

}  // namespace Engine
