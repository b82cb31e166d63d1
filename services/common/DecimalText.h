// The stand-ins' readers of numbers written as text in their data files, held to the game's
// own rules so a stand-in never serves a value the game refuses: blanks (space, \t to \r) around
// the number and one leading '+' or '-' are allowed; a float is decimal digits with an optional
// '.' and exponent, finite and within float range ("inf", "nan", hexadecimal forms refused); an
// integer is decimal digits within 32 bits. Anything else is nullopt. Pure functions.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Services {

std::optional<float> ReadDecimalFloat(std::string_view text);
std::optional<std::int32_t> ReadDecimalInt(std::string_view text);

}  // namespace Services
