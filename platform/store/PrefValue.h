// One preferences entry's value: an integer, a float or a text. Plain value.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace Engine {

using PrefValue = std::variant<std::int32_t, float, std::string>;

}  // namespace Engine
