// The rank of a gift box earned in the 30-tap reward cycle: its 10th, 20th and 30th tap.
#pragma once

#include <cstdint>

enum class GetPPGiftBoxType : std::int32_t { T10 = 0, T20 = 1, T30 = 2 };
