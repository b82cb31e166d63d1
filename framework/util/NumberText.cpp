#include "framework/util/NumberText.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace Qorvin {

namespace {

constexpr int MaxDecimals = 100;

const char* NonFinite(double value) {
  if (std::isnan(value)) return "NaN";
  return value > 0 ? "Infinity" : "-Infinity";
}

// Whether |value| * 10^decimals ends in exactly one half, the one case where to_chars' rounding
// (half to even on the exact value) differs from rounding half away from zero.
bool IsTieAt(double value, int decimals) {
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(value), &exponent);
  auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  if (mantissa == 0) return false;
  exponent -= 53;
  const int zeros = std::countr_zero(mantissa);
  mantissa >>= zeros;
  exponent += zeros;
  // 2 * value * 10^d = odd * 5^d * 2^(exponent + 1 + d): an odd integer only when that power is 0.
  return exponent + 1 + decimals == 0;
}

std::string ToChars(double value, std::chars_format format, int precision) {
  char buffer[512];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
  if (error != std::errc()) return NonFinite(value);
  return std::string(buffer, end);
}

// Adds one unit in the last place of a plain "-?digits(.digits)?" text.
void RoundUpLastDigit(std::string& text) {
  for (auto i = text.size(); i-- > 0;) {
    char& c = text[i];
    if (c == '.') continue;
    if (c == '-') {
      text.insert(i + 1, 1, '1');
      return;
    }
    if (c != '9') {
      ++c;
      return;
    }
    c = '0';
  }
  text.insert(text.begin(), '1');
}

// The shortest form: plain digits for decimal exponents -4..14, otherwise d.dddE+XX.
std::string FromScientific(std::string_view sci) {
  std::string out;
  if (!sci.empty() && sci.front() == '-') {
    out.push_back('-');
    sci.remove_prefix(1);
  }
  const auto e = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e)) {
    if (c != '.') digits.push_back(c);
  }
  int exponent = 0;
  std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+' ? 1 : 0), sci.data() + sci.size(),
                  exponent);
  if (exponent >= -4 && exponent < 15) {
    if (exponent < 0) {
      out += "0.";
      out.append(static_cast<std::size_t>(-exponent - 1), '0');
      out += digits;
    } else if (static_cast<std::size_t>(exponent) + 1 >= digits.size()) {
      out += digits;
      out.append(static_cast<std::size_t>(exponent) + 1 - digits.size(), '0');
    } else {
      out += digits.substr(0, static_cast<std::size_t>(exponent) + 1);
      out += '.';
      out += digits.substr(static_cast<std::size_t>(exponent) + 1);
    }
    return out;
  }
  out += digits.substr(0, 1);
  if (digits.size() > 1) {
    out += '.';
    out += digits.substr(1);
  }
  out += exponent < 0 ? "E-" : "E+";
  const std::string magnitude = std::to_string(std::abs(exponent));
  if (magnitude.size() < 2) out += '0';
  out += magnitude;
  return out;
}

template <typename F>
std::string ShortestOf(F value) {
  if (!std::isfinite(value)) return NonFinite(static_cast<double>(value));
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  char buffer[64];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  return FromScientific(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

}  // namespace

std::string NumberText::Fixed(double value, int decimals) {
  if (!std::isfinite(value)) return NonFinite(value);
  decimals = std::clamp(decimals, 0, MaxDecimals);
  if (!IsTieAt(value, decimals)) return ToChars(value, std::chars_format::fixed, decimals);
  // A tie has an exact expansion of decimals + 1 digits ending in 5: drop it and round up.
  std::string text = ToChars(value, std::chars_format::fixed, decimals + 1);
  text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  RoundUpLastDigit(text);
  return text;
}

std::string NumberText::Shortest(double value) { return ShortestOf(value); }

std::string NumberText::Shortest(float value) { return ShortestOf(value); }

std::string NumberText::Grouped(const std::string& plain) {
  const std::size_t start = !plain.empty() && plain.front() == '-' ? 1 : 0;
  const std::size_t point = std::min(plain.find('.'), plain.size());
  std::string out = plain.substr(0, start);
  for (std::size_t i = start; i < point; ++i) {
    if (i > start && (point - i) % 3 == 0) out += ',';
    out += plain[i];
  }
  out += plain.substr(point);
  return out;
}

}  // namespace Qorvin
