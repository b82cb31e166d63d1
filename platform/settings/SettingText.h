// Parsing of setting values as their types: the whole text (surrounding blanks allowed) must be
// the value. Plain functions, no errors beyond the empty result.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine::SettingText {

std::string_view Trim(std::string_view text);
std::optional<std::int64_t> ParseInt(std::string_view text);
// Finite numbers only.
std::optional<double> ParseFloat(std::string_view text);
std::optional<bool> ParseBool(std::string_view text);

}  // namespace Engine::SettingText
