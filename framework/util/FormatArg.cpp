/*
 * Turns one held value into text and appends it to the caller's string, steered by a short format
 * spec. AppendTo dispatches on the held type; numbers go to AppendInteger or AppendFloating, which
 * switch on the spec's first letter and hand anything without a case to ParsePattern and
 * ApplyPattern as a digit pattern. A false result means the spec was refused, and out is then left
 * as it was. Integers are worked on as digit strings, floating values go through NumberText.
 */
#include "framework/util/FormatArg.h"

#include <cstdlib>
#include <optional>

#include "framework/util/NumberText.h"

namespace Qorvin {

namespace {

// "F2" -> ('F', 2); an absent count gives fallback; a count that is not digits gives nullopt.
std::optional<int> CountAfterLetter(std::string_view spec, int fallback) {
  // spec must not be empty, which both callers check first. The limit is tested before each
  // further digit, so 999 is the largest count: in "F1000" the count is already 100 when the last
  // digit arrives, and the spec is refused.
  if (spec.size() == 1) return fallback;
  int count = 0;
  for (char c : spec.substr(1)) {
    if (c < '0' || c > '9' || count > 99) return std::nullopt;
    count = count * 10 + (c - '0');
  }
  return count;
}

// What a digit pattern asks for: "#,##0.0#" gives grouping, minInteger 1, minFraction 1 and
// maxFraction 2.
struct Pattern {
  bool grouping = false;
  int minInteger = 0;
  int minFraction = 0;
  int maxFraction = 0;
};

// The custom numeric patterns made of '0', '#', ',' and one '.', as in "0.00" or "#,##0.0#".
std::optional<Pattern> ParsePattern(std::string_view spec) {
  const auto point = spec.find('.');
  const std::string_view integer = spec.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : spec.substr(point + 1);
  if (integer.empty() && fraction.empty()) return std::nullopt;
  Pattern pattern;
  bool seenZero = false;
  for (char c : integer) {
    if (c == ',') {
      pattern.grouping = true;
      continue;
    }
    if (c != '0' && c != '#') return std::nullopt;
    seenZero = seenZero || c == '0';
    // Each place from the first '0' on is required, '#' included, so "0##" gives 3 and "##0" gives
    // 1.
    if (seenZero) ++pattern.minInteger;
  }
  // A trailing ',' would mean "divide by a thousand", which nothing here needs.
  if (!integer.empty() && integer.back() == ',') return std::nullopt;
  for (std::size_t i = 0; i < fraction.size(); ++i) {
    if (fraction[i] != '0' && fraction[i] != '#') return std::nullopt;
    // The last '0' decides, so ".#0" requires two digits.
    if (fraction[i] == '0') pattern.minFraction = static_cast<int>(i) + 1;
  }
  pattern.maxFraction = static_cast<int>(fraction.size());
  return pattern;
}

// plain must already be rounded to maxFraction decimals; here zeros are only trimmed or added. For
// 7.5 with "000.0#", plain "7.50" loses one zero at the end and gains two in front, giving
// "007.5".
std::string ApplyPattern(const std::string& plain, const Pattern& pattern) {
  const bool negative = !plain.empty() && plain.front() == '-';
  std::string body = plain.substr(negative ? 1 : 0);
  const auto point = body.find('.');
  std::string integer = body.substr(0, point);
  std::string fraction = point == std::string::npos ? std::string() : body.substr(point + 1);
  while (static_cast<int>(fraction.size()) > pattern.minFraction && fraction.back() == '0') {
    fraction.pop_back();
  }
  // With "#.##" 0.5 becomes ".5", and with "#" 0 becomes empty text.
  if (integer == "0" && pattern.minInteger == 0) integer.clear();
  if (static_cast<int>(integer.size()) < pattern.minInteger) {
    integer.insert(0, static_cast<std::size_t>(pattern.minInteger) - integer.size(), '0');
  }
  if (pattern.grouping) integer = NumberText::Grouped(integer);
  std::string out = negative ? "-" : "";
  out += integer;
  if (!fraction.empty()) out += "." + fraction;
  return out;
}

std::string IntegerWithDecimals(const std::string& digits, int decimals) {
  return decimals <= 0 ? digits : digits + "." + std::string(static_cast<std::size_t>(decimals), '0');
}

// Negative values show their 64-bit two's complement, so -1 becomes sixteen f digits. The do loop
// runs once even for 0, which gives "0".
template <typename I>
std::string Hex(I value, bool upper, int width) {
  static constexpr char Lower[] = "0123456789abcdef";
  static constexpr char Upper[] = "0123456789ABCDEF";
  auto bits = static_cast<std::uint64_t>(value);
  std::string out;
  do {
    out.insert(out.begin(), (upper ? Upper : Lower)[bits & 0xF]);
    bits >>= 4;
  } while (bits != 0);
  if (static_cast<int>(out.size()) < width) {
    out.insert(0, static_cast<std::size_t>(width) - out.size(), '0');
  }
  return out;
}

// Integers: every specifier; the digits stay exact however large the value.
template <typename I>
bool AppendInteger(std::string& out, I value, std::string_view spec) {
  const std::string digits = std::to_string(value);
  if (spec.empty()) {
    out += digits;
    return true;
  }
  const char letter = spec.front();
  switch (letter) {
    case 'D':
    case 'd': {
      const auto width = CountAfterLetter(spec, 0);
      if (!width) return false;
      // The sign is set aside so that the zeros go between it and the digits: -42 with "D5" gives
      // "-00042".
      const bool negative = value < 0;
      std::string magnitude = digits.substr(negative ? 1 : 0);
      if (static_cast<int>(magnitude.size()) < *width) {
        magnitude.insert(0, static_cast<std::size_t>(*width) - magnitude.size(), '0');
      }
      out += (negative ? "-" : "") + magnitude;
      return true;
    }
    case 'X':
    case 'x': {
      const auto width = CountAfterLetter(spec, 0);
      if (!width) return false;
      out += Hex(value, letter == 'X', *width);
      return true;
    }
    case 'F':
    case 'f':
    case 'N':
    case 'n': {
      const auto decimals = CountAfterLetter(spec, 2);
      if (!decimals) return false;
      const std::string plain = IntegerWithDecimals(digits, *decimals);
      out += (letter == 'N' || letter == 'n') ? NumberText::Grouped(plain) : plain;
      return true;
    }
    case 'G':
    case 'g':
      if (spec.size() != 1) return false;
      out += digits;
      return true;
    // Letters without a case land here and ParsePattern refuses them, so "C2" returns false.
    default: {
      const auto pattern = ParsePattern(spec);
      if (!pattern) return false;
      out += ApplyPattern(IntegerWithDecimals(digits, pattern->maxFraction), *pattern);
      return true;
    }
  }
}

// There is no case for 'D' or 'X' here: such specs reach ParsePattern, which refuses them, so "D2"
// works for integers only.
template <typename F>
bool AppendFloating(std::string& out, F value, std::string_view spec) {
  if (spec.empty()) {
    out += NumberText::Shortest(value);
    return true;
  }
  const char letter = spec.front();
  switch (letter) {
    case 'F':
    case 'f':
    case 'N':
    case 'n': {
      const auto decimals = CountAfterLetter(spec, 2);
      if (!decimals) return false;
      const std::string plain = NumberText::Fixed(static_cast<double>(value), *decimals);
      out += (letter == 'N' || letter == 'n') ? NumberText::Grouped(plain) : plain;
      return true;
    }
    case 'G':
    case 'g':
      if (spec.size() != 1) return false;
      out += NumberText::Shortest(value);
      return true;
    default: {
      const auto pattern = ParsePattern(spec);
      if (!pattern) return false;
      // Fixed rounds to the most decimals the pattern allows, and ApplyPattern then drops the
      // optional zeros: 2.5 with "0.##" goes from "2.50" to "2.5".
      out += ApplyPattern(NumberText::Fixed(static_cast<double>(value), pattern->maxFraction),
                          *pattern);
      return true;
    }
  }
}

}  // namespace

// Only the numeric overloads look at spec; bool, char and text ignore it and return true whatever
// it holds, and an empty value appends nothing.
bool FormatArg::AppendTo(std::string& out, std::string_view spec) const {
  struct Visitor {
    std::string& out;
    std::string_view spec;
    bool operator()(std::monostate) const { return true; }
    bool operator()(bool value) const {
      out += value ? "True" : "False";
      return true;
    }
    bool operator()(char value) const {
      out += value;
      return true;
    }
    bool operator()(std::int64_t value) const { return AppendInteger(out, value, spec); }
    bool operator()(std::uint64_t value) const { return AppendInteger(out, value, spec); }
    bool operator()(float value) const { return AppendFloating(out, value, spec); }
    bool operator()(double value) const { return AppendFloating(out, value, spec); }
    bool operator()(std::string_view value) const {
      out += value;
      return true;
    }
    bool operator()(const std::string& value) const {
      out += value;
      return true;
    }
  };
  return std::visit(Visitor{out, spec}, _value);
}

}  // namespace Qorvin
