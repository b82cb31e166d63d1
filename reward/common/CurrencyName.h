// The three reward currencies; each travels to the redeem module as its exact name.
#pragma once

#include <cstdint>
#include <string_view>

enum class CurrencyName : std::int32_t { USD = 0, Amazon = 1, GIFT = 2 };

// The name the redeem module and its remote configuration know the currency by.
std::string_view ToName(CurrencyName currency);
