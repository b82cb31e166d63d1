/*
 * Builds the filled text in one pass from left to right.
 */
#include "reward/wallet/WalletText.h"

namespace WalletText {

std::string FillIn(std::string_view pattern, std::string_view value) {
  constexpr std::string_view Placeholder = "{0}";
  std::string text;
  text.reserve(pattern.size() + value.size());
  for (std::size_t at = 0; at < pattern.size();) {
    const std::size_t found = pattern.find(Placeholder, at);
    if (found == std::string_view::npos) {
      text.append(pattern.substr(at));
      break;
    }
    text.append(pattern.substr(at, found - at)).append(value);
    // Continues after the placeholder in the pattern, so a value that itself contains "{0}" is not
    // expanded again and the loop always ends.
    at = found + Placeholder.size();
  }
  return text;
}

std::string FillIn(std::string_view pattern, long long value) { return FillIn(pattern, std::to_string(value)); }

}  // namespace WalletText
