/*
 * Reads numbers strictly: Bare trims what the format tolerates, and std::from_chars, which ignores
 * the locale, must then consume the whole rest.
 */
#include "services/common/DecimalText.h"

#include <charconv>
#include <cmath>

namespace Services {
namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Without the blanks around it and a leading '+' (from_chars takes only '-').
std::string_view Bare(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  // "+5" becomes "5", but "+-5" keeps its plus so that from_chars refuses it; stripping it would
  // let the text pass as -5.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  return text;
}

}  // namespace

std::optional<float> ReadDecimalFloat(std::string_view text) {
  text = Bare(text);
  // from_chars alone would also take "inf", "nan" and "infinity".
  if (text.find_first_not_of("0123456789.eE+-") != std::string_view::npos ||
      text.find_first_of("0123456789") == std::string_view::npos) {
    return std::nullopt;
  }
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses "1.5e", where parsing stops before the 'e'; the error check refuses
  // "1e50", which is beyond float range.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<std::int32_t> ReadDecimalInt(std::string_view text) {
  text = Bare(text);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "1.5" stops at the '.' and "2147483648" is out of range by one; both give nullopt.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace Services
