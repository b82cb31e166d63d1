#include "reward/cards/RedeemAccount.h"

#include <string_view>

namespace {

bool IsBlank(std::string_view text) {
  // The white space of a typed text: blanks, tabs, line breaks.
  return text.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos;
}

}  // namespace

bool RedeemAccount::IsFilled() const { return !IsBlank(account) && !IsBlank(email); }
