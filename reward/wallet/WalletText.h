// The wallet screens' texts with their one placeholder: "{0}" in a pattern replaced by a value
// ("You Must Watch {0} videos to activate order" with 3). Pure functions; any thread.
#pragma once

#include <string>
#include <string_view>

namespace WalletText {

// Every "{0}" of the pattern replaced by the value.
std::string FillIn(std::string_view pattern, std::string_view value);
std::string FillIn(std::string_view pattern, long long value);

}  // namespace WalletText
