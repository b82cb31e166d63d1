// Masking of personal texts (payout accounts, e-mail addresses) before they reach a log line or
// the review database. Works on UTF-8 code points, so a multi-byte character is never split.
#pragma once

#include <string>
#include <string_view>

namespace Services {

// Keeps the first and the last character and puts one '*' in place of every character between.
// A text of one or two characters has nothing to keep hidden between its ends, so it becomes all
// '*'; the empty text stays empty.
std::string MaskText(std::string_view text);

}  // namespace Services
